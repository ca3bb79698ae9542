// Draws every glyph at 1x and 4x and both icons at every size onto one sheet, for checking by eye.
// Usage: tintlore_contact_sheet <out.png>
#include "ui/qt/artwork.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out.png>\n", argv[0]);
        return 2;
    }
    QImage sheet(1400, 760, QImage::Format_ARGB32);
    // A checker shows where an image is transparent.
    {
        QPainter p(&sheet);
        for (int y = 0; y < sheet.height(); y += 8)
            for (int x = 0; x < sheet.width(); x += 8)
                p.fillRect(x, y, 8, 8,
                           ((x + y) / 8) % 2 ? QColor(0xCC, 0xCC, 0xCC) : QColor(0xF4, 0xF4, 0xF4));
        int x = 10;
        for (const tintlore::GlyphFile& file : tintlore::Glyphs) {
            const tintlore::Glyph g = file.glyph;
            const QImage one = tintlore::RenderGlyph(g, 1.0);
            const QImage four = tintlore::RenderGlyph(g, 4.0);
            p.drawImage(QPoint(x, 10), one.copy()); // copy() drops nothing; drawn at logical size
            QImage big = four;
            big.setDevicePixelRatio(1.0);
            p.drawImage(QPoint(x, 50), big);
            // Nearest-neighbour zoom of the 1x image to judge pixel crispness.
            p.drawImage(QPoint(x, 190), one.scaled(one.size() * 4));
            std::printf("glyph %d: %dx%d format %d, 4x %dx%d\n", static_cast<int>(g), one.width(),
                        one.height(), static_cast<int>(one.format()), four.width(), four.height());
            x += 4 * one.width() + 10;
        }
        x = 10;
        for (const QIcon& icon : {tintlore::AppIcon(), tintlore::WindowIcon()}) {
            int ix = 10;
            for (int size : {16, 32, 48, 64, 128, 256}) {
                p.drawPixmap(QPoint(ix, x == 10 ? 330 : 600), icon.pixmap(size, size));
                ix += size + 12;
            }
            x += 1;
        }
        // The two images of the image list.
        p.drawPixmap(QPoint(1000, 10), tintlore::ToolbarImage(tintlore::EulaImageIndex));
        p.drawPixmap(QPoint(1030, 10), tintlore::ToolbarImage(tintlore::GoImageIndex));
        std::printf("toolbar 0 null: %d, 56 null: %d, 66 null: %d, 67 null: %d\n",
                    tintlore::ToolbarImage(0).isNull(), tintlore::ToolbarImage(56).isNull(),
                    tintlore::ToolbarImage(66).isNull(), tintlore::ToolbarImage(67).isNull());
    }
    return sheet.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}

// Renders every glyph SVG at the pixel ratios in use to the PNGs the program reads in their place.
// Usage: tintlore_render_glyphs <glyphs folder>   (writes <folder>/png/<name>@<ratio>x.png)
#include "ui/qt/artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <glyphs folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("png"))) return 1;
    for (const tintlore::GlyphFile& glyph : tintlore::Glyphs) {
        for (qreal ratio : tintlore::GlyphScales) {
            const QString name = tintlore::PrerenderedGlyphPath(glyph.glyph, ratio).section(u'/', -1);
            const QString file = folder.filePath(QStringLiteral("png/") + name);
            if (!tintlore::RenderGlyphFromSvg(glyph.glyph, ratio).save(file, "png")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}

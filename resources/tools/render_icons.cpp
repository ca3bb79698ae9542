// Renders icons/app.svg and icons/window.svg to the PNGs that the icon resources are built from.
// Usage: tintlore_render_icons <icons folder>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    // QGuiApplication takes the options that Qt knows out of argc and argv, so the count is
    // checked after it and sees just the folder argument.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <icons folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const char* stem : {"app", "window"}) {
        QSvgRenderer renderer(QStringLiteral("%1/%2.svg").arg(folder, QLatin1String(stem)));
        if (!renderer.isValid()) {
            std::fprintf(stderr, "cannot read %s.svg\n", stem);
            return 1;
        }
        for (int size : {16, 32, 48, 64, 128, 256}) {
            QImage image(size, size, QImage::Format_ARGB32);
            // A new QImage holds uninitialised memory. The fill clears it, so parts the SVG leaves
            // bare stay transparent.
            image.fill(Qt::transparent);
            {
                // The inner block ends the painter before the image is saved, so that nothing is
                // still painting on it.
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                renderer.render(&painter, QRectF(0, 0, size, size));
            }
            // For the stem app and size 16 this gives app-16.png in the folder that holds the SVG.
            const QString out = QStringLiteral("%1/%2-%3.png").arg(folder, QLatin1String(stem)).arg(size);
            if (!image.save(out, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
                return 1;
            }
        }
    }
    return 0;
}

// Writes the pixels of icon PNGs as the program holds them in memory, so that start-up copies them
// instead of decoding PNGs: 32-bit premultiplied ARGB in the machine's byte order, rows top to bottom,
// no header (the file's size gives the side). Run by the build for each icon image.
// Usage: tintlore_icon_pixels <output folder> <png>...   (<name>.png becomes <output folder>/<name>.argb)
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output folder> <png>...\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const QString png = QString::fromLocal8Bit(argv[i]);
        QImageReader reader(png, "png");
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "cannot read a square picture from %s\n", argv[i]);
            return 1;
        }
        QFile out(folder.filePath(QFileInfo(png).completeBaseName() + QStringLiteral(".argb")));
        const qsizetype rowBytes = qsizetype(image.width()) * 4;
        bool written = out.open(QIODevice::WriteOnly);
        for (int y = 0; written && y < image.height(); ++y)
            written = out.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) == rowBytes;
        if (!written) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
            return 1;
        }
    }
    return 0;
}

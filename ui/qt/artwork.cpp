#include "ui/qt/artwork.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QResource>
#include <QString>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace tintlore {

namespace {

const GlyphFile& FileOf(Glyph glyph) { return Glyphs.at(GlyphSlot(glyph)); }

// The glyph's size in pixels at a ratio.
QSize PixelsOf(const GlyphFile& file, qreal devicePixelRatio) {
    const int side = qMax(1, qRound(file.size * devicePixelRatio));
    return {side, side};
}

QString SvgPath(const GlyphFile& file) {
    return QStringLiteral(":/glyphs/%1.svg").arg(QLatin1StringView(file.file.data(), file.file.size()));
}

constexpr std::array<int, 6> IconSizes{16, 32, 48, 64, 128, 256};

QIcon IconFromPixels(const QString& stem) {
    QIcon icon;
    for (int size : IconSizes) {
        // The PNGs' pixels, made ready at build time (resources/tools/icon_pixels.cpp) in the layout a pixmap
        // keeps: a copy instead of a decode and a conversion, for 90 000 pixels an icon.
        const QByteArray pixels =
            QResource(QStringLiteral(":/icons/%1-%2.argb").arg(stem).arg(size)).uncompressedData();
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        if (pixels.size() != image.sizeInBytes()) continue;
        std::memcpy(image.bits(), pixels.constData(), static_cast<std::size_t>(pixels.size()));
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

// A zero, negative or NaN ratio (a widget not yet on a screen) would give an empty image.
qreal UsableRatio(qreal ratio) { return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0; }

} // namespace

QImage RenderGlyphFromSvg(Glyph glyph, qreal devicePixelRatio) {
    if (glyph == Glyph::None) return {};
    devicePixelRatio = UsableRatio(devicePixelRatio);
    const GlyphFile& info = FileOf(glyph);
    const QSize pixels = PixelsOf(info, devicePixelRatio);
    QImage image(pixels, info.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // Glyphs with a transparent ground are drawn onto transparency, so their anti-aliased edges carry
    // their coverage in alpha; keying a white ground out afterwards would leave pale edge pixels.
    // Opaque glyphs paint their own ground; white under them only matters if a file were damaged.
    image.fill(info.alpha ? Qt::transparent : Qt::white);
    QSvgRenderer renderer(SvgPath(info));
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QImage RenderGlyph(Glyph glyph, qreal devicePixelRatio) {
    if (glyph == Glyph::None) return {};
    devicePixelRatio = UsableRatio(devicePixelRatio);
    // The usual ratios come ready made as PNG (tools/render_glyphs.cpp), which reads far quicker
    // than the SVG renders; any other ratio is rendered here.
    if (std::find(GlyphScales.begin(), GlyphScales.end(), devicePixelRatio) != GlyphScales.end()) {
        const GlyphFile& info = FileOf(glyph);
        QImageReader reader(PrerenderedGlyphPath(glyph, devicePixelRatio), "png");
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (image.size() == PixelsOf(info, devicePixelRatio)) {
            image = std::move(image).convertToFormat(info.alpha ? QImage::Format_ARGB32_Premultiplied
                                                                : QImage::Format_RGB32);
            image.setDevicePixelRatio(devicePixelRatio);
            return image;
        }
    }
    return RenderGlyphFromSvg(glyph, devicePixelRatio);
}

QString PrerenderedGlyphPath(Glyph glyph, qreal devicePixelRatio) {
    if (glyph == Glyph::None) return {};
    const std::string_view stem = FileOf(glyph).file;
    return QStringLiteral(":/glyphs/png/%1@%2x.png")
        .arg(QLatin1StringView(stem.data(), stem.size()), QString::number(devicePixelRatio));
}

// An icon whose images are read when first asked for: the application icon is drawn only when a
// window without its own icon (a system box) shows it, and the window icon only where the platform
// hands window icons on (not off screen).
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(QString stem) : stem_(std::move(stem)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    // On a screen of a higher pixel ratio the larger images serve, as they would from the icon itself.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& Icon() {
        if (icon_.isNull()) icon_ = IconFromPixels(stem_);
        return icon_;
    }
    QString stem_;
    QIcon icon_;
};

QIcon AppIcon() { return QIcon(new DeferredIconEngine(QStringLiteral("app"))); }

QIcon WindowIcon() { return QIcon(new DeferredIconEngine(QStringLiteral("window"))); }

QPixmap ToolbarImage(int index, qreal devicePixelRatio) {
    const Glyph glyph = GlyphAtImageIndex(index);
    if (glyph == Glyph::None) return {};
    return QPixmap::fromImage(RenderGlyph(glyph, devicePixelRatio));
}

} // namespace tintlore

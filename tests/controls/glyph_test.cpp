#include "ui/qt/controls/glyph.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tintlore {
namespace {

// A 4 x 4 white glyph with a black diagonal; the corners tell the key colour.
QImage Glyph(QImage::Format format, QRgb topLeft, QRgb bottomLeft) {
    QImage image(4, 4, format);
    image.fill(QColor(Qt::white));
    for (int i = 0; i < 4; ++i) image.setPixel(i, i, qRgb(0, 0, 0));
    image.setPixel(0, 0, topLeft);
    image.setPixel(0, 3, bottomLeft);
    return image;
}

TEST(TransparentGlyph, KeyPixelColourBecomesTransparentEverywhere) {
    struct Case {
        GlyphKeyPixel key;
        QRgb topLeft, bottomLeft;
        QPoint clear, kept;
    };
    const Case cases[] = {
        // Bottom-left white: all white goes, black stays.
        {GlyphKeyPixel::BottomLeft, qRgb(0, 0, 0), qRgb(255, 255, 255), {3, 0}, {1, 1}},
        // Top-left white (the gradient buttons' rule).
        {GlyphKeyPixel::TopLeft, qRgb(255, 255, 255), qRgb(0, 0, 0), {3, 0}, {2, 2}},
        // A black key pixel clears the diagonal and keeps the white ground.
        {GlyphKeyPixel::BottomLeft, qRgb(255, 255, 255), qRgb(0, 0, 0), {1, 1}, {3, 0}},
    };
    for (const Case& c : cases) {
        const QImage out = TransparentGlyph(Glyph(QImage::Format_RGB32, c.topLeft, c.bottomLeft), c.key);
        EXPECT_EQ(qAlpha(out.pixel(c.clear)), 0);
        EXPECT_EQ(qAlpha(out.pixel(c.kept)), 255);
    }
}

TEST(TransparentGlyph, AGlyphWithAlphaIsUsedAsItIs) {
    QImage image = Glyph(QImage::Format_ARGB32, qRgb(255, 255, 255), qRgb(255, 255, 255));
    image.setPixel(1, 0, qRgba(0, 0, 255, 128));
    const QImage out =
        TransparentGlyph(image, GlyphKeyPixel::BottomLeft).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(out.pixel(0, 3), qRgb(255, 255, 255)); // the key pixel is not cleared
    EXPECT_EQ(qAlpha(out.pixel(1, 0)), 128);
}

TEST(TransparentGlyph, KeepsTheDevicePixelRatioForLogicalSize) {
    QImage image = Glyph(QImage::Format_RGB32, qRgb(0, 0, 0), qRgb(255, 255, 255));
    image.setDevicePixelRatio(2.0);
    const QImage out = TransparentGlyph(image, GlyphKeyPixel::BottomLeft);
    EXPECT_EQ(GlyphLogicalSize(out), QSizeF(2, 2));
}

TEST(TransparentGlyph, NullStaysNull) {
    EXPECT_TRUE(TransparentGlyph(QImage(), GlyphKeyPixel::TopLeft).isNull());
}

} // namespace
} // namespace tintlore

// The glyphs as the buttons show them: rendered artwork after the buttons' transparency rule.
#include "ui/qt/artwork.h"
#include "ui/qt/controls/glyph.h"

#include <QImage>
#include <QRectF>
#include <gtest/gtest.h>
#include <optional>

namespace tintlore {
namespace {

constexpr qreal Ratios[] = {1.0, 1.25, 1.5, 2.0};

struct GroundCase {
    const char* name;
    Glyph glyph;
    GlyphKeyPixel key; // the rule of the button that shows it
    // Artwork that is itself white and meets the ground (logical pixels), where pale edges are right.
    std::optional<QRectF> whiteArt;
};

const GroundCase TransparentGround[] = {
    {"picker", Glyph::Picker, GlyphKeyPixel::BottomLeft, {}},
    {"collapse", Glyph::Collapse, GlyphKeyPixel::TopLeft, {}},
    {"expand", Glyph::Expand, GlyphKeyPixel::TopLeft, {}},
    {"copy-down", Glyph::CopyDown, GlyphKeyPixel::BottomLeft, {}},
    {"eraser", Glyph::Eraser, GlyphKeyPixel::BottomLeft, {}},
    {"swatches", Glyph::Swatches, GlyphKeyPixel::BottomLeft, QRectF(29, 25, 3, 3)},
    {"flip", Glyph::Flip, GlyphKeyPixel::BottomLeft, {}},
};

bool NearWhite(QRgb premultiplied) {
    const QRgb c = qUnpremultiply(premultiplied);
    return qAlpha(c) > 0 && qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 230;
}

// Visible near-white pixels that touch a fully transparent one: what keying a white ground out of
// anti-aliased edges leaves behind.
int PaleFringe(const QImage& image, const std::optional<QRectF>& whiteArt) {
    const qreal ratio = image.devicePixelRatio();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!NearWhite(image.pixel(x, y))) continue;
            const QPointF logical((x + 0.5) / ratio, (y + 0.5) / ratio);
            if (whiteArt && whiteArt->adjusted(-1, -1, 1, 1).contains(logical)) continue;
            bool touchesGround = false;
            for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
                const QPoint n(x + d.x(), y + d.y());
                if (image.valid(n) && qAlpha(image.pixel(n)) == 0) touchesGround = true;
            }
            if (touchesGround) ++count;
        }
    }
    return count;
}

TEST(Artwork, TransparentGroundsHaveNoPaleFringeAtAnyRatio) {
    for (const GroundCase& c : TransparentGround) {
        for (qreal ratio : Ratios) {
            const QImage shown = TransparentGlyph(RenderGlyph(c.glyph, ratio), c.key)
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(ratio));
            EXPECT_EQ(PaleFringe(shown, c.whiteArt), 0);
            // The ground is gone, and the edges keep their anti-aliasing as partial coverage.
            const int right = shown.width() - 1, bottom = shown.height() - 1;
            for (const QPoint corner :
                 {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
                EXPECT_EQ(qAlpha(shown.pixel(corner)), 0);
        }
    }
}

TEST(Artwork, CurvedEdgesAreAntiAliasedNotCut) {
    for (Glyph glyph : {Glyph::Picker, Glyph::Collapse, Glyph::Flip}) {
        const QImage shown = TransparentGlyph(RenderGlyph(glyph, 1.5), GlyphKeyPixel::BottomLeft);
        int partial = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (const int a = qAlpha(shown.pixel(x, y)); a > 0 && a < 255) ++partial;
        EXPECT_GT(partial, 0) << static_cast<int>(glyph);
    }
}

TEST(Artwork, TheGoPictureStaysOpaque) {
    for (qreal ratio : Ratios) {
        const QImage go = RenderGlyph(Glyph::Go, ratio);
        EXPECT_FALSE(go.hasAlphaChannel());
        const QImage argb = go.convertToFormat(QImage::Format_ARGB32);
        int seeThrough = 0;
        for (int y = 0; y < argb.height(); ++y)
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(argb.pixel(x, y)) != 255) ++seeThrough;
        EXPECT_EQ(seeThrough, 0) << ratio;
        EXPECT_EQ(go.size(), QSize(qRound(20 * ratio), qRound(20 * ratio)));
    }
}

// The ready-made PNGs must be exactly what the SVGs give; a changed SVG without new PNGs fails here
// (tintlore_render_glyphs makes them again).
TEST(PrerenderedGlyphs, AreTheSvgRenderingPixelForPixel) {
    for (const GlyphFile& entry : Glyphs) {
        const Glyph glyph = entry.glyph;
        for (qreal ratio : GlyphScales) {
            SCOPED_TRACE(PrerenderedGlyphPath(glyph, ratio).toStdString());
            const QImage svg = RenderGlyphFromSvg(glyph, ratio);
            const QImage file(PrerenderedGlyphPath(glyph, ratio));
            ASSERT_FALSE(file.isNull());
            EXPECT_TRUE(file.convertToFormat(svg.format()) == svg);
            const QImage ready = RenderGlyph(glyph, ratio);
            EXPECT_EQ(ready.format(), svg.format());
            EXPECT_EQ(ready.devicePixelRatio(), svg.devicePixelRatio());
            EXPECT_TRUE(ready == svg);
        }
    }
}

TEST(PrerenderedGlyphs, OtherRatiosAreRenderedFromTheSvg) {
    const QImage image = RenderGlyph(Glyph::Swatches, 1.75);
    EXPECT_EQ(image.size(), QSize(56, 56));
    EXPECT_EQ(image.devicePixelRatio(), 1.75);
    EXPECT_TRUE(image == RenderGlyphFromSvg(Glyph::Swatches, 1.75));
}

} // namespace
} // namespace tintlore

#include "ui/qt/artwork.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tintlore {
namespace {

// Every size the icon offers is its own file's picture, pixel for pixel, not a scaled neighbour.
void ExpectTheSixPngs(const QIcon& icon, const QString& stem) {
    const QList<QSize> sizes = icon.availableSizes();
    ASSERT_EQ(sizes.size(), 6);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(sizes.contains(QSize(size, size)));
        const QImage file(QStringLiteral(":/icons/%1-%2.png").arg(stem).arg(size));
        ASSERT_FALSE(file.isNull());
        const QImage shown = icon.pixmap(QSize(size, size), 1.0).toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), file.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST(Icons, WindowIconHasTheSixSizes) { ExpectTheSixPngs(WindowIcon(), QStringLiteral("window")); }
TEST(Icons, AppIconHasTheSixSizes) { ExpectTheSixPngs(AppIcon(), QStringLiteral("app")); }

} // namespace
} // namespace tintlore

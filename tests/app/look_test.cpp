// What the user sees of the type: bold text in the declared Tahoma looks bold, on its own and in the window.
#include "tests/app/app_fixture.h"
#include "ui/qt/controls/flat_button.h"
#include "ui/qt/controls/search_combobox.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <algorithm>

namespace tintlore::testing {
namespace {

// Ink of blue text on the pale window colour: how far each pixel's red falls below the ground's,
// summed, so an anti-aliased edge counts by its coverage.
int Ink(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += std::max(0, 0xD5 - qRed(image.pixel(x, y)));
    return ink;
}

int InkOf(const QString& text, const QFont& font) {
    QImage image(QFontMetrics(font).horizontalAdvance(text) + 8, QFontMetrics(font).height() + 8,
                 QImage::Format_RGB32);
    image.fill(QColor(0xD5, 0xE4, 0xF2));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(0x00, 0x00, 0xFF));
    painter.drawText(QPoint(4, 4 + QFontMetrics(font).ascent()), text);
    painter.end();
    return Ink(image);
}

// The label as the window shows it, its panel's colour behind it.
int InkOf(QLabel* label) { return Ink(label->parentWidget()->grab(label->geometry()).toImage()); }

TEST(BoldTahoma, LooksBoldAndKeepsTheAdvances) {
    // The label and indicator fonts (11 px) and the search list's matched part (16 px).
    struct Case {
        const char* text;
        int pixels;
    };
    const Case cases[] = {{"1:", 11}, {"2:", 11}, {"2>>", 11}, {"VCL Normal Colors", 11}, {"Aliceb", 16}};
    for (const Case& c : cases) {
        QFont regular(QStringLiteral("Tahoma"));
        regular.setPixelSize(c.pixels);
        QFont bold = regular;
        bold.setBold(true);
        const QString text = QString::fromLatin1(c.text);
        const int plain = InkOf(text, regular);
        EXPECT_GE(InkOf(text, bold), plain * 6 / 5) << c.text << ": regular ink " << plain;
        // A source label turned bold stays within the width it was laid out for.
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(text), QFontMetrics(regular).horizontalAdvance(text))
            << c.text;
    }
}

TEST_F(AppTest, ACopyDownMakesTheSourceLabelAndTheIndicatorVisiblyBold) {
    QLabel* one = Control<QLabel>(Name::IDlabel1);
    QLabel* two = Control<QLabel>(Name::IDlabel2);
    const int twoRegular = InkOf(two);
    const QRect twoGeometry = two->geometry();

    Control<SearchComboBox>(Name::ComboBox2)->setText(QStringLiteral("$FFF8F0,clWebAliceBlue"));
    Click(Control<FlatButton>(Name::CopyDownBtn2));
    ASSERT_TRUE(two->font().bold());
    QApplication::processEvents();

    const int twoBold = InkOf(two);
    EXPECT_GE(twoBold, twoRegular * 6 / 5) << "regular " << twoRegular;
    EXPECT_GT(twoBold, InkOf(one));
    EXPECT_EQ(two->geometry(), twoGeometry);
    EXPECT_LE(two->fontMetrics().horizontalAdvance(two->text()), two->width());

    // The indicator's bold against the same text in the regular label font.
    QLabel* indicator = Control<QLabel>(Name::CurrentSourceIDlbl);
    ASSERT_TRUE(indicator->isVisible());
    const int indicatorBold = InkOf(indicator);
    QFont regular = indicator->font();
    regular.setBold(false);
    indicator->setFont(regular);
    EXPECT_GE(indicatorBold, InkOf(indicator) * 6 / 5);
}

} // namespace
} // namespace tintlore::testing

/*
 * Checks the message dialog's geometry and text layout by exact pixel values, with no window and
 * no real font. LayOut turns a text size and a title width into rectangles, while LayOutText turns
 * parsed markup into placed pieces, using the measuring function and line height passed to it.
 * AnchorAt then maps a point in that result back to a link.
 */
#include <gtest/gtest.h>

#include <string>

#include "markup/markup.h"
#include "ui/common/message_dialog_layout.h"

namespace tintlore::message_dialog {
namespace {

using declaration::Rect;

// Every code unit 6 pixels wide: easy sums.
int Sixes(std::u16string_view text) { return static_cast<int>(text.size()) * 6; }

TEST(MessageDialogLayout, NarrowMessagesTakeTheMinimumWidth) {
    const Layout layout = LayOut({120, 13}, 50);
    EXPECT_EQ(layout.size.width, MinWidth);
    // The band's top is this sum without its last term: 30 + 16 + 13 + 16 = 75. Text and button
    // are centred in the 260 pixels: (260 - 120) / 2 = 70 and (260 - 75) / 2 = 92, the half
    // dropped.
    EXPECT_EQ(layout.size.height, 30 + 16 + 13 + 16 + 40);
    EXPECT_EQ(layout.caption, (Rect{12, 0, 236, 30}));
    EXPECT_EQ(layout.text, (Rect{70, 46, 120, 13}));
    EXPECT_EQ(layout.band, (Rect{0, 75, 260, 40}));
    EXPECT_EQ(layout.button, (Rect{92, 83, 75, 23}));
}

TEST(MessageDialogLayout, WidthFollowsTheTextOrTheTitleUpToTheLimit) {
    // The wider of text and title gets 24 pixels on each side: 400 + 48 = 448, then 300 + 48 =
    // 348.
    EXPECT_EQ(LayOut({400, 26}, 100).size.width, 448);
    EXPECT_EQ(LayOut({100, 13}, 300).size.width, 348);
    EXPECT_EQ(LayOut({100, 13}, 5000).size.width, MaxTextWidth + 2 * SideMargin); // long titles are elided
}

TEST(MessageText, LinesBreakAtCarriageReturnsAndAreCentred) {
    const TextLayout text = LayOutText(ParseMarkup(u"abcd\r\n\r\nab"), Sixes, 13);
    EXPECT_EQ(text.size, (declaration::Size{24, 39})); // the empty line keeps its height
    ASSERT_EQ(text.pieces.size(), 2u);
    EXPECT_EQ(text.pieces[0].box, (Rect{0, 0, 24, 13}));
    // Centred under the widest line: (24 - 12) / 2 = 6. The empty line makes no piece but still
    // moves this one down to 2 * 13 = 26.
    EXPECT_EQ(text.pieces[1].box, (Rect{6, 26, 12, 13}));
}

TEST(MessageText, AnchorsAreFoundWhereTheyAreDrawn) {
    const TextLayout text = LayOutText(
        ParseMarkup(u"Get <strong>it</strong> <a href=\"https://x.test/a\">here</a> now"), Sixes, 13);
    ASSERT_EQ(text.hrefs.size(), 1u);
    EXPECT_EQ(text.hrefs[0], u"https://x.test/a");
    // "Get it " is 7 units: the anchor starts at 42 and is 24 wide.
    const std::u16string* href = AnchorAt(text, 50, 5);
    ASSERT_NE(href, nullptr);
    EXPECT_EQ(*href, u"https://x.test/a");
    EXPECT_EQ(AnchorAt(text, 41, 5), nullptr);
    EXPECT_EQ(AnchorAt(text, 66, 5), nullptr);
    EXPECT_EQ(AnchorAt(text, 50, 13), nullptr);
}

TEST(MessageText, LongLinesBreakAfterABlankOrAnywhere) {
    // 10 units fit in 60 pixels.
    const TextLayout words = LayOutText(ParseMarkup(u"aaaa bbbb cccc"), Sixes, 10, 60);
    ASSERT_EQ(words.pieces.size(), 2u);
    // The second blank is the tenth unit, so it still fits and stays at the end of this line.
    EXPECT_EQ(words.pieces[0].text, u"aaaa bbbb ");
    EXPECT_EQ(words.pieces[1].text, u"cccc");
    EXPECT_EQ(words.size.height, 20);

    const TextLayout unbroken = LayOutText(ParseMarkup(std::u16string(25, u'x')), Sixes, 10, 60);
    ASSERT_EQ(unbroken.pieces.size(), 3u);
    EXPECT_EQ(unbroken.pieces[2].text.size(), 5u);
    EXPECT_EQ(unbroken.size.width, 60);
}

TEST(MessageText, AnAnchorBrokenAcrossLinesIsPressableOnEach) {
    const TextLayout text = LayOutText(ParseMarkup(u"<a href=\"h\">aaaa bbbb cccc</a>"), Sixes, 10, 60);
    ASSERT_EQ(text.pieces.size(), 2u);
    EXPECT_EQ(text.pieces[0].anchor, 0);
    EXPECT_EQ(text.pieces[1].anchor, 0);
    // y = 15 lies on the second line, which covers 10 to 19.
    ASSERT_NE(AnchorAt(text, 20, 15), nullptr);
}

TEST(MessageText, AHugeTextIsLaidOutWithABoundedNumberOfMeasurements) {
    long long measured = 0;
    const auto counting = [&](std::u16string_view t) {
        // Counts code units, not calls, so measuring long remainders again and again would show
        // up.
        measured += static_cast<long long>(t.size());
        return Sixes(t);
    };
    const TextLayout text = LayOutText(ParseMarkup(std::u16string(100000, u'x')), counting, 13);
    EXPECT_EQ(text.size.width, 558); // 93 units of 6 pixels per line
    // 1075 full lines take 99975 units; the remaining 25 make the last piece.
    EXPECT_EQ(text.pieces.size(), 1076u);
    EXPECT_LT(measured, 100'000'000);
}

} // namespace
} // namespace tintlore::message_dialog

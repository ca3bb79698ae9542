/*
 * Drives the search box's logic without any widget: key events and the field's text go in, and
 * effects such as show, hide, place and chosenText come out. The logic keeps the rows, the filter,
 * the selection and the open state, but the text itself belongs to the caller, who passes it to
 * keyUp and must copy chosenText back. A key therefore has to be played as down, edit, up, which
 * the fixture does for most tests. Key mapping and list placement are plain functions and are
 * checked from tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalogues.h"
#include "ui/common/search_box_logic.h"

namespace tintlore {
namespace {

// Copies each catalogue item into a string of its own, in catalogue order, which the first and
// last rows expected below depend on.
std::vector<std::u16string> Rows(int catalogue) {
    std::vector<std::u16string> rows;
    for (std::u16string_view item : Catalogue(catalogue)) rows.emplace_back(item);
    return rows;
}

TEST(SearchMatch, CatalogueCounts) {
    struct Case {
        int catalogue;
        std::u16string_view typed;
        std::size_t rows;
        std::u16string_view first;
        std::u16string_view last;
    };
    // Matching ignores case and looks anywhere in the row, in the number as well as the name:
    // "red" finds clWebDarkRed, and "8B" finds $D8BFD8. An empty first text means that only the
    // count is checked.
    const Case cases[] = {
        {2, u"red", 6, u"$00008B,clWebDarkRed", u"$0000FF,clWebRed"},
        {2, u"navy", 1, u"$800000,clWebNavy", u"$800000,clWebNavy"},
        {2, u"8B", 9, u"$8B0000,clWebDarkBlue", u"$D8BFD8,clWebThistle"},
        {1, u"gr", 6, u"", u""},
    };
    for (const Case& c : cases) {
        SearchBoxLogic box(Rows(c.catalogue));
        // Filtering happens on release, so no key down is needed here.
        box.keyUp(SearchKey::Filtering, false, false, c.typed);
        ASSERT_EQ(box.visibleRows().size(), c.rows) << std::string(c.typed.begin(), c.typed.end());
        if (!c.first.empty()) {
            EXPECT_EQ(box.visibleRowText(0), c.first);
            EXPECT_EQ(box.visibleRowText(box.visibleCount() - 1), c.last);
        }
    }
}

TEST(SearchKeys, VirtualKeysFromZeroUpFilterAndBackspaceToo) {
    struct Case {
        unsigned vk;
        SearchKey key;
    };
    // From 0x30 up, each key in this table filters, even F1 and the Windows key, which type
    // nothing. Below that, Backspace alone among these keys has the filtering role; Space and
    // Delete edit the text without filtering.
    const Case cases[] = {
        {0x30, SearchKey::Filtering}, {0x41, SearchKey::Filtering}, {0x70, SearchKey::Filtering}, // 0, A, F1
        {0xBE, SearchKey::Filtering}, {0x5B, SearchKey::Filtering},                               // ".", Win
        {0x08, SearchKey::Backspace}, {0x20, SearchKey::Other},     {0x2E, SearchKey::Other}, // Space, Delete
        {0x25, SearchKey::Other},     {0x26, SearchKey::Up},        {0x28, SearchKey::Down},
        {0x0D, SearchKey::Enter},     {0x1B, SearchKey::Escape},    {0x09, SearchKey::Tab},
        {0x10, SearchKey::Other}, // Shift
    };
    for (const Case& c : cases) EXPECT_EQ(SearchKeyFromVirtualKey(c.vk), c.key) << c.vk;
}

class SearchBox : public ::testing::Test {
protected:
    SearchBoxLogic box{Rows(2)};
    std::u16string field;

    // A key stroke in the field: down, the field's own editing, up.
    SearchBoxEffects stroke(SearchKey key, std::u16string_view typed = {}, bool alt = false) {
        const SearchBoxEffects down = box.keyDown(key, alt);
        // A consumed key never reaches the field, so it must not edit the text.
        if (!down.consumed) {
            if (key == SearchKey::Backspace && !field.empty()) field.pop_back();
            field += typed;
        }
        // The chosen row replaces the text before the release, so keyUp already sees the new text.
        if (down.chosenText) field = *down.chosenText;
        const SearchBoxEffects up = box.keyUp(key, alt, false, field);
        // For a key that is not consumed, the effects of the key down are dropped. Tests that need
        // them, as for Tab, call keyDown themselves.
        return down.consumed ? down : up;
    }
    void type(std::u16string_view text) {
        // A space is sent as Other, as the key table has it, so typing one changes the field but
        // not the rows.
        for (char16_t c : text)
            stroke(c == u' ' ? SearchKey::Other : SearchKey::Filtering, std::u16string(1, c));
    }
};

TEST_F(SearchBox, TypingFiltersSelectsTheFirstRowAndOpensOnce) {
    const SearchBoxEffects first = stroke(SearchKey::Filtering, u"r");
    EXPECT_TRUE(first.show);
    EXPECT_TRUE(box.isOpen());
    EXPECT_EQ(box.selectedRow(), 0);
    const SearchBoxEffects second = stroke(SearchKey::Filtering, u"e");
    EXPECT_FALSE(second.show);
    EXPECT_TRUE(second.place); // the open list follows the number of rows
    // "$0000FF," takes places 0 to 7 and "clWeb" 8 to 12, so the match for "re" starts at 13.
    EXPECT_EQ(box.matchIn(u"$0000FF,clWebRed"), (MatchSpan{13, 2}));
}

TEST_F(SearchBox, SpaceAndDeleteDoNotFilterUntilTheNextFilteringKey) {
    type(u"red");
    const std::size_t rows = box.visibleRows().size();
    stroke(SearchKey::Other, u" ");
    EXPECT_EQ(field, u"red ");
    EXPECT_EQ(box.visibleRows().size(), rows);
    stroke(SearchKey::Filtering, u"x");
    // The filter takes the whole field, now "red x", so the space typed earlier counts from this
    // key on.
    EXPECT_EQ(box.visibleCount(), 0);
    EXPECT_EQ(box.selectedRow(), -1);
}

TEST_F(SearchBox, NoMatchKeepsTheListClosedAndDownShowsEveryRowUnselected) {
    type(u"%%");
    EXPECT_FALSE(box.isOpen());
    EXPECT_EQ(box.visibleCount(), 0);
    // A plain Down on a closed list only prepares the opening; the release carries it out and
    // drops the filter, which is why all rows come back although "%%" matches none.
    const SearchBoxEffects down = box.keyDown(SearchKey::Down, false);
    EXPECT_TRUE(down.consumed);
    EXPECT_FALSE(box.isOpen()); // opens on release
    const SearchBoxEffects up = box.keyUp(SearchKey::Down, false, false, field);
    EXPECT_TRUE(up.show);
    EXPECT_EQ(box.visibleRows().size(), box.rows().size());
    EXPECT_EQ(box.selectedRow(), -1);
    EXPECT_EQ(field, u"%%"); // the keys never change the text
}

TEST_F(SearchBox, OpensOnlyWhenTheTextChangedSinceTheLastFilteringKey) {
    type(u"red");
    box.keyDown(SearchKey::Escape, false);
    EXPECT_FALSE(box.isOpen());
    // A filtering key that leaves the text as it was (F5, say) does not reopen the list.
    EXPECT_FALSE(box.keyUp(SearchKey::Filtering, false, false, field).show);
    // This release also records "redd" as the last filtered text. Without that, the Backspace
    // below would find "red" unchanged and leave the list closed.
    stroke(SearchKey::Filtering, u"d"); // "redd": no match
    EXPECT_FALSE(box.isOpen());
    EXPECT_TRUE(stroke(SearchKey::Backspace).show); // back to "red", which differs from "redd"
}

TEST_F(SearchBox, AltArrowsAndTheArrowButtonOpenUnfilteredAndClose) {
    type(u"navy");
    box.keyDown(SearchKey::Escape, false);
    // With Alt the list opens on the key down itself, unlike the plain arrow, and the "navy"
    // filter is dropped.
    const SearchBoxEffects open = box.keyDown(SearchKey::Down, true);
    EXPECT_TRUE(open.consumed && open.show);
    EXPECT_EQ(box.visibleRows().size(), box.rows().size());
    EXPECT_EQ(box.selectedRow(), -1);
    EXPECT_TRUE(box.keyDown(SearchKey::Up, true).hide);
    EXPECT_FALSE(box.isOpen());
    // Letting go of Down after Alt+Down closed the list does not open it again.
    EXPECT_FALSE(box.keyUp(SearchKey::Down, false, false, field).show);
    EXPECT_TRUE(box.arrowClick().show);
    EXPECT_TRUE(box.arrowClick().hide);
    EXPECT_FALSE(box.isOpen());
}

TEST_F(SearchBox, ArrowsMoveWithinTheRowsAndEnterChoosesTheWholeRow) {
    type(u"red");
    EXPECT_EQ(box.selectedRow(), 0);
    box.keyDown(SearchKey::Up, false);
    EXPECT_EQ(box.selectedRow(), 0); // stops at the top
    // Ten presses are more than the five steps from row 0 to row 5, the last of the six "red"
    // rows, so the selection must stop and not wrap.
    for (int i = 0; i < 10; ++i) box.keyDown(SearchKey::Down, false);
    EXPECT_EQ(box.selectedRow(), 5); // and at the bottom
    const SearchBoxEffects enter = box.keyDown(SearchKey::Enter, false);
    EXPECT_TRUE(enter.consumed && enter.hide);
    ASSERT_TRUE(enter.chosenText);
    EXPECT_EQ(*enter.chosenText, u"$0000FF,clWebRed");
    EXPECT_FALSE(box.isOpen());
}

TEST_F(SearchBox, EscapeAndFocusLossCloseWithoutChoosing) {
    // The keyDown calls here bypass the field, which therefore still holds "red". Adding "d" and
    // deleting it again changes the filtered text twice, and this reopens the list for the focus
    // check.
    type(u"red");
    const SearchBoxEffects escape = box.keyDown(SearchKey::Escape, false);
    EXPECT_TRUE(escape.consumed && escape.hide && !escape.chosenText);
    type(u"d");
    stroke(SearchKey::Backspace);
    ASSERT_TRUE(box.isOpen());
    const SearchBoxEffects lost = box.close();
    EXPECT_TRUE(lost.hide && !lost.chosenText);
    EXPECT_FALSE(box.isOpen());
}

TEST_F(SearchBox, RowClickAndTabChooseEnterWithoutSelectionOnlyCloses) {
    type(u"red");
    // The click closes the list as well, so the arrow click further down opens it instead of
    // closing it.
    const SearchBoxEffects click = box.rowClick(2);
    ASSERT_TRUE(click.chosenText);
    EXPECT_EQ(*click.chosenText, box.visibleRowText(2));
    EXPECT_FALSE(box.rowClick(99).chosenText); // no such row: nothing happens

    box.arrowClick(); // open, nothing selected
    const SearchBoxEffects enter = box.keyDown(SearchKey::Enter, false);
    EXPECT_TRUE(enter.hide && !enter.chosenText);

    // The box never touched the field, so "red" is still in it and would spoil the next search.
    field.clear();
    type(u"navy");
    const SearchBoxEffects tab = box.keyDown(SearchKey::Tab, false);
    EXPECT_FALSE(tab.consumed); // the focus moves on as usual
    ASSERT_TRUE(tab.chosenText);
    EXPECT_EQ(*tab.chosenText, u"$800000,clWebNavy");
}

TEST_F(SearchBox, AutoRepeatedReleasesAreIgnored) {
    field = u"red";
    // The third argument marks an auto-repeated release. The text would match six rows, yet
    // nothing is filtered or opened.
    EXPECT_FALSE(box.keyUp(SearchKey::Filtering, false, true, field).rowsChanged);
    EXPECT_FALSE(box.isOpen());
}

TEST(ListPlacement, BelowTheBoxOrAboveWhenTheScreenEndsBelow) {
    using declaration::Rect;
    const Rect screen{0, 0, 1920, 1080};
    struct Case {
        Rect box;
        int rows;
        Rect list;
    };
    // The height is rows * 20 + 2, with the rows held between 1 and 12: 6 gives 122, 0 gives 22
    // and 500 gives 242. The list starts at the box's bottom edge, 200 + 27 = 227. In the fourth
    // case 1027 + 242 passes 1080, so it moves up to 1000 - 242 = 758. In the last, 100 - 242
    // would be negative, so it stays at 1090.
    const Case cases[] = {
        {{100, 200, 320, 27}, 6, {100, 227, 320, 122}},
        {{100, 200, 320, 27}, 0, {100, 227, 320, 22}},     // at least one row
        {{100, 200, 320, 27}, 500, {100, 227, 320, 242}},  // at most twelve
        {{100, 1000, 320, 27}, 12, {100, 758, 320, 242}},  // no room below
        {{100, 100, 320, 990}, 12, {100, 1090, 320, 242}}, // no room above either: stays below
    };
    for (const Case& c : cases) EXPECT_EQ(ListPlacement(c.box, c.rows, 20, 2, screen), c.list);
}

} // namespace
} // namespace tintlore

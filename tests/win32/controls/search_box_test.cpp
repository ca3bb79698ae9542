// The search box: type-ahead filtering, the list's keys and clicks, choosing, and what the list shows.

#include "ui/win32/controls/search_box.h"

#include "win32_test_support.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace tintlore::win32 {
namespace {

using namespace test;

// Drives a SearchBox with simulated keys and clicks and checks its text, rows, selection, list
// window and painted pixels. The fixture owns a parent window and the box. A test calls make
// first, because type and key send to that box's edit control, and both then run Pump so that the
// state read afterwards has settled. SearchBoxFilter reuses the fixture with a table of typed
// texts, while SearchBoxMatch calls the static MatchIn and needs no window. Typing filters and
// opens the list, whereas Down or the arrow opens it unfiltered, and many tests turn on that
// difference.
class SearchBoxTest : public ::testing::Test {
protected:
    // GTEST_SKIP here also keeps the test body from running, so make never builds a box on a null
    // parent.
    void SetUp() override {
        if (!window_.hwnd()) GTEST_SKIP() << "no display: the window tests need an X server for Wine";
    }
    // Builds the box from a rectangle given at 96 dpi and scaled to the dpi asked for. The
    // returned reference is to the object box_ owns, so it is valid until the next make or the end
    // of the test.
    SearchBox& make(int catalogue, UINT dpi = 96) {
        SearchBoxArgs args;
        args.parent = window_.hwnd();
        args.id = 101;
        args.rect = {Scale(201, dpi), Scale(27, dpi), Scale(521, dpi), Scale(54, dpi)};
        args.dpi = dpi;
        args.items = CatalogueItems(catalogue);
        box_ = std::make_unique<SearchBox>(args);
        // The list closes when the field loses the focus, so the edit control must have it before
        // a test starts typing.
        SetFocus(box_->editHwnd());
        Pump();
        return *box_;
    }
    void type(const std::wstring& text) {
        TypeText(box_->editHwnd(), text);
        Pump();
    }
    void key(UINT vk) {
        PressKey(box_->editHwnd(), vk);
        Pump();
    }
    std::wstring selectedText() const {
        const int row = box_->selectedRow();
        return row < 0 ? L"" : box_->visibleRows()[static_cast<size_t>(row)];
    }

    // The order matters: members are destroyed in reverse, so the box goes before the window it is
    // a child of.
    TestWindow window_;
    std::unique_ptr<SearchBox> box_;
};

// One typed text and what it must leave in the list. The count and the first row are checked
// exactly; the rows in among may stand anywhere, so a case need not spell out the whole result.
struct FilterCase {
    int catalogue;
    const wchar_t* typed;
    size_t rows;
    const wchar_t* first;
    std::vector<const wchar_t*> among;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages instead of
// dumping the struct's bytes.
void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << "catalogue " << c.catalogue << ", \"" << Narrow(c.typed) << "\"";
}

class SearchBoxFilter : public SearchBoxTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(SearchBoxFilter, TypingFiltersOpensAndSelectsTheFirstRow) {
    const FilterCase& c = GetParam();
    SearchBox& box = make(c.catalogue);
    type(c.typed);
    const std::vector<std::wstring> rows = box.visibleRows();
    // This has to be an ASSERT: with no rows the test must stop here, as front() on an empty
    // vector is undefined.
    ASSERT_EQ(rows.size(), c.rows);
    EXPECT_EQ(rows.front(), c.first);
    for (const wchar_t* row : c.among)
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << Narrow(row);
    EXPECT_TRUE(box.isListOpen());
    EXPECT_EQ(box.selectedRow(), 0);
    EXPECT_EQ(box.text(), c.typed); // typing alone never replaces the text
}

// The cases show that a match may lie anywhere in the row, in the hex digits or in the name: "8B"
// finds $228B22 as well as $8B0000. "red" and "RED" expect the same six rows, so case does not
// count.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, SearchBoxFilter,
    ::testing::Values(
        FilterCase{2, L"red", 6, L"$00008B,clWebDarkRed", {L"$0000FF,clWebRed"}},
        FilterCase{2, L"navy", 1, L"$800000,clWebNavy", {}},
        FilterCase{
            2, L"8B", 9, L"$8B0000,clWebDarkBlue", {L"$00008B,clWebDarkRed", L"$228B22,clWebForestGreen"}},
        FilterCase{1, L"gr", 6, L"$008000,Green", {L"$008080,Olive Green", L"$A4A0A0,Medium Gray"}},
        FilterCase{2, L"RED", 6, L"$00008B,clWebDarkRed", {L"$0000FF,clWebRed"}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) {
        // The typed text becomes part of the test's name, so a new case may use only letters,
        // digits and underscores there, and the catalogue and text together must be unique. "red"
        // and "RED" give different names because case counts here.
        return "catalogue" + std::to_string(info.param.catalogue) + "_" + Narrow(info.param.typed);
    });

// Filtering to nothing empties the rows and keeps the list shut, with -1 for no selection. Down
// then drops the filter instead of opening an empty list, and the typed text stays as it was.
TEST_F(SearchBoxTest, TextMatchingNoRowLeavesTheListClosedAndDownShowsEveryRowUnselected) {
    SearchBox& box = make(2);
    type(L"!!");
    EXPECT_FALSE(box.isListOpen());
    EXPECT_TRUE(box.visibleRows().empty());
    EXPECT_EQ(box.selectedRow(), -1);
    key(VK_DOWN);
    EXPECT_TRUE(box.isListOpen());
    EXPECT_EQ(box.visibleRows().size(), CatalogueItems(2).size());
    EXPECT_EQ(box.selectedRow(), -1);
    EXPECT_EQ(box.text(), L"!!");
}

TEST_F(SearchBoxTest, TheArrowOpensTheListUnfilteredAndClosesItAgain) {
    SearchBox& box = make(1);
    type(L"zzz");
    RECT client;
    GetClientRect(box.hwnd(), &client);
    // Six pixels in from the right edge, at half height, is on the arrow. The click goes to the
    // box's own window, not to the edit control inside it.
    Click(box.hwnd(), client.right - 6, client.bottom / 2);
    Pump();
    EXPECT_TRUE(box.isListOpen());
    EXPECT_EQ(box.visibleRows().size(), CatalogueItems(1).size());
    EXPECT_EQ(box.selectedRow(), -1);
    // The arrow must not take the focus away from the edit control, or the keys would no longer
    // reach the field.
    EXPECT_EQ(GetFocus(), box.editHwnd());
    Click(box.hwnd(), client.right - 6, client.bottom / 2);
    Pump();
    EXPECT_FALSE(box.isListOpen());
}

// Typing has already selected row 0, so two Downs give row 2 and one Up gives row 1. The loops
// then push ten steps against each end: with six rows the selection stops at 5 and at 0 and does
// not wrap around. Moving it leaves the text alone.
TEST_F(SearchBoxTest, UpAndDownMoveTheSelectionWithinTheVisibleRows) {
    SearchBox& box = make(2);
    type(L"red");
    key(VK_DOWN);
    key(VK_DOWN);
    EXPECT_EQ(box.selectedRow(), 2);
    key(VK_UP);
    EXPECT_EQ(box.selectedRow(), 1);
    for (int i = 0; i < 10; ++i) key(VK_DOWN);
    EXPECT_EQ(box.selectedRow(), 5); // stops at the last row
    for (int i = 0; i < 10; ++i) key(VK_UP);
    EXPECT_EQ(box.selectedRow(), 0);
    EXPECT_EQ(box.text(), L"red");
}

TEST_F(SearchBoxTest, EnterChoosesTheSelectedRowWholeAndSelectsAllOfIt) {
    SearchBox& box = make(2);
    type(L"aliceb");
    ASSERT_TRUE(box.isListOpen());
    key(VK_RETURN);
    EXPECT_FALSE(box.isListOpen());
    EXPECT_EQ(box.text(), L"$FFF8F0,clWebAliceBlue");
    DWORD from = 0, to = 0;
    // EM_GETSEL fills both 32-bit positions through the pointers. A selection from 0 to the text's
    // length means that the next character typed replaces the whole choice.
    SendMessageW(box.editHwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, box.text().size());
}

TEST_F(SearchBoxTest, AClickOnARowChoosesIt) {
    SearchBox& box = make(2);
    type(L"red");
    RECT client;
    GetClientRect(box.listHwnd(), &client);
    // The middle of the third row: with rows 20 pixels high at 96 dpi, y is 2 * 20 + 10 = 50. This
    // holds only while the list is not scrolled, as here, where six rows fit.
    const int row = 2, y = row * SearchBox::RowHeight + SearchBox::RowHeight / 2;
    // Read before the click, since choosing closes the list and the expected row should not depend
    // on what is left in it afterwards.
    const std::wstring expected = box.visibleRows()[row];
    MouseDown(box.listHwnd(), 30, y);
    MouseUp(box.listHwnd(), 30, y);
    Pump();
    EXPECT_FALSE(box.isListOpen());
    EXPECT_EQ(box.text(), expected);
}

TEST_F(SearchBoxTest, EscapeAndAltArrowsCloseWithoutChoosing) {
    SearchBox& box = make(2);
    type(L"red");
    key(VK_ESCAPE);
    EXPECT_FALSE(box.isListOpen());
    EXPECT_EQ(box.text(), L"red");

    // The text is still "red", yet the list opens with no row selected, unlike after typing, which
    // selects row 0. Alt+Up then closes it without taking anything over.
    PressAltKey(box.editHwnd(), VK_DOWN);
    Pump();
    EXPECT_TRUE(box.isListOpen());
    EXPECT_EQ(box.selectedRow(), -1); // opened with Alt+Down: unfiltered
    PressAltKey(box.editHwnd(), VK_UP);
    Pump();
    EXPECT_FALSE(box.isListOpen());
    EXPECT_EQ(box.text(), L"red");
}

TEST_F(SearchBoxTest, BlankAndDeleteDoNotFilterUntilTheNextFilterKey) {
    SearchBox& box = make(2);
    type(L"red");
    key(VK_ESCAPE);
    TypeText(box.editHwnd(), L" "); // Space is below "0": no filtering
    Pump();
    EXPECT_EQ(box.visibleRows().size(), 6u);
    EXPECT_FALSE(box.isListOpen());
    // Puts the caret in front of the "r", so Delete turns "red " into "ed ". The six rows found
    // for "red" must remain, although the text no longer matches that filter.
    SendMessageW(box.editHwnd(), EM_SETSEL, 0, 0);
    key(VK_DELETE);
    EXPECT_EQ(box.text(), L"ed ");
    EXPECT_EQ(box.visibleRows().size(), 6u);
    // Moves the caret behind the blank, so Backspace removes just that and leaves "ed". The
    // character is passed along with the key because an edit control deletes backwards on the
    // character message.
    SendMessageW(box.editHwnd(), EM_SETSEL, 3, 3);
    PressKey(box.editHwnd(), VK_BACK, L'\b'); // Backspace filters: "ed" matches more rows
    Pump();
    EXPECT_EQ(box.text(), L"ed");
    EXPECT_GT(box.visibleRows().size(), 6u);
    EXPECT_TRUE(box.isListOpen());
}

// Which keys filter is one rule for both windows: a key whose code is that of "0" or higher. The lock
// and media keys are; Caps Lock and Shift are not. Each is pressed after the text changed without
// filtering, so a filtering key opens the list again.
TEST_F(SearchBoxTest, LockAndMediaKeysFilterLikeAnyKeyFromZeroUp) {
    SearchBox& box = make(2);
    // The codes decide the flags: "0" is 0x30, so VK_SCROLL at 0x91 filters, while VK_PAUSE at
    // 0x13 does not, though the two sit side by side on many keyboards.
    const std::pair<UINT, bool> keys[] = {
        {VK_NUMLOCK, true},          {VK_SCROLL, true},   {VK_MEDIA_PLAY_PAUSE, true}, {VK_VOLUME_UP, true},
        {VK_MEDIA_NEXT_TRACK, true}, {VK_CAPITAL, false}, {VK_SHIFT, false},           {VK_PAUSE, false},
    };
    for (const auto& [vk, filters] : keys) {
        SCOPED_TRACE(vk);
        // Starts each round from an empty field, as the same box serves all the keys and "nav" is
        // left over from the round before.
        box.setText(L"");
        type(L"navy");
        key(VK_ESCAPE);
        SendMessageW(box.editHwnd(), EM_SETSEL, 3, 3);
        key(VK_DELETE); // "nav", not filtered yet
        ASSERT_EQ(box.text(), L"nav");
        ASSERT_FALSE(box.isListOpen());
        // The one row is still the result for "navy". A filtering key applies "nav", which matches
        // two rows, so the count shows whether the filter ran, apart from whether the list opened.
        ASSERT_EQ(box.visibleRows().size(), 1u);
        key(vk);
        EXPECT_EQ(box.isListOpen(), filters);
        EXPECT_EQ(box.visibleRows().size(), filters ? 2u : 1u);
    }
}

// F2 has a code above that of "0", so it counts as a filter key, but the text is still the "red"
// of the last filtering. Without this rule, such a key would bring back a list the user had just
// closed with Escape.
TEST_F(SearchBoxTest, TheListOpensOnlyWhenTheTextChanged) {
    SearchBox& box = make(2);
    type(L"red");
    key(VK_ESCAPE);
    key(VK_F2); // a filter key that leaves the text as it was
    EXPECT_FALSE(box.isListOpen());
    EXPECT_EQ(box.selectedRow(), 0);
}

TEST_F(SearchBoxTest, SetTextDoesNotOpenTheListAndAnEmptyTextShowsTheCueBannerAgain) {
    SearchBox& box = make(2);
    box.setText(L"$FFF8F0,clWebAliceBlue");
    Pump();
    EXPECT_FALSE(box.isListOpen());
    EXPECT_EQ(box.text(), L"$FFF8F0,clWebAliceBlue");
    box.setText(L"");
    EXPECT_EQ(box.text(), L"");
    wchar_t cue[64] = {};
    // EM_GETCUEBANNER takes the buffer in wParam and its size in characters, not bytes, in lParam.
    // The cue is kept apart from the text, which is why text() is empty while this returns words.
    SendMessageW(box.editHwnd(), EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), 64);
    EXPECT_STREQ(cue, L"Search ...");
}

TEST_F(SearchBoxTest, TheListClosesWhenTheFieldLosesTheFocusOrTheWindowMoves) {
    SearchBox& box = make(2);
    type(L"red");
    ASSERT_TRUE(box.isListOpen());
    SetFocus(window_.hwnd());
    Pump();
    EXPECT_FALSE(box.isListOpen());

    SetFocus(box.editHwnd());
    // Clears the field so that the typing below is a change of text; the list opens only on a
    // change.
    box.setText(L"");
    type(L"red");
    ASSERT_TRUE(box.isListOpen());
    RECT r;
    GetWindowRect(window_.hwnd(), &r);
    // SWP_NOSIZE and SWP_NOZORDER make the call ignore the zero sizes and the null window, so this
    // is a pure move by ten pixels.
    SetWindowPos(window_.hwnd(), nullptr, r.left + 10, r.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    EXPECT_FALSE(box.isListOpen());
}

TEST_F(SearchBoxTest, TheListLiesBelowTheBoxAsWideAsItAndScrollsPastTwelveRows) {
    SearchBox& box = make(2);
    key(VK_DOWN);
    ASSERT_TRUE(box.isListOpen());
    RECT boxRect, listRect, listClient;
    GetWindowRect(box.hwnd(), &boxRect);
    GetWindowRect(box.listHwnd(), &listRect);
    GetClientRect(box.listHwnd(), &listClient);
    EXPECT_EQ(listRect.left, boxRect.left);
    EXPECT_EQ(listRect.top, boxRect.bottom);
    EXPECT_EQ(listRect.right - listRect.left, boxRect.right - boxRect.left);
    EXPECT_EQ(listClient.bottom, SearchBox::MaxVisibleRows * SearchBox::RowHeight);
    EXPECT_TRUE(GetWindowLongW(box.listHwnd(), GWL_STYLE) & WS_VSCROLL);

    // The list was opened with nothing selected, so the first Down reaches row 0 and the twentieth
    // row 19. With twelve rows in view the top row is then 19 - 12 + 1 = 8, which puts the
    // selected row at the bottom.
    for (int i = 0; i < 20; ++i) key(VK_DOWN);
    EXPECT_EQ(box.selectedRow(), 19);
    EXPECT_EQ(box.topRow(), 19 - SearchBox::MaxVisibleRows + 1); // the selected row stays in view

    type(L"navy"); // one row: the list shrinks to it
    GetClientRect(box.listHwnd(), &listClient);
    EXPECT_EQ(listClient.bottom, SearchBox::RowHeight);
}

TEST_F(SearchBoxTest, TheMatchingPartIsDrawnInBoldAndTheSelectedRowInTheSelectionColour) {
    SearchBox& box = make(2);
    // A single row makes the two pictures comparable: the same text is at the same place in both,
    // once plain and once marked.
    box.setItems({L"$00008B,clWebDarkRed"});
    key(VK_DOWN); // unfiltered: nothing bold, nothing selected
    ASSERT_TRUE(box.isListOpen());
    const Pixels plain = Pixels::Of(box.listHwnd());
    key(VK_ESCAPE);
    type(L"red"); // "Red" in bold, the row selected
    ASSERT_TRUE(box.isListOpen());
    ASSERT_EQ(box.selectedRow(), 0);
    const Pixels marked = Pixels::Of(box.listHwnd());

    const int width = plain.width();
    const RECT row{0, 0, width, SearchBox::RowHeight};
    // The selected row is drawn in the selection colours: its ink is the highlight text.
    EXPECT_EQ(marked.at(width - 5, 2), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(plain.at(width - 5, 2), GetSysColor(COLOR_WINDOW));
    EXPECT_GT(plain.inkIn(row), 0);

    // The bold part ("Red", at the end) widens the row's text: its right end moves right.
    auto rightmostInk = [](const Pixels& p, COLORREF ground) {
        // Searches the columns from the right and returns the first one holding a pixel clearly
        // unlike the ground, or -1 for a blank row. The threshold keeps faint shades close to the
        // ground from counting as ink.
        for (int x = p.width() - 1; x >= 0; --x)
            for (int y = 0; y < SearchBox::RowHeight; ++y)
                if (ColourDistance(p.at(x, y), ground) > 80) return x;
        return -1;
    };
    // Each picture is measured against its own ground, since the selected row is filled with the
    // highlight colour and would otherwise count as ink right up to its edge.
    EXPECT_GT(rightmostInk(marked, GetSysColor(COLOR_HIGHLIGHT)),
              rightmostInk(plain, GetSysColor(COLOR_WINDOW)));
}

// In a window whose loop runs IsDialogMessage, as the main window's does: Enter and Escape reach the
// open list, and Tab takes the highlighted row along before the focus moves on.
TEST_F(SearchBoxTest, UnderTheDialogManagerEnterChoosesAndTabTakesTheRowAlong) {
    SearchBox& box = make(2);
    // A second tab stop beside the box gives Tab somewhere to go, so the test can tell that the
    // focus really moved on.
    HWND next = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 201, 200, 100, 24,
                                window_.hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
    // As the window's loop does it: the dialog manager first, else translated (the characters come
    // from TranslateMessage) and dispatched.
    const auto dialogKey = [&](UINT vk) {
        for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
            // The target is asked for anew for each message, so the key-up after Tab goes to the
            // control that has the focus by then. In lParam the 1 is the repeat count, and the two
            // top bits set for a key-up say that the key was down and is being released.
            MSG msg{GetFocus(),     message, vk, message == WM_KEYUP ? LPARAM(1 | (3u << 30)) : LPARAM(1),
                    GetTickCount(), {}};
            // A true result means the dialog manager has already dealt with the message, so
            // dispatching it again would handle the key twice.
            if (!IsDialogMessageW(window_.hwnd(), &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            Pump();
        }
    };
    // VkKeyScanW returns the key code in the low byte and the shift state in the high byte. The
    // mask drops the shift state, which is enough for words in lower case.
    for (wchar_t c : std::wstring(L"navy")) dialogKey(static_cast<UINT>(VkKeyScanW(c) & 0xFF));
    ASSERT_TRUE(box.isListOpen());
    dialogKey(VK_RETURN);
    EXPECT_EQ(box.text(), L"$800000,clWebNavy");
    EXPECT_EQ(GetFocus(), box.editHwnd());

    box.setText(L"");
    for (wchar_t c : std::wstring(L"red")) dialogKey(static_cast<UINT>(VkKeyScanW(c) & 0xFF));
    ASSERT_TRUE(box.isListOpen());
    dialogKey(VK_ESCAPE);
    EXPECT_FALSE(box.isListOpen());
    EXPECT_EQ(box.text(), L"red");
    // The first Down reopens the list unfiltered with nothing selected; the second selects row 0,
    // which Tab then takes.
    dialogKey(VK_DOWN);
    dialogKey(VK_DOWN);
    ASSERT_TRUE(box.isListOpen());
    dialogKey(VK_TAB);
    EXPECT_EQ(box.text(), L"$FFF8F0,clWebAliceBlue"); // the first row of the unfiltered list
    EXPECT_FALSE(box.isListOpen());
    EXPECT_EQ(GetFocus(), next);
    DestroyWindow(next);
}

// A row, a filter and the span expected in bold, as a zero-based position and a length. No match
// is -1 and 0.
struct MatchCase {
    const wchar_t* row;
    const wchar_t* filter;
    int position;
    int length;
};

void PrintTo(const MatchCase& c, std::ostream* out) {
    *out << "\"" << Narrow(c.row) << "\" with \"" << Narrow(c.filter) << "\"";
}

class SearchBoxMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(SearchBoxMatch, MatchInFindsTheBoldSpan) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(SearchBox::MatchIn(c.row, c.filter), std::make_pair(c.position, c.length));
}

// In "$00008B,clWebDarkRed" the comma is at 7 and "clWebDark" fills 8 to 16, so "red" starts at
// 17. An empty filter gives no span rather than an empty one at 0, and "E G" shows that a span may
// cross a blank.
INSTANTIATE_TEST_SUITE_P(Spans, SearchBoxMatch,
                         ::testing::Values(MatchCase{L"$00008B,clWebDarkRed", L"red", 17, 3},
                                           MatchCase{L"$00008B,clWebDarkRed", L"8b", 5, 2},
                                           MatchCase{L"$000080,Maroon", L"", -1, 0},
                                           MatchCase{L"$000080,Maroon", L"navy", -1, 0},
                                           MatchCase{L"$008080,Olive Green", L"E G", 12, 3}),
                         [](const ::testing::TestParamInfo<MatchCase>& info) {
                             return std::to_string(info.index);
                         });

// 144 dpi is 1.5 times 96, so six rows of 20 pixels become six of 30, or 180 in all. The change
// back to 96 happens while the list is open and must resize it at once, to 120.
TEST_F(SearchBoxTest, AtOneAndAHalfTimesTheDpiRowsAndListScale) {
    SearchBox& box = make(2, 144);
    type(L"red");
    ASSERT_TRUE(box.isListOpen());
    RECT listClient;
    GetClientRect(box.listHwnd(), &listClient);
    EXPECT_EQ(listClient.bottom, 6 * 30);
    box.setDpi(96, nullptr);
    GetClientRect(box.listHwnd(), &listClient);
    EXPECT_EQ(listClient.bottom, 6 * 20);
}

} // namespace
} // namespace tintlore::win32

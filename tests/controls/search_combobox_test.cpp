/*
 * Drives the search box as a user would, with key and mouse events sent to a shown window, and
 * checks the text, the rows left in the list, the selected row and whether the list is open. Each
 * case loads a catalogue first, then types into the inner line edit, whose key events set off the
 * filtering. The row counts and names expected here come from the catalogue data, so a change
 * there can fail these cases as well.
 */
#include "ui/qt/controls/search_combobox.h"

#include "core/catalogues.h"
#include "tests/controls/qt_print.h"
#include "ui/qt/qtext.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tintlore {
namespace {

class SearchBoxTest : public ::testing::Test {
protected:
    // Has to run first in each case: it fills the box, waits until the window is really on screen
    // and puts the focus in the field. A failed wait ends load() but not the case that called it.
    void load(int catalogue) {
        box.setItems(ToQStringList(Catalogue(catalogue)));
        window.resize(400, 120);
        box.move(10, 10);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        box.lineEdit()->setFocus();
    }
    QLineEdit* edit() { return box.lineEdit(); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(edit(), k, mods); }

    QWidget window;
    // Declared after the window so that it is destroyed first and leaves its parent. The other way
    // round, the window would try to delete a child that was not made with new.
    SearchComboBox box{&window};
};

struct FilterCase {
    int catalogue;
    const char* typed;
    int rows;
    std::vector<QString>
        expected; // rows that must be among them; the first and last given as such when rows > 1
    // When set, the front and back of the expected rows must also be the list's first and last.
    // With a single row, as for "navy", both are the same entry.
    bool firstAndLast;
};

class SearchBoxFilter : public SearchBoxTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(SearchBoxFilter, TypingNarrowsInCatalogueOrderSelectsFirstAndOpens) {
    const FilterCase& c = GetParam();
    load(c.catalogue);
    // Filtering runs after each letter, so what is checked below is the state after the last one.
    QTest::keyClicks(edit(), QString::fromLatin1(c.typed));

    const QStringList rows = box.visibleRows();
    EXPECT_EQ(rows.size(), c.rows) << rows.join(u'|').toStdString();
    for (const QString& row : c.expected) EXPECT_TRUE(rows.contains(row)) << row.toStdString();
    if (c.firstAndLast) {
        EXPECT_EQ(rows.first(), c.expected.front());
        EXPECT_EQ(rows.last(), c.expected.back());
    }
    // Catalogue order is kept.
    const QStringList all = box.items();
    // indexOf finds the first equal row, so this works because a catalogue does not repeat its
    // items.
    for (int i = 1; i < rows.size(); ++i) EXPECT_LT(all.indexOf(rows[i - 1]), all.indexOf(rows[i]));
    EXPECT_EQ(box.selectedRow(), 0);
    EXPECT_TRUE(box.isPopupVisible());
    EXPECT_EQ(box.text(), QString::fromLatin1(c.typed)); // typed text stays as typed
}

// The typed text may match anywhere in a row, in either case: "8B" finds digits within the values,
// and "gr" in catalogue 1 finds four greens and two grays, hence 6.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, SearchBoxFilter,
    ::testing::Values(FilterCase{2, "red", 6, {"$00008B,clWebDarkRed", "$0000FF,clWebRed"}, true},
                      FilterCase{2, "RED", 6, {"$00008B,clWebDarkRed", "$0000FF,clWebRed"}, true},
                      FilterCase{2, "navy", 1, {"$800000,clWebNavy"}, true},
                      FilterCase{2, "8B", 9, {"$8B0000,clWebDarkBlue", "$228B22,clWebForestGreen"}, false},
                      FilterCase{1, "gr", 6, {"$008080,Olive Green", "$A4A0A0,Medium Gray"}, false}));

TEST_F(SearchBoxTest, SpaceAndDeleteDoNotFilterUntilTheNextFilteringKey) {
    load(2);
    QTest::keyClicks(edit(), "red");
    ASSERT_EQ(box.visibleRows().size(), 6);

    key(Qt::Key_Space); // "red " matches nothing, but Space does not filter
    EXPECT_EQ(box.text(), "red ");
    EXPECT_EQ(box.visibleRows().size(), 6);

    edit()->setCursorPosition(0);
    key(Qt::Key_Delete); // "ed " would match nothing either
    EXPECT_EQ(box.text(), "ed ");
    EXPECT_EQ(box.visibleRows().size(), 6);

    edit()->end(false);
    key(Qt::Key_Backspace); // "ed" filters again
    EXPECT_EQ(box.text(), "ed");
    // Each row with "red" also holds "ed", and names such as clWebMediumBlue join them, so the
    // count must grow past 6.
    EXPECT_GT(box.visibleRows().size(), 6);
    EXPECT_EQ(box.selectedRow(), 0);
}

// Which keys filter is one rule for both windows: a key whose Windows code is that of "0" or higher.
// The lock and media keys are; Caps Lock and Shift are not. Each is pressed after the text changed
// without filtering, so a filtering key opens the list again.
TEST_F(SearchBoxTest, LockAndMediaKeysFilterLikeAnyKeyFromZeroUp) {
    load(2);
    const std::pair<Qt::Key, bool> keys[] = {
        {Qt::Key_NumLock, true},  {Qt::Key_ScrollLock, true}, {Qt::Key_MediaPlay, true},
        {Qt::Key_VolumeUp, true}, {Qt::Key_MediaNext, true},  {Qt::Key_CapsLock, false},
        {Qt::Key_Shift, false},   {Qt::Key_Pause, false},
    };
    for (const auto& [k, filters] : keys) {
        SCOPED_TRACE(QKeySequence(k).toString().toStdString());
        edit()->clear();
        QTest::keyClicks(edit(), "navy");
        // Escape closes the list, Left steps back over the "y" and Delete removes it. None of the
        // three filters, so the list still holds the single row for "navy".
        key(Qt::Key_Escape);
        key(Qt::Key_Left);
        key(Qt::Key_Delete); // "nav", not filtered yet
        ASSERT_EQ(box.text(), "nav");
        ASSERT_FALSE(box.isPopupVisible());
        ASSERT_EQ(box.visibleRows(), QStringList{"$800000,clWebNavy"});
        key(k);
        EXPECT_EQ(box.isPopupVisible(), filters);
        // Filtering by "nav" gives clWebNavajoWhite and clWebNavy. Without filtering the one old
        // row remains.
        EXPECT_EQ(box.visibleRows().size(), filters ? 2 : 1) << box.visibleRows().join(u'|').toStdString();
    }
}

TEST_F(SearchBoxTest, NoMatchKeepsTheListClosedAndDownThenShowsEveryRowUnselected) {
    load(2);
    // Values start with "$" and no item holds a "#", so nothing can match.
    QTest::keyClicks(edit(), "#");
    EXPECT_FALSE(box.isPopupVisible());
    EXPECT_TRUE(box.visibleRows().isEmpty());
    EXPECT_EQ(box.selectedRow(), -1);

    key(Qt::Key_Down);
    EXPECT_TRUE(box.isPopupVisible());
    EXPECT_EQ(box.visibleRows(), box.items());
    EXPECT_EQ(box.selectedRow(), -1);
    EXPECT_EQ(box.text(), "#");
}

// Opening takes two things: a text that differs from the one at the last filtering key, and at
// least one matching row.
TEST_F(SearchBoxTest, OpensOnlyWhenTheTextChangedSinceTheLastFilteringKey) {
    load(2);
    QTest::keyClicks(edit(), "red");
    key(Qt::Key_Escape);
    ASSERT_FALSE(box.isPopupVisible());
    key(Qt::Key_F2); // filters, but the text is the same as at the last filtering key
    EXPECT_FALSE(box.isPopupVisible());
    QTest::keyClicks(edit(), "d");
    EXPECT_FALSE(box.isPopupVisible()); // "redd": no match
    key(Qt::Key_Backspace);             // back to "red", which differs from "redd"
    EXPECT_TRUE(box.isPopupVisible());
}

TEST_F(SearchBoxTest, ArrowButtonAndAltArrowsOpenUnfilteredAndAltArrowsClose) {
    load(1);
    QTest::keyClicks(edit(), "gr");
    key(Qt::Key_Escape);

    QTest::mouseClick(box.arrowButton(), Qt::LeftButton);
    EXPECT_TRUE(box.isPopupVisible());
    EXPECT_EQ(box.visibleRows(), box.items());
    EXPECT_EQ(box.selectedRow(), -1);
    // The second click must leave the list closed, not close it on the press and open it again on
    // the release.
    QTest::mouseClick(box.arrowButton(), Qt::LeftButton);
    EXPECT_FALSE(box.isPopupVisible());

    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up}) {
        key(k, Qt::AltModifier);
        EXPECT_TRUE(box.isPopupVisible());
        EXPECT_EQ(box.visibleRows().size(), box.items().size());
        key(k, Qt::AltModifier);
        EXPECT_FALSE(box.isPopupVisible());
    }
    EXPECT_EQ(box.text(), "gr");
}

TEST_F(SearchBoxTest, PopupIsBelowTheBoxAndExactlyAsWide) {
    load(2);
    QTest::keyClicks(edit(), "red");
    ASSERT_TRUE(box.isPopupVisible());
    const QRect popup = box.popupView()->geometry();
    EXPECT_EQ(popup.width(), box.width());
    // The list's geometry is in screen coordinates. height() is one past the box's last pixel row,
    // so the two touch without a gap or an overlap.
    EXPECT_EQ(popup.topLeft(), box.mapToGlobal(QPoint(0, box.height())));
    EXPECT_EQ(box.popupView()->visualRect(box.popupView()->model()->index(0, 0)).height(), 20);
}

TEST_F(SearchBoxTest, ArrowsMoveTheSelectionAndEnterChoosesTheWholeRow) {
    load(2);
    QTest::keyClicks(edit(), "red");
    // Typing has selected row 0, so two steps down give 2 and one step up gives 1. The typed text
    // stays until a row is chosen.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(box.selectedRow(), 2);
    key(Qt::Key_Up);
    EXPECT_EQ(box.selectedRow(), 1);
    EXPECT_EQ(box.text(), "red");
    // Read before Enter, while the list is still open with its selection.
    const QString row = box.selectedRowText();

    key(Qt::Key_Return);
    EXPECT_FALSE(box.isPopupVisible());
    EXPECT_EQ(box.text(), row);
    EXPECT_EQ(edit()->selectedText(), row);
    // Makes sure that the comparisons above were about a full "value,name" row and not two empty
    // strings.
    EXPECT_TRUE(row.contains(u','));
}

TEST_F(SearchBoxTest, SelectionStopsAtTheEnds) {
    load(2);
    QTest::keyClicks(edit(), "navy");
    // One row is left, so neither arrow has anywhere to go. The selection must stay on it and not
    // fall back to -1.
    key(Qt::Key_Up);
    EXPECT_EQ(box.selectedRow(), 0);
    key(Qt::Key_Down);
    EXPECT_EQ(box.selectedRow(), 0);
}

TEST_F(SearchBoxTest, EscapeClosesWithoutChoosing) {
    load(2);
    QTest::keyClicks(edit(), "navy");
    key(Qt::Key_Escape);
    EXPECT_FALSE(box.isPopupVisible());
    EXPECT_EQ(box.text(), "navy");
}

TEST_F(SearchBoxTest, ClickOnARowChoosesIt) {
    load(2);
    QTest::keyClicks(edit(), "red");
    QListView* view = box.popupView();
    const QModelIndex third = view->model()->index(2, 0);
    // Copied before the click, because choosing closes the list and the index is not to be relied
    // on afterwards.
    const QString row = third.data().toString();
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(third).center());
    EXPECT_FALSE(box.isPopupVisible());
    EXPECT_EQ(box.text(), row);
    EXPECT_EQ(edit()->selectedText(), row);
}

TEST_F(SearchBoxTest, TabTakesTheHighlightedRowAlong) {
    load(2);
    QTest::keyClicks(edit(), "navy");
    key(Qt::Key_Tab);
    EXPECT_EQ(box.text(), "$800000,clWebNavy");
    EXPECT_FALSE(box.isPopupVisible());
}

TEST_F(SearchBoxTest, KeysThatReachTheListGoToTheField) {
    load(2);
    QTest::keyClicks(edit(), "red");
    QTest::keyClick(box.popupView(), Qt::Key_Down);
    EXPECT_EQ(box.selectedRow(), 1);
    // The letter lands behind "red" in the field and filters there: "redd" matches nothing.
    QTest::keyClicks(box.popupView(), "d");
    EXPECT_EQ(box.text(), "redd");
    EXPECT_TRUE(box.visibleRows().isEmpty());
}

TEST_F(SearchBoxTest, ClickOutsideClosesTheList) {
    load(2);
    QTest::keyClicks(edit(), "red");
    ASSERT_TRUE(box.isPopupVisible());
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(390, 110));
    EXPECT_FALSE(box.isPopupVisible());
    EXPECT_EQ(box.text(), "red");
}

TEST_F(SearchBoxTest, WritingTheTextNeitherFiltersNorOpensAndEmptyShowsThePlaceholder) {
    load(2);
    EXPECT_TRUE(box.placeholderText().isEmpty()); // the window gives it
    box.setPlaceholderText("Search ...");
    box.setText("navy");
    EXPECT_FALSE(box.isPopupVisible());
    // Filtering by "navy" would have left one row, so the full count shows that none took place.
    EXPECT_EQ(box.visibleRows().size(), box.items().size());
    EXPECT_EQ(box.text(), "navy");
    box.setText(QString());
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_EQ(edit()->placeholderText(), "Search ...");
}

TEST_F(SearchBoxTest, TheFieldTakesTheTabFocus) {
    load(2);
    EXPECT_NE(edit()->focusPolicy() & Qt::TabFocus, 0);
    // With no focus of their own, the arrow and the list leave the keyboard with the field when
    // they are clicked.
    EXPECT_EQ(box.arrowButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(box.popupView()->focusPolicy(), Qt::NoFocus);
}

TEST(SearchComboBoxMatch, MatchPositionIgnoresCase) {
    // The pair is start and length: "$0000FF," takes positions 0 to 7 and "cl" 8 and 9, so "Web"
    // starts at 10. No match is -1 with length 0.
    EXPECT_EQ(SearchComboBox::matchIn("$0000FF,clWebRed", "web"), std::make_pair(10, 3));
    EXPECT_EQ(SearchComboBox::matchIn("$000080,Maroon", "web"), std::make_pair(-1, 0));
}

} // namespace
} // namespace tintlore

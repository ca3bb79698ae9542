#pragma once
// The search box's behaviour as a state machine: it owns the rows, the filter, the selection and
// whether the list is open. A front end hands it the field's key downs and ups (as SearchKey), the
// arrow button's and the list's clicks and the loss of focus, and carries out what comes back.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/search_match.h"
#include "ui/common/main_frm_declaration.h"

namespace tintlore {

// The keys the box tells apart. `Filtering` is a key that filters on release: on Windows one whose
// virtual key code is that of "0" (0x30) or higher (digits, letters, punctuation, function keys, the
// Windows and menu keys), and Backspace is one too. Space, Delete, the arrows, Shift, Ctrl and Alt
// lie below "0" and are `Other` unless named here.
enum class SearchKey { Other, Filtering, Backspace, Up, Down, Enter, Escape, Tab };

// A Windows virtual key code as a SearchKey (no <windows.h> needed: the codes are fixed).
SearchKey SearchKeyFromVirtualKey(unsigned virtualKey);

struct SearchBoxEffects {
    bool consumed = false;         // the key is the box's: the field does not get it
    bool rowsChanged = false;      // the visible rows or their marked parts changed
    bool selectionChanged = false; // selectedRow() changed
    bool show = false;             // open the list (placed by ListPlacement)
    bool hide = false;             // close the list
    bool place = false;            // the open list's height follows a new number of rows
    // A row was chosen: put this text into the field and select all of it (the list is closed).
    std::optional<std::u16string> chosenText;
};

class SearchBoxLogic {
public:
    static constexpr int RowHeight = 20;
    static constexpr int MaxVisibleRows = 12;

    explicit SearchBoxLogic(std::vector<std::u16string> rows = {});

    void setRows(std::vector<std::u16string> rows); // the filter is kept
    const std::vector<std::u16string>& rows() const { return m_rows; }
    // Indices into rows() of the rows the list shows, in row order.
    const std::vector<int>& visibleRows() const { return m_visible; }
    int visibleCount() const { return static_cast<int>(m_visible.size()); }
    std::u16string_view visibleRowText(int visibleRow) const;
    // Where the list marks the filter text in a row's text (bold).
    MatchSpan matchIn(std::u16string_view rowText) const;
    std::u16string_view filterText() const { return m_filter; }
    int selectedRow() const { return m_selected; } // among the visible rows, -1 for none
    bool isOpen() const { return m_open; }

    // Key events in the field; `fieldText` is the field's text as it stands after the key.
    SearchBoxEffects keyDown(SearchKey key, bool alt);
    SearchBoxEffects keyUp(SearchKey key, bool alt, bool autoRepeat, std::u16string_view fieldText);
    SearchBoxEffects arrowClick();     // the drop-down arrow: opens unfiltered, or closes
    SearchBoxEffects openUnfiltered(); // every row, none selected
    SearchBoxEffects rowClick(int visibleRow);
    SearchBoxEffects close(); // focus lost, a click outside, the window moved or hid

private:
    void applyFilter(std::u16string_view text, SearchBoxEffects& out);
    void select(int visibleRow, SearchBoxEffects& out);
    SearchBoxEffects choose(int visibleRow);

    std::vector<std::u16string> m_rows;
    std::vector<int> m_visible;
    std::u16string m_filter;
    std::u16string m_upperFilter;
    std::u16string m_lastFilterText; // the field's text at the previous filtering key release
    int m_selected = -1;
    bool m_open = false;
    bool m_downPressedClosed = false; // Down went down while the list was closed
};

// Where the list window goes, in screen pixels: below `box` and exactly as wide, tall enough for
// `rowCount` rows (at least 1, at most MaxVisibleRows) plus `frame` pixels of frame; above the box
// when it would cross the bottom of `workArea` below it and fits above.
declaration::Rect ListPlacement(const declaration::Rect& box, int rowCount, int rowHeight, int frame,
                                const declaration::Rect& workArea);

} // namespace tintlore

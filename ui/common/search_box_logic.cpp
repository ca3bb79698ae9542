/*
 * Each input changes the state at once and returns a SearchBoxEffects value telling the front end
 * what to carry out. Text goes through applyFilter, which rebuilds m_visible as indices into
 * m_rows; select then checks the selection against the new list, so filtering has to come first.
 * m_open is already updated when the front end receives show or hide. keyDown and keyUp share
 * m_downPressedClosed, because a plain Down opens the list only on release.
 */
#include "ui/common/search_box_logic.h"

#include <algorithm>

namespace tintlore {

SearchKey SearchKeyFromVirtualKey(unsigned virtualKey) {
    switch (virtualKey) {
    case 0x08: return SearchKey::Backspace; // VK_BACK
    case 0x09: return SearchKey::Tab;
    case 0x0D: return SearchKey::Enter;
    case 0x1B: return SearchKey::Escape;
    case 0x26: return SearchKey::Up;
    case 0x28: return SearchKey::Down;
    default: return virtualKey >= 0x30 ? SearchKey::Filtering : SearchKey::Other;
    }
}

SearchBoxLogic::SearchBoxLogic(std::vector<std::u16string> rows) { setRows(std::move(rows)); }

// The old indices in m_visible do not fit the new rows, so the kept filter is run again. The
// effects are dropped, so neither the new rows nor the cleared selection is reported.
void SearchBoxLogic::setRows(std::vector<std::u16string> rows) {
    m_rows = std::move(rows);
    SearchBoxEffects ignored;
    applyFilter(m_filter, ignored);
    m_selected = -1;
}

// The view points into m_rows and lasts until setRows replaces them. A row out of range gives an
// empty view, which looks the same as a row with empty text.
std::u16string_view SearchBoxLogic::visibleRowText(int visibleRow) const {
    if (visibleRow < 0 || visibleRow >= visibleCount()) return {};
    return m_rows[static_cast<std::size_t>(m_visible[static_cast<std::size_t>(visibleRow)])];
}

MatchSpan SearchBoxLogic::matchIn(std::u16string_view rowText) const {
    return MatchSpanIn(rowText, m_upperFilter);
}

void SearchBoxLogic::applyFilter(std::u16string_view text, SearchBoxEffects& out) {
    m_filter.assign(text);
    m_upperFilter = UpperForSearch(text);
    m_visible.clear();
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (SearchBoxMatches(m_rows[i], m_upperFilter)) m_visible.push_back(static_cast<int>(i));
    out.rowsChanged = true; // the marked parts change even when the rows do not
}

void SearchBoxLogic::select(int visibleRow, SearchBoxEffects& out) {
    // A position outside the visible rows becomes -1, so choose can rely on m_selected whenever it
    // is not negative. Only positions are compared: row 0 before and after a new filter counts as
    // unchanged, and rowsChanged reports the new contents.
    const int row = (visibleRow >= 0 && visibleRow < visibleCount()) ? visibleRow : -1;
    if (row != m_selected) out.selectionChanged = true;
    m_selected = row;
}

SearchBoxEffects SearchBoxLogic::openUnfiltered() {
    SearchBoxEffects out;
    applyFilter({}, out);
    select(-1, out);
    out.selectionChanged = true; // and scrolled back to the top
    out.place = true;
    if (!m_open) out.show = true;
    m_open = true;
    return out;
}

SearchBoxEffects SearchBoxLogic::choose(int visibleRow) {
    SearchBoxEffects out;
    if (visibleRow < 0 || visibleRow >= visibleCount()) return out;
    out.chosenText = std::u16string(visibleRowText(visibleRow));
    out.hide = true;
    m_open = false;
    return out;
}

SearchBoxEffects SearchBoxLogic::close() {
    SearchBoxEffects out;
    out.hide = true; // harmless when closed already
    m_open = false;
    return out;
}

SearchBoxEffects SearchBoxLogic::keyDown(SearchKey key, bool alt) {
    const bool upOrDown = key == SearchKey::Up || key == SearchKey::Down;
    if (m_open) {
        if (upOrDown && alt) {
            SearchBoxEffects out = close();
            out.consumed = true;
            return out;
        }
        if (upOrDown) {
            SearchBoxEffects out;
            out.consumed = true;
            if (visibleCount() == 0) return out;
            const int step = key == SearchKey::Up ? -1 : 1;
            // With nothing selected either arrow goes to row 0. With 5 rows, Down on row 4 gives
            // 5, clamped back to 4, so the selection stops at the ends instead of wrapping.
            select(m_selected < 0 ? 0 : std::clamp(m_selected + step, 0, visibleCount() - 1), out);
            return out;
        }
        switch (key) {
        case SearchKey::Enter: {
            SearchBoxEffects out = m_selected >= 0 ? choose(m_selected) : close();
            out.consumed = true;
            return out;
        }
        case SearchKey::Escape: {
            SearchBoxEffects out = close();
            out.consumed = true;
            return out;
        }
        case SearchKey::Tab:
            // Tab takes the highlighted row along and then moves on as usual.
            return m_selected >= 0 ? choose(m_selected) : close();
        default: return {};
        }
    }
    if (upOrDown && alt) {
        SearchBoxEffects out = openUnfiltered();
        out.consumed = true;
        return out;
    }
    if (key == SearchKey::Down) {
        m_downPressedClosed = true;
        SearchBoxEffects out;
        out.consumed = true; // opens on release
        return out;
    }
    return {};
}

SearchBoxEffects SearchBoxLogic::keyUp(SearchKey key, bool alt, bool autoRepeat,
                                       std::u16string_view fieldText) {
    if (autoRepeat) return {}; // one release per key stroke, however long it is held
    if (key == SearchKey::Down && !alt) {
        // Only a Down that went down while the list was closed opens it, so letting go of Alt before
        // Down after Alt+Down closed the list does not open it again.
        const bool open = m_downPressedClosed && !m_open;
        // Cleared even when nothing opens, so one press opens the list at most once.
        m_downPressedClosed = false;
        if (!open) return {};
        SearchBoxEffects out = openUnfiltered();
        out.consumed = true;
        return out;
    }
    if (key != SearchKey::Filtering && key != SearchKey::Backspace) return {};
    SearchBoxEffects out;
    applyFilter(fieldText, out);
    const bool hasRows = visibleCount() > 0;
    select(hasRows ? 0 : -1, out);
    // After Escape, releasing a function key leaves the text as it was, so the list stays shut;
    // going from "red" to "redd" opens it if a row matches.
    const bool changed = fieldText != m_lastFilterText;
    m_lastFilterText.assign(fieldText);
    if (changed && !fieldText.empty() && hasRows && !m_open) {
        out.show = true;
        out.place = true;
        m_open = true;
    } else if (m_open) {
        out.place = true;
    }
    return out;
}

SearchBoxEffects SearchBoxLogic::arrowClick() { return m_open ? close() : openUnfiltered(); }

SearchBoxEffects SearchBoxLogic::rowClick(int visibleRow) { return choose(visibleRow); }

declaration::Rect ListPlacement(const declaration::Rect& box, int rowCount, int rowHeight, int frame,
                                const declaration::Rect& workArea) {
    const int rows = std::clamp(rowCount, 1, SearchBoxLogic::MaxVisibleRows);
    const int height = rows * rowHeight + frame;
    int top = box.top + box.height;
    const int lastWorkRow = workArea.top + workArea.height - 1;
    // For a box at top 950 and 24 high, 3 rows of 20 and a frame of 2 make a list 62 high that
    // would end at 1036. In a work area from 0 to 1000 it moves up to 888. If it fits on neither
    // side it stays below.
    const int above = box.top - height;
    if (top + height > lastWorkRow && above >= workArea.top) top = above;
    return {box.left, top, box.width, height};
}

} // namespace tintlore

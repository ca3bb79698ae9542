/*
 * Shows an edit field with a drop-down list that narrows to the rows matching what is typed. Keys
 * and clicks go to logic_, which holds the rows, the selection and the open state and answers with
 * effects; apply carries these out on the windows. The list is a separate popup, made on first
 * use, scrolled by top_ and drawn by paintList. Three window procedures lead back to this object:
 * EditProc on the field, ListProc on the popup, and RootProc on the top-level window while the
 * list shows, which closes it on outside clicks and moves.
 */
#include "ui/win32/controls/search_box.h"

#include "ui/win32/controls/faces.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace tintlore::win32 {

namespace {

constexpr wchar_t ListClass[] = L"TintloreSearchList";

// wchar_t is 16 bits here, so both conversions copy unit for unit and a position found in one
// string holds in the other.
std::u16string ToU16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }
std::wstring ToWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

bool AltDown() { return GetKeyState(VK_MENU) < 0; }

} // namespace

SearchBox::SearchBox(const SearchBoxArgs& args) {
    create(args, L"TintloreSearchBox", WS_CLIPCHILDREN);
    // The font must be there before the field is made, because fieldRect takes the field's height
    // from it. The base class's setDpi is called, as this class's own would lay out and send
    // messages to a field that does not exist yet.
    if (!font()) {
        ownFont_.reset(CreatePixelFont(L"Tahoma", 16, dpi()));
        Control::setDpi(dpi(), ownFont_.get());
    }
    // Made in its place: moving it there afterwards would cost a second round of window positioning.
    const RECT field = fieldRect();
    edit_ = CreateWindowExW(0, WC_EDITW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, field.left,
                            field.top, field.right - field.left, field.bottom - field.top, hwnd(), nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    SetWindowSubclass(edit_, EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
    SendMessageW(edit_, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(args.cueBanner.c_str()));
    setItems(args.items);
    boldFont_.reset(CreateFontLike(font(), true));
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
}

SearchBox::~SearchBox() {
    // Closing goes first, while both windows still exist and hideList can take RootProc off the
    // top-level window.
    closeList();
    if (edit_) RemoveWindowSubclass(edit_, EditProc, 1);
    if (list_) {
        // DestroyWindow sends messages to the list; with the pointer cleared, ListProc leaves them
        // to DefWindowProc instead of calling into a half-destroyed object.
        SetWindowLongPtrW(list_, GWLP_USERDATA, 0);
        DestroyWindow(list_);
    }
}

void SearchBox::setItems(std::vector<std::wstring> items) {
    std::vector<std::u16string> rows;
    rows.reserve(items.size());
    for (const std::wstring& item : items) rows.push_back(ToU16(item));
    logic_.setRows(std::move(rows));
    top_ = 0;
    if (isListOpen()) placeList();
}

std::wstring SearchBox::text() const { return WindowText(edit_); }

void SearchBox::setText(const std::wstring& text) { SetWindowTextW(edit_, text.c_str()); }

bool SearchBox::isListOpen() const { return logic_.isOpen(); }

std::vector<std::wstring> SearchBox::visibleRows() const {
    std::vector<std::wstring> rows;
    rows.reserve(static_cast<size_t>(logic_.visibleCount()));
    for (int row = 0; row < logic_.visibleCount(); ++row) rows.push_back(ToWide(logic_.visibleRowText(row)));
    return rows;
}

int SearchBox::selectedRow() const { return logic_.selectedRow(); }

std::pair<int, int> SearchBox::MatchIn(const std::wstring& row, const std::wstring& filter) {
    const MatchSpan span = MatchSpanIn(ToU16(row), UpperForSearch(ToU16(filter)));
    return {span.position, span.length};
}

void SearchBox::setDpi(UINT dpi, HFONT font) {
    // Without a font the box makes its own, 16-pixel Tahoma for this DPI; a font passed in is used
    // but not owned.
    if (!font) {
        ownFont_.reset(CreatePixelFont(L"Tahoma", 16, dpi));
        font = ownFont_.get();
    }
    Control::setDpi(dpi, font);
    // The bold font is derived from the current one, so it is remade with each change; otherwise
    // the matches in the list would keep the old size.
    boldFont_.reset(CreateFontLike(font, true));
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    layout();
    if (isListOpen()) placeList();
}

RECT SearchBox::arrowRect() const {
    RECT client;
    GetClientRect(hwnd(), &client);
    const int inset = Scale(BoxMargin, dpi()) + 1;
    return {client.right - inset - Scale(ArrowWidth, dpi()), inset, client.right - inset,
            client.bottom - inset};
}

RECT SearchBox::fieldRect() const {
    RECT client;
    GetClientRect(hwnd(), &client);
    HDC dc = CreateCompatibleDC(nullptr); // measures as the field's own DC, without the window system
    HGDIOBJ old = SelectObject(dc, font());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    // The field sits inside the margin and the frame line, its text centred in the height.
    const int inset = Scale(BoxMargin, dpi()) + 1;
    const int height = std::min<int>(metrics.tmHeight + 2, client.bottom - 2 * inset);
    const RECT arrow = arrowRect();
    const int left = inset + Scale(2, dpi());
    const int top = (client.bottom - height) / 2;
    // The field ends where the arrow strip begins: with an inset of 4, a gap of 2 and the arrow at
    // 180, it starts at 6 and is 174 wide. In a box too narrow for both, the width is 0 rather
    // than negative.
    return {left, top, left + std::max<int>(0, arrow.left - inset - Scale(2, dpi())), top + height};
}

void SearchBox::layout() {
    const RECT field = fieldRect();
    SetWindowPos(edit_, nullptr, field.left, field.top, field.right - field.left, field.bottom - field.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    invalidate();
}

void SearchBox::paint(HDC dc, const RECT& client) {
    FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    const int margin = Scale(BoxMargin, dpi());
    const RECT field{margin, margin, client.right - margin, client.bottom - margin};
    FillSolid(dc, field, GetSysColor(COLOR_WINDOW));
    HBRUSH frame = GetSysColorBrush(GetFocus() == edit_ ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
    FrameRect(dc, &field, frame);

    // The drop-down arrow: a small filled triangle, centred in its strip.
    const RECT arrow = arrowRect();
    const int half = Scale(4, dpi());
    const int cx = (arrow.left + arrow.right) / 2;
    const int cy = (arrow.top + arrow.bottom) / 2 - half / 2;
    // Without a pen GDI leaves out the right and bottom edges, so those corners lie a pixel
    // further: with half at 4, x runs from cx - 4 to cx + 5.
    const POINT triangle[3] = {{cx - half, cy}, {cx + half + 1, cy}, {cx, cy + half + 1}};
    HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_BTNTEXT));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, triangle, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

LRESULT SearchBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The box's class takes double clicks: the second press of a quick pair on the arrow closes the
    // list the first opened, as two slower clicks do.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(edit_);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const RECT arrow = arrowRect();
        if (PtInRect(&arrow, p)) apply(logic_.arrowClick());
        return 0;
    }
    case WM_SIZE: layout(); return 0;
    case WM_SETFOCUS: SetFocus(edit_); return 0;
    case WM_ENABLE:
        EnableWindow(edit_, static_cast<BOOL>(wParam));
        if (!wParam) closeList();
        return 0;
    case WM_SETFONT: setDpi(dpi(), reinterpret_cast<HFONT>(wParam)); return 0;
    // Window text calls on the box read and write the field's text, so callers can treat the box
    // as if it were the edit control.
    case WM_SETTEXT: return SendMessageW(edit_, WM_SETTEXT, wParam, lParam);
    case WM_GETTEXT: return SendMessageW(edit_, WM_GETTEXT, wParam, lParam);
    case WM_GETTEXTLENGTH: return SendMessageW(edit_, WM_GETTEXTLENGTH, wParam, lParam);
    default: return Control::handleMessage(message, wParam, lParam);
    }
}

// ---- the field

LRESULT CALLBACK SearchBox::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR data) {
    auto* self = reinterpret_cast<SearchBox*>(data);
    bool handled = false;
    const LRESULT result = self->editMessage(message, wParam, lParam, handled);
    return handled ? result : DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT SearchBox::editMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    // Handled unless a case breaks out of the switch. Cases that call DefSubclassProc themselves
    // return its result, as a break would give the field the same message twice.
    handled = true;
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const SearchBoxEffects effects = logic_.keyDown(
            SearchKeyFromVirtualKey(static_cast<unsigned>(wParam)), message == WM_SYSKEYDOWN || AltDown());
        apply(effects);
        if (!effects.consumed) break;
        // The field does not get the key, but the system must see it: an Alt key that went down and
        // up with no other key between opens the window's menu, and that menu would close the list
        // that Alt+Down has just opened.
        if (message == WM_SYSKEYDOWN) DefWindowProcW(edit_, message, wParam, lParam);
        return 0;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        // The field sees the release first; the rules get its text as it stands after the key.
        const LRESULT result = DefSubclassProc(edit_, message, wParam, lParam);
        const SearchBoxEffects effects =
            logic_.keyUp(SearchKeyFromVirtualKey(static_cast<unsigned>(wParam)),
                         message == WM_SYSKEYUP || AltDown(), false, ToU16(text()));
        apply(effects);
        return result;
    }
    case WM_CHAR:
        // Enter and Escape are the list's; the field would only beep.
        if (wParam == L'\r' || wParam == 0x1B || wParam == L'\n') return 0;
        break;
    case WM_GETDLGCODE: {
        LRESULT code = DefSubclassProc(edit_, message, wParam, lParam);
        // lParam is null when the query is not about a particular message. Enter and Escape are
        // claimed only while the list is open, so that otherwise they still reach the dialog's
        // default and cancel buttons.
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (isListOpen() && msg && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
            code |= DLGC_WANTALLKEYS;
        // Tab is the dialog manager's, which moves the focus on; the highlighted row goes along first.
        if (isListOpen() && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB)
            apply(logic_.keyDown(SearchKey::Tab, false));
        return code;
    }
    case WM_MOUSEWHEEL:
        if (isListOpen()) {
            // Three rows a notch: one notch towards the user gives -120, so top_ grows by 3;
            // scrollTo keeps it in range.
            scrollTo(top_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
            return 0;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT result = DefSubclassProc(edit_, message, wParam, lParam);
        if (message == WM_KILLFOCUS) closeList();
        invalidate(); // the frame shows the focus
        return result;
    }
    default: break;
    }
    handled = false;
    return 0;
}

void SearchBox::apply(const SearchBoxEffects& effects) {
    if (effects.hide) hideList();
    if (effects.chosenText) {
        setText(ToWide(*effects.chosenText));
        // The whole text is selected, so the next typed character replaces the chosen row's text.
        SendMessageW(edit_, EM_SETSEL, 0, -1);
    }
    if (effects.rowsChanged) top_ = 0;
    if (effects.selectionChanged && logic_.selectedRow() >= 0) {
        // The selected row stays in view.
        const int selected = logic_.selectedRow();
        const int shown = std::min(MaxVisibleRows, logic_.visibleCount());
        // Scrolls just far enough: with 8 rows shown and top_ at 0, selecting row 9 gives 9 - 8 +
        // 1 = 2, so rows 2 to 9 show.
        if (selected < top_)
            top_ = selected;
        else if (selected >= top_ + shown)
            top_ = selected - shown + 1;
    }
    // top_ is settled before this point, as all three branches use it. One branch is enough, the
    // fullest first, because showList also places the list and placeList also scrolls it.
    if (effects.show)
        showList();
    else if (effects.place && logic_.isOpen())
        placeList();
    else if ((effects.rowsChanged || effects.selectionChanged) && list_)
        scrollTo(top_);
}

void SearchBox::openListUnfiltered() { apply(logic_.openUnfiltered()); }

void SearchBox::closeList() { apply(logic_.close()); }

// ---- the list window

void SearchBox::ensureList() {
    if (list_) return;
    RegisterPopupClass(ListClass, ListProc);
    // A popup owned by the window that never takes the focus, so typing stays in the field.
    list_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, ListClass, L"", WS_POPUP | WS_BORDER, 0, 0,
                            0, 0, GetAncestor(hwnd(), GA_ROOT), nullptr, GetModuleHandleW(nullptr), nullptr);
    // Messages sent during creation arrive before this pointer is set; ListProc gives them to
    // DefWindowProc.
    SetWindowLongPtrW(list_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void SearchBox::showList() {
    ensureList();
    // Placed while still hidden, so it does not appear at an old spot first. A list already
    // visible has its subclass on the root and needs no second one.
    placeList();
    if (IsWindowVisible(list_)) return;
    ShowWindow(list_, SW_SHOWNOACTIVATE);
    // Moves of the window and clicks elsewhere close the list, as a drop-down list does.
    watchedRoot_ = GetAncestor(hwnd(), GA_ROOT);
    // The object's address is the subclass id, so several boxes in one window each keep their own
    // entry and remove only that one.
    SetWindowSubclass(watchedRoot_, RootProc, reinterpret_cast<UINT_PTR>(this),
                      reinterpret_cast<DWORD_PTR>(this));
}

void SearchBox::hideList() {
    if (watchedRoot_) {
        RemoveWindowSubclass(watchedRoot_, RootProc, reinterpret_cast<UINT_PTR>(this));
        watchedRoot_ = nullptr;
    }
    // A press begun before the list closed must not choose a row when it opens again.
    pressedRow_ = -1;
    if (list_ && IsWindowVisible(list_)) ShowWindow(list_, SW_HIDE);
}

void SearchBox::placeList() {
    const int count = logic_.visibleCount();
    // Each call on the popup costs a round trip to the window system, so only what changed is set:
    // typing must not wait for the list.
    const bool scrolls = count > MaxVisibleRows;
    // The style bit tells whether the bar is there now, so ShowScrollBar runs only when the row
    // count has crossed MaxVisibleRows.
    if (scrolls != ((GetWindowLongW(list_, GWL_STYLE) & WS_VSCROLL) != 0))
        ShowScrollBar(list_, SB_VERT, scrolls);
    RECT box;
    GetWindowRect(hwnd(), &box);
    RECT frame{0, 0, 0, 0};
    // Growing an empty rectangle leaves just the border: a top of -1 and a bottom of 1 give 2
    // pixels of frame height.
    AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
    MONITORINFO monitor{sizeof monitor, {}, {}, 0};
    GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // ListPlacement takes left, top, width and height while Windows gives edges, hence the
    // subtractions. The work area leaves out the taskbar, and its left can be negative on a second
    // monitor.
    const declaration::Rect place = ListPlacement(
        {box.left, box.top, box.right - box.left, box.bottom - box.top}, count, Scale(RowHeight, dpi()),
        frame.bottom - frame.top, {work.left, work.top, work.right - work.left, work.bottom - work.top});
    RECT now;
    GetWindowRect(list_, &now);
    if (now.left != place.left || now.top != place.top || now.right - now.left != place.width ||
        now.bottom - now.top != place.height)
        SetWindowPos(list_, nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOCOPYBITS);
    // Runs even when the window did not move: fewer rows may leave top_ out of range, and the rows
    // need drawing again.
    scrollTo(top_);
}

void SearchBox::scrollTo(int top) {
    const int count = logic_.visibleCount();
    // Stops when the last row is at the bottom: 20 rows with 8 shown end at 12, and a list that
    // fits stays at 0.
    top_ = std::clamp(top, 0, std::max(0, count - MaxVisibleRows));
    if (!list_) return;
    // nMax is the last row, not the count; with nPage it makes the bar's greatest position nMax -
    // nPage + 1, the same limit as the clamp above.
    SCROLLINFO info{
        sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, count - 1), MaxVisibleRows, top_, 0};
    SCROLLINFO now{sizeof now, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(list_, SB_VERT, &now);
    if (now.nMax != info.nMax || now.nPage != info.nPage || now.nPos != info.nPos) {
        // Redrawn with the rows in the next paint rather than at once, which would make the key wait.
        SetScrollInfo(list_, SB_VERT, &info, FALSE);
        RedrawWindow(list_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    InvalidateRect(list_, nullptr, FALSE);
}

int SearchBox::rowAt(int y) const {
    const int row = top_ + y / Scale(RowHeight, dpi());
    // The test on y is needed because division rounds towards zero: -3 would give row top_. Below
    // the last row the result is -1.
    return (y >= 0 && row < logic_.visibleCount()) ? row : -1;
}

LRESULT CALLBACK SearchBox::ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<SearchBox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->listMessage(message, wParam, lParam);
}

LRESULT SearchBox::listMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Without this a click would activate the popup, and the field would lose the focus and close
    // the list before the row was chosen.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // paintList fills the whole area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        // Off screen first, so filtering never shows a half-drawn list.
        RECT client;
        GetClientRect(list_, &client);
        PaintBuffered(list_, client, [this](HDC dc, const RECT& area) { paintList(dc, area); });
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT client;
        GetClientRect(list_, &client);
        paintList(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_LBUTTONDOWN: pressedRow_ = rowAt(GET_Y_LPARAM(lParam)); return 0;
    case WM_LBUTTONUP: {
        const int row = rowAt(GET_Y_LPARAM(lParam));
        // A row is chosen only when press and release fall on the same one; sliding off it
        // cancels.
        const bool chosen = row >= 0 && row == pressedRow_;
        pressedRow_ = -1;
        if (chosen) apply(logic_.rowClick(row));
        return 0;
    }
    case WM_MOUSEWHEEL: scrollTo(top_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3); return 0;
    case WM_VSCROLL: {
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(list_, SB_VERT, &info);
        switch (LOWORD(wParam)) {
        case SB_LINEUP: scrollTo(top_ - 1); break;
        case SB_LINEDOWN: scrollTo(top_ + 1); break;
        case SB_PAGEUP: scrollTo(top_ - MaxVisibleRows); break;
        case SB_PAGEDOWN: scrollTo(top_ + MaxVisibleRows); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: scrollTo(info.nTrackPos); break;
        case SB_TOP: scrollTo(0); break;
        case SB_BOTTOM: scrollTo(logic_.visibleCount()); break;
        default: break;
        }
        return 0;
    }
    default: return DefWindowProcW(list_, message, wParam, lParam);
    }
}

void SearchBox::paintList(HDC dc, const RECT& client) {
    FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
    const int rowHeight = Scale(RowHeight, dpi());
    const int padding = Scale(RowPadding, dpi());
    HGDIOBJ oldFont = SelectObject(dc, font());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SetBkMode(dc, TRANSPARENT);
    for (int row = top_; row < logic_.visibleCount(); ++row) {
        const int y = (row - top_) * rowHeight;
        if (y >= client.bottom) break;
        const RECT rect{0, y, client.right, y + rowHeight};
        const bool selected = row == logic_.selectedRow();
        if (selected) FillSolid(dc, rect, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const std::u16string_view rowText = logic_.visibleRowText(row);
        const std::wstring text = ToWide(rowText);
        // With the default text alignment this is the top of the text, not its baseline: a
        // 20-pixel row and 16-pixel text put it 2 pixels down.
        const int baseline = y + (rowHeight - metrics.tmHeight) / 2;
        const RECT clip{padding, y, client.right - padding, y + rowHeight};
        const MatchSpan span = logic_.matchIn(rowText); // the matching part, in bold
        int x = padding;
        // Draws one stretch at x and moves x on by its width in that font, so the calls must come
        // in reading order; bold and regular widths differ, hence the measuring per stretch.
        const auto part = [&](HFONT partFont, size_t from, size_t count) {
            if (count == 0) return;
            SelectObject(dc, partFont);
            ExtTextOutW(dc, x, baseline, ETO_CLIPPED, &clip, text.c_str() + from, static_cast<UINT>(count),
                        nullptr);
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str() + from, static_cast<int>(count), &size);
            x += size.cx;
        };
        if (span.position < 0) {
            part(font(), 0, text.size());
            continue;
        }
        const size_t at = static_cast<size_t>(span.position), length = static_cast<size_t>(span.length);
        part(font(), 0, at);
        part(boldFont_.get(), at, length);
        part(font(), at + length, text.size() - at - length);
    }
    // The row fonts must not stay selected in the DC, as they are deleted and remade when the DPI
    // or font changes.
    SelectObject(dc, oldFont);
}

// ---- closing on moves and outside clicks

LRESULT CALLBACK SearchBox::RootProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR data) {
    reinterpret_cast<SearchBox*>(data)->rootMessage(message, wParam, lParam);
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void SearchBox::rootMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        // With both flags set the window neither moved nor changed size, as when only the stacking
        // order changes, so the list stays open unless the window is being hidden.
        if ((pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) ||
            (pos->flags & SWP_HIDEWINDOW))
            closeList();
        break;
    }
    case WM_ACTIVATE:
        // On deactivation lParam is the window taking over; if that is the list itself, it must
        // stay open.
        if (LOWORD(wParam) == WA_INACTIVE && reinterpret_cast<HWND>(lParam) != list_) closeList();
        break;
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_SYSCOMMAND: closeList(); break;
    case WM_PARENTNOTIFY: {
        const UINT event = LOWORD(wParam);
        if (event == WM_LBUTTONDOWN || event == WM_RBUTTONDOWN || event == WM_MBUTTONDOWN) {
            // A click on a child window goes to that child, and the root hears of it through this
            // notification, in its own client coordinates.
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(watchedRoot_, &p);
            RECT box;
            GetWindowRect(hwnd(), &box);
            // Clicks in the box are left to the box: closing here would make the arrow's own click
            // open the list again at once.
            if (!PtInRect(&box, p)) closeList();
        }
        break;
    }
    default: break;
    }
}

} // namespace tintlore::win32

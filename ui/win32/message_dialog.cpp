#include "ui/win32/message_dialog.h"

#include "markup/markup.h"
#include "ui/win32/controls/control.h"
#include "ui/win32/controls/faces.h"

#include <windowsx.h>

#include <algorithm>

namespace tintlore::win32 {

namespace {

// Colour values as the VCL writes them ($00BBGGRR), which is COLORREF order.
constexpr COLORREF BodyTop = 0xFDF8F1;
constexpr COLORREF BodyBottom = 0xFCEFD5;
constexpr COLORREF ButtonFace = 16378322; // $F9E9D2, also the hover colour
constexpr COLORREF ButtonFocused = 0xC0C0C0;
constexpr COLORREF ButtonPressed = 0x808080;
constexpr COLORREF AnchorColour = 0xFF0000;
constexpr int SheenOpacity = 100;
constexpr int SideMargin = 24;
constexpr int TextMargin = 16;
constexpr int MinWidth = 260;
constexpr int MaxTextWidth = 560;
constexpr SIZE ButtonSize{75, 23};
constexpr int ButtonRadius = 4;
// A text longer than this is measured only this far per line: no line holds more.
constexpr int MeasureLimit = 2048;

std::wstring ToWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

HFONT MakeFont(const wchar_t* face, int pixels, UINT dpi, bool underline) {
    LOGFONTW lf{};
    lf.lfHeight = -Scale(pixels, dpi);
    lf.lfWeight = FW_NORMAL;
    lf.lfUnderline = underline;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

int TextWidth(HDC dc, const wchar_t* text, int length) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text, length, &size);
    return size.cx;
}

} // namespace

MessageDialog::MessageDialog(const MessageDialogArgs& args)
    : owner_(args.owner), dpi_(args.dpi ? args.dpi : 96), title_(args.title),
      onAnchorClick_(args.onAnchorClick) {
    const wchar_t* face = args.face ? args.face : L"Tahoma";
    titleFont_ = MakeFont(face, TitlePixels, dpi_, false);
    textFont_ = MakeFont(face, TextPixels, dpi_, false);
    anchorFont_ = MakeFont(face, TextPixels, dpi_, true);
    plainText_ = ToWide(MarkupToPlainText(std::u16string(args.text.begin(), args.text.end())));

    HDC dc = GetDC(nullptr);
    layOut(args.text, dc);
    HGDIOBJ old = SelectObject(dc, titleFont_);
    const int titleWidth =
        TextWidth(dc, title_.c_str(), static_cast<int>(std::min<size_t>(title_.size(), MeasureLimit)));
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);

    // Sized to the caption, the text and the button row; never taller than the monitor.
    const int textWidth = lineWidths_.empty() ? 0 : *std::max_element(lineWidths_.begin(), lineWidths_.end());
    const int content =
        std::max({textWidth, std::min(titleWidth, scale(MaxTextWidth)), scale(ButtonSize.cx)});
    const int width = std::max(scale(MinWidth), content + 2 * scale(SideMargin));
    MONITORINFO monitor{sizeof monitor, {}, {}, 0};
    GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const int fixedHeight = scale(CaptionHeight) + 2 * scale(TextMargin) + scale(ButtonBandHeight);
    const int room =
        std::max(lineHeight_, static_cast<int>(monitor.rcWork.bottom - monitor.rcWork.top) - fixedHeight);
    shownLineCount_ = std::min(static_cast<int>(lineWidths_.size()), room / std::max(1, lineHeight_));
    const int textHeight = shownLineCount_ * lineHeight_;
    const int height = fixedHeight + textHeight;
    size_ = {width, height};
    const int messageArea = height - scale(CaptionHeight) - scale(ButtonBandHeight);
    textOrigin_ = {0, scale(CaptionHeight) + (messageArea - textHeight) / 2};
    const int buttonTop =
        height - scale(ButtonBandHeight) + (scale(ButtonBandHeight) - scale(ButtonSize.cy)) / 2;
    okRect_ = {(width - scale(ButtonSize.cx)) / 2, buttonTop, (width + scale(ButtonSize.cx)) / 2,
               buttonTop + scale(ButtonSize.cy)};

    // Centred over the owner (a collapsed window too), else on the screen.
    RECT area = monitor.rcWork;
    if (owner_ && IsWindowVisible(owner_)) GetWindowRect(owner_, &area);
    const int left = (area.left + area.right) / 2 - width / 2 + 1;
    const int top = (area.top + area.bottom) / 2 - height / 2 + 1;

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), ClassName, &wc)) {
        wc.cbSize = sizeof wc;
        wc.style = CS_DROPSHADOW;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = ClassName;
        RegisterClassExW(&wc);
    }
    CreateWindowExW(WS_EX_TOPMOST, ClassName, title_.c_str(), WS_POPUP | WS_CLIPCHILDREN, left, top, width,
                    height, owner_, nullptr, GetModuleHandleW(nullptr), this);
    SetWindowRgn(
        hwnd_,
        CreateRoundRectRgn(0, 0, width + 1, height + 1, 2 * scale(CornerRadius), 2 * scale(CornerRadius)),
        FALSE);
}

MessageDialog::~MessageDialog() {
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    DeleteObject(titleFont_);
    DeleteObject(textFont_);
    DeleteObject(anchorFont_);
}

int MessageDialog::scale(int value) const { return Scale(value, dpi_); }

void MessageDialog::Execute(const MessageDialogArgs& args) {
    MessageDialog dialog(args);
    if (!dialog.hwnd_) return;
    // Modal: the owner takes no input until the dialog is closed.
    const bool ownerWasEnabled = args.owner && IsWindowEnabled(args.owner);
    if (ownerWasEnabled) EnableWindow(args.owner, FALSE);
    ShowWindow(dialog.hwnd_, SW_SHOW);
    SetForegroundWindow(dialog.hwnd_);
    SetFocus(dialog.hwnd_);
    MSG msg;
    while (!dialog.done_) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam)); // the outer loop ends too
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The owner comes back before the dialog goes, so the activation returns to it.
    if (ownerWasEnabled) EnableWindow(args.owner, TRUE);
    ShowWindow(dialog.hwnd_, SW_HIDE);
    if (args.owner) SetActiveWindow(args.owner);
}

MessageDialog* MessageDialog::FromHwnd(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (wcscmp(name, ClassName) != 0) return nullptr;
    return reinterpret_cast<MessageDialog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void MessageDialog::layOut(const std::wstring& markup, HDC dc) {
    const std::vector<MarkupRun> runs = ParseMarkup(std::u16string(markup.begin(), markup.end()));
    const int maxWidth = scale(MaxTextWidth);
    HGDIOBJ old = SelectObject(dc, textFont_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    lineHeight_ = metrics.tmHeight;
    int line = 0;
    int x = 0;
    lineWidths_.assign(1, 0);
    const auto newLine = [&] {
        lineWidths_[static_cast<size_t>(line)] = x;
        ++line;
        x = 0;
        lineWidths_.push_back(0);
    };
    for (const MarkupRun& run : runs) {
        if (run.kind == MarkupRun::Kind::LineBreak) {
            newLine();
            continue;
        }
        int anchor = -1;
        if (run.kind == MarkupRun::Kind::Anchor) {
            // An anchor broken by a line break comes as two runs with one href: one anchor.
            if (hrefs_.empty() ||
                !(fragments_.size() && fragments_.back().anchor >= 0 &&
                  hrefs_[static_cast<size_t>(fragments_.back().anchor)] == ToWide(run.href)))
                hrefs_.push_back(ToWide(run.href));
            anchor = static_cast<int>(hrefs_.size()) - 1;
        }
        SelectObject(dc, anchor >= 0 ? anchorFont_ : textFont_);
        const std::wstring text = ToWide(run.text);
        // Words (with the blanks after them) go on the line while they fit; a word wider than a
        // whole line is broken where the line is full.
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find(L' ', at);
            end = end == std::wstring::npos ? text.size() : text.find_first_not_of(L' ', end);
            if (end == std::wstring::npos) end = text.size();
            const int count = static_cast<int>(std::min<size_t>(end - at, MeasureLimit));
            int width = TextWidth(dc, text.c_str() + at, count);
            if (x > 0 && x + width > maxWidth) newLine();
            int take = count;
            if (width > maxWidth - x) {
                int fit = 0;
                SIZE size{};
                GetTextExtentExPointW(dc, text.c_str() + at, count, maxWidth - x, &fit, nullptr, &size);
                take = std::max(1, fit);
                width = TextWidth(dc, text.c_str() + at, take);
            }
            fragments_.push_back({line, x, width, text.substr(at, static_cast<size_t>(take)), anchor});
            x += width;
            at += static_cast<size_t>(take);
            if (at < text.size() && x >= maxWidth) newLine();
        }
    }
    lineWidths_[static_cast<size_t>(line)] = x;
    SelectObject(dc, old);
}

std::vector<std::wstring> MessageDialog::shownLines() const {
    std::vector<std::wstring> lines(static_cast<size_t>(shownLineCount_));
    for (const Fragment& f : fragments_)
        if (f.line < shownLineCount_) lines[static_cast<size_t>(f.line)] += f.text;
    return lines;
}

RECT MessageDialog::fragmentRect(const Fragment& f) const {
    // Lines are centred, as the text block is.
    const int lineLeft = (size_.cx - lineWidths_[static_cast<size_t>(f.line)]) / 2;
    const int top = textOrigin_.y + f.line * lineHeight_;
    return {lineLeft + f.x, top, lineLeft + f.x + f.width, top + lineHeight_};
}

std::vector<MessageDialog::AnchorBox> MessageDialog::anchorBoxes() const {
    std::vector<AnchorBox> boxes;
    for (const Fragment& f : fragments_)
        if (f.anchor >= 0 && f.line < shownLineCount_) {
            const RECT r = fragmentRect(f);
            if (!boxes.empty() && boxes.back().href == hrefs_[static_cast<size_t>(f.anchor)] &&
                boxes.back().rect.top == r.top && boxes.back().rect.right == r.left)
                boxes.back().rect.right = r.right; // words of one anchor on one line: one box
            else
                boxes.push_back({hrefs_[static_cast<size_t>(f.anchor)], r});
        }
    return boxes;
}

int MessageDialog::anchorAt(POINT p) const {
    for (const Fragment& f : fragments_) {
        if (f.anchor < 0 || f.line >= shownLineCount_) continue;
        const RECT r = fragmentRect(f);
        if (PtInRect(&r, p)) return f.anchor;
    }
    return -1;
}

void MessageDialog::paint(HDC dc, const RECT& client) {
    const int w = client.right, h = client.bottom;
    FillVerticalGradient(dc, client, BodyTop, BodyBottom);
    // The white sheen over the caption strip, fading out downwards, and the button band fading in.
    const auto bodyAt = [&](int y) {
        return BlendColour(BodyTop, BodyBottom, h > 1 ? double(y) / (h - 1) : 0);
    };
    const int caption = scale(CaptionHeight);
    for (int y = 0; y < caption; ++y)
        FillSolid(
            dc, {0, y, w, y + 1},
            BlendColour(bodyAt(y), RGB(255, 255, 255), SheenOpacity / 255.0 * (1.0 - double(y) / caption)));
    const int band = scale(ButtonBandHeight);
    for (int y = h - band; y < h; ++y)
        FillSolid(
            dc, {0, y, w, y + 1},
            BlendColour(bodyAt(y), RGB(255, 255, 255), SheenOpacity / 255.0 * double(y - (h - band)) / band));
    HRGN shape = CreateRoundRectRgn(0, 0, w + 1, h + 1, 2 * scale(CornerRadius), 2 * scale(CornerRadius));
    FrameRgn(dc, shape, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
    DeleteObject(shape);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, titleFont_);
    RECT titleRect{scale(SideMargin) / 2, 0, w - scale(SideMargin) / 2, caption};
    DrawTextW(dc, title_.c_str(), static_cast<int>(title_.size()), &titleRect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);

    for (const Fragment& f : fragments_) {
        if (f.line >= shownLineCount_) break;
        const RECT r = fragmentRect(f);
        SelectObject(dc, f.anchor >= 0 ? anchorFont_ : textFont_);
        SetTextColor(dc, f.anchor >= 0 ? AnchorColour : RGB(0, 0, 0));
        ExtTextOutW(dc, r.left, r.top, 0, nullptr, f.text.c_str(), static_cast<UINT>(f.text.size()), nullptr);
    }

    // The OK button: the dialog's default, focused button.
    COLORREF face = ButtonFocused;
    if (okPressed_ || okKeyHeld_)
        face = ButtonPressed;
    else if (okHot_)
        face = ButtonFace;
    HBRUSH faceBrush = CreateSolidBrush(face);
    HPEN border = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DLIGHT));
    HGDIOBJ oldBrush = SelectObject(dc, faceBrush);
    HGDIOBJ oldPen = SelectObject(dc, border);
    RoundRect(dc, okRect_.left, okRect_.top, okRect_.right, okRect_.bottom, 2 * scale(ButtonRadius),
              2 * scale(ButtonRadius));
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(border);
    DeleteObject(faceBrush);
    RECT focus = okRect_;
    InflateRect(&focus, -scale(3), -scale(3));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, face);
    DrawFocusRect(dc, &focus);
    SelectObject(dc, textFont_);
    RECT label = okRect_;
    DrawTextW(dc, L"OK", 2, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

void MessageDialog::setOkLook(bool hot, bool pressed) {
    if (hot == okHot_ && pressed == okPressed_) return;
    okHot_ = hot;
    okPressed_ = pressed;
    InvalidateRect(hwnd_, &okRect_, FALSE);
}

void MessageDialog::copyText() const {
    std::wstring text = plainText_.empty() ? title_ : plainText_;
    std::wstring crlf;
    crlf.reserve(text.size());
    for (wchar_t c : text) {
        if (c == L'\n') crlf += L'\r';
        crlf += c;
    }
    if (!OpenClipboard(hwnd_)) return;
    EmptyClipboard();
    const size_t bytes = (crlf.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        memcpy(GlobalLock(memory), crlf.c_str(), bytes);
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

void MessageDialog::close() { done_ = true; }

LRESULT CALLBACK MessageDialog::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MessageDialog*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MessageDialog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self || message == WM_NCDESTROY) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->handleMessage(message, wParam, lParam);
}

LRESULT MessageDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, size_.cx, size_.cy);
        HGDIOBJ old = SelectObject(memory, bitmap);
        paint(memory, {0, 0, size_.cx, size_.cy});
        BitBlt(dc, 0, 0, size_.cx, size_.cy, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: paint(reinterpret_cast<HDC>(wParam), {0, 0, size_.cx, size_.cy}); return 0;
    case WM_NCHITTEST: {
        // The caption strip drags the dialog.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(hwnd_, &p);
        return p.y >= 0 && p.y < scale(CaptionHeight) ? HTCAPTION : HTCLIENT;
    }
    case WM_NCLBUTTONDBLCLK: return 0; // no maximising from the caption strip
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(hwnd_, &p);
            SetCursor(LoadCursorW(nullptr, anchorAt(p) >= 0 ? IDC_HAND : IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE: {
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const bool inside = PtInRect(&okRect_, p) != FALSE;
        if (inside && !okHot_) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
            TrackMouseEvent(&track);
        }
        setOkLook(inside, okPressed_ && GetCapture() == hwnd_ ? inside : okPressed_);
        return 0;
    }
    case WM_MOUSELEAVE: setOkLook(false, okPressed_); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Any button on an anchor presses it; the dialog stays open.
        if (const int anchor = anchorAt(p); anchor >= 0) {
            if (onAnchorClick_) onAnchorClick_(hrefs_[static_cast<size_t>(anchor)]);
            return 0;
        }
        if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && PtInRect(&okRect_, p)) {
            SetCapture(hwnd_);
            setOkLook(true, true);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const bool wasPressed = GetCapture() == hwnd_;
        if (wasPressed) ReleaseCapture();
        const bool inside = PtInRect(&okRect_, p) != FALSE;
        setOkLook(inside, false);
        if (wasPressed && inside) close();
        return 0;
    }
    case WM_CAPTURECHANGED: setOkLook(okHot_, false); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_SPACE) {
            okKeyHeld_ = true; // closes on release
            InvalidateRect(hwnd_, &okRect_, FALSE);
        } else if (wParam == 'C' && GetKeyState(VK_CONTROL) < 0) {
            copyText();
        }
        return 0; // Escape does nothing: the dialog has no cancel button
    case WM_KEYUP:
        if ((wParam == VK_RETURN || wParam == VK_SPACE) && okKeyHeld_) {
            okKeyHeld_ = false;
            close();
        }
        return 0;
    case WM_CHAR: return 0;
    case WM_KILLFOCUS:
        okKeyHeld_ = false;
        InvalidateRect(hwnd_, &okRect_, FALSE);
        return 0;
    case WM_CLOSE: close(); return 0; // Alt+F4 closes as OK does
    default: break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

} // namespace tintlore::win32

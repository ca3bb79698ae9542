/*
 * Shows a modal message box with its own painted caption, wrapped markup text, clickable anchors
 * and one OK button. Execute builds the object on the stack, and the constructor measures
 * everything before it creates the window at its final size. Execute then pumps messages until
 * done_ is set. WindowProc finds the object through the window's user data and passes messages to
 * handleMessage, which changes the button state, reports anchor clicks or calls close. Painting,
 * hit testing and the line and anchor queries share the pieces in text_, the offset in textRect_
 * and the cut-off in shownTextHeight_, so they agree on what is visible.
 */
#include "ui/win32/message_dialog.h"

#include "markup/markup.h"
#include "ui/common/button_faces.h"
#include "ui/common/window_metrics.h"
#include "ui/win32/controls/control.h"
#include "ui/win32/controls/faces.h"

#include <windowsx.h>

#include <algorithm>
#include <optional>

namespace tintlore::win32 {

namespace {

using namespace message_dialog;

// Windows has 16-bit wchar_t, so code units copy one to one and surrogate pairs stay intact.
std::wstring ToWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// The negative height asks for the character height without internal leading, not the cell height.
// A face name longer than LF_FACESIZE - 1 characters is cut. The caller owns the font and must
// delete it.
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

// Measures with whatever font is selected into dc, so the caller selects one first. The result is
// 0 if the call fails.
int TextWidth(HDC dc, const wchar_t* text, size_t length) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(length), &size);
    return size.cx;
}

RECT ToRect(const declaration::Rect& r) { return {r.left, r.top, r.right(), r.top + r.height}; }

} // namespace

// The order matters: the fonts are needed for measuring, the measured text and title decide the
// layout, and the layout decides the window's size and place. A dpi of 0 counts as 96.
MessageDialog::MessageDialog(const MessageDialogArgs& args)
    : owner_(args.owner), dpi_(args.dpi ? args.dpi : 96), title_(args.title),
      onAnchorClick_(args.onAnchorClick) {
    const wchar_t* face = args.face ? args.face : L"Tahoma";
    titleFont_ = MakeFont(face, TitlePixels, dpi_, false);
    textFont_ = MakeFont(face, TextPixels, dpi_, false);
    anchorFont_ = MakeFont(face, TextPixels, dpi_, true);
    // Kept whole for copyText, even where the shown text is cut off at the monitor's height.
    plainText_ = ToWide(MarkupToPlainText(std::u16string(args.text.begin(), args.text.end())));

    layOut(args.text);
    // No window exists yet, so the screen's device context does the measuring. The old font goes
    // back in before the context is released.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, titleFont_);
    const int titleWidth = TextWidth(dc, title_.c_str(), std::min<size_t>(title_.size(), 4096));
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);

    // Sized to the caption, the text and the button row, by the rule at 96 DPI; never taller than
    // the monitor, where a very long text is cut off.
    MONITORINFO monitor{sizeof monitor, {}, {}, 0};
    GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const int fixedHeight = scale(CaptionHeight + 2 * TextMargin + ButtonBandHeight);
    // The height left for text once caption, margins and button band are taken off the work area;
    // the floor of 0 covers a work area smaller than those.
    const int room = std::max(0, static_cast<int>(monitor.rcWork.bottom - monitor.rcWork.top) - fixedHeight);
    shownTextHeight_ = std::min(text_.size.height, room);
    // LayOut works in 96 DPI units while the text was measured in device pixels, so the sizes are
    // converted down here and its answer is scaled up again. At 144 DPI, 150 pixels become 100.
    const auto unscale = [this](int pixels) { return MulDiv(pixels, 96, static_cast<int>(dpi_)); };
    const Layout layout = LayOut({unscale(text_.size.width), unscale(shownTextHeight_)}, unscale(titleWidth));
    const auto scaled = [this](const declaration::Rect& r) {
        // Sizes scale as sizes, so a 75 x 23 button is 113 x 35 at 144 DPI wherever it stands.
        return RECT{scale(r.left), scale(r.top), scale(r.left) + scale(r.width),
                    scale(r.top) + scale(r.height)};
    };
    size_ = {scale(layout.size.width), scale(layout.size.height)};
    captionRect_ = scaled(layout.caption);
    okRect_ = scaled(layout.button);
    bandTop_ = scale(layout.band.top);
    // The text block keeps its own pixel size, centred where the rule puts it.
    const RECT block = scaled(layout.text);
    // Converting down and up again can change a size: at 144 DPI, 100 pixels become 67 units and
    // then 101 pixels. Using the measured size here keeps the pieces inside the block they were
    // laid out for.
    const int blockLeft = (block.left + block.right - text_.size.width) / 2;
    const int blockTop = (block.top + block.bottom - shownTextHeight_) / 2;
    textRect_ = {blockLeft, blockTop, blockLeft + text_.size.width, blockTop + shownTextHeight_};
    const int width = size_.cx, height = size_.cy;

    const RECT& work = monitor.rcWork;
    std::optional<declaration::Rect> shownOwner;
    // A hidden or absent owner leaves shownOwner empty, and the placement then gets null and just
    // the work area.
    if (RECT outer{}; owner_ && IsWindowVisible(owner_) && GetWindowRect(owner_, &outer))
        shownOwner =
            declaration::Rect{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
    const declaration::Rect at =
        MessageDialogPlace({width, height}, shownOwner ? &*shownOwner : nullptr,
                           {work.left, work.top, work.right - work.left, work.bottom - work.top});
    const int left = at.left, top = at.top;

    RegisterPopupClass(ClassName, WindowProc);
    // The last argument carries this object to WM_NCCREATE, where WindowProc stores it and sets
    // hwnd_; that is why the return value is not used here.
    CreateWindowExW(WS_EX_TOPMOST, ClassName, title_.c_str(), WS_POPUP | WS_CLIPCHILDREN, left, top, width,
                    height, owner_, nullptr, GetModuleHandleW(nullptr), this);
    // The region leaves out its right and bottom edges, hence the + 1, and takes corner diameters,
    // hence twice the radius. The system owns the region once it is set, so it is not deleted
    // here.
    SetWindowRgn(
        hwnd_,
        CreateRoundRectRgn(0, 0, width + 1, height + 1, 2 * scale(CornerRadius), 2 * scale(CornerRadius)),
        FALSE);
}

MessageDialog::~MessageDialog() {
    if (hwnd_) {
        // Clearing the pointer first sends the messages that DestroyWindow raises to the default
        // procedure instead of into a half-destroyed object.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    DeleteObject(titleFont_);
    DeleteObject(textFont_);
    DeleteObject(anchorFont_);
}

int MessageDialog::scale(int value) const { return Scale(value, dpi_); }

// Returns once the dialog is closed. The window itself is destroyed by the destructor of the local
// object, after the owner has been enabled and activated again.
void MessageDialog::Execute(const MessageDialogArgs& args) {
    MessageDialog dialog(args);
    if (!dialog.hwnd_) return;
    // Modal: the owner takes no input until the dialog is closed.
    const bool ownerWasEnabled = args.owner && IsWindowEnabled(args.owner);
    // An owner that was already disabled, for instance by another modal dialog, is neither
    // disabled here nor enabled afterwards.
    if (ownerWasEnabled) EnableWindow(args.owner, FALSE);
    ShowWindow(dialog.hwnd_, SW_SHOW);
    SetForegroundWindow(dialog.hwnd_);
    SetFocus(dialog.hwnd_);
    MSG msg;
    while (!dialog.done_) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // This loop has consumed the WM_QUIT, so it is posted again with the same exit code. A
            // failed GetMessageW ends the loop without that.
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

// The class name is checked before the user data is read, because a window of another class may
// keep something quite different there. A dialog being destroyed gives null.
MessageDialog* MessageDialog::FromHwnd(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (wcscmp(name, ClassName) != 0) return nullptr;
    return reinterpret_cast<MessageDialog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Breaks the markup into positioned pieces, in pixels relative to the text block. Anchors are
// measured with textFont_ too, which works because anchorFont_ has the same face and size and adds
// just the underline. The measuring callback uses dc, so the layout must finish before dc is
// released.
void MessageDialog::layOut(const std::wstring& markup) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, textFont_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const MeasureText measure = [dc](std::u16string_view text) {
        const std::wstring wide(text.begin(), text.end());
        return TextWidth(dc, wide.c_str(), wide.size());
    };
    text_ = LayOutText(ParseMarkup(std::u16string(markup.begin(), markup.end())), measure, metrics.tmHeight,
                       scale(MaxTextWidth));
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // Same order as text_.hrefs, since piece.anchor is used as an index into this list.
    for (const std::u16string& href : text_.hrefs) hrefs_.push_back(ToWide(href));
}

bool MessageDialog::isShown(const Piece& piece) const {
    return piece.box.top + piece.box.height <= shownTextHeight_;
}

RECT MessageDialog::pieceRect(const Piece& piece) const {
    RECT r = ToRect(piece.box);
    OffsetRect(&r, textRect_.left, textRect_.top);
    return r;
}

std::vector<std::wstring> MessageDialog::shownLines() const {
    std::vector<std::wstring> lines;
    int lineTop = -1;
    // At least 1, so that the inner loop below advances even if a piece has no height.
    const int lineHeight = text_.pieces.empty() ? 1 : std::max(1, text_.pieces.front().box.height);
    for (const Piece& piece : text_.pieces) {
        if (!isShown(piece)) break;
        // Empty lines hold no piece: they show as the gap between two tops.
        while (lineTop < piece.box.top) {
            lines.emplace_back();
            lineTop = lineTop < 0 ? 0 : lineTop + lineHeight;
        }
        lines.back() += ToWide(piece.text);
    }
    return lines;
}

std::vector<MessageDialog::AnchorBox> MessageDialog::anchorBoxes() const {
    std::vector<AnchorBox> boxes;
    for (const Piece& piece : text_.pieces)
        if (piece.anchor >= 0 && isShown(piece)) {
            const RECT r = pieceRect(piece);
            const std::wstring& href = hrefs_[static_cast<size_t>(piece.anchor)];
            // Two pieces at 10 to 40 and 40 to 70 on one line become a single box from 10 to 70.
            // An anchor that wraps gets a box for each line. The comparison is by address, so
            // touching anchors with equal addresses merge as well.
            if (!boxes.empty() && boxes.back().href == href && boxes.back().rect.top == r.top &&
                boxes.back().rect.right == r.left)
                boxes.back().rect.right = r.right; // pieces of one anchor on one line: one box
            else
                boxes.push_back({href, r});
        }
    return boxes;
}

// Takes client coordinates. The result points into hrefs_, so it is valid only as long as the
// dialog; null means no visible anchor is there.
const std::wstring* MessageDialog::anchorAt(POINT p) const {
    for (const Piece& piece : text_.pieces) {
        if (piece.anchor < 0 || !isShown(piece)) continue;
        const RECT r = pieceRect(piece);
        if (PtInRect(&r, p)) return &hrefs_[static_cast<size_t>(piece.anchor)];
    }
    return nullptr;
}

// Draws from back to front and covers the whole client area, which lets WM_ERASEBKGND skip
// erasing.
void MessageDialog::paint(HDC dc, const RECT& client) {
    const int w = client.right, h = client.bottom;
    FillVerticalGradient(dc, client, ToColorRef(BodyTop), ToColorRef(BodyBottom));
    // The white sheen over the caption strip, fading out downwards, and the button band fading in.
    const auto bodyAt = [&](int y) {
        // The ratio runs from 0 in the top row to 1 in the last; the test avoids dividing by zero
        // when there is just one row.
        return BlendColour(BodyTop, BodyBottom, h > 1 ? double(y) / (h - 1) : 0);
    };
    // Each row is filled with an opaque colour already mixed from the body gradient and white, so
    // no alpha blending is needed.
    const auto sheen = [&](int y, double opacity) {
        FillSolid(dc, {0, y, w, y + 1},
                  ToColorRef(BlendColour(bodyAt(y), 0xFFFFFF, SheenOpacity / 255.0 * opacity)));
    };
    const int caption = scale(CaptionHeight);
    // For a strip of 20 rows the opacity is 1 in row 0, 0.5 in row 10 and 0.05 in row 19. The band
    // below runs the other way, from 0 upwards.
    for (int y = 0; y < caption; ++y) sheen(y, 1.0 - double(y) / caption);
    const int band = h - bandTop_;
    for (int y = bandTop_; y < h; ++y) sheen(y, double(y - bandTop_) / std::max(1, band));
    // The same shape as the window region, so the outline follows the clipped edge. FrameRgn does
    // not take it over, so it is deleted here.
    HRGN shape = CreateRoundRectRgn(0, 0, w + 1, h + 1, 2 * scale(CornerRadius), 2 * scale(CornerRadius));
    FrameRgn(dc, shape, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
    DeleteObject(shape);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(TextColour));
    HGDIOBJ old = SelectObject(dc, titleFont_);
    RECT titleRect = captionRect_;
    DrawTextW(dc, title_.c_str(), static_cast<int>(title_.size()), &titleRect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);

    for (const Piece& piece : text_.pieces) {
        if (!isShown(piece)) break;
        const RECT r = pieceRect(piece);
        const std::wstring text = ToWide(piece.text);
        SelectObject(dc, piece.anchor >= 0 ? anchorFont_ : textFont_);
        SetTextColor(dc, ToColorRef(piece.anchor >= 0 ? AnchorColour : TextColour));
        ExtTextOutW(dc, r.left, r.top, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    }

    // The OK button: the dialog's default, focused button.
    COLORREF face = ToColorRef(ButtonFocused);
    // A press by mouse or key wins over hovering, and hovering over the resting look.
    if (okPressed_ || okKeyHeld_)
        face = ToColorRef(ButtonPressed);
    else if (okHot_)
        face = ToColorRef(ButtonFace);
    HBRUSH faceBrush = CreateSolidBrush(face);
    HPEN border = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DLIGHT));
    HGDIOBJ oldBrush = SelectObject(dc, faceBrush);
    HGDIOBJ oldPen = SelectObject(dc, border);
    RoundRect(dc, okRect_.left, okRect_.top, okRect_.right, okRect_.bottom, 2 * scale(ButtonCornerRadius),
              2 * scale(ButtonCornerRadius));
    // The old pen and brush go back in first, because a GDI object must not be deleted while it is
    // selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(border);
    DeleteObject(faceBrush);
    RECT focus = okRect_;
    InflateRect(&focus, -scale(3), -scale(3));
    // Also the colour of the OK label below, which would otherwise take that of the last text
    // piece.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, face);
    DrawFocusRect(dc, &focus);
    SelectObject(dc, textFont_);
    RECT label = okRect_;
    DrawTextW(dc, L"OK", 2, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

// Returns early when nothing changes, so moving the mouse within the same state causes no repaint.
void MessageDialog::setOkLook(bool hot, bool pressed) {
    if (hot == okHot_ && pressed == okPressed_) return;
    okHot_ = hot;
    okPressed_ = pressed;
    InvalidateRect(hwnd_, &okRect_, FALSE);
}

// Copies the plain text, or the title if there is none. Line feeds become CR LF pairs: "a\nb"
// grows from 3 to 4 characters and takes 10 bytes with its terminator.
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
        // On success the clipboard owns the memory; only after a failure is it still ours to free.
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

// Only sets the flag that Execute tests after each dispatched message. The window and the object
// stay alive until then, so a handler may still use them after this call.
void MessageDialog::close() { done_ = true; }

LRESULT CALLBACK MessageDialog::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MessageDialog*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MessageDialog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Messages that arrive before WM_NCCREATE or after the destructor has cleared the pointer find
    // no object and get the default handling.
    if (!self || message == WM_NCDESTROY) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->handleMessage(message, wParam, lParam);
}

LRESULT MessageDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
        PaintBuffered(hwnd_, {0, 0, size_.cx, size_.cy},
                      [this](HDC dc, const RECT& area) { paint(dc, area); });
        return 0;
    case WM_PRINTCLIENT: paint(reinterpret_cast<HDC>(wParam), {0, 0, size_.cx, size_.cy}); return 0;
    case WM_NCHITTEST: {
        // The caption strip drags the dialog.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(hwnd_, &p);
        // Calling the strip a caption lets the default procedure move the window. It also means
        // that mouse messages there arrive as non-client ones and do not reach the cases below.
        return p.y >= 0 && p.y < scale(CaptionHeight) ? HTCAPTION : HTCLIENT;
    }
    case WM_NCLBUTTONDBLCLK: return 0; // no maximising from the caption strip
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            // WM_SETCURSOR carries no position, so the pointer is asked for directly.
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(hwnd_, &p);
            SetCursor(LoadCursorW(nullptr, anchorAt(p) ? IDC_HAND : IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE: {
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const bool inside = PtInRect(&okRect_, p) != FALSE;
        if (inside && !okHot_) {
            // A leave request is used up once it is delivered, so a new one is made each time the
            // pointer enters the button.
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
    // The second press of a quick pair can arrive as a double-click, so it counts as a press on
    // the button too.
    case WM_LBUTTONDBLCLK: {
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Any button on an anchor presses it; the dialog stays open.
        if (const std::wstring* href = anchorAt(p)) {
            if (onAnchorClick_)
                onAnchorClick_(std::wstring(*href)); // a copy: the handler may show a new dialog
            return 0;
        }
        if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && PtInRect(&okRect_, p)) {
            // The capture brings the release here even from outside the window. It also marks that
            // the press began on OK, which WM_LBUTTONUP checks.
            SetCapture(hwnd_);
            setOkLook(true, true);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Read before ReleaseCapture, which gives the capture up. Pressing OK and releasing
        // elsewhere does not close the dialog.
        const bool wasPressed = GetCapture() == hwnd_;
        if (wasPressed) ReleaseCapture();
        const bool inside = PtInRect(&okRect_, p) != FALSE;
        setOkLook(inside, false);
        if (wasPressed && inside) close();
        return 0;
    }
    // Drops the pressed look if something else takes the capture during a press.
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
        // A release counts only after a press seen here, so letting go of a key pressed before the
        // dialog had the focus does nothing.
        if ((wParam == VK_RETURN || wParam == VK_SPACE) && okKeyHeld_) {
            okKeyHeld_ = false;
            close();
        }
        return 0;
    case WM_CHAR: return 0;
    case WM_KILLFOCUS:
        // Losing the focus cancels a held key, so its later release cannot close the dialog.
        okKeyHeld_ = false;
        InvalidateRect(hwnd_, &okRect_, FALSE);
        return 0;
    // Handled here because the default procedure would destroy the window while Execute is still
    // using it.
    case WM_CLOSE: close(); return 0; // Alt+F4 closes as OK does
    default: break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

} // namespace tintlore::win32

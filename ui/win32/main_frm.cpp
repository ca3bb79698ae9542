#include "ui/win32/main_frm.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/catalogues.h"
#include "ui/common/handlers.h"
#include "ui/common/hint_timing.h"
#include "ui/common/main_frm_declaration.h"
#include "ui/common/window_metrics.h"
#include "ui/shell/shell.h"
#include "ui/win32/controls/faces.h"
#include "ui/win32/controls/flat_button.h"
#include "ui/win32/controls/glow_button.h"
#include "ui/win32/controls/gradient_button.h"
#include "ui/win32/controls/search_box.h"
#include "ui/win32/controls/speed_button.h"
#include "ui/win32/dpi.h"
#include "ui/win32/error_box.h"
#include "ui/win32/message_dialog.h"
#include "ui/win32/wide_text.h"
#include "window/key_press.h"

namespace tintlore {

namespace decl = declaration;

namespace {

constexpr int FirstControlId = 1000;
constexpr UINT AddHintsMessage = WM_APP + 1;
constexpr DWORD WindowStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD WindowExStyle = WS_EX_LAYERED | WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
const wchar_t* Chars(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

COLORREF WindowColour() { return ToColorRef(decl::MainWindow().colour); }

// ---- Own painting: panels, labels and the colour panel ----

// Not "Tintlore...": that prefix marks the control kinds' own classes (win32::Control::FromHwnd).
const wchar_t* const SurfaceClass = L"MainFrmSurface";

// What a surface paints besides its window text.
struct Surface {
    decl::Kind kind = decl::Kind::Label;
    COLORREF back = RGB(0xD5, 0xE4, 0xF2);
    COLORREF ink = RGB(0, 0, 0);
    UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    HFONT font = nullptr;
};

Surface* SurfaceOf(HWND window) {
    return reinterpret_cast<Surface*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void PaintSurface(HWND window, HDC target) {
    const Surface* s = SurfaceOf(window);
    RECT r{};
    GetClientRect(window, &r);
    if (!s || r.right <= 0 || r.bottom <= 0) return;
    // Into a bitmap first: a changing text never shows a half-painted box.
    HDC dc = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, r.right, r.bottom);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HBRUSH back = CreateSolidBrush(s->back);
    FillRect(dc, &r, back);
    DeleteObject(back);
    if (s->kind == decl::Kind::ColourPanel) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    const std::u16string text = WindowTextOf(window);
    if (!text.empty()) {
        HGDIOBJ oldFont = SelectObject(dc, s->font ? s->font : GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, s->ink);
        RECT textRect = r;
        DrawTextW(dc, Chars(text), static_cast<int>(text.size()), &textRect, s->format);
        SelectObject(dc, oldFont);
    }
    BitBlt(target, 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

LRESULT CALLBACK SurfaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCDESTROY: delete SurfaceOf(window); break;
    // No frame to draw: skipping the default costs Wine a device context per surface on every show.
    case WM_NCPAINT: return 0;
    case WM_ERASEBKGND:
        // A themed control asks its parent for the background behind it (DrawThemeParentBackground).
        if (SurfaceOf(window) && SurfaceOf(window)->kind == decl::Kind::Panel) {
            RECT r{};
            GetClientRect(window, &r);
            HBRUSH back = CreateSolidBrush(SurfaceOf(window)->back);
            FillRect(reinterpret_cast<HDC>(wParam), &r, back);
            DeleteObject(back);
        }
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        PaintSurface(window, dc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: PaintSurface(window, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_SETFONT:
        if (Surface* s = SurfaceOf(window)) s->font = reinterpret_cast<HFONT>(wParam);
        if (lParam) InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(SurfaceOf(window) ? SurfaceOf(window)->font : nullptr);
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, FALSE);
        return result;
    }
    // Panels hand what their controls report up to the window. A context menu request keeps the
    // control the user clicked: the system's own climb (Wine's DefWindowProc) would put the panel in
    // its place, and the window would find no control that owns a menu.
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CONTEXTMENU:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
        if (SurfaceOf(window) && SurfaceOf(window)->kind == decl::Kind::Panel)
            return SendMessageW(GetAncestor(window, GA_ROOT), message, wParam, lParam);
        break;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterSurfaceClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = SurfaceProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = SurfaceClass;
    RegisterClassExW(&wc); // a second window of the same process finds it registered
}

// Edit1's key presses, before the box takes them: WM_CHAR is the key press that types.
LRESULT CALLBACK TryThisProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data) {
    if (message == WM_GETDLGCODE) {
        // Enter and Escape type into the box (and drop the source) rather than pressing a default or
        // cancel button, which the window does not have; the dialog keys would take them otherwise.
        LRESULT code = DefSubclassProc(window, message, wParam, lParam);
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) &&
            (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    if (message == WM_CHAR) {
        const auto unit = static_cast<char16_t>(wParam);
        KeyPress::Key key = KeyPress::Key::Other;
        switch (unit) {
        case 8: key = KeyPress::Key::Backspace; break;
        case 13: key = KeyPress::Key::Enter; break;
        case 27: key = KeyPress::Key::Escape; break;
        case 9: key = KeyPress::Key::Tab; break;
        default:
            // Ctrl with a letter arrives as its control character 1 to 26.
            if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= 1 && unit <= 26))
                key = KeyPress::Key::Letter;
            break;
        }
        const KeyPress press{key, GetKeyState(VK_CONTROL) < 0, std::u16string_view(&unit, 1)};
        if (ProducesCharacter(press))
            RunGuarded([data] { reinterpret_cast<TMainFrm*>(data)->Edit1KeyPress(); });
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

struct MainFrm::Built {
    const decl::Control* decl = nullptr;
    HWND hwnd = nullptr;
    std::unique_ptr<win32::Control> object; // our own kinds
};

// The window's fonts at one DPI, one per declared font, and the bold label font of a source label.
struct MainFrm::Fonts {
    std::array<HFONT, 8> fonts{};
    HFONT boldLabel = nullptr;

    explicit Fonts(int dpi) {
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            const decl::FontSettings settings = decl::FontOf(static_cast<decl::Font>(i));
            fonts[i] = Make(settings, dpi, settings.bold);
        }
        const decl::FontSettings label = decl::FontOf(decl::Font::Label);
        boldLabel = Make(label, dpi, true);
    }
    ~Fonts() {
        for (HFONT f : fonts) DeleteObject(f);
        DeleteObject(boldLabel);
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    HFONT operator[](decl::Font id) const { return fonts[static_cast<std::size_t>(id)]; }

    static HFONT Make(const decl::FontSettings& settings, int dpi, bool bold) {
        const std::wstring face = Wide(settings.face);
        // Where a face is missing, the font mapper takes one of the same pitch and family.
        const bool fixed = settings.pitch == decl::Pitch::Fixed;
        return CreateFontW(-Scale(settings.pixelHeight, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE,
                           FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           CLEARTYPE_QUALITY, fixed ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS),
                           face.c_str());
    }
};

MainFrm::MainFrm(HINSTANCE instance)
    : instance_(instance), platform_(std::make_unique<PlatformServices>(nullptr)), frm_(*this, *platform_) {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    RegisterSurfaceClass(instance);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr; // the panels cover the client area
    wc.lpszClassName = L"TMainFrm";
    RegisterClassExW(&wc);

    const decl::Window& declared = decl::MainWindow();
    POINT cursor{};
    GetCursorPos(&cursor);
    dpi_ = DpiForPoint(cursor);
    auto outerSize = [&declared](int dpi) {
        return OuterSizeFor({Scale(declared.client.width, dpi), Scale(declared.client.height, dpi)},
                            WindowStyle, WindowExStyle, dpi);
    };
    SIZE outer = outerSize(dpi_);
    const std::wstring caption = Wide(declared.caption);
    window_ = CreateWindowExW(WindowExStyle, L"TMainFrm", caption.c_str(), WindowStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr, instance, this);
    if (!window_) throw std::runtime_error("Cannot create the main window");
    // Layered as declared, at its alpha (255: fully opaque).
    SetLayeredWindowAttributes(window_, 0, static_cast<BYTE>(declared.alpha), LWA_ALPHA);
    platform_->Attach(window_, [this] { return dpi_; });

    // The window may have come up on a monitor of another DPI than the pointer's.
    const int windowDpi = DpiForWindow(window_);
    if (windowDpi != dpi_) {
        dpi_ = windowDpi;
        outer = outerSize(dpi_);
        SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    fonts_ = std::make_unique<Fonts>(dpi_);

    bigIcon_ = static_cast<HICON>(LoadImageW(instance, L"WINDOWICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                             GetSystemMetrics(SM_CYICON), 0));
    smallIcon_ =
        static_cast<HICON>(LoadImageW(instance, L"WINDOWICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), 0));
    if (bigIcon_) SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    if (smallIcon_) SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));

    CreateControls();
    CreateTooltips();
    CreatePopupMenu();
    frm_.FormCreate();
}

MainFrm::~MainFrm() {
    if (tooltip_) DestroyWindow(tooltip_);
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_); // the control objects' windows go with it
    }
    controls_.clear();
    if (popupMenu_) DestroyMenu(popupMenu_);
    if (bigIcon_) DestroyIcon(bigIcon_);
    if (smallIcon_) DestroyIcon(smallIcon_);
}

HWND MainFrm::Control(decl::Name name) const {
    for (const Built& built : controls_)
        if (built.decl->name == name) return built.hwnd;
    return nullptr;
}

template <class Kind> Kind* MainFrm::Object(decl::Name name) const {
    for (const Built& built : controls_)
        if (built.decl->name == name) return dynamic_cast<Kind*>(built.object.get());
    return nullptr;
}

int MainFrm::IndexOfWindow(HWND control) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].hwnd == control) return static_cast<int>(i);
    return -1;
}

void MainFrm::CreateControls() {
    const auto declared = decl::Controls();
    controls_.clear();
    controls_.reserve(declared.size());
    for (std::size_t i = 0; i < declared.size(); ++i) {
        const decl::Control& d = declared[i];
        Built built;
        built.decl = &d;
        HWND parent = d.parent == decl::Name::MainFrm ? window_ : Control(d.parent);
        const int id = FirstControlId + static_cast<int>(i);
        const auto menuId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
        const DWORD child = WS_CHILD | (d.visible ? WS_VISIBLE : 0) | (d.tabStop ? WS_TABSTOP : 0);
        const std::wstring text = Wide(d.text);
        // Each control is made once, in its place, font and visibility (a link label sized to its
        // text is moved once it can measure itself).
        const decl::Rect at = PlaceOf(d, nullptr);
        win32::ControlArgs args;
        args.parent = parent;
        args.id = id;
        args.rect = RECT{at.left, at.top, at.left + at.width, at.top + at.height};
        args.font = (*fonts_)[d.font];
        args.text = text;
        args.dpi = static_cast<UINT>(dpi_);
        args.visible = d.visible;
        args.tabStop = d.tabStop;
        auto onClick = [this, handler = d.handler] {
            RunGuarded([this, handler] { CallHandler(frm_, handler); });
        };

        auto surface = [&](DWORD extra, DWORD exStyle) {
            auto* s = new Surface{};
            s->kind = d.kind;
            const decl::FontSettings font = decl::FontOf(d.font);
            s->ink = ToColorRef(font.colour);
            s->back = d.colour == clNone ? WindowColour() : ToColorRef(d.colour);
            if (d.rightAligned || d.sizing == decl::Sizing::KeepRightEdge)
                s->format = DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
            if (d.kind == decl::Kind::ColourPanel)
                s->format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
            HWND w = CreateWindowExW(exStyle, SurfaceClass, text.c_str(), child | extra, at.left, at.top,
                                     at.width, at.height, parent, menuId, instance_, nullptr);
            SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
            return w;
        };

        switch (d.kind) {
        case decl::Kind::Panel: built.hwnd = surface(WS_CLIPCHILDREN, WS_EX_CONTROLPARENT); break;
        case decl::Kind::Label:
        case decl::Kind::ColourPanel: built.hwnd = surface(0, 0); break;
        case decl::Kind::SearchBox: {
            win32::SearchBoxArgs a;
            static_cast<win32::ControlArgs&>(a) = args;
            for (std::u16string_view item : Catalogue(d.catalogue)) a.items.push_back(Wide(item));
            a.cueBanner = Wide(d.placeholder);
            built.object = std::make_unique<win32::SearchBox>(a);
            break;
        }
        case decl::Kind::FlatButton: {
            win32::FlatButtonArgs a;
            static_cast<win32::ControlArgs&>(a) = args;
            a.glyph = d.glyph;
            a.groupIndex = d.groupIndex;
            auto button = std::make_unique<win32::FlatButton>(a);
            button->onClick = onClick;
            built.object = std::move(button);
            break;
        }
        case decl::Kind::SpeedButton: {
            win32::SpeedButtonArgs a;
            static_cast<win32::ControlArgs&>(a) = args;
            a.glyph = d.glyph;
            auto button = std::make_unique<win32::SpeedButton>(a);
            button->onClick = onClick;
            built.object = std::move(button);
            break;
        }
        case decl::Kind::GradientButton: {
            win32::GradientButtonArgs a;
            static_cast<win32::ControlArgs&>(a) = args;
            a.glyph = d.glyph;
            a.top = d.colour;
            a.bottom = d.colourTo;
            auto button = std::make_unique<win32::GradientButton>(a);
            button->onClick = onClick;
            built.object = std::move(button);
            break;
        }
        case decl::Kind::GlowButton: {
            win32::GlowButtonArgs a;
            static_cast<win32::ControlArgs&>(a) = args;
            a.picture = d.glyph != Glyph::None ? d.glyph : d.image; // its picture, else its image
            auto button = std::make_unique<win32::GlowButton>(a);
            button->onClick = onClick;
            built.object = std::move(button);
            break;
        }
        case decl::Kind::Edit:
            built.hwnd =
                CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, text.c_str(), child | ES_AUTOHSCROLL | ES_LEFT,
                                at.left, at.top, at.width, at.height, parent, menuId, instance_, nullptr);
            // No length limit: 0 lifts the default of 32767 to the largest the box takes.
            SendMessageW(built.hwnd, EM_SETLIMITTEXT, 0, 0);
            if (d.handler == decl::Handler::Edit1KeyPress)
                SetWindowSubclass(built.hwnd, TryThisProc, 1, reinterpret_cast<DWORD_PTR>(&frm_));
            break;
        case decl::Kind::CheckBox:
            built.hwnd = CreateWindowExW(0, WC_BUTTONW, text.c_str(), child | BS_AUTOCHECKBOX, at.left,
                                         at.top, at.width, at.height, parent, menuId, instance_, nullptr);
            break;
        case decl::Kind::LinkLabel:
            // Its background is the brush the panel answers WM_CTLCOLORSTATIC with.
            built.hwnd = CreateWindowExW(0, WC_LINK, text.c_str(), child, at.left, at.top, at.width,
                                         at.height, parent, menuId, instance_, nullptr);
            break;
        }
        if (built.object) {
            built.hwnd = built.object->hwnd();
        } else {
            SendMessageW(built.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(args.font), FALSE);
            if (d.sizing == decl::Sizing::ToText) {
                const decl::Rect r = PlaceOf(d, built.hwnd);
                SetWindowPos(built.hwnd, nullptr, r.left, r.top, r.width, r.height,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        controls_.push_back(std::move(built));
    }
    // Tab order is sibling order: the tab stops go last in their parents, in tab order.
    for (const decl::Control* stop : decl::TabCycle())
        SetWindowPos(Control(stop->name), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MainFrm::CreateTooltips() {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
    const HintTiming timing = ApplicationHintTiming;
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(timing.pause, 0));
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(timing.hidePause, 0));
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(timing.shortPause, 0));
    // Line breaks only where the hint has them: a tip may be as wide as the monitor.
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &info);
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, info.rcMonitor.right - info.rcMonitor.left);
}

void MainFrm::AddHints() {
    if (SendMessageW(tooltip_, TTM_GETTOOLCOUNT, 0, 0) > 0) return;
    for (const Built& built : controls_) {
        if (built.decl->hint.empty()) continue;
        std::wstring hint = Wide(built.decl->hint);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(built.hwnd);
        tool.lpszText = hint.data(); // the tooltip keeps its own copy
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void MainFrm::CreatePopupMenu() {
    popupMenu_ = ::CreatePopupMenu();
    UINT command = CopyNameCommand;
    for (const decl::MenuItem& item : decl::PopupMenuItems()) {
        const std::wstring caption = Wide(item.caption);
        AppendMenuW(popupMenu_, MF_STRING, command++, caption.c_str());
    }
}

void MainFrm::Layout() {
    fonts_ = std::make_unique<Fonts>(dpi_);
    for (Built& built : controls_) {
        const decl::Control& d = *built.decl;
        HFONT font = (*fonts_)[d.font];
        if (d.kind == decl::Kind::Label && GetPropW(built.hwnd, L"bold")) font = fonts_->boldLabel;
        if (built.object)
            built.object->setDpi(static_cast<UINT>(dpi_), font);
        else
            SendMessageW(built.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        const decl::Rect r = PlaceOf(d, built.hwnd);
        SetWindowPos(built.hwnd, nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(window_, nullptr, TRUE);
}

decl::Rect MainFrm::PlaceOf(const decl::Control& d, HWND control) const {
    // The declared place at this DPI; text-sized kinds take the width of their text, measured here.
    decl::Control scaled = d;
    // Edges scale, not sizes: controls that meet at 96 DPI meet at every scale.
    const int left = Scale(d.place.left, dpi_);
    const int top = Scale(d.place.top, dpi_);
    scaled.place = {left, top, Scale(d.place.right(), dpi_) - left,
                    Scale(d.place.top + d.place.height, dpi_) - top};
    int measured = scaled.place.width;
    if (d.sizing == decl::Sizing::KeepRightEdge || d.sizing == decl::Sizing::CentreInParent) {
        const std::wstring text = Wide(d.text);
        // A memory DC measures as the window's would, without asking the window system for one.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, (*fonts_)[d.font]);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        DeleteDC(dc);
        measured = size.cx;
    } else if (d.sizing == decl::Sizing::ToText && control) {
        // LM_GETIDEALSIZE: the same message as LM_GETIDEALHEIGHT, the size written through lParam.
        SIZE ideal{};
        SendMessageW(control, LM_GETIDEALHEIGHT,
                     static_cast<WPARAM>(Scale(decl::MainWindow().client.width, dpi_)),
                     reinterpret_cast<LPARAM>(&ideal));
        if (ideal.cx > 0) measured = ideal.cx;
    }
    RECT client{};
    GetClientRect(window_, &client);
    int parentWidth = client.right;
    if (const decl::Control* parent = decl::FindControl(d.parent))
        parentWidth = Scale(parent->place.width, dpi_);
    return decl::PlaceFor(scaled, measured, parentWidth);
}

void MainFrm::Show(ShowRequest request) {
    switch (request) {
    case ShowRequest::Maximized: ShowWindow(window_, SW_SHOWMAXIMIZED); break;
    case ShowRequest::Minimized: ShowWindow(window_, SW_SHOWMINNOACTIVE); break;
    case ShowRequest::Normal:
        CentreOnMonitor();
        ShowWindow(window_, SW_SHOWNORMAL);
        break;
    }
    UpdateWindow(window_);
    if (request != ShowRequest::Minimized) SetFocus(Control(decl::TabCycle().front()->name));
    PostMessageW(window_, AddHintsMessage, 0, 0);
}

void MainFrm::CentreOnMonitor() {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &info);
    RECT outer{};
    GetWindowRect(window_, &outer);
    const RECT& m = info.rcMonitor;
    const decl::Rect at = CentredOn({outer.right - outer.left, outer.bottom - outer.top},
                                    {m.left, m.top, m.right - m.left, m.bottom - m.top});
    SetWindowPos(window_, nullptr, at.left, at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK MainFrm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<MainFrm*>(create->lpCreateParams)->window_ = window;
    }
    auto* self = reinterpret_cast<MainFrm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT MainFrm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: Command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return 0;
    case WM_NOTIFY: Notify(*reinterpret_cast<const NMHDR*>(lParam)); return 0;
    case WM_CONTEXTMENU:
        ContextMenu(reinterpret_cast<HWND>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        // The check box and the link labels sit on the pale blue panels. The brush is the stock DC
        // brush in that colour: a control that deletes the brush it was given (Wine's link control
        // does) cannot take it away from the controls painted after it.
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, WindowColour());
        SetBkMode(dc, TRANSPARENT);
        SetDCBrushColor(dc, WindowColour());
        return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    }
    case WM_ACTIVATE:
        // As a dialog does: the focus leaves with the window and comes back to the same control, or
        // to the first of the tab cycle.
        if (LOWORD(wParam) == WA_INACTIVE) {
            focusOnDeactivate_ = GetFocus();
        } else if (!IsIconic(window_)) {
            HWND focus = focusOnDeactivate_ && IsChild(window_, focusOnDeactivate_)
                             ? focusOnDeactivate_
                             : Control(decl::TabCycle().front()->name);
            SetFocus(focus);
        }
        return 0;
    case WM_DPICHANGED: DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(window_, &ps);
        EndPaint(window_, &ps);
        // The controls paint after the window, from the same queue: report once they have.
        if (firstPaint_) PostMessageW(window_, WM_APP, 0, 0);
        return 0;
    }
    case WM_APP:
        if (auto callback = std::exchange(firstPaint_, {})) callback();
        return 0;
    case AddHintsMessage: AddHints(); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void MainFrm::Command(int id, int code, HWND control) {
    if (id >= static_cast<int>(CopyNameCommand) && !control) {
        const auto items = decl::PopupMenuItems();
        const std::size_t index = static_cast<std::size_t>(id) - CopyNameCommand;
        if (index < items.size()) RunGuarded([this, h = items[index].handler] { CallHandler(frm_, h); });
        return;
    }
    (void)code; // the system controls' notifications bind no handler; our kinds call back directly
}

void MainFrm::Notify(const NMHDR& header) {
    if (header.code != NM_CLICK && header.code != NM_RETURN) return;
    const int index = IndexOfWindow(header.hwndFrom);
    if (index < 0 || controls_[static_cast<std::size_t>(index)].decl->kind != decl::Kind::LinkLabel) return;
    const auto& link = reinterpret_cast<const NMLINK&>(header);
    const std::u16string href = ToU16(link.item.szUrl);
    const decl::Handler handler = controls_[static_cast<std::size_t>(index)].decl->handler;
    RunGuarded([&] { CallHandler(frm_, handler, href); });
}

void MainFrm::ContextMenu(HWND control, POINT at) {
    const int index = IndexOfWindow(control);
    if (index < 0 || !controls_[static_cast<std::size_t>(index)].decl->opensPopupMenu) return;
    if (at.x == -1 && at.y == -1) { // from the keyboard: below the line's left end
        RECT r{};
        GetWindowRect(control, &r);
        at = {r.left, r.bottom};
    }
    TrackPopupMenu(popupMenu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window_,
                   nullptr);
}

void MainFrm::DpiChanged(int dpi, const RECT& suggested) {
    const int oldDpi = dpi_;
    dpi_ = dpi;
    RECT client{};
    GetClientRect(window_, &client);
    // The suggested rectangle keeps the window where the user put it.
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the system's frame does not follow the new DPI as its suggestion assumed, the client area
    // still must: the same height mode, scaled.
    RECT now{};
    GetClientRect(window_, &now);
    const int widthError = Scale(decl::MainWindow().client.width, dpi) - now.right;
    const int heightError = MulDiv(client.bottom, dpi, oldDpi) - now.bottom;
    if (widthError != 0 || heightError != 0) {
        SetWindowPos(window_, nullptr, 0, 0, suggested.right - suggested.left + widthError,
                     suggested.bottom - suggested.top + heightError,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Layout();
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// ---- TMainFrmView ----

std::u16string MainFrm::Edit1Text() const { return WindowTextOf(Control(decl::Name::Edit1)); }
void MainFrm::SetEdit1Text(std::u16string_view text) {
    const std::u16string t(text);
    SetWindowTextW(Control(decl::Name::Edit1), Chars(t));
}
bool MainFrm::UseAlphaChecked() const {
    return SendMessageW(Control(decl::Name::UseAlphaCb), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
void MainFrm::SetUseAlphaChecked(bool checked) {
    SendMessageW(Control(decl::Name::UseAlphaCb), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}
std::u16string MainFrm::RealColorLblText() const { return WindowTextOf(Control(decl::Name::RealColorLbl)); }
void MainFrm::SetRealColorLblText(std::u16string_view text) {
    const std::u16string t(text);
    SetWindowTextW(Control(decl::Name::RealColorLbl), Chars(t));
}
void MainFrm::SetColourPanelColor(TColor color) {
    HWND panel = Control(decl::Name::ColourPanel);
    SurfaceOf(panel)->back = ToColorRef(color);
    InvalidateRect(panel, nullptr, FALSE);
}
void MainFrm::SetColourPanelCaption(std::u16string_view caption) {
    const std::u16string t(caption);
    SetWindowTextW(Control(decl::Name::ColourPanel), Chars(t));
}
std::u16string MainFrm::ComboBoxText(int index) const {
    return ToU16(Object<win32::SearchBox>(decl::SearchBoxOf(index))->text());
}
void MainFrm::SetComboBoxText(int index, std::u16string_view text) {
    Object<win32::SearchBox>(decl::SearchBoxOf(index))->setText(Wide(text));
}
void MainFrm::RaiseCopyDownBtn(int index) {
    Object<win32::FlatButton>(decl::CopyDownButtonOf(index))->setDown(false);
}
void MainFrm::SetIDlabelBold(int index, bool bold) {
    HWND label = Control(decl::SourceLabelOf(index));
    if (bold)
        SetPropW(label, L"bold", reinterpret_cast<HANDLE>(1));
    else
        RemovePropW(label, L"bold");
    SendMessageW(label, WM_SETFONT,
                 reinterpret_cast<WPARAM>(bold ? fonts_->boldLabel : (*fonts_)[decl::Font::Label]), TRUE);
}
void MainFrm::SetCurrentSourceIDlblText(std::u16string_view text) {
    const std::u16string t(text);
    SetWindowTextW(Control(decl::Name::CurrentSourceIDlbl), Chars(t));
}
void MainFrm::SetCurrentSourceIDlblVisible(bool visible) {
    ShowWindow(Control(decl::Name::CurrentSourceIDlbl), visible ? SW_SHOWNA : SW_HIDE);
}

void MainFrm::ExecuteMessageDialog(std::u16string_view title, std::u16string_view text) {
    win32::MessageDialogArgs args;
    args.owner = window_;
    args.title = Wide(title);
    args.text = Wide(text);
    args.dpi = static_cast<UINT>(dpi_);
    const std::wstring face = Wide(decl::FontOf(decl::MainWindow().font).face);
    args.face = face.c_str();
    args.onAnchorClick = [this](const std::wstring& href) {
        const std::u16string anchor = ToU16(href);
        RunGuarded([&] { frm_.AdvSmoothMessageDialog1AnchorClick(anchor); });
    };
    win32::MessageDialog::Execute(args);
}

} // namespace tintlore

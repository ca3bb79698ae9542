#include "ui/win32/main_frm.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "core/catalogues.h"
#include "markup/markup.h"
#include "ui/win32/dpi.h"
#include "ui/win32/error_box.h"
#include "ui/win32/wide_text.h"
#include "window/key_press.h"

namespace tintlore {
namespace {

// ---- The declaration ----

enum class Kind {
    Panel,
    Label,
    SearchBox,
    FlatButton,
    SpeedButton,
    GradientButton,
    GlowButton,
    Edit,
    CheckBox,
    Link,
    ColourPanel
};
enum class Sizing { Fixed, RightAligned, CentredToText, WidthOfText };
enum class FontId { Window, Label, Indicator, Title, Input, TryThis, Result, Segoe };

using Handler = void (TMainFrm::*)();

struct Decl {
    const char* name;
    Kind kind;
    int parent;                   // index of the parent panel in the table; -1: the window
    int left, top, width, height; // at 96 DPI; for RightAligned, left + width is the right edge
    Sizing sizing;
    const wchar_t* text;
    FontId font;
    const wchar_t* hint;
    Handler handler;
    bool tabStop;
};

constexpr COLORREF WindowColour = RGB(0xD5, 0xE4, 0xF2);
constexpr COLORREF LabelBlue = RGB(0x00, 0x00, 0xFF);
constexpr COLORREF TitleColour = RGB(0x3D, 0x6D, 0xEF);
constexpr int ClientWidth = 697;
constexpr int ClientHeight = 461;

#define VCL_URL L"https://docwiki.embarcadero.com/RADStudio/Sydney/en/Colors_in_the_VCL"
#define FMX_URL L"https://docwiki.embarcadero.com/RADStudio/Sydney/en/Colors_in_FireMonkey"

constexpr const wchar_t* CopyDownHint = L"Copy lookup content to Try This";

// clang-format off
// Creation order is tab order within a panel.
const Decl Declaration[] = {
    {"TopPanel", Kind::Panel, -1, 0, 0, 697, 40, Sizing::Fixed, L"", FontId::Window, nullptr, nullptr, false},
    {"jcpickerBtn", Kind::FlatButton, 0, 8, 7, 28, 28, Sizing::Fixed, L"", FontId::Window, L"Just Color Picker (jcPicker)", &TMainFrm::jcpickerBtnClick, false},
    {"ActionLabel", Kind::Label, 0, 0, 10, 0, 19, Sizing::CentredToText, L"Tintlore", FontId::Title, nullptr, nullptr, false},
    {"CollapseToRibbonBtn", Kind::GradientButton, 0, 618, 7, 25, 22, Sizing::Fixed, L"", FontId::Window, L"Collapse window to Ribbon height", &TMainFrm::CollapseToRibbonBtnClick, true},
    {"ExpandWindow", Kind::GradientButton, 0, 651, 7, 25, 22, Sizing::Fixed, L"", FontId::Window, L"Expand window to normal height", &TMainFrm::ExpandWindowClick, true},

    {"MainPanel", Kind::Panel, -1, 0, 40, 697, 421, Sizing::Fixed, L"", FontId::Window, nullptr, nullptr, false},
    {"ColourPanel", Kind::ColourPanel, 5, -5, 244, 699, 92, Sizing::Fixed, L"Colour Panel", FontId::Window, nullptr, nullptr, false},
    {"Label6", Kind::Label, 5, 201, 8, 179, 13, Sizing::Fixed, L"Type-ahead is available for searching", FontId::Label, nullptr, nullptr, false},
    {"Label1", Kind::Label, 5, 84, 34, 87, 13, Sizing::RightAligned, L"VCL Normal Colors", FontId::Label, nullptr, nullptr, false},
    {"IDlabel1", Kind::Label, 5, 186, 34, 10, 13, Sizing::RightAligned, L"1:", FontId::Label, nullptr, nullptr, false},
    {"ComboBox1", Kind::SearchBox, 5, 201, 27, 320, 27, Sizing::Fixed, L"", FontId::Input, nullptr, nullptr, true},
    {"CopyDownBtn1", Kind::FlatButton, 5, 523, 30, 23, 22, Sizing::Fixed, L"", FontId::Window, CopyDownHint, &TMainFrm::CopyDownBtn1Click, false},
    {"Label2", Kind::Label, 5, 53, 73, 118, 13, Sizing::RightAligned, L"VCL Web Colors (sorted)", FontId::Label, nullptr, nullptr, false},
    {"IDlabel2", Kind::Label, 5, 186, 73, 10, 13, Sizing::RightAligned, L"2:", FontId::Label, nullptr, nullptr, false},
    {"ComboBox2", Kind::SearchBox, 5, 201, 65, 320, 27, Sizing::Fixed, L"", FontId::Input, nullptr, nullptr, true},
    {"CopyDownBtn2", Kind::FlatButton, 5, 523, 70, 23, 22, Sizing::Fixed, L"", FontId::Window, CopyDownHint, &TMainFrm::CopyDownBtn2Click, false},
    {"Label4", Kind::Label, 5, 57, 108, 114, 13, Sizing::RightAligned, L"FMX TAlphaColor Colors", FontId::Label, nullptr, nullptr, false},
    {"IDlabel3", Kind::Label, 5, 186, 108, 10, 13, Sizing::RightAligned, L"3:", FontId::Label, nullptr, nullptr, false},
    {"ComboBox3", Kind::SearchBox, 5, 201, 102, 320, 27, Sizing::Fixed, L"", FontId::Input, nullptr, nullptr, true},
    {"CopyDownBtn3", Kind::FlatButton, 5, 523, 105, 23, 22, Sizing::Fixed, L"", FontId::Window, CopyDownHint, &TMainFrm::CopyDownBtn3Click, false},
    {"Label3", Kind::Label, 5, 39, 146, 132, 13, Sizing::RightAligned, L"FMX TAlphaColorRec Colors", FontId::Label, nullptr, nullptr, false},
    {"IDlabel4", Kind::Label, 5, 186, 146, 10, 13, Sizing::RightAligned, L"4:", FontId::Label, nullptr, nullptr, false},
    {"ComboBox4", Kind::SearchBox, 5, 201, 140, 320, 27, Sizing::Fixed, L"", FontId::Input, nullptr, nullptr, true},
    {"CopyDownBtn4", Kind::FlatButton, 5, 523, 143, 23, 22, Sizing::Fixed, L"", FontId::Window, CopyDownHint, &TMainFrm::CopyDownBtn4Click, false},
    {"ClearInputsBtn", Kind::SpeedButton, 5, 556, 87, 24, 24, Sizing::Fixed, L"", FontId::Window, L"Clear input boxes", &TMainFrm::ClearInputsBtnClick, false},
    {"OpenColorChartBtn", Kind::SpeedButton, 5, 8, 176, 38, 38, Sizing::Fixed, L"", FontId::Window, L"Opens a color dialogue so you can check the produced color fill", &TMainFrm::OpenColorChartBtnClick, false},
    {"Label5", Kind::Label, 5, 127, 192, 41, 13, Sizing::RightAligned, L"Try This ", FontId::Label, nullptr, nullptr, false},
    {"CurrentSourceIDlbl", Kind::Label, 5, 168, 192, 28, 13, Sizing::Fixed, L"4 >>", FontId::Indicator, nullptr, nullptr, false},
    {"Edit1", Kind::Edit, 5, 201, 188, 163, 26, Sizing::Fixed, L"", FontId::TryThis, nullptr, nullptr, true},
    {"FlipBytesBtn", Kind::FlatButton, 5, 366, 190, 26, 26, Sizing::Fixed, L"", FontId::Window,
     L"Flip Try This RGB/BGR\r\nOften needed for VCL Web Colors which are stored in the Windows COLORREF byte-order $00BBGGRR (Delphi) ",
     &TMainFrm::FlipBytesBtnClick, false},
    {"GoBtn", Kind::GlowButton, 5, 519, 188, 30, 28, Sizing::Fixed, L"GO", FontId::Window, L"Process your selections and fill the colour area.", &TMainFrm::GoBtnClick, false},
    {"RealColorLbl", Kind::Label, 5, 203, 216, 346, 15, Sizing::Fixed, L"", FontId::Result, L"RightClick for clipboard options", nullptr, false},
    {"LinkLabel1", Kind::Link, 5, 8, 342, 146, 17, Sizing::WidthOfText, L"<a href=\"" VCL_URL L"\">See website Colors in the VCL</a>", FontId::Window, nullptr, nullptr, false},
    {"LinkLabel2", Kind::Link, 5, 8, 361, 164, 17, Sizing::WidthOfText, L"<a href=\"" FMX_URL L"\">See website Colors in Firemonkey</a>", FontId::Window, nullptr, nullptr, false},
    {"UseAlphaCb", Kind::CheckBox, 5, 400, 193, 97, 17, Sizing::Fixed, L"Use Alpha", FontId::Input, L"Decides whether the Alpha byte (if applicable) is used when calculating the colour.", nullptr, true},
    {"EULAbtn", Kind::GlowButton, 5, 508, 353, 183, 29, Sizing::Fixed, L"End User License Agreement", FontId::Segoe, L"Open End User License Agreement with Notepad", &TMainFrm::EULAbtnClick, false},
};
// clang-format on

constexpr int DeclCount = static_cast<int>(std::size(Declaration));
constexpr int FirstControlId = 1000;

int IndexOf(std::string_view name) {
    for (int i = 0; i < DeclCount; ++i)
        if (name == Declaration[i].name) return i;
    return -1;
}

std::string Numbered(const char* stem, int index) { return stem + std::to_string(index); }

const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// ---- Own painting: panels, labels and the colour panel ----

const wchar_t* const SurfaceClass = L"TintloreSurface";

// What a surface paints besides its window text.
struct Surface {
    Kind kind = Kind::Label;
    COLORREF back = WindowColour;
    COLORREF ink = LabelBlue;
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
    if (s->kind == Kind::ColourPanel) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    const std::u16string text = WindowTextOf(window);
    if (!text.empty()) {
        HGDIOBJ oldFont = SelectObject(dc, s->font ? s->font : GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, s->ink);
        RECT textRect = r;
        DrawTextW(dc, Wide(text), static_cast<int>(text.size()), &textRect, s->format);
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
    case WM_ERASEBKGND: return 1;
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
    // Panels hand what their controls report up to the window.
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        if (SurfaceOf(window) && SurfaceOf(window)->kind == Kind::Panel)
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

// Edit1's key presses, before the box takes them.
LRESULT CALLBACK TryThisProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data) {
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
        const std::u16string_view text(&unit, 1);
        const KeyPress press{key, GetKeyState(VK_CONTROL) < 0, text};
        if (ProducesCharacter(press))
            RunGuarded([data] { reinterpret_cast<TMainFrm*>(data)->Edit1KeyPress(); });
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

struct MainFrm::Fonts {
    std::array<HFONT, 8> fonts{};
    HFONT bold = nullptr; // the label font, bold: a source label while its catalogue is the source

    explicit Fonts(int dpi) {
        auto make = [dpi](const wchar_t* face, int px, bool bold, BYTE pitchAndFamily) {
            return CreateFontW(-Scale(px, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                               pitchAndFamily, face);
        };
        const BYTE swiss = VARIABLE_PITCH | FF_SWISS;
        fonts[static_cast<int>(FontId::Window)] = make(L"Tahoma", 11, false, swiss);
        fonts[static_cast<int>(FontId::Label)] = make(L"Tahoma", 11, false, swiss);
        fonts[static_cast<int>(FontId::Indicator)] = make(L"Tahoma", 11, true, swiss);
        fonts[static_cast<int>(FontId::Title)] = make(L"Arial", 16, true, swiss);
        fonts[static_cast<int>(FontId::Input)] = make(L"Tahoma", 16, false, swiss);
        fonts[static_cast<int>(FontId::TryThis)] = make(L"Arial", 16, false, swiss);
        // Where Lucida Sans Typewriter is missing the font mapper takes a fixed-pitch face.
        fonts[static_cast<int>(FontId::Result)] =
            make(L"Lucida Sans Typewriter", 11, false, FIXED_PITCH | FF_MODERN);
        fonts[static_cast<int>(FontId::Segoe)] = make(L"Segoe UI", 11, false, swiss);
        bold = make(L"Tahoma", 11, true, swiss);
    }
    ~Fonts() {
        for (HFONT f : fonts) DeleteObject(f);
        DeleteObject(bold);
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    HFONT operator[](FontId id) const { return fonts[static_cast<std::size_t>(id)]; }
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

    POINT cursor{};
    GetCursorPos(&cursor);
    dpi_ = DpiForPoint(cursor);
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_LAYERED | WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
    const SIZE outer =
        OuterSizeFor({Scale(ClientWidth, dpi_), Scale(ClientHeight, dpi_)}, style, exStyle, dpi_);
    window_ = CreateWindowExW(exStyle, L"TMainFrm", L"Orvane", style, CW_USEDEFAULT, CW_USEDEFAULT, outer.cx,
                              outer.cy, nullptr, nullptr, instance, this);
    if (!window_) throw std::runtime_error("Cannot create the main window");
    // Fully opaque, but layered as declared.
    SetLayeredWindowAttributes(window_, 0, 255, LWA_ALPHA);
    platform_->Attach(window_, [this] { return dpi_; });

    // The window may have come up on a monitor of another DPI than the pointer's.
    dpi_ = DpiForWindow(window_);
    fonts_ = std::make_unique<Fonts>(dpi_);
    SetWindowPos(window_, nullptr, 0, 0,
                 OuterSizeFor({Scale(ClientWidth, dpi_), Scale(ClientHeight, dpi_)}, style, exStyle, dpi_).cx,
                 OuterSizeFor({Scale(ClientWidth, dpi_), Scale(ClientHeight, dpi_)}, style, exStyle, dpi_).cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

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
    Layout();
    frm_.FormCreate();
}

MainFrm::~MainFrm() {
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (tooltip_) DestroyWindow(tooltip_);
    if (popupMenu_) DestroyMenu(popupMenu_);
    if (bigIcon_) DestroyIcon(bigIcon_);
    if (smallIcon_) DestroyIcon(smallIcon_);
}

HWND MainFrm::Named(int declIndex) const { return controls_.at(static_cast<std::size_t>(declIndex)); }

HWND MainFrm::Control(std::string_view name) const {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : Named(i);
}

void MainFrm::CreateControls() {
    controls_.assign(DeclCount, nullptr);
    for (int i = 0; i < DeclCount; ++i) {
        const Decl& d = Declaration[i];
        HWND parent = d.parent < 0 ? window_ : Named(d.parent);
        const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(FirstControlId + i));
        const DWORD child = WS_CHILD | WS_VISIBLE | (d.tabStop ? WS_TABSTOP : 0);
        HWND control = nullptr;
        auto surface = [&](Kind kind, DWORD extra, DWORD exStyle) {
            auto* s = new Surface{};
            s->kind = kind;
            HWND w = CreateWindowExW(exStyle, SurfaceClass, d.text, child | extra, 0, 0, 0, 0, parent, id,
                                     instance_, nullptr);
            SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
            return w;
        };
        switch (d.kind) {
        case Kind::Panel: control = surface(Kind::Panel, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT); break;
        case Kind::ColourPanel:
            control = surface(Kind::ColourPanel, 0, 0);
            SurfaceOf(control)->back = GetSysColor(COLOR_BTNFACE); // clBtnFace
            SurfaceOf(control)->ink = GetSysColor(COLOR_WINDOWTEXT);
            SurfaceOf(control)->format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
            break;
        case Kind::Label: {
            control = surface(Kind::Label, 0, 0);
            Surface* s = SurfaceOf(control);
            if (d.font == FontId::Title) s->ink = TitleColour;
            if (d.sizing == Sizing::RightAligned || std::string_view(d.name) == "CurrentSourceIDlbl")
                s->format = DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
            if (std::string_view(d.name) == "CurrentSourceIDlbl") ShowWindow(control, SW_HIDE);
            break;
        }
        case Kind::SearchBox:
            // Stand-in until the search box control: a drop-down combo box holding the catalogue.
            control =
                CreateWindowExW(0, WC_COMBOBOXW, L"", child | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0,
                                0, 0, 0, parent, id, instance_, nullptr);
            break;
        case Kind::FlatButton:
        case Kind::SpeedButton:
        case Kind::GradientButton:
        case Kind::GlowButton: {
            // Stand-ins until the owner-drawn kinds: system push buttons (copy-down ones push-like).
            const bool copyDown = std::string_view(d.name).starts_with("CopyDownBtn");
            const DWORD style = copyDown ? (BS_CHECKBOX | BS_PUSHLIKE) : BS_PUSHBUTTON;
            const wchar_t* text = d.text;
            if (std::string_view(d.name) == "CollapseToRibbonBtn") text = L"\u25B2";
            if (std::string_view(d.name) == "ExpandWindow") text = L"\u2195";
            if (copyDown) text = L"\u2193";
            control = CreateWindowExW(0, WC_BUTTONW, text, child | style, 0, 0, 0, 0, parent, id, instance_,
                                      nullptr);
            break;
        }
        case Kind::Edit:
            control = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"", child | ES_AUTOHSCROLL | ES_LEFT, 0, 0,
                                      0, 0, parent, id, instance_, nullptr);
            // No length limit: 0 lifts the default of 32767 to the largest the box takes.
            SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
            SetWindowSubclass(control, TryThisProc, 1, reinterpret_cast<DWORD_PTR>(&frm_));
            break;
        case Kind::CheckBox:
            control = CreateWindowExW(0, WC_BUTTONW, d.text, child | BS_AUTOCHECKBOX, 0, 0, 0, 0, parent, id,
                                      instance_, nullptr);
            break;
        case Kind::Link:
            control = CreateWindowExW(0, WC_LINK, d.text, child, 0, 0, 0, 0, parent, id, instance_, nullptr);
            break;
        }
        controls_[static_cast<std::size_t>(i)] = control;
    }
    for (int n = 1; n <= 4; ++n) {
        HWND box = Control(Numbered("ComboBox", n));
        for (std::u16string_view item : Catalogue(n)) {
            const std::u16string text(item);
            SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text)));
        }
        SendMessageW(box, CB_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(L"Search ..."));
    }
}

void MainFrm::CreateTooltips() {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(500, 0));
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(15000, 0));
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(0, 0));
    // Line breaks only where the hint has them: a tip may be as wide as the monitor.
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &info);
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, info.rcMonitor.right - info.rcMonitor.left);
    for (int i = 0; i < DeclCount; ++i) {
        if (!Declaration[i].hint) continue;
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(Named(i));
        tool.lpszText = const_cast<wchar_t*>(Declaration[i].hint);
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void MainFrm::CreatePopupMenu() {
    popupMenu_ = ::CreatePopupMenu();
    AppendMenuW(popupMenu_, MF_STRING, CopyNameCommand, L"Copy Color Name to Clipboard");
    AppendMenuW(popupMenu_, MF_STRING, CopyNumberCommand, L"Copy Color Number to Clipboard");
    AppendMenuW(popupMenu_, MF_STRING, CopyHexCommand, L"Copy Color Hex (Delphi) to Clipboard");
}

void MainFrm::Layout() {
    fonts_ = std::make_unique<Fonts>(dpi_);
    for (int i = 0; i < DeclCount; ++i) {
        const Decl& d = Declaration[i];
        HWND control = Named(i);
        HFONT font = (*fonts_)[d.font];
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        int left = Scale(d.left, dpi_);
        int width = Scale(d.width, dpi_);
        const int top = Scale(d.top, dpi_);
        int height = Scale(d.height, dpi_);
        auto textWidth = [&] {
            const std::u16string text = WindowTextOf(control);
            HDC dc = GetDC(control);
            HGDIOBJ old = SelectObject(dc, font);
            SIZE size{};
            GetTextExtentPoint32W(dc, Wide(text), static_cast<int>(text.size()), &size);
            SelectObject(dc, old);
            ReleaseDC(control, dc);
            return static_cast<int>(size.cx);
        };
        switch (d.sizing) {
        case Sizing::Fixed: break;
        case Sizing::RightAligned: {
            const int right = Scale(d.left + d.width, dpi_);
            width = textWidth();
            left = right - width;
            break;
        }
        case Sizing::CentredToText:
            width = textWidth();
            left = (Scale(ClientWidth, dpi_) - width) / 2;
            break;
        case Sizing::WidthOfText: {
            SIZE ideal{};
            // LM_GETIDEALSIZE: the same message as LM_GETIDEALHEIGHT, the size written through lParam.
            SendMessageW(control, LM_GETIDEALHEIGHT, static_cast<WPARAM>(Scale(ClientWidth, dpi_)),
                         reinterpret_cast<LPARAM>(&ideal));
            if (ideal.cx > 0) width = ideal.cx;
            break;
        }
        }
        if (d.kind == Kind::SearchBox) {
            // The combo box's height is its field's: set through the item height, the list below it.
            SendMessageW(control, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height - 6);
            height += Scale(200, dpi_);
        }
        SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The source labels keep their bold state across a change of DPI.
    for (int n = 1; n <= 4; ++n) {
        HWND label = Control(Numbered("IDlabel", n));
        if (GetPropW(label, L"bold"))
            SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->bold), FALSE);
    }
    InvalidateRect(window_, nullptr, TRUE);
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
    if (request != ShowRequest::Minimized) SetFocus(Control("CollapseToRibbonBtn"));
}

void MainFrm::CentreOnMonitor() {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &info);
    RECT outer{};
    GetWindowRect(window_, &outer);
    const RECT& area = info.rcMonitor;
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    SetWindowPos(window_, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
        // Check box and link labels sit on the pale blue panels.
        static HBRUSH panelBrush = CreateSolidBrush(WindowColour);
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, WindowColour);
        return reinterpret_cast<LRESULT>(panelBrush);
    }
    case WM_ACTIVATE:
        // As a dialog does: the focus leaves with the window and comes back to the same control.
        if (LOWORD(wParam) == WA_INACTIVE) {
            focusOnDeactivate_ = GetFocus();
        } else {
            HWND focus = focusOnDeactivate_ && IsChild(window_, focusOnDeactivate_)
                             ? focusOnDeactivate_
                             : Control("CollapseToRibbonBtn");
            SetFocus(focus);
        }
        return 0;
    case WM_DPICHANGED: DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(window_, &ps);
        EndPaint(window_, &ps);
        if (firstPaint_) {
            // After this paint has reached the screen: the controls paint next, from the same queue.
            PostMessageW(window_, WM_APP, 0, 0);
        }
        return 0;
    }
    case WM_APP:
        if (auto callback = std::exchange(firstPaint_, {})) callback();
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void MainFrm::Command(int id, int code, HWND control) {
    switch (id) {
    case CopyNameCommand: RunGuarded([this] { frm_.CopyColorNametoClipboard1Click(); }); return;
    case CopyNumberCommand: RunGuarded([this] { frm_.CopyColorNumbertoClipboard1Click(); }); return;
    case CopyHexCommand: RunGuarded([this] { frm_.CopyColorHextoClipboard1Click(); }); return;
    default: break;
    }
    const int index = id - FirstControlId;
    if (index < 0 || index >= DeclCount || !control) return;
    const Decl& d = Declaration[index];
    if (d.kind == Kind::SearchBox) {
        if (code == CBN_EDITCHANGE) FilterSearchBox(d.name[std::strlen(d.name) - 1] - '0');
        return;
    }
    if (code != BN_CLICKED || !d.handler) return;
    if (std::string_view(d.name).starts_with("CopyDownBtn"))
        PressCopyDown(d.name[std::strlen(d.name) - 1] - '0');
    RunGuarded([this, handler = d.handler] { (frm_.*handler)(); });
}

void MainFrm::Notify(const NMHDR& header) {
    if (header.code != NM_CLICK && header.code != NM_RETURN) return;
    const int index = static_cast<int>(header.idFrom) - FirstControlId;
    if (index < 0 || index >= DeclCount || Declaration[index].kind != Kind::Link) return;
    const auto& link = reinterpret_cast<const NMLINK&>(header);
    const std::u16string href = ToU16(link.item.szUrl);
    const bool first = std::string_view(Declaration[index].name) == "LinkLabel1";
    RunGuarded([&] { first ? frm_.LinkLabel1LinkClick(href) : frm_.LinkLabel2LinkClick(href); });
}

void MainFrm::ContextMenu(HWND control, POINT at) {
    if (control != Control("RealColorLbl")) return;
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
    // The suggested rectangle keeps the window where the user put it.
    RECT client{};
    GetClientRect(window_, &client);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the system's frame does not follow the new DPI as its suggestion assumed, the client
    // area still must: the same height mode, scaled.
    const int wantedHeight = MulDiv(client.bottom, dpi, oldDpi);
    RECT now{};
    GetClientRect(window_, &now);
    const int widthError = Scale(ClientWidth, dpi) - now.right;
    const int heightError = wantedHeight - now.bottom;
    if (widthError != 0 || heightError != 0) {
        SetWindowPos(window_, nullptr, 0, 0, suggested.right - suggested.left + widthError,
                     suggested.bottom - suggested.top + heightError,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Layout();
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainFrm::FilterSearchBox(int index) {
    HWND box = Control(Numbered("ComboBox", index));
    const std::u16string typed = WindowTextOf(box);
    std::u16string lowerTyped = typed;
    CharLowerBuffW(reinterpret_cast<wchar_t*>(lowerTyped.data()), static_cast<DWORD>(lowerTyped.size()));
    SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (std::u16string_view item : Catalogue(index)) {
        std::u16string lower(item);
        CharLowerBuffW(reinterpret_cast<wchar_t*>(lower.data()), static_cast<DWORD>(lower.size()));
        if (lower.find(lowerTyped) == std::u16string::npos) continue;
        const std::u16string text(item);
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text)));
    }
    SetWindowTextW(box, Wide(typed));
    SendMessageW(box, CB_SETEDITSEL, 0, MAKELPARAM(typed.size(), typed.size()));
    SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void MainFrm::PressCopyDown(int index) {
    // One exclusive group: the pressed one stays down, the others come up.
    for (int n = 1; n <= 4; ++n)
        SendMessageW(Control(Numbered("CopyDownBtn", n)), BM_SETCHECK,
                     n == index ? BST_CHECKED : BST_UNCHECKED, 0);
}

// ---- TMainFrmView ----

std::u16string MainFrm::Edit1Text() const { return WindowTextOf(Control("Edit1")); }
void MainFrm::SetEdit1Text(std::u16string_view text) {
    const std::u16string t(text);
    SetWindowTextW(Control("Edit1"), Wide(t));
}
bool MainFrm::UseAlphaChecked() const {
    return SendMessageW(Control("UseAlphaCb"), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
void MainFrm::SetUseAlphaChecked(bool checked) {
    SendMessageW(Control("UseAlphaCb"), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}
std::u16string MainFrm::RealColorLblText() const { return WindowTextOf(Control("RealColorLbl")); }
void MainFrm::SetRealColorLblText(std::u16string_view text) {
    const std::u16string t(text);
    SetWindowTextW(Control("RealColorLbl"), Wide(t));
}
void MainFrm::SetColourPanelColor(TColor color) {
    HWND panel = Control("ColourPanel");
    SurfaceOf(panel)->back = ToColorRef(color);
    InvalidateRect(panel, nullptr, FALSE);
}
void MainFrm::SetColourPanelCaption(std::u16string_view caption) {
    const std::u16string t(caption);
    SetWindowTextW(Control("ColourPanel"), Wide(t));
}
std::u16string MainFrm::ComboBoxText(int index) const {
    return WindowTextOf(Control(Numbered("ComboBox", index)));
}
void MainFrm::SetComboBoxText(int index, std::u16string_view text) {
    const std::u16string t(text);
    SetWindowTextW(Control(Numbered("ComboBox", index)), Wide(t));
}
void MainFrm::RaiseCopyDownBtn(int index) {
    SendMessageW(Control(Numbered("CopyDownBtn", index)), BM_SETCHECK, BST_UNCHECKED, 0);
}
void MainFrm::SetIDlabelBold(int index, bool bold) {
    HWND label = Control(Numbered("IDlabel", index));
    if (bold)
        SetPropW(label, L"bold", reinterpret_cast<HANDLE>(1));
    else
        RemovePropW(label, L"bold");
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(bold ? fonts_->bold : (*fonts_)[FontId::Label]),
                 TRUE);
}
void MainFrm::SetCurrentSourceIDlblText(std::u16string_view text) {
    const std::u16string t(text);
    SetWindowTextW(Control("CurrentSourceIDlbl"), Wide(t));
}
void MainFrm::SetCurrentSourceIDlblVisible(bool visible) {
    ShowWindow(Control("CurrentSourceIDlbl"), visible ? SW_SHOWNA : SW_HIDE);
}

void MainFrm::ExecuteMessageDialog(std::u16string_view title, std::u16string_view text) {
    // Stand-in until the message dialog: the text without its markup in a system box.
    const std::u16string plain = MarkupToPlainText(text);
    const std::u16string caption(title);
    MessageBoxW(window_, Wide(plain), Wide(caption), MB_OK);
}

} // namespace tintlore

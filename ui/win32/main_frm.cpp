#include "ui/win32/main_frm.h"

#include <commctrl.h>
#include <windowsx.h>

#include <stdexcept>
#include <utility>

#include "ui/common/handlers.h"
#include "ui/common/main_frm_declaration.h"
#include "ui/common/window_metrics.h"
#include "ui/win32/control_factory.h"
#include "ui/win32/controls/check_box.h"
#include "ui/win32/controls/edit_box.h"
#include "ui/win32/controls/faces.h"
#include "ui/win32/controls/flat_button.h"
#include "ui/win32/controls/link_label.h"
#include "ui/win32/controls/search_box.h"
#include "ui/win32/controls/surface.h"
#include "ui/win32/dpi.h"
#include "ui/win32/error_box.h"
#include "ui/win32/hints.h"
#include "ui/win32/message_dialog.h"
#include "ui/win32/wide_text.h"
#include "ui/win32/window_fonts.h"

namespace tintlore {

namespace decl = declaration;

namespace {

constexpr int FirstControlId = 1000;
constexpr UINT AddHintsMessage = WM_APP + 1;
constexpr DWORD WindowStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD WindowExStyle = WS_EX_LAYERED | WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
const wchar_t* Chars(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

void SetText(HWND window, std::u16string_view text) {
    const std::u16string t(text);
    SetWindowTextW(window, Chars(t));
}

// Marks a source label shown in bold, so that a new DPI keeps it bold.
const wchar_t* const BoldProperty = L"bold";

COLORREF WindowColour() { return ToColorRef(decl::MainWindow().colour); }

} // namespace

MainFrm::MainFrm(HINSTANCE instance)
    : instance_(instance), platform_(std::make_unique<PlatformServices>(nullptr)), frm_(*this, *platform_) {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);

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
    fonts_ = std::make_unique<WindowFonts>(dpi_);

    bigIcon_ = static_cast<HICON>(LoadImageW(instance, L"WINDOWICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                             GetSystemMetrics(SM_CYICON), 0));
    smallIcon_ =
        static_cast<HICON>(LoadImageW(instance, L"WINDOWICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), 0));
    if (bigIcon_) SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    if (smallIcon_) SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));

    CreateControls();
    CreatePopupMenu();
    frm_.FormCreate();
}

MainFrm::~MainFrm() {
    hints_.reset();
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_); // the control objects' windows go with it
    }
    controls_.clear();
    if (popupMenu_) DestroyMenu(popupMenu_);
    if (bigIcon_) DestroyIcon(bigIcon_);
    if (smallIcon_) DestroyIcon(smallIcon_);
}

HWND MainFrm::Tooltip() const { return hints_ ? hints_->tooltip() : nullptr; }

win32::Control* MainFrm::Find(decl::Name name) const {
    for (const Built& built : controls_)
        if (built.decl->name == name) return built.object.get();
    return nullptr;
}

HWND MainFrm::Control(decl::Name name) const {
    const win32::Control* control = Find(name);
    return control ? control->hwnd() : nullptr;
}

template <class Kind> Kind* MainFrm::Object(decl::Name name) const { return dynamic_cast<Kind*>(Find(name)); }

const decl::Control* MainFrm::DeclarationOf(HWND control) const {
    for (const Built& built : controls_)
        if (built.object->hwnd() == control) return built.decl;
    return nullptr;
}

void MainFrm::CreateControls() {
    const auto declared = decl::Controls();
    controls_.clear();
    controls_.reserve(declared.size());
    for (std::size_t i = 0; i < declared.size(); ++i) {
        const decl::Control& d = declared[i];
        // Each control is made once, in its place, font and visibility (a link label sized to its
        // text is moved once it can measure itself).
        const decl::Rect at = PlaceOf(d, nullptr);
        ControlSite site;
        site.args.parent = d.parent == decl::Name::MainFrm ? window_ : Control(d.parent);
        site.args.id = FirstControlId + static_cast<int>(i);
        site.args.rect = RECT{at.left, at.top, at.left + at.width, at.top + at.height};
        site.args.font = (*fonts_)[d.font];
        site.args.text = Wide(d.text);
        site.args.dpi = static_cast<UINT>(dpi_);
        site.args.visible = d.visible;
        site.args.tabStop = d.tabStop;
        site.windowColour = WindowColour();
        site.frm = &frm_;
        Built built{&d, MakeControl(d, site)};
        if (d.sizing == decl::Sizing::ToText) {
            const decl::Rect r = PlaceOf(d, built.object.get());
            SetWindowPos(built.object->hwnd(), nullptr, r.left, r.top, r.width, r.height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        controls_.push_back(std::move(built));
    }
    // Tab order is sibling order: the tab stops go last in their parents, in tab order.
    for (const decl::Control* stop : decl::TabCycle())
        SetWindowPos(Control(stop->name), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MainFrm::AddHints() {
    if (hints_) return;
    hints_ = std::make_unique<Hints>(window_);
    for (const Built& built : controls_)
        if (!built.decl->hint.empty()) hints_->add(built.object->hwnd(), Wide(built.decl->hint));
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
    fonts_ = std::make_unique<WindowFonts>(dpi_);
    for (Built& built : controls_) {
        const decl::Control& d = *built.decl;
        const bool bold = d.kind == decl::Kind::Label && GetPropW(built.object->hwnd(), BoldProperty);
        built.object->setDpi(static_cast<UINT>(dpi_), bold ? fonts_->boldLabel() : (*fonts_)[d.font]);
        // Placed in the new font: a link label measures its text in it.
        const decl::Rect r = PlaceOf(d, built.object.get());
        SetWindowPos(built.object->hwnd(), nullptr, r.left, r.top, r.width, r.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(window_, nullptr, TRUE);
}

decl::Rect MainFrm::PlaceOf(const decl::Control& d, const win32::Control* control) const {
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
        if (const auto* link = dynamic_cast<const win32::LinkLabel*>(control)) {
            const int ideal = link->idealWidth(Scale(decl::MainWindow().client.width, dpi_));
            if (ideal > 0) measured = ideal;
        }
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
    // The controls' notifications go back to the controls (those on a panel come by way of it).
    if (const std::optional<LRESULT> answer = win32::Control::Reflect(message, wParam, lParam))
        return *answer;
    switch (message) {
    case WM_COMMAND: Command(LOWORD(wParam), reinterpret_cast<HWND>(lParam)); return 0;
    case WM_CONTEXTMENU:
        ContextMenu(reinterpret_cast<HWND>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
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

void MainFrm::Command(int id, HWND control) {
    // The popup menu's commands; the controls' own notifications went back to them.
    if (id < static_cast<int>(CopyNameCommand) || control) return;
    const auto items = decl::PopupMenuItems();
    const std::size_t index = static_cast<std::size_t>(id) - CopyNameCommand;
    if (index < items.size()) RunGuarded([this, h = items[index].handler] { CallHandler(frm_, h); });
}

void MainFrm::ContextMenu(HWND control, POINT at) {
    const decl::Control* declared = DeclarationOf(control);
    if (!declared || !declared->opensPopupMenu) return;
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

std::u16string MainFrm::Edit1Text() const { return ToU16(Object<win32::EditBox>(decl::Name::Edit1)->text()); }
void MainFrm::SetEdit1Text(std::u16string_view text) {
    Object<win32::EditBox>(decl::Name::Edit1)->setText(Wide(text));
}
bool MainFrm::UseAlphaChecked() const { return Object<win32::CheckBox>(decl::Name::UseAlphaCb)->isChecked(); }
void MainFrm::SetUseAlphaChecked(bool checked) {
    Object<win32::CheckBox>(decl::Name::UseAlphaCb)->setChecked(checked);
}
std::u16string MainFrm::RealColorLblText() const { return WindowTextOf(Control(decl::Name::RealColorLbl)); }
void MainFrm::SetRealColorLblText(std::u16string_view text) {
    SetText(Control(decl::Name::RealColorLbl), text);
}
void MainFrm::SetColourPanelColor(TColor color) {
    Object<win32::Surface>(decl::Name::ColourPanel)->setBack(ToColorRef(color));
}
void MainFrm::SetColourPanelCaption(std::u16string_view caption) {
    SetText(Control(decl::Name::ColourPanel), caption);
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
        SetPropW(label, BoldProperty, reinterpret_cast<HANDLE>(1));
    else
        RemovePropW(label, BoldProperty);
    SendMessageW(label, WM_SETFONT,
                 reinterpret_cast<WPARAM>(bold ? fonts_->boldLabel() : (*fonts_)[decl::Font::Label]), TRUE);
}
void MainFrm::SetCurrentSourceIDlblText(std::u16string_view text) {
    SetText(Control(decl::Name::CurrentSourceIDlbl), text);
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

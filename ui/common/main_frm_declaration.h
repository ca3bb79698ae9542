#pragma once
// The main window as data: the window itself, every control with its kind, parent, place and size at
// 96 DPI, texts, font, colours, picture, hint, group, tab position and the TMainFrm handler its event
// calls, and the result line's popup menu. Both front ends walk these tables to build their window;
// nothing here knows a toolkit.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "core/colour.h"
#include "ui/common/glyph.h"

namespace tintlore::declaration {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr int right() const { return left + width; } // one past the last column
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class Kind {
    Panel,          // a plain container painting its colour, no bevel, no caption
    Label,          // transparent text
    SearchBox,      // text field with a type-ahead filtered drop-down list
    FlatButton,     // flat, transparent glyph button, optionally in an exclusive group
    GradientButton, // rounded button with a vertical gradient face and a bevel
    SpeedButton,    // themed push button with a glyph that never takes the focus
    GlowButton,     // rounded two-part gradient button whose colours fade between states
    Edit,           // single-line text box
    CheckBox,
    LinkLabel,   // text with one anchor element
    ColourPanel, // panel with a centred caption, a raised 1-pixel bevel and its own colour
};

// How a control's declared place turns into its place on screen.
enum class Sizing {
    Fixed,          // exactly as declared
    KeepRightEdge,  // as wide as its text, right edge where declared (place.right())
    CentreInParent, // as wide as its text, centred horizontally in its parent; top and height as declared
    ToText,         // as wide as its text from the declared left; height as declared
    ToPicture,      // sized around its picture (the glow button's margins); the declared size is the result
};

// The window and its controls, by the names the window gives them. NameText gives each its text
// ("GoBtn"), by which the window names them to accessibility tools and in the front ends' objects.
enum class Name {
    MainFrm, // the window itself: the parent of the two panels
    TopPanel,
    jcpickerBtn,
    ActionLabel,
    CollapseToRibbonBtn,
    ExpandWindow,
    MainPanel,
    Label6,
    Label1,
    IDlabel1,
    ComboBox1,
    CopyDownBtn1,
    Label2,
    IDlabel2,
    ComboBox2,
    CopyDownBtn2,
    Label4,
    IDlabel3,
    ComboBox3,
    CopyDownBtn3,
    Label3,
    IDlabel4,
    ComboBox4,
    CopyDownBtn4,
    ClearInputsBtn,
    OpenColorChartBtn,
    Label5,
    CurrentSourceIDlbl,
    Edit1,
    FlipBytesBtn,
    UseAlphaCb,
    GoBtn,
    RealColorLbl,
    ColourPanel,
    LinkLabel1,
    LinkLabel2,
    EULAbtn,
};
inline constexpr std::size_t NameCount = static_cast<std::size_t>(Name::EULAbtn) + 1;
constexpr std::size_t IndexOf(Name name) { return static_cast<std::size_t>(name); }

std::string_view NameText(Name name);

// The controls of a catalogue row, `row` from 1 to 4: its source label ("1:"), search box and
// copy-down button.
Name SourceLabelOf(int row);
Name SearchBoxOf(int row);
Name CopyDownButtonOf(int row);

enum class Font { Window, Label, Indicator, Title, Input, TryThis, Result, GlowCaption };

// Where a face is missing, the system takes one of the same pitch.
enum class Pitch { Variable, Fixed };

struct FontSettings {
    std::u16string_view face{};
    int pixelHeight = 0; // at 96 DPI
    bool bold = false;
    TColor colour = 0; // may be a system colour
    Pitch pitch = Pitch::Variable;
};

// The face, height, style, colour and pitch of each of the window's fonts.
FontSettings FontOf(Font font);

// Edges a control keeps its distance to when its parent is resized.
enum Anchor : unsigned { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };

// The TMainFrm handler an event calls (names as the handlers'); see CallHandler in handlers.h.
enum class Handler {
    None,
    jcpickerBtnClick,
    CollapseToRibbonBtnClick,
    ExpandWindowClick,
    CopyDownBtn1Click,
    CopyDownBtn2Click,
    CopyDownBtn3Click,
    CopyDownBtn4Click,
    ClearInputsBtnClick,
    Edit1KeyPress,
    FlipBytesBtnClick,
    GoBtnClick,
    OpenColorChartBtnClick,
    CopyColorNametoClipboard1Click,
    CopyColorNumbertoClipboard1Click,
    CopyColorHextoClipboard1Click,
    LinkLabel1LinkClick,
    LinkLabel2LinkClick,
    EULAbtnClick,
    AdvSmoothMessageDialog1AnchorClick,
};

struct Control {
    Kind kind = Kind::Label;
    Name name = Name::MainFrm;
    Name parent = Name::MainFrm;
    Rect place{}; // relative to the parent, at 96 DPI
    Sizing sizing = Sizing::Fixed;
    std::u16string_view text{}; // caption, label text, check box text; a link label's anchor markup
    bool rightAligned = false;  // text kept to the right edge (always so for KeepRightEdge)
    Font font = Font::Window;
    TColor colour = clNone;    // the colour the control paints itself; clNone: its parent's shows
    TColor colourTo = clNone;  // a gradient button's bottom face colour
    Glyph glyph = Glyph::None; // a glow button's picture
    Glyph image = Glyph::None; // glow buttons: the image of ToolbarImages drawn when there is no picture
    std::u16string_view hint{};
    std::u16string_view placeholder{}; // search boxes
    int catalogue = 0;                 // search boxes: the catalogue that fills the list
    int groupIndex = 0;                // flat buttons: same non-zero index on one parent, one exclusive group
    int tabPosition = 0;               // among the parent's children, from 1; 0 for none
    bool tabStop = false;              // Tab moves the focus to it
    unsigned anchors = AnchorLeft | AnchorTop;
    bool visible = true;
    Handler handler = Handler::None; // what its click, key press or link click calls
    bool opensPopupMenu = false;     // a right-click opens the window's popup menu
};

struct MenuItem {
    std::string_view name{};
    std::u16string_view caption{};
    Handler handler = Handler::None;
};

struct Window {
    Name name = Name::MainFrm;
    std::u16string_view caption{};
    Size client{}; // at 96 DPI
    TColor colour = 0;
    Font font = Font::Window;
    int alpha = 255; // a layered window, fully opaque
};

const Window& MainWindow();
// Every control, parents before their children, in creation (and so stacking) order, which is the
// order of their names.
std::span<const Control> Controls();
// The result line's popup menu, RealColorLblPopupMenu1, top to bottom.
inline constexpr std::string_view PopupMenuName = "RealColorLblPopupMenu1";
std::span<const MenuItem> PopupMenuItems();
// The message dialog component; its settings are made afresh for every message.
inline constexpr std::string_view MessageDialogName = "AdvSmoothMessageDialog1";

// The control of that name; null for the window.
const Control* FindControl(Name name);

// The Tab cycle: the controls that take the focus with Tab, in tab order (parents' positions first).
std::span<const Control* const> TabCycle();

// Where a control lands: its declared place, except that text-sized kinds take `measuredWidth`
// (the width of its text in its font, as the front end measures it) and `parentWidth` centres.
Rect PlaceFor(const Control& control, int measuredWidth, int parentWidth);

} // namespace tintlore::declaration

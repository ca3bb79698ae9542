/*
 * Holds the window's controls in one constant table and answers lookups from it: by name, by
 * catalogue row, in Tab order and by final place. A Name's number is the key throughout: it
 * indexes the name texts directly and the control table one lower, because the window comes first
 * in Name but has no entry there. The order of both tables therefore has to follow the enum, and
 * the assertions compare only their lengths. The tables don't change, so the pointers, references
 * and spans handed out can be kept.
 */
#include "ui/common/main_frm_declaration.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "ui/common/system_colour_ids.h"

namespace tintlore::declaration {
namespace {

// The window's client area at 96 DPI; everything else that depends on it is worked out from here.
constexpr Size ClientSize{697, 461};
// Both the top panel's height and the main panel's top, so the panels meet: the main panel gets
// 461 - 40 = 421 rows and the two fill the client area.
constexpr int TopBarHeight = 40;

// TColor keeps blue in the high byte and red in the low one, so $00F2E4D5 is red D5, green E4 and
// blue F2, or #D5E4F2. The window, both panels and the two gradient buttons share it.
constexpr TColor WindowColour = 15918293;   // $00F2E4D5, a pale blue
constexpr TColor LabelBlue = 0x00FF0000;    // #0000FF
constexpr TColor TitleColour = 15691069;    // $00EF6D3D
constexpr TColor GradientBottom = 16703168; // $00FEDEC0
// Has to be non-zero and the same for the four copy-down buttons to make them one exclusive group;
// the other flat buttons leave their index at 0 and stay outside it.
constexpr int CopyDownGroup = 52;

constexpr std::u16string_view CopyDownHint = u"Copy lookup content to Try This";
constexpr std::u16string_view Placeholder = u"Search ...";

constexpr Window TheWindow{
    .name = Name::MainFrm,
    .caption = u"Orvane",
    .client = ClientSize,
    .colour = WindowColour,
    .font = Font::Window,
};

// The like controls of the four catalogue rows: caption label, source label, search box and
// copy-down button, all on the main panel.
constexpr Control CaptionLabel(Name name, std::u16string_view text, Rect place) {
    // Only the right edge of `place` is binding here: the four captions all end at 171 (84 + 87,
    // 53 + 118, 57 + 114, 39 + 132), so they stay aligned whatever width their text measures. A
    // new caption has to keep that sum.
    return {.kind = Kind::Label,
            .name = name,
            .parent = Name::MainPanel,
            .place = place,
            .sizing = Sizing::KeepRightEdge,
            .text = text,
            .font = Font::Label};
}

constexpr Control SourceLabel(Name name, std::u16string_view text, int top) {
    return CaptionLabel(name, text, {186, top, 10, 13});
}

// The catalogue number also sets the tab position: catalogues 1 to 4 take 2 to 5, and Edit1
// follows with 6. A fifth box would need the later positions moved up.
constexpr Control SearchBox(Name name, int catalogue, int top) {
    return {.kind = Kind::SearchBox,
            .name = name,
            .parent = Name::MainPanel,
            .place = {201, top, 320, 27},
            .font = Font::Input,
            .colour = clBtnFace,
            .placeholder = Placeholder,
            .catalogue = catalogue,
            .tabPosition = 1 + catalogue, // after the colour panel's 1
            .tabStop = true};
}

constexpr Control CopyDownButton(Name name, Handler handler, int top) {
    return {.kind = Kind::FlatButton,
            .name = name,
            .parent = Name::MainPanel,
            .place = {523, top, 23, 22},
            .glyph = Glyph::CopyDown,
            .hint = CopyDownHint,
            .groupIndex = CopyDownGroup,
            .handler = handler};
}

// FindControl picks an entry by position without comparing names, so two swapped entries would be
// returned for each other. A field left out keeps Control's default, such as MainFrm as the parent
// of the two panels, or anchors at left and top. Tab positions start again under each parent,
// which is why 1 and 2 occur several times.
const Control TheControls[] = {
    // The top bar.
    {.kind = Kind::Panel,
     .name = Name::TopPanel,
     .place = {0, 0, ClientSize.width, TopBarHeight},
     .colour = WindowColour,
     .tabPosition = 1,
     .anchors = AnchorLeft | AnchorTop | AnchorRight},
    {.kind = Kind::FlatButton,
     .name = Name::jcpickerBtn,
     .parent = Name::TopPanel,
     .place = {8, 7, 28, 28},
     .glyph = Glyph::Picker,
     .hint = u"Just Color Picker (jcPicker)",
     .handler = Handler::jcpickerBtnClick},
    {.kind = Kind::Label,
     .name = Name::ActionLabel,
     .parent = Name::TopPanel,
     .place = {249, 10, 200, 19},
     .sizing = Sizing::CentreInParent,
     .text = u"Tintlore",
     .font = Font::Title,
     .anchors = AnchorTop},
    {.kind = Kind::GradientButton,
     .name = Name::CollapseToRibbonBtn,
     .parent = Name::TopPanel,
     .place = {618, 7, 25, 22},
     .colour = WindowColour,
     .colourTo = GradientBottom,
     .glyph = Glyph::Collapse,
     .hint = u"Collapse window to Ribbon height",
     .tabPosition = 1,
     .tabStop = true,
     .anchors = AnchorTop | AnchorRight,
     .handler = Handler::CollapseToRibbonBtnClick},
    {.kind = Kind::GradientButton,
     .name = Name::ExpandWindow,
     .parent = Name::TopPanel,
     .place = {651, 7, 25, 22},
     .colour = WindowColour,
     .colourTo = GradientBottom,
     .glyph = Glyph::Expand,
     .hint = u"Expand window to normal height",
     .tabPosition = 2,
     .tabStop = true,
     .anchors = AnchorTop | AnchorRight,
     .handler = Handler::ExpandWindowClick},

    // The main panel: four catalogue rows, the input row, the result line, the colour panel, the footer.
    {.kind = Kind::Panel,
     .name = Name::MainPanel,
     .place = {0, TopBarHeight, ClientSize.width, ClientSize.height - TopBarHeight},
     .colour = WindowColour,
     .tabPosition = 2,
     .anchors = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom},
    {.kind = Kind::Label,
     .name = Name::Label6,
     .parent = Name::MainPanel,
     .place = {201, 8, 179, 13},
     .text = u"Type-ahead is available for searching",
     .font = Font::Label},
    CaptionLabel(Name::Label1, u"VCL Normal Colors", {84, 34, 87, 13}),
    SourceLabel(Name::IDlabel1, u"1:", 34),
    SearchBox(Name::ComboBox1, 1, 27),
    CopyDownButton(Name::CopyDownBtn1, Handler::CopyDownBtn1Click, 30),
    CaptionLabel(Name::Label2, u"VCL Web Colors (sorted)", {53, 73, 118, 13}),
    SourceLabel(Name::IDlabel2, u"2:", 73),
    SearchBox(Name::ComboBox2, 2, 65),
    CopyDownButton(Name::CopyDownBtn2, Handler::CopyDownBtn2Click, 70),
    CaptionLabel(Name::Label4, u"FMX TAlphaColor Colors", {57, 108, 114, 13}),
    SourceLabel(Name::IDlabel3, u"3:", 108),
    SearchBox(Name::ComboBox3, 3, 102),
    CopyDownButton(Name::CopyDownBtn3, Handler::CopyDownBtn3Click, 105),
    CaptionLabel(Name::Label3, u"FMX TAlphaColorRec Colors", {39, 146, 132, 13}),
    SourceLabel(Name::IDlabel4, u"4:", 146),
    SearchBox(Name::ComboBox4, 4, 140),
    CopyDownButton(Name::CopyDownBtn4, Handler::CopyDownBtn4Click, 143),
    {.kind = Kind::SpeedButton,
     .name = Name::ClearInputsBtn,
     .parent = Name::MainPanel,
     .place = {556, 87, 24, 24},
     .glyph = Glyph::Eraser,
     .hint = u"Clear input boxes",
     .handler = Handler::ClearInputsBtnClick},
    {.kind = Kind::SpeedButton,
     .name = Name::OpenColorChartBtn,
     .parent = Name::MainPanel,
     .place = {8, 176, 38, 38},
     .glyph = Glyph::Swatches,
     .hint = u"Opens a color dialogue so you can check the produced color fill",
     .handler = Handler::OpenColorChartBtnClick},
    {.kind = Kind::Label,
     .name = Name::Label5,
     .parent = Name::MainPanel,
     .place = {127, 192, 41, 13},
     .sizing = Sizing::KeepRightEdge,
     .text = u"Try This ",
     .font = Font::Label},
    // Hidden until a copy-down names a source; its text is then "N >>" (the widest shown here).
    {.kind = Kind::Label,
     .name = Name::CurrentSourceIDlbl,
     .parent = Name::MainPanel,
     .place = {168, 192, 28, 13},
     .text = u"4 >>",
     .rightAligned = true,
     .font = Font::Indicator,
     .visible = false},
    {.kind = Kind::Edit,
     .name = Name::Edit1,
     .parent = Name::MainPanel,
     .place = {201, 188, 163, 26},
     .font = Font::TryThis,
     .tabPosition = 6,
     .tabStop = true,
     .handler = Handler::Edit1KeyPress},
    {.kind = Kind::FlatButton,
     .name = Name::FlipBytesBtn,
     .parent = Name::MainPanel,
     .place = {366, 190, 26, 26},
     .glyph = Glyph::Flip,
     .hint = u"Flip Try This RGB/BGR\r\nOften needed for VCL Web Colors which are stored in the Windows "
             u"COLORREF byte-order $00BBGGRR (Delphi) ",
     .handler = Handler::FlipBytesBtnClick},
    {.kind = Kind::CheckBox,
     .name = Name::UseAlphaCb,
     .parent = Name::MainPanel,
     .place = {400, 193, 97, 17},
     .text = u"Use Alpha",
     .font = Font::Input,
     .hint = u"Decides whether the Alpha byte (if applicable) is used when calculating the colour.",
     .tabPosition = 10,
     .tabStop = true},
    {.kind = Kind::GlowButton,
     .name = Name::GoBtn,
     .parent = Name::MainPanel,
     .place = {519, 188, 30, 28},
     .sizing = Sizing::ToPicture,
     .glyph = Glyph::Go,
     .image = Glyph::Go16,
     .hint = u"Process your selections and fill the colour area.",
     .tabPosition = 7,
     .handler = Handler::GoBtnClick},
    {.kind = Kind::Label,
     .name = Name::RealColorLbl,
     .parent = Name::MainPanel,
     .place = {203, 216, 346, 15},
     .font = Font::Result,
     .hint = u"RightClick for clipboard options",
     .opensPopupMenu = true},
    {.kind = Kind::ColourPanel,
     .name = Name::ColourPanel,
     .parent = Name::MainPanel,
     .place = {-5, 244, 699, 92},
     .text = u"Colour Panel",
     .colour = clBtnFace,
     .tabPosition = 1,
     .anchors = AnchorLeft | AnchorTop | AnchorRight},
    {.kind = Kind::LinkLabel,
     .name = Name::LinkLabel1,
     .parent = Name::MainPanel,
     .place = {8, 342, 146, 17},
     .sizing = Sizing::ToText,
     .text = u"<a href=\"https://docwiki.embarcadero.com/RADStudio/Sydney/en/Colors_in_the_VCL\">"
             u"See website Colors in the VCL</a>",
     .tabPosition = 8,
     .handler = Handler::LinkLabel1LinkClick},
    {.kind = Kind::LinkLabel,
     .name = Name::LinkLabel2,
     .parent = Name::MainPanel,
     .place = {8, 361, 164, 17},
     .sizing = Sizing::ToText,
     .text = u"<a href=\"https://docwiki.embarcadero.com/RADStudio/Sydney/en/Colors_in_FireMonkey\">"
             u"See website Colors in Firemonkey</a>",
     .tabPosition = 9,
     .handler = Handler::LinkLabel2LinkClick},
    {.kind = Kind::GlowButton,
     .name = Name::EULAbtn,
     .parent = Name::MainPanel,
     .place = {508, 353, 183, 29},
     .text = u"End User License Agreement",
     .font = Font::GlowCaption,
     .image = Glyph::Eula,
     .hint = u"Open End User License Agreement with Notepad",
     .tabPosition = 11,
     .anchors = AnchorTop | AnchorRight,
     .handler = Handler::EULAbtnClick},
};

const MenuItem TheMenu[] = {
    {"CopyColorNametoClipboard1", u"Copy Color Name to Clipboard", Handler::CopyColorNametoClipboard1Click},
    {"CopyColorNumbertoClipboard1", u"Copy Color Number to Clipboard",
     Handler::CopyColorNumbertoClipboard1Click},
    {"CopyColorHextoClipboard1", u"Copy Color Hex (Delphi) to Clipboard",
     Handler::CopyColorHextoClipboard1Click},
};

// Only the direct parent counts. For a control placed straight on the window FindControl returns
// null, so it ranks 0, ahead of those in TopPanel (1) and MainPanel (2).
int ParentTabPosition(const Control& control) {
    const Control* parent = FindControl(control.parent);
    return parent ? parent->tabPosition : 0;
}

constexpr std::string_view NameTexts[] = {
    "MainFrm",
    "TopPanel",
    "jcpickerBtn",
    "ActionLabel",
    "CollapseToRibbonBtn",
    "ExpandWindow",
    "MainPanel",
    "Label6",
    "Label1",
    "IDlabel1",
    "ComboBox1",
    "CopyDownBtn1",
    "Label2",
    "IDlabel2",
    "ComboBox2",
    "CopyDownBtn2",
    "Label4",
    "IDlabel3",
    "ComboBox3",
    "CopyDownBtn3",
    "Label3",
    "IDlabel4",
    "ComboBox4",
    "CopyDownBtn4",
    "ClearInputsBtn",
    "OpenColorChartBtn",
    "Label5",
    "CurrentSourceIDlbl",
    "Edit1",
    "FlipBytesBtn",
    "UseAlphaCb",
    "GoBtn",
    "RealColorLbl",
    "ColourPanel",
    "LinkLabel1",
    "LinkLabel2",
    "EULAbtn",
};
static_assert(std::size(NameTexts) == NameCount);

// A control's place among the controls: the window has none, so its controls follow it.
static_assert(std::size(TheControls) + 1 == NameCount);

// Row r is entry r - 1; the columns are source label, search box and copy-down button. Caption
// labels are left out, and their numbers don't give the row: row 3 is captioned by Label4 and row
// 4 by Label3.
constexpr Name Rows[][3] = {
    {Name::IDlabel1, Name::ComboBox1, Name::CopyDownBtn1},
    {Name::IDlabel2, Name::ComboBox2, Name::CopyDownBtn2},
    {Name::IDlabel3, Name::ComboBox3, Name::CopyDownBtn3},
    {Name::IDlabel4, Name::ComboBox4, Name::CopyDownBtn4},
};

// `row` has to be 1 to 4 and is not checked: 0 would turn into the largest std::size_t.
// RowControl(3, 1) reads Rows[2][1], which is ComboBox3.
Name RowControl(int row, std::size_t column) { return Rows[static_cast<std::size_t>(row - 1)][column]; }

} // namespace

// clWindowText is passed on as a system colour, so the front end has to resolve it before
// painting.
FontSettings FontOf(Font font) {
    switch (font) {
    case Font::Window: return {u"Tahoma", 11, false, clWindowText};
    case Font::Label: return {u"Tahoma", 11, false, LabelBlue};
    case Font::Indicator: return {u"Tahoma", 11, true, LabelBlue};
    case Font::Title: return {u"Arial", 16, true, TitleColour};
    case Font::Input: return {u"Tahoma", 16, false, clWindowText};
    case Font::TryThis: return {u"Arial", 16, false, clWindowText};
    case Font::Result: return {u"Lucida Sans Typewriter", 11, false, LabelBlue, Pitch::Fixed};
    case Font::GlowCaption: return {u"Segoe UI", 11, false, clWindowText};
    }
    return {u"Tahoma", 11, false, clWindowText};
}

const Window& MainWindow() { return TheWindow; }
std::span<const Control> Controls() { return TheControls; }
std::span<const MenuItem> PopupMenuItems() { return TheMenu; }

std::string_view NameText(Name name) { return NameTexts[IndexOf(name)]; }

Name SourceLabelOf(int row) { return RowControl(row, 0); }
Name SearchBoxOf(int row) { return RowControl(row, 1); }
Name CopyDownButtonOf(int row) { return RowControl(row, 2); }

// The shift by one skips the window: TopPanel has index 1 and is entry 0, EULAbtn has index 36 and
// is entry 35. MainFrm has to be caught first, as its index 0 would wrap around in the unsigned
// subtraction. Callers that may pass MainFrm have to check for null.
const Control* FindControl(Name name) {
    return name == Name::MainFrm ? nullptr : &TheControls[IndexOf(name) - 1];
}

// Sorted once, on the first call, and kept in a static, so the returned span stays valid. With the
// present table the cycle is CollapseToRibbonBtn, ExpandWindow, ComboBox1 to ComboBox4, Edit1,
// UseAlphaCb.
std::span<const Control* const> TabCycle() {
    static const std::vector<const Control*> cycle = [] {
        std::vector<const Control*> stops;
        // A tab position alone is not enough: GoBtn has 7 and the link labels have 8 and 9, but
        // their tabStop is false.
        for (const Control& control : TheControls)
            if (control.tabStop) stops.push_back(&control);
        // The parents' positions decide first: ExpandWindow's 2 in the top panel comes before
        // ComboBox1's 2 in the main panel. Equal pairs keep their table order because the sort is
        // stable.
        std::stable_sort(stops.begin(), stops.end(), [](const Control* a, const Control* b) {
            const int pa = ParentTabPosition(*a);
            const int pb = ParentTabPosition(*b);
            return pa != pb ? pa < pb : a->tabPosition < b->tabPosition;
        });
        return stops;
    }();
    return cycle;
}

// `place` is not scaled here, so both widths have to be given in its 96 DPI units. A sizing that
// doesn't use a width ignores it.
Rect PlaceFor(const Control& control, int measuredWidth, int parentWidth) {
    const Rect& p = control.place;
    switch (control.sizing) {
    case Sizing::Fixed:
    case Sizing::ToPicture: return p;
    // For Label1, right() is 84 + 87 = 171; a text measured at 95 starts at 76 and still ends at
    // 171.
    case Sizing::KeepRightEdge: return {p.right() - measuredWidth, p.top, measuredWidth, p.height};
    // ActionLabel's declared left of 249 plays no part: a text of 61 in a parent of 697 starts at
    // (697 - 61) / 2 = 318. A text wider than the parent gets a negative left.
    case Sizing::CentreInParent: return {(parentWidth - measuredWidth) / 2, p.top, measuredWidth, p.height};
    case Sizing::ToText: return {p.left, p.top, measuredWidth, p.height};
    }
    return p;
}

} // namespace tintlore::declaration

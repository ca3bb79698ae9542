/*
 * Holds the declared layout of the main window against values written out by hand, so a change to
 * the declaration has to be made here as well. Controls() gives the table and FindControl looks a
 * control up in it by Name; the row helpers turn a catalogue number into such a name. The order
 * test checks the agreement between names and table positions on which the lookups in the other
 * tests rest. The tests just read the declaration, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ui/common/main_frm_declaration.h"

namespace tintlore::declaration {
namespace {

TEST(Declaration, WindowIsDeclaredOnce) {
    const Window& window = MainWindow();
    EXPECT_EQ(window.name, Name::MainFrm);
    EXPECT_EQ(NameText(window.name), "MainFrm");
    EXPECT_EQ(window.caption, u"Orvane");
    // The client size is written once, in the declaration; what the rest of the layout says of it:
    // the colour panel ends 3 pixels short of the main panel's right edge, and the client is the
    // normal outer height less a 29-pixel frame (see window_metrics).
    const Control* colourPanel = FindControl(Name::ColourPanel);
    ASSERT_NE(colourPanel, nullptr);
    // The panel starts at -5 and is 699 wide, so its right edge is 694 and the client width has to
    // be 697.
    EXPECT_EQ(colourPanel->place.right(), window.client.width - 3);
    // In hex this is $00F2E4D5, which as a TColor is blue F2, green E4, red D5.
    EXPECT_EQ(window.colour, 15918293);
    EXPECT_EQ(window.alpha, 255);
}

TEST(Declaration, ControlsComeInTheOrderOfTheirNamesParentsFirst) {
    // The window is put in first because it is a valid parent but has no entry in Controls().
    std::set<Name> seen{Name::MainFrm};
    std::set<std::string_view> texts{NameText(Name::MainFrm)};
    std::size_t index = 0;
    for (const Control& control : Controls()) {
        const std::string_view text = NameText(control.name);
        SCOPED_TRACE(std::string(text));
        // The first control must have index 1 and each later one the next number, so a control
        // added to the table needs its Name at the same place in the enumeration.
        EXPECT_EQ(IndexOf(control.name), ++index); // FindControl relies on it
        EXPECT_EQ(FindControl(control.name), &control);
        EXPECT_TRUE(seen.insert(control.name).second);
        EXPECT_TRUE(texts.insert(text).second);
        // A parent must be the window or have come by now, so a control listed before its parent
        // fails here.
        EXPECT_TRUE(seen.contains(control.parent));
    }
    EXPECT_EQ(Controls().size(), 36u);
    // The 36 controls and the window itself.
    EXPECT_EQ(NameCount, 37u);
    EXPECT_EQ(FindControl(Name::MainFrm), nullptr);
}

TEST(Declaration, CatalogueRowsByNumber) {
    // Rows count from 1, and the number ends each name: row 3 gives IDlabel3, ComboBox3 and
    // CopyDownBtn3.
    for (int row = 1; row <= 4; ++row) {
        const std::string n = std::to_string(row);
        EXPECT_EQ(NameText(SourceLabelOf(row)), "IDlabel" + n);
        EXPECT_EQ(NameText(SearchBoxOf(row)), "ComboBox" + n);
        EXPECT_EQ(NameText(CopyDownButtonOf(row)), "CopyDownBtn" + n);
    }
}

TEST(Declaration, PanelsFillTheClientArea) {
    const Control* top = FindControl(Name::TopPanel);
    const Control* main = FindControl(Name::MainPanel);
    ASSERT_TRUE(top && main);
    const Size client = MainWindow().client;
    EXPECT_EQ(top->place, (Rect{0, 0, client.width, 40}));
    // The main panel starts where the 40-pixel bar ends and takes the remaining height, so the two
    // cover the client without gap or overlap.
    EXPECT_EQ(main->place, (Rect{0, 40, client.width, client.height - 40}));
}

// Rows of the layout table, by name: place (for text-sized labels the declared width at 96 DPI),
// kind and handler.
TEST(Declaration, ControlsAsLaidOut) {
    // A place is left, top, width and height, counted from the parent's corner: Label6 at top 8
    // lies in a panel that itself starts at 40. A label's width is its declared one, which
    // PlaceFor may replace once the text is measured.
    struct Case {
        Name name;
        Kind kind;
        Name parent;
        Rect place;
        Handler handler;
    };
    const Case cases[] = {
        {Name::jcpickerBtn, Kind::FlatButton, Name::TopPanel, {8, 7, 28, 28}, Handler::jcpickerBtnClick},
        {Name::ActionLabel, Kind::Label, Name::TopPanel, {249, 10, 200, 19}, Handler::None},
        {Name::CollapseToRibbonBtn,
         Kind::GradientButton,
         Name::TopPanel,
         {618, 7, 25, 22},
         Handler::CollapseToRibbonBtnClick},
        {Name::ExpandWindow,
         Kind::GradientButton,
         Name::TopPanel,
         {651, 7, 25, 22},
         Handler::ExpandWindowClick},
        {Name::Label6, Kind::Label, Name::MainPanel, {201, 8, 179, 13}, Handler::None},
        {Name::Label1, Kind::Label, Name::MainPanel, {84, 34, 87, 13}, Handler::None},
        {Name::IDlabel1, Kind::Label, Name::MainPanel, {186, 34, 10, 13}, Handler::None},
        {Name::ComboBox1, Kind::SearchBox, Name::MainPanel, {201, 27, 320, 27}, Handler::None},
        {Name::CopyDownBtn1,
         Kind::FlatButton,
         Name::MainPanel,
         {523, 30, 23, 22},
         Handler::CopyDownBtn1Click},
        {Name::Label2, Kind::Label, Name::MainPanel, {53, 73, 118, 13}, Handler::None},
        {Name::ComboBox2, Kind::SearchBox, Name::MainPanel, {201, 65, 320, 27}, Handler::None},
        {Name::CopyDownBtn2,
         Kind::FlatButton,
         Name::MainPanel,
         {523, 70, 23, 22},
         Handler::CopyDownBtn2Click},
        {Name::Label4, Kind::Label, Name::MainPanel, {57, 108, 114, 13}, Handler::None},
        {Name::ComboBox3, Kind::SearchBox, Name::MainPanel, {201, 102, 320, 27}, Handler::None},
        {Name::CopyDownBtn3,
         Kind::FlatButton,
         Name::MainPanel,
         {523, 105, 23, 22},
         Handler::CopyDownBtn3Click},
        {Name::Label3, Kind::Label, Name::MainPanel, {39, 146, 132, 13}, Handler::None},
        {Name::IDlabel4, Kind::Label, Name::MainPanel, {186, 146, 10, 13}, Handler::None},
        {Name::ComboBox4, Kind::SearchBox, Name::MainPanel, {201, 140, 320, 27}, Handler::None},
        {Name::CopyDownBtn4,
         Kind::FlatButton,
         Name::MainPanel,
         {523, 143, 23, 22},
         Handler::CopyDownBtn4Click},
        {Name::ClearInputsBtn,
         Kind::SpeedButton,
         Name::MainPanel,
         {556, 87, 24, 24},
         Handler::ClearInputsBtnClick},
        {Name::OpenColorChartBtn,
         Kind::SpeedButton,
         Name::MainPanel,
         {8, 176, 38, 38},
         Handler::OpenColorChartBtnClick},
        {Name::Label5, Kind::Label, Name::MainPanel, {127, 192, 41, 13}, Handler::None},
        {Name::CurrentSourceIDlbl, Kind::Label, Name::MainPanel, {168, 192, 28, 13}, Handler::None},
        {Name::Edit1, Kind::Edit, Name::MainPanel, {201, 188, 163, 26}, Handler::Edit1KeyPress},
        {Name::FlipBytesBtn,
         Kind::FlatButton,
         Name::MainPanel,
         {366, 190, 26, 26},
         Handler::FlipBytesBtnClick},
        {Name::UseAlphaCb, Kind::CheckBox, Name::MainPanel, {400, 193, 97, 17}, Handler::None},
        {Name::GoBtn, Kind::GlowButton, Name::MainPanel, {519, 188, 30, 28}, Handler::GoBtnClick},
        {Name::RealColorLbl, Kind::Label, Name::MainPanel, {203, 216, 346, 15}, Handler::None},
        {Name::ColourPanel, Kind::ColourPanel, Name::MainPanel, {-5, 244, 699, 92}, Handler::None},
        {Name::LinkLabel1, Kind::LinkLabel, Name::MainPanel, {8, 342, 146, 17}, Handler::LinkLabel1LinkClick},
        {Name::LinkLabel2, Kind::LinkLabel, Name::MainPanel, {8, 361, 164, 17}, Handler::LinkLabel2LinkClick},
        {Name::EULAbtn, Kind::GlowButton, Name::MainPanel, {508, 353, 183, 29}, Handler::EULAbtnClick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameText(c.name)));
        const Control* control = FindControl(c.name);
        // A missing control ends the whole test, as the lines below read through the pointer; rows
        // after it are then not checked.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->kind, c.kind);
        EXPECT_EQ(control->parent, c.parent);
        EXPECT_EQ(control->place, c.place);
        EXPECT_EQ(control->handler, c.handler);
    }
}

TEST(Declaration, ExactlyTheDeclaredControlsHaveHints) {
    std::set<Name> hinted;
    for (const Control& control : Controls())
        if (!control.hint.empty()) hinted.insert(control.name);
    const std::set<Name> expected{Name::jcpickerBtn,       Name::CollapseToRibbonBtn,
                                  Name::ExpandWindow,      Name::CopyDownBtn1,
                                  Name::CopyDownBtn2,      Name::CopyDownBtn3,
                                  Name::CopyDownBtn4,      Name::ClearInputsBtn,
                                  Name::OpenColorChartBtn, Name::FlipBytesBtn,
                                  Name::UseAlphaCb,        Name::GoBtn,
                                  Name::RealColorLbl,      Name::EULAbtn};
    // Equality works both ways: a hint lost from a listed control fails, and so does a hint given
    // to another one.
    EXPECT_EQ(hinted, expected);
    // The flip hint breaks its line with CR LF and ends in a blank.
    const std::u16string_view flip = FindControl(Name::FlipBytesBtn)->hint;
    EXPECT_NE(flip.find(u"RGB/BGR\r\nOften"), std::u16string_view::npos);
    EXPECT_EQ(flip.back(), u' ');
    // In a VCL hint '|' parts the short text from the long one, so a stray one would cut the hint
    // in two.
    for (const Control& control : Controls()) EXPECT_EQ(control.hint.find(u'|'), std::u16string_view::npos);
}

TEST(Declaration, TabCycleRunsThroughTopBarThenMainPanel) {
    std::vector<Name> names;
    for (const Control* control : TabCycle()) names.push_back(control->name);
    // The order counts: the top bar's two buttons, the search boxes by row, then the edit and the
    // check box. A control given or denied a tab stop changes this list.
    const std::vector<Name> expected{
        Name::CollapseToRibbonBtn, Name::ExpandWindow, Name::ComboBox1, Name::ComboBox2,
        Name::ComboBox3,           Name::ComboBox4,    Name::Edit1,     Name::UseAlphaCb};
    EXPECT_EQ(names, expected);
}

TEST(Declaration, CopyDownButtonsShareOneGroupAndNothingElseIsGrouped) {
    for (const Control& control : Controls()) {
        const bool copyDown = NameText(control.name).starts_with("CopyDownBtn");
        EXPECT_EQ(control.groupIndex, copyDown ? 52 : 0) << NameText(control.name);
    }
}

TEST(Declaration, SearchBoxesNameTheirCatalogues) {
    for (int n = 1; n <= 4; ++n) {
        const Control* box = FindControl(SearchBoxOf(n));
        ASSERT_NE(box, nullptr);
        // The catalogue number equals the row number, so one n serves for the box, its label and
        // its copy button.
        EXPECT_EQ(box->catalogue, n);
        EXPECT_EQ(box->placeholder, u"Search ...");
        EXPECT_EQ(box->font, Font::Input);
    }
}

TEST(Declaration, FontsAsDeclared) {
    struct Case {
        Font font;
        std::u16string_view face;
        int pixels;
        bool bold;
        TColor colour;
        Pitch pitch = Pitch::Variable;
    };
    // 0xFF000008 is above the largest signed 32-bit value and so goes through FromUnsigned. The
    // other colours are plain TColors with blue in the high byte: 0x00FF0000 is pure blue, and
    // 15691069 is $00EF6D3D, or blue EF, green 6D, red 3D. Pitch is given just where it is not
    // Variable.
    const Case cases[] = {
        {Font::Window, u"Tahoma", 11, false, FromUnsigned(0xFF000008)},
        {Font::Label, u"Tahoma", 11, false, 0x00FF0000},
        {Font::Indicator, u"Tahoma", 11, true, 0x00FF0000},
        {Font::Title, u"Arial", 16, true, 15691069},
        {Font::Input, u"Tahoma", 16, false, FromUnsigned(0xFF000008)},
        {Font::TryThis, u"Arial", 16, false, FromUnsigned(0xFF000008)},
        {Font::Result, u"Lucida Sans Typewriter", 11, false, 0x00FF0000, Pitch::Fixed},
        {Font::GlowCaption, u"Segoe UI", 11, false, FromUnsigned(0xFF000008)},
    };
    for (const Case& c : cases) {
        const FontSettings font = FontOf(c.font);
        EXPECT_EQ(font.face, c.face);
        EXPECT_EQ(font.pixelHeight, c.pixels);
        EXPECT_EQ(font.bold, c.bold);
        EXPECT_EQ(font.colour, c.colour);
        EXPECT_EQ(font.pitch, c.pitch);
    }
}

TEST(Declaration, GlowButtonsDrawTheirPictureElseTheirImage) {
    for (const Control& control : Controls()) {
        if (control.kind != Kind::GlowButton) {
            EXPECT_EQ(control.image, Glyph::None) << NameText(control.name);
        }
    }
    EXPECT_EQ(FindControl(Name::GoBtn)->glyph, Glyph::Go);
    EXPECT_EQ(FindControl(Name::GoBtn)->image, Glyph::Go16);
    EXPECT_EQ(FindControl(Name::EULAbtn)->glyph, Glyph::None);
    // GoBtn has both a glyph and an image, while EULAbtn has an image alone, which is the case
    // where the image has to stand in.
    EXPECT_EQ(FindControl(Name::EULAbtn)->image, Glyph::Eula);
    EXPECT_EQ(FindControl(Name::EULAbtn)->font, Font::GlowCaption);
}

// PlaceFor takes the control, the measured text width and the parent's width, and keeps top and
// height. Label1 ends at 84 + 87 = 171, so a text of 90 moves its left edge to 81.
TEST(Declaration, PlaceForSizesToTheMeasuredText) {
    // A right-aligned label keeps its right edge; the title centres in the bar; links keep their left.
    EXPECT_EQ(PlaceFor(*FindControl(Name::Label1), 90, 600), (Rect{81, 34, 90, 13}));
    EXPECT_EQ(PlaceFor(*FindControl(Name::ActionLabel), 200, 700), (Rect{250, 10, 200, 19}));
    // (700 - 201) / 2 is 249.5 and becomes 249; with a width of 200 the half is exactly 250.
    EXPECT_EQ(PlaceFor(*FindControl(Name::ActionLabel), 201, 700),
              (Rect{249, 10, 201, 19})); // halves truncated
    EXPECT_EQ(PlaceFor(*FindControl(Name::LinkLabel2), 170, 600), (Rect{8, 361, 170, 17}));
    // Fixed controls ignore what is measured.
    EXPECT_EQ(PlaceFor(*FindControl(Name::Label6), 500, 600), (Rect{201, 8, 179, 13}));
}

TEST(Declaration, PopupMenuItemsInOrder) {
    const auto items = PopupMenuItems();
    // Fatal, because the items are read by index below.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].caption, u"Copy Color Name to Clipboard");
    EXPECT_EQ(items[1].caption, u"Copy Color Number to Clipboard");
    EXPECT_EQ(items[2].caption, u"Copy Color Hex (Delphi) to Clipboard");
    EXPECT_EQ(items[2].handler, Handler::CopyColorHextoClipboard1Click);
    EXPECT_TRUE(FindControl(Name::RealColorLbl)->opensPopupMenu);
}

TEST(Declaration, LinkLabelsCarryTheirAddresses) {
    // The closing quote belongs to the text searched for, so an address that goes on after this
    // page name does not match.
    EXPECT_NE(FindControl(Name::LinkLabel1)->text.find(u"/RADStudio/Sydney/en/Colors_in_the_VCL\""),
              std::u16string_view::npos);
    EXPECT_NE(FindControl(Name::LinkLabel2)->text.find(u"/RADStudio/Sydney/en/Colors_in_FireMonkey\""),
              std::u16string_view::npos);
}

} // namespace
} // namespace tintlore::declaration

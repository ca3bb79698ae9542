#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ui/common/main_frm_declaration.h"

namespace tintlore::declaration {
namespace {

TEST(Declaration, WindowIsDeclaredOnce) {
    const Window& window = MainWindow();
    EXPECT_EQ(window.name, "MainFrm");
    EXPECT_EQ(window.caption, u"Orvane");
    // The client size is written once, in the declaration; what the rest of the layout says of it:
    // the colour panel ends 3 pixels short of the main panel's right edge, and the client is the
    // normal outer height less a 29-pixel frame (see window_metrics).
    const Control* colourPanel = FindControl("ColourPanel");
    ASSERT_NE(colourPanel, nullptr);
    EXPECT_EQ(colourPanel->place.right(), window.client.width - 3);
    EXPECT_EQ(window.colour, 15918293);
    EXPECT_EQ(window.alpha, 255);
}

TEST(Declaration, NamesAreUniqueAndParentsComeFirst) {
    std::set<std::string_view> seen;
    for (const Control& control : Controls()) {
        EXPECT_TRUE(seen.insert(control.name).second) << control.name;
        if (!control.parent.empty()) {
            EXPECT_TRUE(seen.contains(control.parent)) << control.name;
        }
    }
    EXPECT_EQ(Controls().size(), 36u);
}

TEST(Declaration, PanelsFillTheClientArea) {
    const Control* top = FindControl("TopPanel");
    const Control* main = FindControl("MainPanel");
    ASSERT_TRUE(top && main);
    const Size client = MainWindow().client;
    EXPECT_EQ(top->place, (Rect{0, 0, client.width, 40}));
    EXPECT_EQ(main->place, (Rect{0, 40, client.width, client.height - 40}));
    EXPECT_EQ(FindControl("Nothing"), nullptr);
}

// Rows of the layout table, by name: place (for text-sized labels the declared width at 96 DPI),
// kind and handler.
TEST(Declaration, ControlsAsLaidOut) {
    struct Case {
        std::string_view name;
        Kind kind;
        std::string_view parent;
        Rect place;
        Handler handler;
    };
    const Case cases[] = {
        {"jcpickerBtn", Kind::FlatButton, "TopPanel", {8, 7, 28, 28}, Handler::jcpickerBtnClick},
        {"ActionLabel", Kind::Label, "TopPanel", {249, 10, 200, 19}, Handler::None},
        {"CollapseToRibbonBtn",
         Kind::GradientButton,
         "TopPanel",
         {618, 7, 25, 22},
         Handler::CollapseToRibbonBtnClick},
        {"ExpandWindow", Kind::GradientButton, "TopPanel", {651, 7, 25, 22}, Handler::ExpandWindowClick},
        {"Label6", Kind::Label, "MainPanel", {201, 8, 179, 13}, Handler::None},
        {"Label1", Kind::Label, "MainPanel", {84, 34, 87, 13}, Handler::None},
        {"IDlabel1", Kind::Label, "MainPanel", {186, 34, 10, 13}, Handler::None},
        {"ComboBox1", Kind::SearchBox, "MainPanel", {201, 27, 320, 27}, Handler::None},
        {"CopyDownBtn1", Kind::FlatButton, "MainPanel", {523, 30, 23, 22}, Handler::CopyDownBtn1Click},
        {"Label2", Kind::Label, "MainPanel", {53, 73, 118, 13}, Handler::None},
        {"ComboBox2", Kind::SearchBox, "MainPanel", {201, 65, 320, 27}, Handler::None},
        {"CopyDownBtn2", Kind::FlatButton, "MainPanel", {523, 70, 23, 22}, Handler::CopyDownBtn2Click},
        {"Label4", Kind::Label, "MainPanel", {57, 108, 114, 13}, Handler::None},
        {"ComboBox3", Kind::SearchBox, "MainPanel", {201, 102, 320, 27}, Handler::None},
        {"CopyDownBtn3", Kind::FlatButton, "MainPanel", {523, 105, 23, 22}, Handler::CopyDownBtn3Click},
        {"Label3", Kind::Label, "MainPanel", {39, 146, 132, 13}, Handler::None},
        {"IDlabel4", Kind::Label, "MainPanel", {186, 146, 10, 13}, Handler::None},
        {"ComboBox4", Kind::SearchBox, "MainPanel", {201, 140, 320, 27}, Handler::None},
        {"CopyDownBtn4", Kind::FlatButton, "MainPanel", {523, 143, 23, 22}, Handler::CopyDownBtn4Click},
        {"ClearInputsBtn", Kind::SpeedButton, "MainPanel", {556, 87, 24, 24}, Handler::ClearInputsBtnClick},
        {"OpenColorChartBtn",
         Kind::SpeedButton,
         "MainPanel",
         {8, 176, 38, 38},
         Handler::OpenColorChartBtnClick},
        {"Label5", Kind::Label, "MainPanel", {127, 192, 41, 13}, Handler::None},
        {"CurrentSourceIDlbl", Kind::Label, "MainPanel", {168, 192, 28, 13}, Handler::None},
        {"Edit1", Kind::Edit, "MainPanel", {201, 188, 163, 26}, Handler::Edit1KeyPress},
        {"FlipBytesBtn", Kind::FlatButton, "MainPanel", {366, 190, 26, 26}, Handler::FlipBytesBtnClick},
        {"UseAlphaCb", Kind::CheckBox, "MainPanel", {400, 193, 97, 17}, Handler::None},
        {"GoBtn", Kind::GlowButton, "MainPanel", {519, 188, 30, 28}, Handler::GoBtnClick},
        {"RealColorLbl", Kind::Label, "MainPanel", {203, 216, 346, 15}, Handler::None},
        {"ColourPanel", Kind::ColourPanel, "MainPanel", {-5, 244, 699, 92}, Handler::None},
        {"LinkLabel1", Kind::LinkLabel, "MainPanel", {8, 342, 146, 17}, Handler::LinkLabel1LinkClick},
        {"LinkLabel2", Kind::LinkLabel, "MainPanel", {8, 361, 164, 17}, Handler::LinkLabel2LinkClick},
        {"EULAbtn", Kind::GlowButton, "MainPanel", {508, 353, 183, 29}, Handler::EULAbtnClick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        const Control* control = FindControl(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->kind, c.kind);
        EXPECT_EQ(control->parent, c.parent);
        EXPECT_EQ(control->place, c.place);
        EXPECT_EQ(control->handler, c.handler);
    }
}

TEST(Declaration, ExactlyTheDeclaredControlsHaveHints) {
    std::set<std::string_view> hinted;
    for (const Control& control : Controls())
        if (!control.hint.empty()) hinted.insert(control.name);
    const std::set<std::string_view> expected{"jcpickerBtn",       "CollapseToRibbonBtn",
                                              "ExpandWindow",      "CopyDownBtn1",
                                              "CopyDownBtn2",      "CopyDownBtn3",
                                              "CopyDownBtn4",      "ClearInputsBtn",
                                              "OpenColorChartBtn", "FlipBytesBtn",
                                              "UseAlphaCb",        "GoBtn",
                                              "RealColorLbl",      "EULAbtn"};
    EXPECT_EQ(hinted, expected);
    // The flip hint breaks its line with CR LF and ends in a blank.
    const std::u16string_view flip = FindControl("FlipBytesBtn")->hint;
    EXPECT_NE(flip.find(u"RGB/BGR\r\nOften"), std::u16string_view::npos);
    EXPECT_EQ(flip.back(), u' ');
    for (const Control& control : Controls()) EXPECT_EQ(control.hint.find(u'|'), std::u16string_view::npos);
}

TEST(Declaration, TabCycleRunsThroughTopBarThenMainPanel) {
    std::vector<std::string_view> names;
    for (const Control* control : TabCycle()) names.push_back(control->name);
    const std::vector<std::string_view> expected{
        "CollapseToRibbonBtn", "ExpandWindow", "ComboBox1", "ComboBox2",
        "ComboBox3",           "ComboBox4",    "Edit1",     "UseAlphaCb"};
    EXPECT_EQ(names, expected);
}

TEST(Declaration, CopyDownButtonsShareOneGroupAndNothingElseIsGrouped) {
    for (const Control& control : Controls()) {
        const bool copyDown = control.name.starts_with("CopyDownBtn");
        EXPECT_EQ(control.groupIndex, copyDown ? 52 : 0) << control.name;
    }
}

TEST(Declaration, SearchBoxesNameTheirCatalogues) {
    for (int n = 1; n <= 4; ++n) {
        const Control* box = FindControl("ComboBox" + std::to_string(n));
        ASSERT_NE(box, nullptr);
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
    };
    const Case cases[] = {
        {Font::Window, u"Tahoma", 11, false, FromUnsigned(0xFF000008)},
        {Font::Label, u"Tahoma", 11, false, 0x00FF0000},
        {Font::Indicator, u"Tahoma", 11, true, 0x00FF0000},
        {Font::Title, u"Arial", 16, true, 15691069},
        {Font::Input, u"Tahoma", 16, false, FromUnsigned(0xFF000008)},
        {Font::TryThis, u"Arial", 16, false, FromUnsigned(0xFF000008)},
        {Font::Result, u"Lucida Sans Typewriter", 11, false, 0x00FF0000},
        {Font::GlowCaption, u"Segoe UI", 11, false, FromUnsigned(0xFF000008)},
    };
    for (const Case& c : cases) {
        const FontSettings font = FontOf(c.font);
        EXPECT_EQ(font.face, c.face);
        EXPECT_EQ(font.pixelHeight, c.pixels);
        EXPECT_EQ(font.bold, c.bold);
        EXPECT_EQ(font.colour, c.colour);
    }
}

TEST(Declaration, PlaceForSizesToTheMeasuredText) {
    // A right-aligned label keeps its right edge; the title centres in the bar; links keep their left.
    EXPECT_EQ(PlaceFor(*FindControl("Label1"), 90, 600), (Rect{81, 34, 90, 13}));
    EXPECT_EQ(PlaceFor(*FindControl("ActionLabel"), 200, 700), (Rect{250, 10, 200, 19}));
    EXPECT_EQ(PlaceFor(*FindControl("ActionLabel"), 201, 700), (Rect{249, 10, 201, 19})); // halves truncated
    EXPECT_EQ(PlaceFor(*FindControl("LinkLabel2"), 170, 600), (Rect{8, 361, 170, 17}));
    // Fixed controls ignore what is measured.
    EXPECT_EQ(PlaceFor(*FindControl("Label6"), 500, 600), (Rect{201, 8, 179, 13}));
}

TEST(Declaration, PopupMenuItemsInOrder) {
    const auto items = PopupMenuItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].caption, u"Copy Color Name to Clipboard");
    EXPECT_EQ(items[1].caption, u"Copy Color Number to Clipboard");
    EXPECT_EQ(items[2].caption, u"Copy Color Hex (Delphi) to Clipboard");
    EXPECT_EQ(items[2].handler, Handler::CopyColorHextoClipboard1Click);
    EXPECT_TRUE(FindControl("RealColorLbl")->opensPopupMenu);
}

TEST(Declaration, LinkLabelsCarryTheirAddresses) {
    EXPECT_NE(FindControl("LinkLabel1")->text.find(u"/RADStudio/Sydney/en/Colors_in_the_VCL\""),
              std::u16string_view::npos);
    EXPECT_NE(FindControl("LinkLabel2")->text.find(u"/RADStudio/Sydney/en/Colors_in_FireMonkey\""),
              std::u16string_view::npos);
}

} // namespace
} // namespace tintlore::declaration

// The colour dialog round trip.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/fake_platform.h"

namespace tintlore::testing {
namespace {

// Checks what the colour dialog button does after the user picks, declines or cancels. The fake
// dialog hands back a scripted colour, a yes/no question follows, and a yes clears the window,
// puts the colour into Try This with its bytes reversed and runs GO, while a no leaves everything
// as it was. Expected values therefore come in two byte orders: a pick of 0x00123456 appears in
// the text as $00563412, or 5649426. The panel has its own column because GO may find it by name
// and so differ from the pick.
struct PickCase {
    const char* label;
    TColor picked;
    const char16_t* tryThis;
    const char16_t* line;
    TColor panel;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.label; }

class AcceptedPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(AcceptedPick, ClearsThenRunsGo) {
    const PickCase& c = GetParam();
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.combo = {u"$000080,Maroon", u"a", u"b", u"c"};
    // Copying down makes box 1 the source and leaves its button pressed, which gives the later
    // checks something to see cleared.
    ClickCopyDown(form, view, 1);
    platform.colorDialogPick = c.picked;
    platform.confirmYes = true;

    form.OpenColorChartBtnClick();

    EXPECT_EQ(view.state.combo, (std::array<std::u16string, 4>{}));
    // With no source left, GO names the colour from its number; otherwise "Maroon" could survive
    // onto the result line.
    EXPECT_EQ(form.CurrentSourceID(), 0);
    EXPECT_FALSE(view.state.indicatorVisible);
    EXPECT_EQ(view.state.copyDownDown, (std::array<bool, 4>{}));
    EXPECT_TRUE(view.state.useAlpha);
    EXPECT_EQ(view.state.edit1, c.tryThis);
    EXPECT_EQ(view.state.resultLine, c.line);
    // Colours are compared as text so that a failure shows eight hex digits and not a decimal
    // number.
    EXPECT_EQ(ColorText(view.state.panelColor), ColorText(c.panel));
    EXPECT_EQ(ColorText(form.CurrentColorInt()), ColorText(c.picked));
    // Messages() leaves out "Confirm" entries, so the yes/no question does not count here.
    EXPECT_TRUE(view.Messages().empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, AcceptedPick,
    ::testing::Values(
        PickCase{"PureRed", 0x000000FF, u"$00FF0000", u"clRed 16711680 ($00FF0000)", 0x000000FF},
        PickCase{"Unnamed", 0x00123456, u"$00563412", u"$00563412 5649426 ($00563412)", 0x00123456},
        // No table name for the pick, but the Try This number is clSkyBlue: name and panel follow it.
        PickCase{"SkyBlueByNumber", 0x00A6CAF0, u"$00F0CAA6", u"clSkyBlue 15780518 ($00F0CAA6)", 0x00F0CAA6}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.label); });
// clang-format on

TEST(ColourDialog, OrderOfEffects) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    platform.colorDialogPick = 0x000000FF;
    form.OpenColorChartBtnClick();
    // The whole log is compared, so an extra, missing or swapped effect fails. The dialog opens on
    // $00000000, the colour of a form that has not run GO. The last eight entries follow the same
    // order as GO's decimal path, from the Use Alpha check to the repaint.
    EXPECT_EQ(view.log, (std::vector<std::string>{"ColorDialog $00000000",
                                                  "Confirm Use colour choice ? | Please confirm.",
                                                  "Combo1=",
                                                  "Combo2=",
                                                  "Combo3=",
                                                  "Combo4=",
                                                  "PanelCaption=Colour Panel",
                                                  "Result=",
                                                  "Label1=regular",
                                                  "Label2=regular",
                                                  "Label3=regular",
                                                  "Label4=regular",
                                                  "Indicator hidden",
                                                  "Raise1",
                                                  "Raise2",
                                                  "Raise3",
                                                  "Raise4",
                                                  "Indicator hidden",
                                                  "UseAlpha=on",
                                                  "Edit1=$00FF0000",
                                                  "ProcessMessages",
                                                  "Result=clRed 16711680 ($00FF0000)",
                                                  "PanelColor=$000000FF",
                                                  "PanelCaption=clRed",
                                                  "ProcessMessages",
                                                  "Repaint"}));
}

TEST(ColourDialog, NoChangesNothing) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.edit1 = u"$123456";
    form.GoBtnClick();
    view.state.combo = {u"w", u"x", u"y", u"z"};
    // Taken after GO and after the boxes are filled, so that it holds both the processed colour
    // and the texts a clearing would wipe.
    const FakeState before = view.state;
    const TColor colorIntBefore = form.CurrentColorInt();
    view.log.clear();
    // The pick differs from the current $00563412, so a colour stored before the answer would
    // show.
    platform.colorDialogPick = 0x000000FF;
    platform.confirmYes = false;

    form.OpenColorChartBtnClick();

    EXPECT_EQ(view.state, before);
    // The form keeps this value itself and FakeState does not hold it, so it needs its own check.
    EXPECT_EQ(form.CurrentColorInt(), colorIntBefore);
    EXPECT_EQ(view.log, (std::vector<std::string>{"ColorDialog $00563412",
                                                  "Confirm Use colour choice ? | Please confirm."}));
}

TEST(ColourDialog, CancelThenYesProcessesTheLastColourAgain) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.edit1 = u"$123456";
    form.GoBtnClick();
    view.state.combo = {u"w", u"x", u"y", u"z"};
    // Without a pick the fake returns the colour the dialog opened with, and confirmYes is still
    // true, so the handler goes on with the old colour.
    platform.colorDialogPick.reset();

    form.OpenColorChartBtnClick();

    EXPECT_EQ(view.state.combo, (std::array<std::u16string, 4>{}));
    // The typed text had six digits; the eight here show that the box was rewritten from the
    // stored colour.
    EXPECT_EQ(view.state.edit1, u"$00123456");
    EXPECT_EQ(view.state.resultLine, u"$00123456 1193046 ($00123456)");
    EXPECT_EQ(ColorText(form.CurrentColorInt()), "$00563412");
    EXPECT_EQ(ColorText(view.state.panelColor), "$00563412");
}

} // namespace
} // namespace tintlore::testing

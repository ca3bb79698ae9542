// Lookup sources: copy-down, the Try This key, the clear button, and the source invariant.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/fake_platform.h"

namespace tintlore::testing {
namespace {

// Either no source with everything reset, or source N shown by label N, the indicator and button N.
void ExpectSourceInvariant(const TMainFrm& form, const FakeView& view) {
    // The form's source number is the reference, and the view is checked against it. Source 0
    // makes every comparison in the loop expect false.
    const int source = form.CurrentSourceID();
    // A failed ASSERT leaves this helper but not the calling test, and it keeps the digit built
    // below within 1 to 4.
    ASSERT_GE(source, 0);
    ASSERT_LE(source, 4);
    for (int i = 1; i <= 4; ++i) {
        // Sources count from 1 and the view's arrays from 0.
        const auto slot = static_cast<std::size_t>(i - 1);
        EXPECT_EQ(view.state.labelBold[slot], i == source) << "label " << i << ", source " << source;
        EXPECT_EQ(view.state.copyDownDown[slot], i == source) << "button " << i << ", source " << source;
    }
    EXPECT_EQ(view.state.indicatorVisible, source != 0);
    if (source != 0) {
        // Source 2 gives "2>>". The text is not checked for source 0, when the indicator is
        // hidden.
        EXPECT_EQ(view.state.indicatorText, std::u16string(1, static_cast<char16_t>(u'0' + source)) + u">>");
    }
}

struct CopyDownCase {
    const char* label;
    // From 1 to 4; the matching entry of the view's combo array is one lower.
    int box;
    // Split at commas: the value comes before the first and the name between the first and the
    // second.
    const char16_t* boxText;
    const char16_t* tryThis;
    const char16_t* name;
    // Expected to be true for a value of nine characters, such as $FFF0F8FF, and false for seven
    // or eight.
    bool useAlpha;
    // The box number, or 0 when the value is empty or blank, even if a name follows the comma.
    int source;
};

// GoogleTest calls this to print a parameter, so a failure shows the label instead of raw bytes.
void PrintTo(const CopyDownCase& c, std::ostream* os) { *os << c.label; }

class CopyDownTable : public ::testing::TestWithParam<CopyDownCase> {};

TEST_P(CopyDownTable, WritesValueNameAlphaAndSource) {
    const CopyDownCase& c = GetParam();
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    // Starts at the opposite of what is expected, so a click that leaves the setting alone fails
    // in both directions.
    view.state.useAlpha = !c.useAlpha;
    // Old text that must be replaced, also in the rows whose name is empty.
    view.state.resultLine = u"previous line";
    view.state.combo[static_cast<std::size_t>(c.box - 1)] = c.boxText;
    const TColor panelBefore = view.state.panelColor;

    ClickCopyDown(form, view, c.box);

    EXPECT_EQ(view.state.edit1, c.tryThis);
    EXPECT_EQ(view.state.resultLine, c.name);
    // The name is kept twice, on the result line and in the form, and both must change together.
    EXPECT_EQ(form.CurrentColorName(), c.name);
    EXPECT_EQ(view.state.useAlpha, c.useAlpha);
    EXPECT_EQ(form.CurrentSourceID(), c.source);
    EXPECT_EQ(view.state.panelColor, panelBefore) << "a copy-down paints nothing";
    // A new form starts at 0 and a copy-down does not convert the value, so the number stays 0
    // until something else sets it.
    EXPECT_EQ(form.CurrentColorInt(), 0);
    ExpectSourceInvariant(form, view);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, CopyDownTable,
    ::testing::Values(
        CopyDownCase{"AlphaItem", 3, u"$FFF0F8FF,Aliceblue", u"$FFF0F8FF", u"Aliceblue", true, 3},
        CopyDownCase{"VclItem", 1, u"$000080,Maroon", u"$000080", u"Maroon", false, 1},
        CopyDownCase{"NineCharacterVclItem", 1, u"$1FFFFFFF,Represents no colors (black)", u"$1FFFFFFF",
                     u"Represents no colors (black)", true, 1},
        CopyDownCase{"RecItem", 4, u"$FFF0F8FF,claAliceblue", u"$FFF0F8FF", u"claAliceblue", true, 4},
        CopyDownCase{"EmptyBox", 2, u"", u"", u"", false, 0},
        CopyDownCase{"BlankBox", 2, u"   ", u"", u"", false, 0},
        CopyDownCase{"EmptyValueKeepsName", 1, u",Black", u"", u"Black", false, 0},
        // Only the length decides Use Alpha: the two blanks make the value nine characters.
        CopyDownCase{"BlanksAroundAreKept", 1, u"  $000000,Black ", u"  $000000", u"Black ", true, 1},
        CopyDownCase{"OneBlankInFront", 1, u" $000000,Black", u" $000000", u"Black", false, 1},
        CopyDownCase{"NoCommaIsAllValue", 2, u"$FFF8F0", u"$FFF8F0", u"", false, 2},
        CopyDownCase{"SecondCommaDropsTheRest", 2, u"$FFF8F0,clWebAliceBlue,junk", u"$FFF8F0", u"clWebAliceBlue",
                     false, 2}),
    [](const ::testing::TestParamInfo<CopyDownCase>& info) { return std::string(info.param.label); });
// clang-format on

TEST(CopyDown, FromAnotherBoxMovesTheSource) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    // Entries 3 and 1 belong to boxes 4 and 2.
    view.state.combo[3] = u"$FFF0F8FF,claAliceblue";
    view.state.combo[1] = u"$FFF8F0,clWebAliceBlue";
    ClickCopyDown(form, view, 4);
    ExpectSourceInvariant(form, view);
    ClickCopyDown(form, view, 2);
    EXPECT_EQ(form.CurrentSourceID(), 2);
    EXPECT_EQ(view.state.indicatorText, u"2>>");
    // Besides showing source 2, this requires label 4 and its button to be back to normal.
    ExpectSourceInvariant(form, view);
}

TEST(CopyDown, SecondClickReadsTheBoxAgain) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.combo[0] = u"$000080,Maroon";
    ClickCopyDown(form, view, 1);
    // The box changes while it is already the source, so a handler that skips repeated clicks
    // would leave the old colour in Try This.
    view.state.combo[0] = u"$008000,Green";
    ClickCopyDown(form, view, 1);
    EXPECT_EQ(view.state.edit1, u"$008000");
    EXPECT_EQ(form.CurrentColorName(), u"Green");
    ExpectSourceInvariant(form, view);
}

TEST(CopyDown, EmptyBoxAfterASourceDropsIt) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.combo[2] = u"$FFF0F8FF,Aliceblue";
    // The value has nine characters, so Use Alpha is on before the box is emptied and its check
    // below means something.
    ClickCopyDown(form, view, 3);
    view.state.combo[2] = u"";
    ClickCopyDown(form, view, 3);
    EXPECT_EQ(form.CurrentSourceID(), 0);
    EXPECT_EQ(view.state.edit1, u"");
    EXPECT_FALSE(view.state.useAlpha);
    ExpectSourceInvariant(form, view);
}

TEST(CopyDown, OrderOfEffects) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.combo[1] = u"$FFF8F0,clWebAliceBlue";
    ClickCopyDown(form, view, 2);
    // First the old source is cleared, on all four labels even though none was set; then the texts
    // and Use Alpha are written; the new source is marked last. A mark made before the clearing
    // would be wiped again.
    EXPECT_EQ(view.log, (std::vector<std::string>{"Label1=regular", "Label2=regular", "Label3=regular",
                                                  "Label4=regular", "Indicator hidden", "Edit1=$FFF8F0",
                                                  "Result=clWebAliceBlue", "UseAlpha=off", "Label2=bold",
                                                  "Indicator=2>>", "Indicator shown"}));
}

TEST(TryThisKey, DropsTheSourceKeepsTexts) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.combo[0] = u"$000080,Maroon";
    ClickCopyDown(form, view, 1);
    // A digit produces a character, so the text no longer counts as a copy of the box.
    TypeIntoTryThis(form, view, u'1');
    EXPECT_EQ(form.CurrentSourceID(), 0);
    // The typed digit is appended to the seven characters copied down.
    EXPECT_EQ(view.state.edit1, u"$0000801");
    EXPECT_EQ(view.state.resultLine, u"Maroon");
    EXPECT_EQ(form.CurrentColorName(), u"Maroon");
    ExpectSourceInvariant(form, view);
}

TEST(ClearInputs, AfterACopyDown) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.edit1 = u"$0000FF";
    // Runs GO on another colour first, so the panel and the colour number hold a result that
    // clearing has to leave alone.
    form.GoBtnClick();
    for (auto& box : view.state.combo) {
        box = u"$000080,Maroon";
    }
    ClickCopyDown(form, view, 1);
    // Taken after the copy-down, so the expected state below differs from it just by what clearing
    // may touch.
    const FakeState before = view.state;
    const TColor colorIntBefore = form.CurrentColorInt();
    view.log.clear();

    form.ClearInputsBtnClick();

    // Starts from the earlier state and changes the listed fields; the comparison of the whole
    // state then catches a change to any other.
    FakeState expected = before;
    expected.combo = {};
    expected.panelCaption = u"Colour Panel";
    expected.resultLine = u"";
    expected.labelBold = {};
    expected.copyDownDown = {};
    expected.indicatorVisible = false;
    EXPECT_EQ(view.state, expected) << "Try This, Use Alpha and the panel colour stay";
    EXPECT_EQ(form.CurrentColorName(), u"");
    EXPECT_EQ(form.CurrentColorInt(), colorIntBefore);
    ExpectSourceInvariant(form, view);
    // The indicator is hidden twice, once with the labels and once after the buttons are raised.
    // The list is compared entry by entry, so dropping the repeat would fail.
    EXPECT_EQ(view.log, (std::vector<std::string>{
                            "Combo1=", "Combo2=", "Combo3=", "Combo4=", "PanelCaption=Colour Panel",
                            "Result=", "Label1=regular", "Label2=regular", "Label3=regular", "Label4=regular",
                            "Indicator hidden", "Raise1", "Raise2", "Raise3", "Raise4", "Indicator hidden"}));
}

// The invariant holds after every operation of a longer session, GO and the flip included.
TEST(SourceInvariant, HoldsThroughASession) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    // Box 4 is left empty, so its step in the session drops the source set by box 3.
    view.state.combo = {u"$0000FF,Red", u"$FFF8F0,clWebAliceBlue", u"$FFF0F8FF,Aliceblue", u""};
    ExpectSourceInvariant(form, view);
    // The steps capture the locals by reference and depend on their order: the last copy-down
    // follows the clear button, so it finds box 1 empty.
    const std::vector<std::function<void()>> steps = {
        [&] { ClickCopyDown(form, view, 1); },      [&] { form.GoBtnClick(); },
        [&] { form.FlipBytesBtnClick(); },          [&] { ClickCopyDown(form, view, 3); },
        [&] { ClickCopyDown(form, view, 4); },      [&] { ClickCopyDown(form, view, 2); },
        [&] { TypeIntoTryThis(form, view, u'0'); }, [&] { ClickCopyDown(form, view, 2); },
        [&] { form.ClearInputsBtnClick(); },        [&] { ClickCopyDown(form, view, 1); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        // Steps are numbered from 0, matching the order of the list.
        SCOPED_TRACE("after step " + std::to_string(i));
        ExpectSourceInvariant(form, view);
    }
}

} // namespace
} // namespace tintlore::testing

// GO processing and the byte-order flip.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/notation.h"
#include "tests/window/fake_platform.h"

namespace tintlore::testing {
namespace {

// The state that an earlier GO of "$0A0B0C" (Use Alpha off, no source) leaves behind, so that
// "unchanged" is something other than the start values.
constexpr TColor PrimedColorInt = 0x000C0B0A;
// No table name fits this number, so the hex text padded to eight digits stands in for the name;
// 0x0A0B0C is 658188.
constexpr char16_t PrimedLine[] = u"$000A0B0C 658188 ($000A0B0C)";
constexpr TColor PrimedPanel = 0x000C0B0A;

// One row gives the input of a GO and all it should leave behind. The expected fields are checked
// for rows that fail as well, so those rows repeat the primed values wherever GO must not have
// written yet.
struct GoCase {
    const char* label;
    int source;                 // 0: none; else the box the lookup item is copied down from
    const char16_t* lookupItem; // for a source
    const char16_t* tryThis;
    bool useAlpha;
    // After GO:
    const char16_t* line;
    // The panel and the stored colour can part: for -16777201 the panel takes the system colour
    // 0xFF00000F, while the stored value is the plain 0x000F0000.
    TColor panel;
    TColor colorInt;
    // A decimal number is read as an alpha number, so GO turns Use Alpha on for it even if the row
    // starts with it off.
    bool useAlphaAfter;
    // Decimal and 0x input is rewritten as eight hex digits, 255 as $000000FF, while text starting
    // with "$" stays as typed.
    const char16_t* tryThisAfter;
    // Just beeps, dialogs and warnings, in order; the other log entries are filtered out by
    // Messages().
    std::vector<std::string> messages;
    const char16_t* escapingError; // nullptr: GO finishes
};

void PrintTo(const GoCase& c, std::ostream* os) { *os << c.label; }

class GoTable : public ::testing::TestWithParam<GoCase> {};

TEST_P(GoTable, ResultLinePanelStateAndMessages) {
    const GoCase& c = GetParam();
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.edit1 = u"$0A0B0C";
    form.GoBtnClick();
    // These stop the row at once if the priming failed, since an "unchanged" result would then
    // prove nothing.
    ASSERT_EQ(view.state.resultLine, PrimedLine);
    ASSERT_EQ(form.CurrentColorInt(), PrimedColorInt);

    if (c.source != 0) {
        view.state.combo[static_cast<std::size_t>(c.source - 1)] = c.lookupItem;
        ClickCopyDown(form, view, c.source);
        ASSERT_EQ(form.CurrentSourceID(), c.source);
    }
    // Has to come after the copy-down, which writes Try This itself and would overwrite the row's
    // text.
    view.state.edit1 = c.tryThis;
    view.state.useAlpha = c.useAlpha;
    // Drops the entries of the priming GO and the copy-down, so that the messages below belong to
    // the GO under test.
    view.log.clear();
    const std::u16string nameBefore = form.CurrentColorName();
    const std::u16string lineBefore = view.state.resultLine;

    if (c.escapingError != nullptr) {
        // A try block in place of EXPECT_THROW, because the error's text is checked too. Another
        // exception type is not caught here and fails the test through GoogleTest.
        try {
            form.GoBtnClick();
            ADD_FAILURE() << "GO did not let the conversion error escape";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), c.escapingError);
        }
        // The result line, the panel and the name keep their contents.
        EXPECT_EQ(view.state.resultLine, lineBefore);
        EXPECT_EQ(form.CurrentColorName(), nameBefore);
    } else {
        form.GoBtnClick();
    }

    // These run after an escaped error too, and so show how far GO came: for "red" Use Alpha is
    // already on, but line, panel and colour are still the primed ones.
    EXPECT_EQ(view.state.resultLine, c.line);
    EXPECT_EQ(ColorText(view.state.panelColor), ColorText(c.panel));
    EXPECT_EQ(ColorText(form.CurrentColorInt()), ColorText(c.colorInt));
    EXPECT_EQ(view.state.useAlpha, c.useAlphaAfter);
    EXPECT_EQ(view.state.edit1, c.tryThisAfter);
    EXPECT_EQ(view.Messages(), c.messages);
    EXPECT_EQ(form.CurrentSourceID(), c.source) << "GO must not change the source";
}

// Rows append the conversion error, which quotes the piece that failed. In " $FF0000" the leading
// blank moves the pieces by one, so the first is "$F", and with a "$" put in front it reads '$$F'.
// GO then goes on with colour zero, yet the number still comes from the whole text.
const std::string HexError = "Dialog Error! | An error occured at HexToDelphi.\r\nThe error was ...\r\n\r\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, GoTable,
    ::testing::Values(
        GoCase{"VclNormalFlipped", 1, u"$0000FF,Red", u"$0000FF", false,
               u"Red 255 ($000000FF)", 0x000000FF, 255, false, u"$0000FF", {}, nullptr},
        GoCase{"WebNameNotInTable", 2, u"$FFF8F0,clWebAliceBlue", u"$FFF8F0", false,
               u"clWebAliceBlue 16775408 ($00FFF8F0)", 0x00FFF8F0, 0x00FFF8F0, false, u"$FFF8F0", {}, nullptr},
        GoCase{"AlphaCatalogueNotFlipped", 3, u"$FFF0F8FF,Aliceblue", u"$FFF0F8FF", true,
               u"Aliceblue 4293982463 ($FFF0F8FF)", 0x00FFF8F0, 16775408, true, u"$FFF0F8FF", {}, nullptr},
        GoCase{"Source4NotFlipped", 4, u"$FFFF0000,claRed", u"$FFFF0000", true,
               u"claRed 4294901760 ($FFFF0000)", 0x000000FF, 0x000000FF, true, u"$FFFF0000", {}, nullptr},
        GoCase{"NameWithBlanksAndParentheses", 1, u"$1FFFFFFF,Represents no colors (black)", u"$1FFFFFFF", true,
               u"Represents no colors (black) 536870911 ($1FFFFFFF)", 0x00FFFFFF, 0x00FFFFFF, true, u"$1FFFFFFF",
               {}, nullptr},
        GoCase{"DecimalIsAlphaNumber", 0, nullptr, u"255", false,
               u"clBlue 255 ($000000FF)", 0x00FF0000, 0x00FF0000, true, u"$000000FF", {}, nullptr},
        GoCase{"MinusOne", 0, nullptr, u"-1", false,
               u"clWhite 4294967295 ($FFFFFFFF)", 0x00FFFFFF, 0x00FFFFFF, true, u"$FFFFFFFF", {}, nullptr},
        GoCase{"HexPrefixWithoutDollar", 0, nullptr, u"0x1F", false,
               u"$0000001F 31 ($0000001F)", 0x001F0000, 0x001F0000, true, u"$0000001F", {}, nullptr},
        GoCase{"SystemColourByNumber", 0, nullptr, u"-16777201", false,
               u"clBtnFace 4278190095 ($FF00000F)", FromUnsigned(0xFF00000F), 0x000F0000, true, u"$FF00000F", {},
               nullptr},
        GoCase{"ClNoneWithoutAlpha", 0, nullptr, u"$1FFFFFFF", false,
               u"clNone 536870911 ($1FFFFFFF)", clNone, 0x00FFFF1F, false, u"$1FFFFFFF", {}, nullptr},
        GoCase{"ClNoneTextWithAlpha", 0, nullptr, u"$1FFFFFFF", true,
               u"clWhite 536870911 ($1FFFFFFF)", 0x00FFFFFF, 0x00FFFFFF, true, u"$1FFFFFFF", {}, nullptr},
        GoCase{"UnnamedRgb", 0, nullptr, u"$123456", false,
               u"$00123456 1193046 ($00123456)", 0x00563412, 0x00563412, false, u"$123456", {}, nullptr},
        GoCase{"NameFromNumberPanelFromTable", 0, nullptr, u"$F0CAA6", false,
               u"clSkyBlue 15780518 ($00F0CAA6)", 0x00F0CAA6, 0x00A6CAF0, false, u"$F0CAA6", {}, nullptr},
        GoCase{"ShortAlphaTextBeepsGoesOnWithZero", 0, nullptr, u"$FF0000", true,
               u"clBlack 16711680 ($00FF0000)", 0, PrimedColorInt, true, u"$FF0000", {"Beep"}, nullptr},
        GoCase{"LeadingBlankShiftsPieces", 0, nullptr, u" $FF0000", false,
               u"clBlack 16711680 ($00FF0000)", 0, PrimedColorInt, false, u" $FF0000",
               {HexError + "'$$F' is not a valid integer value"}, nullptr},
        GoCase{"BadPieceThenEscapingError", 0, nullptr, u"$GG0000", false,
               PrimedLine, PrimedPanel, PrimedColorInt, false, u"$GG0000",
               {HexError + "'$GG' is not a valid integer value"}, u"'$GG0000' is not a valid integer value"},
        GoCase{"WordEscapesAfterCheckingAlpha", 0, nullptr, u"red", false,
               PrimedLine, PrimedPanel, PrimedColorInt, true, u"red", {}, u"'red' is not a valid integer value"},
        GoCase{"OnlyBlanks", 0, nullptr, u" \t ", false,
               PrimedLine, PrimedPanel, PrimedColorInt, false, u" \t ",
               {"Dialog Problem! | \"Try This\" cannot be empty when processing GO!"}, nullptr},
        GoCase{"DollarInsideText", 0, nullptr, u"12$34", false,
               PrimedLine, PrimedPanel, PrimedColorInt, false, u"12$34",
               {"Dialog Problem! | Invalid color hex!"}, u"'12$34' is not a valid integer value"}),
    [](const ::testing::TestParamInfo<GoCase>& info) { return std::string(info.param.label); });
// clang-format on

TEST(Go, EmptyTryThisChangesNothing) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    const FakeState before = view.state;
    form.GoBtnClick();
    EXPECT_EQ(view.state, before);
    // Compares the whole log and not just the messages, so a control rewritten with its old value
    // would fail as well.
    EXPECT_EQ(view.log, (std::vector<std::string>{
                            "Dialog Problem! | \"Try This\" cannot be empty when processing GO!"}));
    EXPECT_EQ(form.CurrentColorName(), u"");
}

TEST(Go, DecimalPathOrderOfVisibleEffects) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.edit1 = u"255";
    form.GoBtnClick();
    // The rewrite of Try This comes before the first pass of pending events, and the result line
    // after it. As an alpha number 255 has its low byte as blue, hence the panel's $00FF0000.
    EXPECT_EQ(view.log, (std::vector<std::string>{"UseAlpha=on", "Edit1=$000000FF", "ProcessMessages",
                                                  "Result=clBlue 255 ($000000FF)", "PanelColor=$00FF0000",
                                                  "PanelCaption=clBlue", "ProcessMessages", "Repaint"}));
}

TEST(Go, HexPathOrderOfVisibleEffectsAndNoRewrite) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.edit1 = u"$FF0000";
    form.GoBtnClick();
    // Text that already starts with "$" needs no rewrite, so the Use Alpha and Edit1 entries and
    // the first pass of events are absent.
    EXPECT_EQ(view.log, (std::vector<std::string>{"Result=clRed 16711680 ($00FF0000)", "PanelColor=$000000FF",
                                                  "PanelCaption=clRed", "ProcessMessages", "Repaint"}));
}

TEST(Go, HexReportComesBeforeTheResultLine) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.edit1 = u"$FF00";
    form.GoBtnClick();
    // Indexing a vector past its end is undefined, so a short log has to stop the test here.
    ASSERT_GE(view.log.size(), 2u);
    EXPECT_EQ(view.log[0], "Dialog Problem! | Invalid color hex!");
    // The report does not end GO: name and panel fall back to zero, clBlack, while the number is
    // still that of the text, 0xFF00 or 65280.
    EXPECT_EQ(view.log[1], "Result=clBlack 65280 ($0000FF00)");
}

// Step 5 reads the box again after the pass of pending events: whatever ran in that pass decides
// the number on the result line.
TEST(Go, ReadsTryThisAgainAfterPendingEvents) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.edit1 = u"255";
    // The fake drops the hook before calling it, so the second pass, after the panel is set, does
    // not run it again.
    platform.onProcessMessages = [&] { view.state.edit1 = u"$00000001"; };
    form.GoBtnClick();
    // A mixed line: the name was settled from 255 before the pass, and the number comes from the
    // text the hook put in.
    EXPECT_EQ(view.state.resultLine, u"clBlue 1 ($00000001)");
    EXPECT_EQ(ColorText(view.state.panelColor), "$00FF0000");
}

TEST(Go, SourceNameSurvivesAndSourceIsNotReset) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.combo[0] = u"$0000FF,Red";
    ClickCopyDown(form, view, 1);
    form.GoBtnClick();
    // The second GO would lose the name "Red" if the first had reset the source.
    form.GoBtnClick();
    EXPECT_EQ(form.CurrentColorName(), u"Red");
    EXPECT_EQ(form.CurrentSourceID(), 1);
    EXPECT_TRUE(view.state.labelBold[0]);
    // ClickCopyDown pressed this button, so the check fails if GO raises it.
    EXPECT_TRUE(view.state.copyDownDown[0]);
    EXPECT_EQ(view.state.panelCaption, u"Red");
}

TEST(Flip, SwapsByteOrderAndNothingElse) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.combo[1] = u"$FFF8F0,clWebAliceBlue";
    ClickCopyDown(form, view, 2);
    // Copied after the copy-down, so that the box's text is the one field that has to change
    // below.
    FakeState expected = view.state;
    view.log.clear();

    form.FlipBytesBtnClick();
    expected.edit1 = u"$F0F8FF";
    EXPECT_EQ(view.state, expected);
    // The source lives in the form and not in FakeState, so the comparison above would miss a
    // change to it.
    EXPECT_EQ(form.CurrentSourceID(), 2);
    EXPECT_EQ(view.log, (std::vector<std::string>{"Edit1=$F0F8FF"}));

    // With source 2 GO flips once more before converting: the flipped text now reads as blue.
    form.GoBtnClick();
    // The name belongs to the source and not to the number, so it stays although the flipped text
    // now gives 15792383.
    EXPECT_EQ(view.state.resultLine, u"clWebAliceBlue 15792383 ($00F0F8FF)");
    // GO's own flip and the reversal into a TColor cancel out, which leaves the same digits as in
    // the text.
    EXPECT_EQ(ColorText(form.CurrentColorInt()), "$00F0F8FF");
}

TEST(Flip, EmptyBoxStaysEmpty) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    form.FlipBytesBtnClick();
    // Guards against a flip that would put a lone "$" into an empty box.
    EXPECT_EQ(view.state.edit1, u"");
}

} // namespace
} // namespace tintlore::testing

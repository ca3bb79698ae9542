// Clipboard copies from the result line's menu, and the field reader behind them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/window/fake_platform.h"
#include "window/result_line.h"

namespace tintlore::testing {
namespace {

// Runs the result line's three clipboard entries on a TMainFrm built over the two fakes, then
// checks the functions that build and split that line. A test writes the line straight into
// view.state, calls a handler and reads the outcome from the clipboard field and the log, which
// FakeView and FakePlatform share. This constant is a whole log entry in the form
// ExecuteMessageDialog gives it, "Dialog ", title, " | " and text, so a change to that format
// breaks the comparisons.
const std::string NotProcessed = "Dialog Problem! | You must process with GO before you can do this!";

struct CopyCase {
    const char* label;
    const char16_t* line;
    // Name, number and hex entries: the clipboard text, or nullptr for the "Problem!" message.
    const char16_t* name;
    // Number and hex are the last two words, so a name may hold blanks: "Olive Green 32896
    // ($00008080)" splits into "Olive Green", "32896" and "$00008080".
    const char16_t* number;
    const char16_t* hex;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row prints its label and not
// the raw bytes of the struct.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.label; }

class MenuEntries : public ::testing::TestWithParam<CopyCase> {};

TEST_P(MenuEntries, CopyFieldOrReportUnprocessed) {
    const CopyCase& c = GetParam();
    const std::vector<std::pair<void (TMainFrm::*)(), const char16_t*>> entries = {
        {&TMainFrm::CopyColorNametoClipboard1Click, c.name},
        {&TMainFrm::CopyColorNumbertoClipboard1Click, c.number},
        {&TMainFrm::CopyColorHextoClipboard1Click, c.hex},
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        // Fresh fakes for each entry keep one copy's text from passing as the next one's result.
        FakeView view;
        FakePlatform platform(view);
        TMainFrm form(view, platform);
        view.state.resultLine = c.line;
        // A known old text tells a refused copy from one that clears the clipboard.
        view.state.clipboard = u"held before";
        (form.*entries[i].first)();
        if (entries[i].second != nullptr) {
            // The EmptyName row needs a clipboard that holds u"", which is not equal to an empty
            // optional: copying an empty name is still a copy.
            EXPECT_EQ(view.state.clipboard, std::u16string(entries[i].second));
            EXPECT_TRUE(view.Messages().empty());
        } else {
            EXPECT_EQ(view.state.clipboard, u"held before");
            EXPECT_EQ(view.Messages(), std::vector<std::string>{NotProcessed});
        }
        EXPECT_EQ(view.state.resultLine, c.line) << "the menu never changes the line";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, MenuEntries,
    ::testing::Values(
        CopyCase{"OneWordName", u"Red 255 ($000000FF)", u"Red", u"255", u"$000000FF"},
        CopyCase{"TwoWordName", u"Olive Green 32896 ($00008080)", u"Olive Green", u"32896", u"$00008080"},
        CopyCase{"NameWithParentheses", u"Represents no colors (black) 536870911 ($1FFFFFFF)",
                 u"Represents no colors (black)", u"536870911", u"$1FFFFFFF"},
        CopyCase{"NameWithOpeningParenthesisOnly", u"a(b 1 ($00000001)", u"a(b", u"1", u"$00000001"},
        CopyCase{"NameWithClosingParenthesisOnly", u"a)b 1 ($00000001)", u"a)b", u"1", u"$00000001"},
        CopyCase{"HexLookingName", u"$00123456 1193046 ($00123456)", u"$00123456", u"1193046", u"$00123456"},
        CopyCase{"EmptyName", u" 255 ($000000FF)", u"", u"255", u"$000000FF"},
        CopyCase{"BareOneWordName", u"Maroon", nullptr, nullptr, nullptr},
        CopyCase{"BareTwoWordName", u"Olive Green", nullptr, nullptr, nullptr},
        CopyCase{"BareFourWordName", u"Represents no colors (black)", nullptr, nullptr, nullptr},
        CopyCase{"ThreeWordsNotFromGo", u"Mint Green 12", nullptr, nullptr, nullptr},
        CopyCase{"TrailingBlank", u"Red 255 ($000000FF) ", nullptr, nullptr, nullptr},
        CopyCase{"NumberNotDigits", u"Red x255 ($000000FF)", nullptr, nullptr, nullptr},
        CopyCase{"HexTooShort", u"Red 255 ($00FF)", nullptr, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.label); });
// clang-format on

TEST(MenuEntries, BlankLineDoesNothingAtAll) {
    for (const char16_t* line : {u"", u"  ", u"\t"}) {
        FakeView view;
        FakePlatform platform(view);
        TMainFrm form(view, platform);
        view.state.resultLine = line;
        form.CopyColorNametoClipboard1Click();
        form.CopyColorNumbertoClipboard1Click();
        form.CopyColorHextoClipboard1Click();
        form.CopyLabelFieldToClipboard(line, 0);
        // Direct writes to view.state are not logged, so an empty log means that no handler set a
        // control, showed a dialog or wrote the clipboard.
        EXPECT_TRUE(view.log.empty());
        EXPECT_FALSE(view.state.clipboard.has_value());
    }
}

TEST(MenuEntries, AfterGoAndAfterCopyDown) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.combo[0] = u"$008080,Olive Green";
    ClickCopyDown(form, view, 1);
    form.CopyColorHextoClipboard1Click();
    EXPECT_EQ(view.Messages(), std::vector<std::string>{NotProcessed});
    form.GoBtnClick();
    form.CopyColorHextoClipboard1Click();
    // The lookup item has six digits; eight show that the text comes from the line GO wrote.
    EXPECT_EQ(view.state.clipboard, u"$00008080");
    form.CopyColorNametoClipboard1Click();
    EXPECT_EQ(view.state.clipboard, u"Olive Green");
}

// The reader takes the hex with or without either parenthesis, since the hex entry deletes the
// first "(" and ")" of the line, wherever they are.
TEST(ResultLineField, HexFieldFormsAfterParenthesisDeletion) {
    // These are the shapes the deletion can leave: "no colors (black)" keeps the hex's pair, "a)b"
    // loses the hex's "(", "a(b" loses its ")", and "Red" loses both.
    for (const char16_t* line :
         {u"n 1 ($0000000A)", u"n 1 $0000000A)", u"n 1 ($0000000A", u"n 1 $0000000A"}) {
        EXPECT_EQ(ResultLineField(line, 2), std::optional<std::u16string_view>(u"$0000000A"));
    }
    EXPECT_EQ(ResultLineField(u"n 1 (($0000000A)", 2), std::nullopt);
}

// The deletion takes the first of each, so a name with parentheses keeps the hex's pair but one.
TEST(DeleteFirstParentheses, FirstOpenThenFirstClose) {
    EXPECT_EQ(DeleteFirstParentheses(u"Red 255 ($000000FF)"), u"Red 255 $000000FF");
    EXPECT_EQ(DeleteFirstParentheses(u"no colors (black) 1 ($00000001)"), u"no colors black 1 ($00000001)");
    // The two deletions are independent, so a ")" ahead of the "(" goes as well, and the blanks
    // stay.
    EXPECT_EQ(DeleteFirstParentheses(u"a) b ("), u"a b ");
    EXPECT_EQ(DeleteFirstParentheses(u"plain"), u"plain");
}

TEST(FormatResultLine, NameNumberAndHex) {
    EXPECT_EQ(FormatResultLine(u"Red", 255), u"Red 255 ($000000FF)");
    // The largest 32-bit value has to print unsigned, not as -1, and an empty name keeps its
    // separating blank.
    EXPECT_EQ(FormatResultLine(u"", 4294967295u), u" 4294967295 ($FFFFFFFF)");
}

TEST(ResultLineField, IndexOutsideTheFields) {
    EXPECT_EQ(ResultLineField(u"Red 255 ($000000FF)", -1), std::nullopt);
    EXPECT_EQ(ResultLineField(u"Red 255 ($000000FF)", 3), std::nullopt);
}

} // namespace
} // namespace tintlore::testing

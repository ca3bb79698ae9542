/*
 * Checks the closing full stop of an error text, and that an exception thrown by a handler ends in
 * a critical message box instead of leaving RunGuarded. The text cases are plain comparisons. The
 * guard cases first arrange for the next box to be answered, since a modal box would otherwise
 * wait for a user, then run the handler and compare what was recorded.
 */
#include "ui/qt/services/error_box.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <stdexcept>

#include "core/notation.h"
#include "tests/services/modal_helpers.h"

namespace tintlore {
namespace {

using testing::AnswerNextBox;
using testing::BoxSeen;

struct FullStopCase {
    QString message;
    QString shown;
};

// The quotes make an empty message or a trailing blank visible in the test output.
void PrintTo(const FullStopCase& c, std::ostream* os) { *os << '"' << c.message.toStdString() << '"'; }

class ErrorBoxTextTest : public ::testing::TestWithParam<FullStopCase> {};

// The last character decides: a code above '.' (46) gets a full stop, any other leaves the message
// alone. So "why?" (63) becomes "why?.", while "stop!" (33) stays as it is. An empty message stays
// empty.
TEST_P(ErrorBoxTextTest, AppendsAFullStopAfterCodesAboveDot) {
    EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorBoxTextTest,
                         ::testing::Values(FullStopCase{"'$GG' is not a valid integer value",
                                                        "'$GG' is not a valid integer value."},
                                           FullStopCase{"code 12", "code 12."}, FullStopCase{"why?", "why?."},
                                           FullStopCase{"a/", "a/."}, // '/' is the first code above '.'
                                           FullStopCase{QString::fromUtf8("caf\u00e9"),
                                                        QString::fromUtf8("caf\u00e9.")},
                                           FullStopCase{"done.", "done."}, FullStopCase{"stop!", "stop!"},
                                           FullStopCase{"(x)", "(x)"}, FullStopCase{"trailing ", "trailing "},
                                           FullStopCase{"a-", "a-"}, // '-' is just below '.'
                                           FullStopCase{"", ""}));

struct GuardCase {
    const char* name;
    std::function<void()> handler;
    std::optional<QString> boxText; // nullopt: no box
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class RunGuardedTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(RunGuardedTest, ShowsEscapedErrorsAndReturns) {
    QCoreApplication::setApplicationName("Tintlore");
    std::optional<BoxSeen> seen;
    // Must come before RunGuarded, which does not return while a box is open.
    AnswerNextBox(seen, QMessageBox::Ok);
    bool returned = false;
    RunGuarded(GetParam().handler);
    // Reached only when RunGuarded let no exception through.
    returned = true;
    QCoreApplication::processEvents(); // the timer finds no box when none was shown
    EXPECT_TRUE(returned);
    if (!GetParam().boxText) {
        EXPECT_FALSE(seen.has_value());
        return;
    }
    // Stops here when no box was seen, as the lines below dereference the record.
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->text, *GetParam().boxText);
    EXPECT_EQ(seen->caption, "Tintlore");
    EXPECT_EQ(seen->icon, QMessageBox::Critical);
    EXPECT_EQ(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// The second case goes beyond ASCII to show that the UTF-16 message survives on its way into the
// box. "Clipboard busy!" ends below '.', so it gets no full stop.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunGuardedTest,
    ::testing::Values(
        GuardCase{"ConvertError", [] { throw EConvertError(u"'12x' is not a valid integer value"); },
                  QString("'12x' is not a valid integer value.")},
        GuardCase{"ConvertErrorKeepsUtf16",
                  [] { throw EConvertError(u"'\u00e9\U0001F600' is not a valid integer value"); },
                  QString::fromUtf8("'\u00e9\U0001F600' is not a valid integer value.")},
        GuardCase{"StdException", [] { throw std::runtime_error("Clipboard busy!"); },
                  QString("Clipboard busy!")},
        GuardCase{"NoError", [] {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tintlore

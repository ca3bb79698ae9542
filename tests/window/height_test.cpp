// Collapse to the ribbon strip and expand back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/fake_platform.h"

namespace tintlore::testing {
namespace {

// The tests press the form's collapse and expand buttons against a fake view and platform, then
// compare the log of effects they leave. A row sets up a monitor, a window height and the
// maximized flag; when anything changes, the height is set before the top. Collapsing gives height
// 75, five below the monitor's top, and expanding gives 490, centred on the monitor's height.
enum class Command { Collapse, Expand };

struct HeightCase {
    const char* label;
    Command command;
    // The braces hold left, top, width and height. Expanding on {0, 0, 1920, 1080} gives a top of
    // (1080 - 490) / 2 = 295. The division truncates towards zero, so a height of 479 gives -11 /
    // 2 = -5, not -6.
    MonitorArea monitor;
    // At 490 an expand leaves no effects, while a collapse at 75 writes both values again.
    int heightBefore;
    // Stops a collapse but not an expand, as the two maximised rows show.
    bool maximized;
    std::vector<std::string> effects; // in order; empty: nothing changes
};

void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.label; }

class HeightModes : public ::testing::TestWithParam<HeightCase> {};

TEST_P(HeightModes, SetsHeightThenTop) {
    const HeightCase& c = GetParam();
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    platform.monitor = c.monitor;
    // The offsets differ, so a query with x and y swapped would fail the check at the end.
    platform.cursor = {c.monitor.left + 3, c.monitor.top + 4};
    view.state.windowHeight = c.heightBefore;
    view.state.windowTop = 123;
    view.state.maximized = c.maximized;

    if (c.command == Command::Collapse) {
        form.CollapseToRibbonBtnClick();
    } else {
        form.ExpandWindowClick();
    }

    EXPECT_EQ(view.log, c.effects);
    // Passes when nothing was asked: it fixes where a query may look, not that there is one.
    for (const ScreenPoint& asked : platform.monitorQueries) {
        EXPECT_EQ(asked.x, platform.cursor.x);
        EXPECT_EQ(asked.y, platform.cursor.y);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, HeightModes,
    ::testing::Values(
        HeightCase{"CollapseFullHd", Command::Collapse, {0, 0, 1920, 1080}, 490, false, {"Height=75", "Top=5"}},
        HeightCase{"CollapseAgain", Command::Collapse, {0, 0, 1920, 1080}, 75, false, {"Height=75", "Top=5"}},
        HeightCase{"CollapseMonitorAbove", Command::Collapse, {0, -1080, 1920, 1080}, 490, false,
                   {"Height=75", "Top=-1075"}},
        HeightCase{"CollapseMaximised", Command::Collapse, {0, 0, 1920, 1080}, 490, true, {}},
        HeightCase{"ExpandFullHd", Command::Expand, {0, 0, 1920, 1080}, 75, false, {"Height=490", "Top=295"}},
        HeightCase{"ExpandMonitorAbove", Command::Expand, {-1920, -1080, 1920, 1080}, 75, false,
                   {"Height=490", "Top=-785"}},
        HeightCase{"ExpandOddDifference", Command::Expand, {0, 0, 1280, 1081}, 75, false,
                   {"Height=490", "Top=295"}},
        HeightCase{"ExpandLowMonitor", Command::Expand, {0, 0, 640, 479}, 75, false, {"Height=490", "Top=-5"}},
        HeightCase{"ExpandDifferenceMinusOne", Command::Expand, {0, 0, 640, 489}, 75, false,
                   {"Height=490", "Top=0"}},
        HeightCase{"ExpandLowMonitorBelowPrimary", Command::Expand, {0, 1080, 640, 479}, 75, false,
                   {"Height=490", "Top=1075"}},
        HeightCase{"ExpandAlreadyNormal", Command::Expand, {0, 0, 1920, 1080}, 490, false, {}},
        HeightCase{"ExpandIgnoresMaximised", Command::Expand, {0, 0, 1920, 1080}, 75, true,
                   {"Height=490", "Top=295"}}),
    [](const ::testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.label); });
// clang-format on

TEST(HeightModes, SecondExpandAfterDraggingChangesNothing) {
    FakeView view;
    FakePlatform platform(view);
    TMainFrm form(view, platform);
    view.state.windowHeight = 75;
    form.ExpandWindowClick();
    view.state.windowTop = 700; // dragged
    // Drops the first click's effects, so whatever the log holds afterwards comes from the second.
    view.log.clear();
    form.ExpandWindowClick();
    EXPECT_TRUE(view.log.empty());
    EXPECT_EQ(view.state.windowTop, 700);
}

} // namespace
} // namespace tintlore::testing

// The window's outer height and top, and the message dialog's centring, follow the frame as the
// window manager has it when the user clicks, also when that frame appeared or changed after the
// window was shown (a window manager that starts after the program).
#include "ui/qt/services/message_dialog.h"
#include "ui/qt/services/platform_services.h"
#include "ui/qt/services/window_frame.h"

#include "ui/common/main_frm_declaration.h"
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace tintlore {
namespace {

// The frame that the window manager reports, changed at will by a test.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetFrameExtentsSourceForTesting(
            [this](const QWidget& w) { return &w == &window ? frame : QMargins(); });
        window.setFixedSize(declaration::MainWindow().client.width, declaration::MainWindow().client.height);
        window.move(40, 300);
        window.show();
    }
    void TearDown() override { SetFrameExtentsSourceForTesting({}); }

    QMargins frame; // none at first: no window manager yet
    QWidget window;
};

class HeightAndTopTest : public FrameTest, public ::testing::WithParamInterface<QMargins> {};

TEST_P(HeightAndTopTest, CollapseAndExpandGiveTheOuterHeightAndTop) {
    PlatformServices services(&window);
    frame = GetParam(); // the window manager came after the window was shown
    const QMargins f = frame;
    const int outerLeft = OuterGeometry(window).left();

    // Collapse on a monitor at top 0: outer height 75, outer top 5, left edge kept.
    services.SetWindowHeight(75);
    services.SetWindowTop(5);
    EXPECT_EQ(services.WindowHeight(), 75);
    EXPECT_EQ(window.height(), 75 - f.top() - f.bottom());
    EXPECT_EQ(window.geometry().top(), 5 + f.top());
    EXPECT_EQ(OuterGeometry(window).top(), 5);
    EXPECT_EQ(OuterGeometry(window).left(), outerLeft);
    EXPECT_EQ(window.width(), declaration::MainWindow().client.width);

    // Expand on an 800-pixel monitor: outer height 490, top 155.
    services.SetWindowHeight(490);
    services.SetWindowTop(155);
    EXPECT_EQ(services.WindowHeight(), 490);
    EXPECT_EQ(OuterGeometry(window),
              QRect(outerLeft, 155, declaration::MainWindow().client.width + f.left() + f.right(), 490));
}

INSTANTIATE_TEST_SUITE_P(Frames, HeightAndTopTest,
                         ::testing::Values(QMargins(), QMargins(1, 20, 1, 1), QMargins(4, 28, 4, 4)));

TEST_F(FrameTest, OuterGeometryIsTheClientGrownByTheFrame) {
    frame = {1, 20, 1, 1};
    EXPECT_EQ(OuterGeometry(window), window.geometry().adjusted(-1, -20, 1, 1));
    MoveOuterTo(window, {100, 7});
    EXPECT_EQ(window.geometry().topLeft(), QPoint(101, 27));
    EXPECT_EQ(window.size(),
              QSize(declaration::MainWindow().client.width, declaration::MainWindow().client.height));
}

class DialogCentringTest : public FrameTest, public ::testing::WithParamInterface<int> {};

TEST_P(DialogCentringTest, CentredOverTheFrameAsItIsNow) {
    window.setFixedHeight(GetParam()); // normal height, and the collapsed strip
    frame = {1, 20, 1, 1};             // known only after the window was shown
    const QPoint ownerCentre = OuterGeometry(window).center();
    MessageDialog dialog(&window);
    QPoint centre;
    QTimer::singleShot(0, [&] {
        if (QDialog* open = dialog.openDialog()) {
            centre = open->frameGeometry().center();
            open->done(QDialog::Accepted);
        }
    });
    dialog.execute("Problem!", "\"Try This\" cannot be empty when processing GO!");
    EXPECT_LE(std::abs(centre.x() - ownerCentre.x()), 1) << centre.x() << " vs " << ownerCentre.x();
    EXPECT_LE(std::abs(centre.y() - ownerCentre.y()), 1) << centre.y() << " vs " << ownerCentre.y();
}

INSTANTIATE_TEST_SUITE_P(Heights, DialogCentringTest,
                         ::testing::Values(declaration::MainWindow().client.height, 54));

} // namespace
} // namespace tintlore

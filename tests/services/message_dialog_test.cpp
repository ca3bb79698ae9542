/*
 * Drives a modal message dialog with synthetic key and mouse events and checks how it closes,
 * copies, reports anchors, takes its place, drags and paints. The fixture shows an owner window,
 * queues the test's action on a timer and then enters the blocking execute call, so the action and
 * its checks run inside the dialog's own event loop. Results needed later are captured by
 * reference and examined once the dialog has closed. The final test calls RoundedWindowShape
 * directly, without a window, and compares it with its own geometry.
 */
#include "ui/qt/services/message_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

#include "core/colour.h"
#include "tests/services/message_dialog_probe.h"
#include "ui/common/main_frm_declaration.h"
#include "ui/qt/system_colours.h"

namespace tintlore {
namespace {

using testing::AnchorCentre;
using testing::DisplayedText;
using testing::OkButtonOf;
using testing::TextOf;

// The dialog's caption strip is 30 pixels high; its corners are rounded with a radius of 5.
constexpr int CaptionHeight = 30;
constexpr qreal CornerRadius = 5;

// Holds CR LF breaks, a strong tag and a single anchor. The anchor is the whole last line, so a
// point near the top of the text lies on plain words.
const QString PickerText =
    "jcpicker.exe was not found in current folder.\r\n(/opt/tintlore/)\r\n\r\n"
    "You can find the <strong> Just Color Picker</strong> download at \r\n"
    "<a href=\"annystudio.com/software/colorpicker/\">annystudio.com/software/colorpicker</a>";

class MessageDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives the owner the main window's size, the reference for the centring test.
        owner.setGeometry(100, 80, declaration::MainWindow().client.width,
                          declaration::MainWindow().client.height);
        owner.show();
    }

    // Runs one message; `action` gets the dialog once it is up. The dialog is forced shut afterwards
    // if the action left it open, so a failing test cannot hang.
    void Run(const QString& title, const QString& text, const std::function<void(QDialog&)>& action) {
        // Queued before execute, because execute returns only once the dialog has closed. The
        // timer fires when the dialog's event loop starts to turn.
        QTimer::singleShot(0, [this, action] {
            QDialog* window = dialog.openDialog();
            ASSERT_NE(window, nullptr);
            action(*window);
            // A failed ASSERT inside an action leaves only the action, so this still runs and lets
            // execute return.
            if (dialog.openDialog()) dialog.openDialog()->done(QDialog::Rejected);
        });
        dialog.execute(title, text);
        EXPECT_EQ(dialog.openDialog(), nullptr);
    }

    QWidget owner;
    // Declared after owner and so destroyed before it. In the other order the owner would delete
    // its child, which is a member and not a heap object.
    MessageDialog dialog{&owner};
};

// QDialog rejects on Escape by default, and this dialog must not. The key goes to the window and
// to the OK button, since either may be the one to receive it.
TEST_F(MessageDialogTest, EscapeKeepsItOpen) {
    Run("Problem!", "x", [](QDialog& w) {
        QTest::keyClick(&w, Qt::Key_Escape);
        QTest::keyClick(OkButtonOf(&w), Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.result(), 0);
    });
}

class CloseKeyTest : public MessageDialogTest, public ::testing::WithParamInterface<Qt::Key> {};

// QDialog by default clicks its default button on the press of Return or Enter. Here those keys,
// like Space, must wait for the release.
TEST_P(CloseKeyTest, ClosesOnReleaseOnly) {
    bool closedOnRelease = false;
    Run("Problem!", "x", [&](QDialog& w) {
        EXPECT_EQ(w.focusWidget(), OkButtonOf(&w));
        QTest::keyPress(OkButtonOf(&w), GetParam());
        EXPECT_TRUE(w.isVisible()) << "closed on the press";
        QTest::keyRelease(OkButtonOf(&w), GetParam());
        // Recorded inside the action, before Run could force the dialog shut. The Accepted result
        // tells a real closing from that forced one, which gives Rejected.
        closedOnRelease = !w.isVisible() && w.result() == QDialog::Accepted;
    });
    EXPECT_TRUE(closedOnRelease);
}

INSTANTIATE_TEST_SUITE_P(Keys, CloseKeyTest, ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space));

TEST_F(MessageDialogTest, MouseClickOnOkCloses) {
    Run("Problem!", "x", [](QDialog& w) {
        QTest::mouseClick(OkButtonOf(&w), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
}

struct CopyCase {
    QString title;
    QString text;
    QString copied;
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.title.toStdString(); }

class CopyTest : public MessageDialogTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyTest, CtrlCPutsPlainTextOrTitle) {
    // A known earlier value, so a copy that did nothing cannot pass for a success.
    QGuiApplication::clipboard()->setText("before");
    Run(GetParam().title, GetParam().text, [](QDialog& w) {
        QTest::keyClick(OkButtonOf(&w), Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), GetParam().copied);
}

// The copy is the plain text, with tags dropped and breaks as LF. When the message is empty, the
// title is copied instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyTest,
    ::testing::Values(
        CopyCase{"Third party file needed!", PickerText,
                 "jcpicker.exe was not found in current folder.\n(/opt/tintlore/)\n\n"
                 "You can find the  Just Color Picker download at \nannystudio.com/software/colorpicker"},
        CopyCase{"Error!", "An error occured at HexToDelphi.\r\nThe error was ...",
                 "An error occured at HexToDelphi.\nThe error was ..."},
        CopyCase{"Problem!", "", "Problem!"}));

TEST_F(MessageDialogTest, AnchorPressReportsHrefAndLeavesItOpen) {
    QStringList pressed;
    QObject::connect(&dialog, &MessageDialog::anchorClicked, [&](const QString& href) { pressed << href; });
    Run("Third party file needed!", PickerText, [&](QDialog& w) {
        QWidget* view = TextOf(&w);
        const auto anchor = AnchorCentre(view, 0);
        // Ends the action when no anchor is laid out, before the optional is dereferenced.
        ASSERT_TRUE(anchor.has_value());
        // Pressing alone is enough; a second press opens it again.
        QTest::mousePress(view, Qt::LeftButton, {}, *anchor);
        QTest::mouseRelease(view, Qt::LeftButton, {}, *anchor);
        QTest::mousePress(view, Qt::RightButton, {}, *anchor);
        EXPECT_TRUE(w.isVisible());
        // Not on the plain words.
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(view->width() / 2, 2));
        EXPECT_TRUE(w.isVisible());
    });
    // The two entries come from the left press and the right press on the anchor. The release
    // between them and the press on the plain words add none.
    EXPECT_EQ(pressed,
              QStringList({"annystudio.com/software/colorpicker/", "annystudio.com/software/colorpicker/"}));
}

TEST_F(MessageDialogTest, PointingHandOnlyOverTheAnchor) {
    Run("Third party file needed!", PickerText, [](QDialog& w) {
        QWidget* view = TextOf(&w);
        const auto anchor = AnchorCentre(view, 0);
        ASSERT_TRUE(anchor.has_value());
        auto moveTo = [view](QPoint p) {
            // Sent straight to the widget, so the real pointer stays where it is and the handler
            // has finished before the cursor is read.
            QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        };
        moveTo(*anchor);
        EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
        moveTo(QPoint(view->width() / 2, 2));
        EXPECT_NE(view->cursor().shape(), Qt::PointingHandCursor);
    });
}

TEST_F(MessageDialogTest, ShowsMarkupAsTextAndBreaks) {
    // The decoded &lt;b&gt; must show as the characters <b> and not be read again as a tag, while
    // the real strong tag disappears.
    Run("Problem!", "First.\r\n\r\nSecond &lt;b&gt; <strong>x</strong>",
        [](QDialog& w) { EXPECT_EQ(DisplayedText(TextOf(&w)), "First.\n\nSecond <b> x"); });
}

TEST_F(MessageDialogTest, FramelessModalOnTop) {
    Run("Problem!", "x", [](QDialog& w) {
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(w.isModal());
        EXPECT_EQ(OkButtonOf(&w)->text(), "OK");
    });
}

class CentringTest : public MessageDialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(CentringTest, CentredOverTheOwnersFrame) {
    // Set before Run, because the dialog takes its place from the owner's frame as it is when the
    // message opens.
    owner.setFixedHeight(GetParam()); // normal height, and the collapsed strip
    QPoint ownerCentre = owner.frameGeometry().center();
    Run("Problem!", "x", [&](QDialog& w) {
        const QPoint centre = w.frameGeometry().center();
        // QRect::center rounds to whole pixels, so frames of odd and even size can differ by one
        // even when centred.
        EXPECT_LE(std::abs(centre.x() - ownerCentre.x()), 1);
        EXPECT_LE(std::abs(centre.y() - ownerCentre.y()), 1);
    });
}

INSTANTIATE_TEST_SUITE_P(Heights, CentringTest,
                         ::testing::Values(declaration::MainWindow().client.height, 75));

TEST_F(MessageDialogTest, DraggedByItsCaptionStrip) {
    Run("Problem!", "x", [](QDialog& w) {
        const QPoint start = w.pos();
        auto send = [&w](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
            // The global position is worked out from where the window stands at the moment of
            // sending, so the same local point means another screen point once the window has
            // moved.
            QMouseEvent e(type, local, w.mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(&w, &e);
        };
        // The press at (20, 10) and the move to (60, 40) both map from the starting position,
        // which gives a shift of (40, 30). The release maps from the moved window and must not
        // shift it again.
        send(QEvent::MouseButtonPress, QPoint(20, 10), Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(60, 40), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPoint(60, 40), Qt::NoButton);
        EXPECT_EQ(w.pos(), start + QPoint(40, 30));
        // Below the strip the body does not drag.
        const QPoint moved = w.pos();
        send(QEvent::MouseButtonPress, QPoint(20, CaptionHeight + 5), Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(80, 90), Qt::LeftButton);
        EXPECT_EQ(w.pos(), moved);
    });
}

TEST_F(MessageDialogTest, SecondMessageLooksLikeTheFirst) {
    QImage first;
    QImage again;
    // This message is shown again after a different one. The two pictures must match pixel for
    // pixel, so nothing of the anchor press or the moved window may carry over.
    Run("Problem!", "\"Try This\" cannot be empty when processing GO!",
        [&](QDialog& w) { first = w.grab().toImage(); });
    // Something else in between, with an anchor pressed and the pointer changed.
    Run("Third party file needed!", PickerText, [](QDialog& w) {
        QTest::mousePress(TextOf(&w), Qt::LeftButton, {}, *AnchorCentre(TextOf(&w), 0));
        w.move(w.pos() + QPoint(33, 17));
    });
    Run("Problem!", "\"Try This\" cannot be empty when processing GO!",
        [&](QDialog& w) { again = w.grab().toImage(); });
    // Two null images would compare equal, so the grab must have produced a picture first.
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), again.size());
    EXPECT_TRUE(first == again);
}

TEST_F(MessageDialogTest, OkBorderIsTheThreeDLightSystemColour) {
    Run("Problem!", "x", [](QDialog& w) {
        QPalette pal = OkButtonOf(&w)->palette();
        // Sets the two palette roles to clearly different colours, so the comparison does not
        // depend on the theme's own shades.
        pal.setColor(QPalette::Light, QColor(255, 255, 255));
        pal.setColor(QPalette::Midlight, QColor(10, 200, 30));
        OkButtonOf(&w)->setPalette(pal);
        const QImage shot = OkButtonOf(&w)->grab().toImage();
        // The middle of the top row lies on the border and away from the corners.
        const QColor border = shot.pixelColor(shot.width() / 2, 0);
        EXPECT_EQ(border, ToQColor(cl3DLight, pal));
        EXPECT_NE(border, ToQColor(clBtnHighlight, pal));
    });
}

// Without a compositor whatever the window shape keeps but the painting leaves transparent shows
// black: the shape must drop every such pixel and keep every painted one.
TEST_F(MessageDialogTest, WindowShapeFollowsTheRoundedOutline) {
    Run("Problem!", "\"Try This\" cannot be empty when processing GO!", [](QDialog& w) {
        const QRegion shape = w.mask();
        const QImage shot = w.grab().toImage();
        // Equal sizes mean one image pixel to one window pixel, which the loops below rely on when
        // they use the same x and y for both.
        ASSERT_EQ(shot.size(), w.size());
        int cut = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const int alpha = qAlpha(shot.pixel(x, y));
                const bool kept = shape.contains(QPoint(x, y));
                // A dropped pixel must be less than half opaque, and a fully transparent one must
                // be dropped. For alpha 1 to 127 either outcome passes, which leaves room for the
                // smoothed edge.
                if (!kept) {
                    ++cut;
                    EXPECT_LT(alpha, 128) << x << "," << y;
                }
                if (alpha == 0) {
                    EXPECT_FALSE(kept) << x << "," << y;
                }
            }
        }
        // Without this a window with no corners cut could pass. More than 16 pixels means over
        // four a corner on average.
        EXPECT_GT(cut, 4 * 4) << "no corners cut";

        // A resize must rebuild the shape. The old one would be too small for the new rectangle,
        // and the new bottom right corner has to be rounded as well.
        w.setFixedSize(w.width() + 40, w.height() + 10);
        EXPECT_EQ(w.mask().boundingRect(), w.rect());
        EXPECT_FALSE(w.mask().contains(QPoint(w.width() - 1, w.height() - 1)));
    });
}

class RoundedShapeTest : public ::testing::TestWithParam<qreal> {};

// A window pixel is kept exactly when one of its device pixels has its centre inside the outer edge
// of the outline (radius 5 plus half the pen), checked here point by point.
TEST_P(RoundedShapeTest, KeepsEveryPixelTheCurveTouches) {
    const qreal ratio = GetParam();
    const QSize size(40, 30);
    const qreal outer = CornerRadius + 0.5;
    // Clamps the point to the rectangle inset by the outer radius and measures the distance to it;
    // along straight edges one of the two differences is zero. Pixel (0, 0) at ratio 1 has its
    // centre at (0.5, 0.5), clamped to (5.5, 5.5): the distance is about 7.07, over 5.5, so it is
    // dropped. Pixel (2, 1) gives differences of 3 and 4, distance 5, and is kept.
    auto inside = [&](qreal x, qreal y) {
        const qreal cx = std::clamp(x, outer, size.width() - outer);
        const qreal cy = std::clamp(y, outer, size.height() - outer);
        return std::hypot(x - cx, y - cy) <= outer;
    };
    // Device pixels along one side of a window pixel; for the whole ratios used below it equals
    // the ratio.
    const int perPixel = static_cast<int>(std::ceil(ratio));
    const QRegion shape = RoundedWindowShape(size, CornerRadius, ratio);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // One device pixel inside is enough. Pixel (1, 1) is dropped at ratio 1, where its
            // centre lies about 5.66 from the corner's centre, but kept at ratio 2, where the
            // device pixel centred at (1.75, 1.75) lies about 5.30 away.
            bool touched = false;
            for (int dy = 0; dy < perPixel; ++dy)
                for (int dx = 0; dx < perPixel; ++dx)
                    touched = touched || inside(x + (dx + 0.5) / ratio, y + (dy + 0.5) / ratio);
            EXPECT_EQ(shape.contains(QPoint(x, y)), touched) << x << "," << y << " at " << ratio;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, RoundedShapeTest, ::testing::Values(1.0, 2.0, 3.0));

} // namespace
} // namespace tintlore

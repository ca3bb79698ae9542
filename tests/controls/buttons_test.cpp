/*
 * Exercises the real button, link and search widgets in a shown window, sending them synthetic
 * mouse, key and enter or leave events. Each test first creates its controls as children of the
 * window, then shows it, and only then sends events; a signal spy or the control's own state gives
 * the result. The click rules run once for every kind of control, while focus, fading, sizing and
 * the flat button groups have tests of their own. The window owns its children, so the raw
 * pointers stay valid as long as the test's window does.
 */
#include "ui/qt/controls/flat_button.h"
#include "ui/qt/controls/glow_button.h"
#include "ui/qt/controls/gradient_button.h"
#include "ui/qt/controls/link_label.h"
#include "ui/qt/controls/search_combobox.h"
#include "ui/qt/controls/speed_button.h"
#include "ui/qt/system_colours.h"

#include <QEnterEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tintlore {
namespace {

// Add the controls before calling show(): Qt does not show a child that is added to a window
// already visible. show() returns false if the window is not exposed in time, so callers assert on
// it before sending events.
struct Shown {
    QWidget window;
    Shown() { window.resize(300, 200); }
    bool show() {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

// ---- Which kind clicks when: left release inside only.

struct ClickKind {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores, and must be unique.
    const char* name;
    // A factory and not a widget, because the table is built when the tests are registered, while
    // each test needs a fresh control in its own window. The parent passed in takes ownership.
    std::function<QWidget*(QWidget*)> make;
    // Kept as a SIGNAL() string so that signals with different arguments, clicked() and
    // linkClicked(QString), fit in one table.
    const char* signal; // the event the program binds
};

QWidget* MakeLink(QWidget* parent) {
    auto* label = new LinkLabel(parent);
    // The caption needs an anchor, since without one there would be nothing to click and no href
    // to report.
    label->setCaption(R"(<a href="https://example.com/a">See website Colors in the VCL</a>)");
    return label;
}

std::vector<ClickKind> Kinds() {
    return {
        {"GlowButton", [](QWidget* p) { return new GlowButton(p); }, SIGNAL(clicked())},
        {"GradientButton", [](QWidget* p) { return new GradientButton(p); }, SIGNAL(clicked())},
        {"FlatButton", [](QWidget* p) { return new FlatButton(p); }, SIGNAL(clicked())},
        {"SpeedButton", [](QWidget* p) { return new SpeedButton(p); }, SIGNAL(clicked())},
        {"LinkLabel", MakeLink, SIGNAL(linkClicked(QString))},
    };
}

class ClickRules : public ::testing::TestWithParam<ClickKind> {
protected:
    void SetUp() override {
        control = GetParam().make(&shown.window);
        // Gives small controls at least 40 x 30 pixels, but never shrinks one that is already
        // larger, such as a label sized to its text.
        control->setGeometry(QRect(20, 20, std::max(40, control->width()), std::max(30, control->height())));
        // A fatal failure in SetUp makes the test body be skipped, so spy is never used while
        // still null.
        ASSERT_TRUE(shown.show());
        spy = std::make_unique<QSignalSpy>(control, GetParam().signal);
    }
    QPoint centre() const { return control->rect().center(); }

    // Declared before the spy, so it is destroyed after it: the spy goes first, then the window
    // deletes the control.
    Shown shown;
    QWidget* control = nullptr;
    std::unique_ptr<QSignalSpy> spy;
};

TEST_P(ClickRules, LeftClickInsideFires) {
    QTest::mouseClick(control, Qt::LeftButton, {}, centre());
    EXPECT_EQ(spy->count(), 1);
}

TEST_P(ClickRules, ReleaseOutsideFiresNothing) {
    QTest::mousePress(control, Qt::LeftButton, {}, centre());
    // Positions are relative to the control, so this is 30 pixels beyond its bottom right corner.
    // The move comes before the release, as with a real mouse, so the control can notice that the
    // pointer has left.
    QTest::mouseMove(control, QPoint(control->width() + 30, control->height() + 30));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(control->width() + 30, control->height() + 30));
    EXPECT_EQ(spy->count(), 0);
}

TEST_P(ClickRules, RightAndMiddleButtonsFireNothing) {
    QTest::mouseClick(control, Qt::RightButton, {}, centre());
    QTest::mouseClick(control, Qt::MiddleButton, {}, centre());
    EXPECT_EQ(spy->count(), 0);
}

// Three rules times five kinds give fifteen tests.
INSTANTIATE_TEST_SUITE_P(Kinds, ClickRules, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinkLabel, ClickPassesTheHrefAndLeavesTheBrowserAlone) {
    Shown shown;
    auto* label = static_cast<LinkLabel*>(MakeLink(&shown.window));
    ASSERT_TRUE(shown.show());
    QSignalSpy spy(label, &LinkLabel::linkClicked);
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "https://example.com/a");
    // With this off, QLabel reports an activated link instead of opening it, which leaves the
    // decision to the program.
    EXPECT_FALSE(label->openExternalLinks());
    EXPECT_GT(label->width(), 100); // sized to its text
}

TEST(LinkLabel, TheWholeHeightOfATallerLabelIsTheLinkStrip) {
    Shown shown;
    auto* label = static_cast<LinkLabel*>(MakeLink(&shown.window));
    // Must be read before setGeometry changes it. The label has to end up taller than its text, or
    // the clicks at the top and bottom would land on text anyway and prove nothing.
    const int textHeight = label->height();
    label->setGeometry(8, 20, label->width(), 17);
    ASSERT_LT(textHeight, 17);
    ASSERT_TRUE(shown.show());
    QSignalSpy spy(label, &LinkLabel::linkClicked);
    // Rows 0 and 16 are the first and last of the 17, outside or at the very edge of the text.
    for (int y : {0, 2, 8, 14, 16}) QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(10, y));
    EXPECT_EQ(spy.count(), 5);
}

// ---- Focus: only the gradient button and the search box's field take it.

TEST(Focus, OnlyTheGradientButtonAndTheSearchFieldAreTabStops) {
    Shown shown;
    auto* gradient = new GradientButton(&shown.window);
    auto* box = new SearchComboBox(&shown.window);
    const std::vector<QWidget*> never = {new GlowButton(&shown.window), new FlatButton(&shown.window),
                                         new SpeedButton(&shown.window), MakeLink(&shown.window)};
    EXPECT_EQ(gradient->focusPolicy(), Qt::StrongFocus);
    // The policy is a set of flags, so only the Tab bit is tested; the field may also take the
    // focus in other ways.
    EXPECT_EQ(box->lineEdit()->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    for (QWidget* w : never) EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->metaObject()->className();

    // A click on a kind that never takes the focus leaves it where it was.
    int y = 40;
    // y grows before use, giving tops of 70, 100, 130 and 160. With heights of 26 the controls do
    // not overlap and end inside the 200 pixel window.
    for (QWidget* w : never) w->setGeometry(10, y += 30, 60, 26);
    box->move(100, 0);
    ASSERT_TRUE(shown.show());
    // hasFocus() is true only in the active window, so the window is activated before the field
    // gets the focus.
    shown.window.activateWindow();
    box->lineEdit()->setFocus();
    for (QWidget* w : never) {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        EXPECT_TRUE(box->lineEdit()->hasFocus()) << w->metaObject()->className();
    }
}

TEST(GradientButton, SpaceAndEnterClickWhileFocused) {
    Shown shown;
    auto* button = new GradientButton(&shown.window);
    button->setGeometry(10, 10, 25, 22);
    ASSERT_TRUE(shown.show());
    shown.window.activateWindow();
    button->setFocus();
    QSignalSpy spy(button, &QAbstractButton::clicked);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    // Qt has separate codes for the main Return key and the keypad's Enter, so both are pressed.
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(spy.count(), 3);
}

// ---- Glow button colours and size.

TEST(GlowButton, FadesToHotOnEnterBackOnLeaveAndToDownWhilePressed) {
    Shown shown;
    auto* button = new GlowButton(&shown.window);
    button->setGeometry(10, 10, 30, 28);
    ASSERT_TRUE(shown.show());
    const GlowColours normal = button->normalColors();
    EXPECT_EQ(button->currentColors(), normal);

    // Sent by hand so that the result does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(button, &enter);
    // The colours change over time, so the test polls for the final ones, for at most a second,
    // instead of comparing at once.
    QTRY_VERIFY_WITH_TIMEOUT(button->currentColors() == GlowButton::hotColors(), 1000);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(15, 14));
    QTRY_VERIFY_WITH_TIMEOUT(button->currentColors() == GlowButton::downColors(), 1000);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(15, 14));
    // The release happens inside and no leave event has come yet, so the button returns to hot,
    // not to normal.
    QTRY_VERIFY_WITH_TIMEOUT(button->currentColors() == GlowButton::hotColors(), 1000);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    QTRY_VERIFY_WITH_TIMEOUT(button->currentColors() == normal, 1000);
}

TEST(GlowButton, HotColoursAreTheTableOnes) {
    const GlowColours hot = GlowButton::hotColors();
    // FromQColor brings the #RRGGBB values into the form in which GlowColours holds them.
    EXPECT_EQ(hot.upperTop, FromQColor(QColor("#FFFDEB")));
    EXPECT_EQ(hot.lowerMiddle, FromQColor(QColor("#FFDA59")));
    EXPECT_EQ(hot.border, FromQColor(QColor("#DBCE99")));
    EXPECT_EQ(hot.caption, FromQColor(QColor("#252423")));
}

TEST(GlowButton, AutoSizeWrapsThePictureAndCaptionGrowsIt) {
    GlowButton button;
    QPixmap picture(20, 20);
    picture.fill(Qt::white);
    button.setPicture(picture);
    button.setAutoSize(true);
    // The 20 x 20 picture gains 10 pixels in width and 8 in height. No window is shown, so the
    // size must follow from the setters alone.
    EXPECT_EQ(button.size(), QSize(30, 28));

    GlowButton captioned;
    captioned.setImage(picture);
    const int bare = captioned.sizeHint().width();
    captioned.setText("End User License Agreement");
    EXPECT_GT(captioned.sizeHint().width(), bare + 2);
}

// ---- Flat button group.

class FlatGroup : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            auto* b = new FlatButton(&shown.window);
            b->setGroupIndex(52);
            // Lefts are 10, 40, 70 and 100; at 23 wide the buttons leave gaps of 7, so a click
            // meets one button only.
            b->setGeometry(10 + 30 * i, 10, 23, 22);
            copyDown.push_back(b);
        }
        other = new FlatButton(&elsewhere); // same index, other parent: another group
        other->setGroupIndex(52);
        loose = new FlatButton(&shown.window);
        loose->setGeometry(10, 50, 28, 28);
        ASSERT_TRUE(shown.show());
    }
    void click(FlatButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }
    // Returns a copy in creation order, so a snapshot taken during a click is not altered by later
    // ones.
    std::vector<bool> downs() const {
        std::vector<bool> d;
        for (auto* b : copyDown) d.push_back(b->isDownState());
        return d;
    }

    Shown shown;
    QWidget elsewhere;
    std::vector<FlatButton*> copyDown;
    FlatButton* other = nullptr;
    FlatButton* loose = nullptr;
};

TEST_F(FlatGroup, ClickPressesTheMemberAndRaisesTheFirstBeforeTheClickRuns) {
    other->setDownState(true);
    std::vector<std::vector<bool>> seen;
    // The snapshot is taken inside the signal, so it shows whether the group was already settled
    // when the program's handler ran, not merely after the click.
    for (auto* b : copyDown) QObject::connect(b, &QAbstractButton::clicked, [&] { seen.push_back(downs()); });
    click(copyDown[0]);
    click(copyDown[2]);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(seen[1], (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(other->isDownState()); // another parent's group is untouched
}

TEST_F(FlatGroup, ASecondClickKeepsTheMemberDownAndFiresAgain) {
    QSignalSpy spy(copyDown[1], &QAbstractButton::clicked);
    click(copyDown[1]);
    click(copyDown[1]);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(downs(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(FlatGroup, ProgramRaisingLeavesNoneDownAndPressingRaisesTheOthers) {
    click(copyDown[3]);
    // A click cannot leave the whole group up, but the program can by raising the member that is
    // down.
    copyDown[3]->setDownState(false);
    EXPECT_EQ(downs(), (std::vector<bool>{false, false, false, false}));
    copyDown[1]->setDownState(true);
    // Setting a member down from code follows the same rule as a click: button 1 goes up by
    // itself.
    copyDown[0]->setDownState(true);
    EXPECT_EQ(downs(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(FlatGroup, AButtonWithoutGroupNeverStaysDown) {
    QSignalSpy spy(loose, &QAbstractButton::clicked);
    click(copyDown[0]);
    click(loose);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(loose->isDownState());
    // A click on a button outside the group does not raise the group's member either.
    EXPECT_TRUE(copyDown[0]->isDownState());
    EXPECT_FALSE(loose->isChecked());
}

TEST_F(FlatGroup, ReleaseOutsideChangesNoDownState) {
    QTest::mousePress(copyDown[2], Qt::LeftButton, {}, QPoint(5, 5));
    // (80, 80) lies outside the 23 x 22 button but, at (150, 90), still inside the window.
    QTest::mouseMove(copyDown[2], QPoint(80, 80));
    QTest::mouseRelease(copyDown[2], Qt::LeftButton, {}, QPoint(80, 80));
    EXPECT_EQ(downs(), (std::vector<bool>{false, false, false, false}));
}

} // namespace
} // namespace tintlore

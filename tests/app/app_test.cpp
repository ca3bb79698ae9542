// The real window, end to end: typical requests, the state at start, focus, hints, the error box.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include "tests/app/app_fixture.h"
#include "ui/controls/caption_panel.h"
#include "ui/controls/flat_button.h"
#include "ui/controls/glow_button.h"
#include "ui/controls/gradient_button.h"
#include "ui/controls/link_label.h"
#include "ui/controls/search_combobox.h"
#include "ui/controls/speed_button.h"
#include "ui/services/window_frame.h"

namespace tintlore::testing {
namespace {

QString ErrorCaption() { return QCoreApplication::applicationName(); }

TEST_F(AppTest, TypicalRequestFromTheWebCatalogueToTheClipboard) {
    SearchComboBox* box = window->ComboBox[1];
    box->lineEdit()->setFocus();
    TypeInto(box->lineEdit(), QStringLiteral("aliceb"));
    ASSERT_TRUE(box->isPopupVisible());
    EXPECT_EQ(box->visibleRows(), QStringList{QStringLiteral("$FFF8F0,clWebAliceBlue")});
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box->text(), QStringLiteral("$FFF8F0,clWebAliceBlue"));

    Click(window->CopyDownBtn[1]);
    EXPECT_EQ(window->Edit1->text(), QStringLiteral("$FFF8F0"));
    EXPECT_EQ(window->RealColorLbl->text(), QStringLiteral("clWebAliceBlue"));
    EXPECT_FALSE(window->UseAlphaCb->isChecked());
    EXPECT_TRUE(window->IDlabel[1]->font().bold());
    EXPECT_TRUE(window->CurrentSourceIDlbl->isVisible());
    EXPECT_EQ(window->CurrentSourceIDlbl->text(), QStringLiteral("2>>"));
    EXPECT_TRUE(window->CopyDownBtn[1]->isDownState());

    Go();
    EXPECT_EQ(window->RealColorLbl->text(), QStringLiteral("clWebAliceBlue 16775408 ($00FFF8F0)"));
    EXPECT_EQ(window->ColourPanel->color(), QColor(0xF0, 0xF8, 0xFF));
    EXPECT_EQ(window->ColourPanel->caption(), QStringLiteral("clWebAliceBlue"));

    // The menu opens on a right-click over the result line; its hex entry copies the hex.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), window->RealColorLbl->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(window->RealColorLbl, &menuEvent);
    EXPECT_TRUE(window->RealColorLblPopupMenu1->isVisible());
    window->RealColorLblPopupMenu1->hide();
    window->CopyColorHextoClipboard1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("$00FFF8F0"));
    window->CopyColorNametoClipboard1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("clWebAliceBlue"));
    window->CopyColorNumbertoClipboard1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("16775408"));
    EXPECT_TRUE(modals->seen.empty());
}

TEST_F(AppTest, DecimalInputIsReadAsAnAlphaColourNumber) {
    SetTryThis(QStringLiteral("255"));
    Go();
    EXPECT_EQ(window->Edit1->text(), QStringLiteral("$000000FF"));
    EXPECT_TRUE(window->UseAlphaCb->isChecked());
    EXPECT_EQ(window->RealColorLbl->text(), QStringLiteral("clBlue 255 ($000000FF)"));
    EXPECT_EQ(window->ColourPanel->color(), QColor(0, 0, 0xFF));
    EXPECT_TRUE(modals->seen.empty());
}

TEST_F(AppTest, TextThatIsNoIntegerShowsTheErrorBoxAndTheWindowWorksOn) {
    SetTryThis(QStringLiteral("red"));
    Go();
    ASSERT_EQ(modals->seen.size(), 1u);
    EXPECT_EQ(modals->seen[0],
              (SeenWindow{QStringLiteral("error"), ErrorCaption(), QStringLiteral("'red' is not a valid integer value.")}));
    EXPECT_TRUE(window->UseAlphaCb->isChecked());
    EXPECT_EQ(window->RealColorLbl->text(), QString());

    SetTryThis(QStringLiteral("-1"));
    Go();
    EXPECT_EQ(window->RealColorLbl->text(), QStringLiteral("clWhite 4294967295 ($FFFFFFFF)"));
    EXPECT_EQ(modals->seen.size(), 1u);
}

TEST_F(AppTest, StateAtStartIsTheDeclaredOne) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvane"));
    EXPECT_EQ(window->size(), QSize(697, 461));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()); // not resizable by dragging
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0xD5, 0xE4, 0xF2));

    for (int i = 0; i < 4; ++i) {
        const auto n = static_cast<std::size_t>(i);
        EXPECT_EQ(window->ComboBox[n]->text(), QString()) << i;
        EXPECT_EQ(window->ComboBox[n]->placeholderText(), QStringLiteral("Search ...")) << i;
        EXPECT_FALSE(window->CopyDownBtn[n]->isDownState()) << i;
        EXPECT_FALSE(window->IDlabel[n]->font().bold()) << i;
        EXPECT_EQ(window->IDlabel[n]->text(), QStringLiteral("%1:").arg(i + 1));
    }
    EXPECT_EQ(window->ComboBox[0]->items().size(), 21);
    EXPECT_EQ(window->ComboBox[1]->items().size(), 138);
    EXPECT_EQ(window->ComboBox[2]->items().size(), 155);
    EXPECT_EQ(window->ComboBox[3]->items().size(), 148);
    EXPECT_EQ(window->ComboBox[1]->items().front(), QStringLiteral("$FFF8F0,clWebAliceBlue"));
    EXPECT_FALSE(window->CurrentSourceIDlbl->isVisible());
    EXPECT_EQ(window->Edit1->text(), QString());
    EXPECT_FALSE(window->UseAlphaCb->isChecked());
    EXPECT_EQ(window->RealColorLbl->text(), QString());
    EXPECT_EQ(window->ColourPanel->caption(), QStringLiteral("Colour Panel"));
    EXPECT_EQ(window->ColourPanel->color(), window->palette().color(QPalette::Button));
    EXPECT_EQ(QApplication::focusWidget(), window->CollapseToRibbonBtn);
    EXPECT_EQ(window->Logic().CurrentColorInt(), 0);
    EXPECT_EQ(window->Logic().CurrentSourceID(), 0);
}

TEST_F(AppTest, ControlsStandWhereTheyAreDeclared) {
    struct Place {
        QWidget* control;
        QRect geometry;
    };
    const Place places[] = {
        {window->TopPanel, {0, 0, 697, 40}},
        {window->MainPanel, {0, 40, 697, 421}},
        {window->jcpickerBtn, {8, 7, 28, 28}},
        {window->CollapseToRibbonBtn, {618, 7, 25, 22}},
        {window->ExpandWindow, {651, 7, 25, 22}},
        {window->Label6, {201, 8, 179, 13}},
        {window->ComboBox[0], {201, 27, 320, 27}},
        {window->ComboBox[1], {201, 65, 320, 27}},
        {window->ComboBox[2], {201, 102, 320, 27}},
        {window->ComboBox[3], {201, 140, 320, 27}},
        {window->CopyDownBtn[0], {523, 30, 23, 22}},
        {window->CopyDownBtn[1], {523, 70, 23, 22}},
        {window->CopyDownBtn[2], {523, 105, 23, 22}},
        {window->CopyDownBtn[3], {523, 143, 23, 22}},
        {window->ClearInputsBtn, {556, 87, 24, 24}},
        {window->OpenColorChartBtn, {8, 176, 38, 38}},
        {window->Edit1, {201, 188, 163, 26}},
        {window->FlipBytesBtn, {366, 190, 26, 26}},
        {window->UseAlphaCb, {400, 193, 97, 17}},
        {window->GoBtn, {519, 188, 30, 28}},
        {window->RealColorLbl, {203, 216, 346, 15}},
        {window->ColourPanel, {-5, 244, 699, 92}},
        {window->EULAbtn, {508, 353, 183, 29}},
    };
    for (const Place& p : places) EXPECT_EQ(p.control->geometry(), p.geometry) << p.control->metaObject()->className();

    // Right-aligned labels keep their right edge; the title is centred in the bar.
    for (QLabel* label : {window->Label1, window->Label2, window->Label4, window->Label3})
        EXPECT_EQ(label->geometry().right() + 1, 171) << label->text().toStdString();
    for (QLabel* label : window->IDlabel) EXPECT_EQ(label->geometry().right() + 1, 196);
    EXPECT_EQ(window->Label5->geometry().right() + 1, 168);
    EXPECT_EQ(window->Label5->text(), QStringLiteral("Try This "));
    EXPECT_EQ(window->CurrentSourceIDlbl->geometry().right() + 1, 196);
    const QRect title = window->ActionLabel->geometry();
    EXPECT_LE(std::abs(title.center().x() - 697 / 2), 1);
    EXPECT_EQ(title.top(), 10);
    EXPECT_EQ(window->LinkLabel1->pos(), QPoint(8, 342));
    EXPECT_EQ(window->LinkLabel2->pos(), QPoint(8, 361));
    // The links are as high as declared and as wide as their text (the stand-in face's width).
    for (LinkLabel* link : {window->LinkLabel1, window->LinkLabel2}) {
        EXPECT_EQ(link->height(), 17);
        EXPECT_EQ(link->width(), link->sizeHint().width());
    }
}

TEST_F(AppTest, TabCyclesThroughTheFocusableControlsOnly) {
    QWidget* expected[] = {window->ExpandWindow,
                           window->ComboBox[0]->lineEdit(),
                           window->ComboBox[1]->lineEdit(),
                           window->ComboBox[2]->lineEdit(),
                           window->ComboBox[3]->lineEdit(),
                           window->Edit1,
                           window->UseAlphaCb,
                           window->CollapseToRibbonBtn};
    ASSERT_EQ(QApplication::focusWidget(), window->CollapseToRibbonBtn);
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
    }
}

TEST_F(AppTest, EnterAtStartClicksTheCollapseButton) {
    window->Platform().SetWindowHeight(490);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window->Platform().WindowHeight(), 75);
}

TEST(MainWindowTest, CentredOnTheScreenFrameIncludedOnceTheFrameIsKnown) {
    // The window manager tells the frame only after the window is shown (or starts later still).
    QMargins frame;
    SetFrameExtentsSourceForTesting([&frame](const QWidget&) { return frame; });
    struct Restore {
        ~Restore() { SetFrameExtentsSourceForTesting({}); }
    } restore;
    MainFrm window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint screenCentre = window.screen()->geometry().center();
    EXPECT_LE((window.geometry().center() - screenCentre).manhattanLength(), 1);

    auto* watch = window.findChild<FrameExtentsWatch*>();
    ASSERT_NE(watch, nullptr);
    frame = QMargins(1, 20, 1, 1);
    emit watch->changed(); // the window manager has put its frame around the window
    const QRect outer = OuterGeometry(window);
    EXPECT_EQ(outer.size(), QSize(699, 482));
    EXPECT_LE((outer.center() - screenCentre).manhattanLength(), 1)
        << outer.center().y() << " " << screenCentre.y();

    // Only when first shown: a later change of frame leaves the window where it is.
    const QRect client = window.geometry();
    frame = QMargins(4, 28, 4, 4);
    emit watch->changed();
    EXPECT_EQ(window.geometry(), client);
}

TEST_F(AppTest, HintsStandOnExactlyTheListedControls) {
    const QString copyDown = QStringLiteral("Copy lookup content to Try This");
    const std::map<QWidget*, QString> expected{
        {window->jcpickerBtn, QStringLiteral("Just Color Picker (jcPicker)")},
        {window->CollapseToRibbonBtn, QStringLiteral("Collapse window to Ribbon height")},
        {window->ExpandWindow, QStringLiteral("Expand window to normal height")},
        {window->CopyDownBtn[0], copyDown},
        {window->CopyDownBtn[1], copyDown},
        {window->CopyDownBtn[2], copyDown},
        {window->CopyDownBtn[3], copyDown},
        {window->ClearInputsBtn, QStringLiteral("Clear input boxes")},
        {window->OpenColorChartBtn, QStringLiteral("Opens a color dialogue so you can check the produced color fill")},
        {window->FlipBytesBtn, QStringLiteral("Flip Try This RGB/BGR\r\nOften needed for VCL Web Colors which are "
                                              "stored in the Windows COLORREF byte-order $00BBGGRR (Delphi) ")},
        {window->UseAlphaCb,
         QStringLiteral("Decides whether the Alpha byte (if applicable) is used when calculating the colour.")},
        {window->GoBtn, QStringLiteral("Process your selections and fill the colour area.")},
        {window->RealColorLbl, QStringLiteral("RightClick for clipboard options")},
        {window->EULAbtn, QStringLiteral("Open End User License Agreement with Notepad")},
    };
    std::map<QWidget*, QString> actual;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->toolTip().isEmpty()) actual[w] = w->toolTip();
    EXPECT_EQ(actual, expected);
    EXPECT_TRUE(window->toolTip().isEmpty());
}

// Asks the widget for its hint as Qt does once the wake-up delay has passed.
void Hover(QWidget* w) {
    const QPoint pos = w->rect().center();
    QHelpEvent help(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &help);
}

void WaitUntilNoHint() {
    QToolTip::hideText(); // hides after a short delay
    for (int waited = 0; QToolTip::isVisible() && waited < 3000; waited += 10)
        QTest::qWait(10);
    ASSERT_FALSE(QToolTip::isVisible());
}

int WakeUpDelay(QWidget* w) {
    return w->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, w);
}

TEST_F(AppTest, HintsOpenAfterHalfASecondWithTheirWholeText) {
    ASSERT_NO_FATAL_FAILURE(WaitUntilNoHint());
    EXPECT_EQ(WakeUpDelay(window->GoBtn), 500);

    Hover(window->FlipBytesBtn);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(),
              QStringLiteral("Flip Try This RGB/BGR\nOften needed for VCL Web Colors which are stored "
                             "in the Windows COLORREF byte-order $00BBGGRR (Delphi) "));
    Hover(window->RealColorLbl); // the empty result line has its hint too
    EXPECT_EQ(QToolTip::text(), QStringLiteral("RightClick for clipboard options"));
    ASSERT_NO_FATAL_FAILURE(WaitUntilNoHint());
    Hover(window->Edit1); // no hint: nothing opens
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(AppTest, WhileAHintIsUpTheNextControlsHintOpensAtOnce) {
    ASSERT_NO_FATAL_FAILURE(WaitUntilNoHint());
    EXPECT_EQ(WakeUpDelay(window->FlipBytesBtn), 500);

    // The mouse comes to rest on GO: its hint opens after the pause.
    QTest::mouseMove(window->GoBtn, window->GoBtn->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Process your selections and fill the colour area."));
    EXPECT_EQ(WakeUpDelay(window->FlipBytesBtn), 0);

    // Straight on to the flip button: its hint replaces GO's well inside the half-second pause
    // (a pause can only make it later, so this wait cannot pass by luck).
    QTest::mouseMove(window->FlipBytesBtn, window->FlipBytesBtn->rect().center());
    QTest::qWait(150);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Flip Try This RGB/BGR\n")))
        << QToolTip::text().toStdString();

    // Once no hint is up, the next one waits the whole pause again.
    ASSERT_NO_FATAL_FAILURE(WaitUntilNoHint());
    EXPECT_EQ(WakeUpDelay(window->GoBtn), 500);
}

TEST_F(AppTest, AKeyPressClosesTheHint) {
    const struct {
        Qt::Key key;
        QString typed;
    } cases[] = {{Qt::Key_X, QStringLiteral("x")}, {Qt::Key_Escape, QString()}, {Qt::Key_Shift, QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        window->Edit1->clear();
        window->Edit1->setFocus();
        Hover(window->RealColorLbl);
        ASSERT_TRUE(QToolTip::isVisible());
        QTest::keyClick(window->Edit1, c.key);
        EXPECT_FALSE(QToolTip::isVisible());
        EXPECT_EQ(window->Edit1->text(), c.typed);
    }
}

TEST_F(AppTest, ContextMenuHasTheThreeEntriesInOrder) {
    const QList<QAction*> actions = window->RealColorLblPopupMenu1->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Copy Color Name to Clipboard"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Copy Color Number to Clipboard"));
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Copy Color Hex (Delphi) to Clipboard"));
    for (QAction* a : actions) {
        EXPECT_TRUE(a->shortcut().isEmpty());
        EXPECT_TRUE(a->icon().isNull());
    }
}

TEST_F(AppTest, WritesToControlsRunNoHandler) {
    // Typing into Try This drops the source; the program's own writes do not.
    Click(window->CopyDownBtn[0]); // empty box: nothing to copy, button goes up
    window->ComboBox[0]->setText(QStringLiteral("$000080,Maroon"));
    Click(window->CopyDownBtn[0]);
    ASSERT_EQ(window->Logic().CurrentSourceID(), 1);
    Click(window->FlipBytesBtn);
    EXPECT_EQ(window->Edit1->text(), QStringLiteral("$800000"));
    EXPECT_EQ(window->Logic().CurrentSourceID(), 1);
    window->Edit1->setFocus();
    QTest::keyClick(window->Edit1, Qt::Key_Left);
    QTest::keyClick(window->Edit1, Qt::Key_Delete);
    EXPECT_EQ(window->Logic().CurrentSourceID(), 1);
    QTest::keyClick(window->Edit1, Qt::Key_A);
    EXPECT_EQ(window->Logic().CurrentSourceID(), 0);
    EXPECT_FALSE(window->CurrentSourceIDlbl->isVisible());
    EXPECT_FALSE(window->CopyDownBtn[0]->isDownState());
}

TEST_F(AppTest, ColourDialogRoundTripAndNoFileWrittenDuringARun) {
    modals->colours.push_back(QColor(255, 0, 0));
    modals->confirmAnswers.push_back(true);
    QColorDialog::setCustomColor(0, QColor(1, 2, 3));
    Click(window->OpenColorChartBtn);
    ASSERT_EQ(modals->seen.size(), 2u);
    EXPECT_EQ(modals->seen[0].kind, QStringLiteral("colour"));
    EXPECT_EQ(modals->seen[0].text, QStringLiteral("#000000")); // first opening shows black
    EXPECT_EQ(modals->seen[1],
              (SeenWindow{QStringLiteral("question"), QStringLiteral("Please confirm."), QStringLiteral("Use colour choice ?")}));
    EXPECT_EQ(window->Edit1->text(), QStringLiteral("$00FF0000"));
    EXPECT_EQ(window->RealColorLbl->text(), QStringLiteral("clRed 16711680 ($00FF0000)"));
    EXPECT_EQ(window->ColourPanel->color(), QColor(255, 0, 0));
    EXPECT_EQ(window->Logic().CurrentColorInt(), 255);

    // A message, then the window goes away: still nothing in the home or XDG folders.
    SetTryThis(QStringLiteral(" "));
    Go();
    window.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(FilesBelow(EmptyHome()), QStringList());
}

} // namespace
} // namespace tintlore::testing

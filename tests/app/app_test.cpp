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
#include "ui/common/main_frm_declaration.h"
#include "ui/qt/controls/caption_panel.h"
#include "ui/qt/controls/flat_button.h"
#include "ui/qt/controls/glow_button.h"
#include "ui/qt/controls/gradient_button.h"
#include "ui/qt/controls/link_label.h"
#include "ui/qt/controls/search_combobox.h"
#include "ui/qt/controls/speed_button.h"
#include "ui/qt/services/window_frame.h"

namespace tintlore::testing {
namespace {

// A function rather than a constant, so the name is read while a test runs and not during static
// initialisation.
QString ErrorCaption() { return QCoreApplication::applicationName(); }

// Follows one colour from search to clipboard: the list entry holds hex and name parted by a
// comma, the copy button splits them between Edit1 and RealColorLbl, and GO works out the number
// and fills the panel. Each stage builds on the state left by the one before.
TEST_F(AppTest, TypicalRequestFromTheWebCatalogueToTheClipboard) {
    SearchComboBox* box = Control<SearchComboBox>(Name::ComboBox2);
    box->lineEdit()->setFocus();
    TypeInto(box->lineEdit(), QStringLiteral("aliceb"));
    // An assertion that ends the test, since the Return key below picks a row from the open list
    // and the later steps need that row.
    ASSERT_TRUE(box->isPopupVisible());
    EXPECT_EQ(box->visibleRows(), QStringList{QStringLiteral("$FFF8F0,clWebAliceBlue")});
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box->text(), QStringLiteral("$FFF8F0,clWebAliceBlue"));

    Click(Control<FlatButton>(Name::CopyDownBtn2));
    // The part before the comma lands in the edit and the part after it in the result line. Before
    // GO the line holds the bare name, without number or hex.
    EXPECT_EQ(Control<QLineEdit>(Name::Edit1)->text(), QStringLiteral("$FFF8F0"));
    EXPECT_EQ(Control<QLabel>(Name::RealColorLbl)->text(), QStringLiteral("clWebAliceBlue"));
    EXPECT_FALSE(Control<QCheckBox>(Name::UseAlphaCb)->isChecked());
    // The chosen source shows in three places: its number label turns bold, the marker reads 2>>
    // and its button stays down.
    EXPECT_TRUE(Control<QLabel>(Name::IDlabel2)->font().bold());
    EXPECT_TRUE(Control<QLabel>(Name::CurrentSourceIDlbl)->isVisible());
    EXPECT_EQ(Control<QLabel>(Name::CurrentSourceIDlbl)->text(), QStringLiteral("2>>"));
    EXPECT_TRUE(Control<FlatButton>(Name::CopyDownBtn2)->isDownState());

    Go();
    // The number is the hex value in decimal: 255 * 65536 + 248 * 256 + 240 = 16775408. The hex is
    // shown padded to eight digits.
    EXPECT_EQ(Control<QLabel>(Name::RealColorLbl)->text(),
              QStringLiteral("clWebAliceBlue 16775408 ($00FFF8F0)"));
    // Without alpha the hex is read as blue, green, red. $FFF8F0 therefore has blue FF, green F8
    // and red F0, while QColor takes red first.
    EXPECT_EQ(Control<CaptionPanel>(Name::ColourPanel)->color(), QColor(0xF0, 0xF8, 0xFF));
    EXPECT_EQ(Control<CaptionPanel>(Name::ColourPanel)->caption(), QStringLiteral("clWebAliceBlue"));

    // The menu opens on a right-click over the result line; its hex entry copies the hex.
    QLabel* result = Control<QLabel>(Name::RealColorLbl);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), result->mapToGlobal(QPoint(5, 5)));
    // sendEvent delivers the event before it returns. The next line can see the open menu just
    // because the menu does not block while it is shown.
    QApplication::sendEvent(result, &menuEvent);
    EXPECT_TRUE(Control<QMenu>("RealColorLblPopupMenu1")->isVisible());
    // The open popup is put away first; the entries are triggered directly and need no visible
    // menu.
    Control<QMenu>("RealColorLblPopupMenu1")->hide();
    Control<QAction>("CopyColorHextoClipboard1")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("$00FFF8F0"));
    Control<QAction>("CopyColorNametoClipboard1")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("clWebAliceBlue"));
    Control<QAction>("CopyColorNumbertoClipboard1")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("16775408"));
    EXPECT_TRUE(modals->seen.empty());
}

// A plain decimal is rewritten as eight hex digits and switches the alpha box on. In this form the
// lowest byte is blue: 255 becomes $000000FF and gives clBlue, whereas in the six-digit catalogue
// value of the test above the lowest byte is red.
TEST_F(AppTest, DecimalInputIsReadAsAnAlphaColourNumber) {
    SetTryThis(QStringLiteral("255"));
    Go();
    EXPECT_EQ(Control<QLineEdit>(Name::Edit1)->text(), QStringLiteral("$000000FF"));
    EXPECT_TRUE(Control<QCheckBox>(Name::UseAlphaCb)->isChecked());
    EXPECT_EQ(Control<QLabel>(Name::RealColorLbl)->text(), QStringLiteral("clBlue 255 ($000000FF)"));
    EXPECT_EQ(Control<CaptionPanel>(Name::ColourPanel)->color(), QColor(0, 0, 0xFF));
    EXPECT_TRUE(modals->seen.empty());
}

// A failed conversion must leave the window usable: the box is answered by the script during Go(),
// and a second request in the same window then succeeds.
TEST_F(AppTest, TextThatIsNoIntegerShowsTheErrorBoxAndTheWindowWorksOn) {
    SetTryThis(QStringLiteral("red"));
    Go();
    // Ends the test when no box was recorded, as seen[0] below would otherwise read past the end.
    ASSERT_EQ(modals->seen.size(), 1u);
    EXPECT_EQ(modals->seen[0], (SeenWindow{QStringLiteral("error"), ErrorCaption(),
                                           QStringLiteral("'red' is not a valid integer value.")}));
    // The alpha box is already on although the conversion failed, and the result line is left
    // empty instead of holding a partial result.
    EXPECT_TRUE(Control<QCheckBox>(Name::UseAlphaCb)->isChecked());
    EXPECT_EQ(Control<QLabel>(Name::RealColorLbl)->text(), QString());

    // A minus sign is valid input. -1 is taken as its 32-bit pattern, $FFFFFFFF, which is
    // 4294967295 unsigned and white in its colour bytes.
    SetTryThis(QStringLiteral("-1"));
    Go();
    EXPECT_EQ(Control<QLabel>(Name::RealColorLbl)->text(), QStringLiteral("clWhite 4294967295 ($FFFFFFFF)"));
    // Still the one box from the first request; the second added none.
    EXPECT_EQ(modals->seen.size(), 1u);
}

// Checks the window as SetUp leaves it, before any input. A change to the declared defaults, the
// catalogue lists or the start-up focus shows up here.
TEST_F(AppTest, StateAtStartIsTheDeclaredOne) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvane"));
    EXPECT_EQ(window->size(),
              QSize(declaration::MainWindow().client.width, declaration::MainWindow().client.height));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()); // not resizable by dragging
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0xD5, 0xE4, 0xF2));

    for (int i = 1; i <= 4; ++i) {
        // The four search rows share a numbering, so the names are put together from the row
        // number: row 2 is ComboBox2, IDlabel2 and CopyDownBtn2.
        SearchComboBox* box = Control<SearchComboBox>(QStringLiteral("ComboBox%1").arg(i));
        QLabel* id = Control<QLabel>(QStringLiteral("IDlabel%1").arg(i));
        EXPECT_EQ(box->text(), QString()) << i;
        EXPECT_EQ(box->placeholderText(), QStringLiteral("Search ...")) << i;
        EXPECT_FALSE(Control<FlatButton>(QStringLiteral("CopyDownBtn%1").arg(i))->isDownState()) << i;
        EXPECT_FALSE(id->font().bold()) << i;
        EXPECT_EQ(id->text(), QStringLiteral("%1:").arg(i));
    }
    // The sizes pin the length of each catalogue; adding or removing a colour means changing the
    // number here.
    EXPECT_EQ(Control<SearchComboBox>(Name::ComboBox1)->items().size(), 21);
    EXPECT_EQ(Control<SearchComboBox>(Name::ComboBox2)->items().size(), 138);
    EXPECT_EQ(Control<SearchComboBox>(Name::ComboBox3)->items().size(), 155);
    EXPECT_EQ(Control<SearchComboBox>(Name::ComboBox4)->items().size(), 148);
    EXPECT_EQ(Control<SearchComboBox>(Name::ComboBox2)->items().front(),
              QStringLiteral("$FFF8F0,clWebAliceBlue"));
    EXPECT_FALSE(Control<QLabel>(Name::CurrentSourceIDlbl)->isVisible());
    EXPECT_EQ(Control<QLineEdit>(Name::Edit1)->text(), QString());
    EXPECT_FALSE(Control<QCheckBox>(Name::UseAlphaCb)->isChecked());
    EXPECT_EQ(Control<QLabel>(Name::RealColorLbl)->text(), QString());
    EXPECT_EQ(Control<CaptionPanel>(Name::ColourPanel)->caption(), QStringLiteral("Colour Panel"));
    // Until a colour has been worked out the panel carries the palette's button colour, so it
    // blends in with the window instead of showing a colour value.
    EXPECT_EQ(Control<CaptionPanel>(Name::ColourPanel)->color(), window->palette().color(QPalette::Button));
    // The tab and Enter tests below start from this focus.
    EXPECT_EQ(QApplication::focusWidget(), Control<GradientButton>(Name::CollapseToRibbonBtn));
    EXPECT_EQ(window->logic().CurrentColorInt(), 0);
    EXPECT_EQ(window->logic().CurrentSourceID(), 0);
}

// Every control, the menu with its entries and the message dialog go by their declared names, each
// name held by exactly one object of the declared class.
TEST_F(AppTest, EveryDeclaredNameIsOneObjectOfItsClass) {
    const struct {
        const char* name;
        const char* className;
    } declared[] = {
        {"TopPanel", "QWidget"},
        {"jcpickerBtn", "tintlore::FlatButton"},
        {"ActionLabel", "QLabel"},
        {"CollapseToRibbonBtn", "tintlore::GradientButton"},
        {"ExpandWindow", "tintlore::GradientButton"},
        {"MainPanel", "QWidget"},
        {"Label1", "QLabel"},
        {"Label2", "QLabel"},
        {"Label3", "QLabel"},
        {"Label4", "QLabel"},
        {"Label5", "QLabel"},
        {"Label6", "QLabel"},
        {"IDlabel1", "QLabel"},
        {"IDlabel2", "QLabel"},
        {"IDlabel3", "QLabel"},
        {"IDlabel4", "QLabel"},
        {"ComboBox1", "tintlore::SearchComboBox"},
        {"ComboBox2", "tintlore::SearchComboBox"},
        {"ComboBox3", "tintlore::SearchComboBox"},
        {"ComboBox4", "tintlore::SearchComboBox"},
        {"CopyDownBtn1", "tintlore::FlatButton"},
        {"CopyDownBtn2", "tintlore::FlatButton"},
        {"CopyDownBtn3", "tintlore::FlatButton"},
        {"CopyDownBtn4", "tintlore::FlatButton"},
        {"ClearInputsBtn", "tintlore::SpeedButton"},
        {"OpenColorChartBtn", "tintlore::SpeedButton"},
        {"CurrentSourceIDlbl", "QLabel"},
        {"Edit1", "QLineEdit"},
        {"FlipBytesBtn", "tintlore::FlatButton"},
        {"UseAlphaCb", "QCheckBox"},
        {"GoBtn", "tintlore::GlowButton"},
        {"RealColorLbl", "QLabel"},
        {"ColourPanel", "tintlore::CaptionPanel"},
        {"LinkLabel1", "tintlore::LinkLabel"},
        {"LinkLabel2", "tintlore::LinkLabel"},
        {"EULAbtn", "tintlore::GlowButton"},
        {"RealColorLblPopupMenu1", "QMenu"},
        {"CopyColorNametoClipboard1", "QAction"},
        {"CopyColorNumbertoClipboard1", "QAction"},
        {"CopyColorHextoClipboard1", "QAction"},
        {"AdvSmoothMessageDialog1", "tintlore::MessageDialog"},
    };
    for (const auto& d : declared) {
        SCOPED_TRACE(d.name);
        // The search is for QObject and goes through the whole tree below the window, so a second
        // object of the same name is found even when its class differs.
        const QList<QObject*> named = window->findChildren<QObject*>(QString::fromLatin1(d.name));
        ASSERT_EQ(named.size(), 1);
        // className() gives the object's own class. A lookup by findChild with a type would also
        // accept a subclass, and this comparison does not.
        EXPECT_STREQ(named.front()->metaObject()->className(), d.className);
    }
}

// Fixed positions are compared as whole rectangles. Labels sized by their text are checked further
// down by the edge or centre that must hold, because their width depends on the font.
TEST_F(AppTest, ControlsStandWhereTheyAreDeclared) {
    struct Place {
        QWidget* control;
        QRect geometry;
    };
    const Place places[] = {
        {Control<QWidget>(Name::TopPanel), {0, 0, declaration::MainWindow().client.width, 40}},
        {Control<QWidget>(Name::MainPanel),
         {0, 40, declaration::MainWindow().client.width, declaration::MainWindow().client.height - 40}},
        {Control<FlatButton>(Name::jcpickerBtn), {8, 7, 28, 28}},
        {Control<GradientButton>(Name::CollapseToRibbonBtn), {618, 7, 25, 22}},
        {Control<GradientButton>(Name::ExpandWindow), {651, 7, 25, 22}},
        {Control<QLabel>(Name::Label6), {201, 8, 179, 13}},
        {Control<SearchComboBox>(Name::ComboBox1), {201, 27, 320, 27}},
        {Control<SearchComboBox>(Name::ComboBox2), {201, 65, 320, 27}},
        {Control<SearchComboBox>(Name::ComboBox3), {201, 102, 320, 27}},
        {Control<SearchComboBox>(Name::ComboBox4), {201, 140, 320, 27}},
        {Control<FlatButton>(Name::CopyDownBtn1), {523, 30, 23, 22}},
        {Control<FlatButton>(Name::CopyDownBtn2), {523, 70, 23, 22}},
        {Control<FlatButton>(Name::CopyDownBtn3), {523, 105, 23, 22}},
        {Control<FlatButton>(Name::CopyDownBtn4), {523, 143, 23, 22}},
        {Control<SpeedButton>(Name::ClearInputsBtn), {556, 87, 24, 24}},
        {Control<SpeedButton>(Name::OpenColorChartBtn), {8, 176, 38, 38}},
        {Control<QLineEdit>(Name::Edit1), {201, 188, 163, 26}},
        {Control<FlatButton>(Name::FlipBytesBtn), {366, 190, 26, 26}},
        {Control<QCheckBox>(Name::UseAlphaCb), {400, 193, 97, 17}},
        {Control<GlowButton>(Name::GoBtn), {519, 188, 30, 28}},
        {Control<QLabel>(Name::RealColorLbl), {203, 216, 346, 15}},
        {Control<CaptionPanel>(Name::ColourPanel), {-5, 244, 699, 92}},
        {Control<GlowButton>(Name::EULAbtn), {508, 353, 183, 29}},
    };
    // geometry() is relative to the parent widget, so the figures for a control inside MainPanel
    // do not include that panel's own offset of 40.
    for (const Place& p : places)
        EXPECT_EQ(p.control->geometry(), p.geometry) << p.control->metaObject()->className();

    // Right-aligned labels keep their right edge; the title is centred in the bar.
    for (const char* name : {"Label1", "Label2", "Label4", "Label3"}) {
        const QLabel* label = Control<QLabel>(name);
        // QRect::right() is the last column inside the rectangle, one less than left plus width. A
        // label at 100 with width 71 has right() 170, and adding 1 gives the edge 171.
        EXPECT_EQ(label->geometry().right() + 1, 171) << label->text().toStdString();
    }
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Control<QLabel>(QStringLiteral("IDlabel%1").arg(i))->geometry().right() + 1, 196) << i;
    EXPECT_EQ(Control<QLabel>(Name::Label5)->geometry().right() + 1, 168);
    EXPECT_EQ(Control<QLabel>(Name::Label5)->text(), QStringLiteral("Try This "));
    EXPECT_EQ(Control<QLabel>(Name::CurrentSourceIDlbl)->geometry().right() + 1, 196);
    const QRect title = Control<QLabel>(Name::ActionLabel)->geometry();
    // Centres are whole pixels, so a title whose width cannot be split evenly may lie one pixel
    // off.
    EXPECT_LE(std::abs(title.center().x() - declaration::MainWindow().client.width / 2), 1);
    EXPECT_EQ(title.top(), 10);
    EXPECT_EQ(Control<LinkLabel>(Name::LinkLabel1)->pos(), QPoint(8, 342));
    EXPECT_EQ(Control<LinkLabel>(Name::LinkLabel2)->pos(), QPoint(8, 361));
    // The links are as high as declared and as wide as their text (the stand-in face's width).
    for (LinkLabel* link : {Control<LinkLabel>(Name::LinkLabel1), Control<LinkLabel>(Name::LinkLabel2)}) {
        EXPECT_EQ(link->height(), 17);
        EXPECT_EQ(link->width(), link->sizeHint().width());
    }
}

TEST_F(AppTest, TabCyclesThroughTheFocusableControlsOnly) {
    // The order of the tab chain from the collapse button onwards, ending on that same button,
    // which proves that the chain closes. The combo boxes take focus in their inner edits. Copy,
    // flip, GO and EULA buttons are absent because Tab must pass them by.
    QWidget* expected[] = {Control<GradientButton>(Name::ExpandWindow),
                           Control<SearchComboBox>(Name::ComboBox1)->lineEdit(),
                           Control<SearchComboBox>(Name::ComboBox2)->lineEdit(),
                           Control<SearchComboBox>(Name::ComboBox3)->lineEdit(),
                           Control<SearchComboBox>(Name::ComboBox4)->lineEdit(),
                           Control<QLineEdit>(Name::Edit1),
                           Control<QCheckBox>(Name::UseAlphaCb),
                           Control<GradientButton>(Name::CollapseToRibbonBtn)};
    // The expected list holds just from this starting point, so a different start ends the test
    // instead of failing at every step.
    ASSERT_EQ(QApplication::focusWidget(), Control<GradientButton>(Name::CollapseToRibbonBtn));
    for (QWidget* next : expected) {
        // The key goes to whichever widget has the focus now, so each step continues from where
        // the last Tab really landed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
    }
}

TEST_F(AppTest, EnterAtStartClicksTheCollapseButton) {
    // Starts from a height other than the collapsed one, so that the 75 below can come from
    // nothing but the key press.
    window->platform().SetWindowHeight(490);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window->platform().WindowHeight(), 75);
}

// Uses no fixture, because the frame source has to be in place before the window is built. The
// test plays the window manager: it changes the margins, then emits the signal that reports the
// change.
TEST(MainWindowTest, CentredOnTheScreenFrameIncludedOnceTheFrameIsKnown) {
    // The window manager tells the frame only after the window is shown (or starts later still).
    QMargins frame;
    // The lambda holds a reference to frame, so assigning new margins below changes what the
    // window reads next.
    SetFrameExtentsSourceForTesting([&frame](const QWidget&) { return frame; });
    // Puts the normal source back even when an assertion leaves the test early. Locals are
    // destroyed in reverse order, so the window goes first, then the source is reset, and frame,
    // which the lambda refers to, goes last.
    struct Restore {
        ~Restore() { SetFrameExtentsSourceForTesting({}); }
    } restore;
    MainFrm window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint screenCentre = window.screen()->geometry().center();
    // The margins are still zero here, so the bare window is what gets centred. One pixel of slack
    // covers the rounding of the centres.
    EXPECT_LE((window.geometry().center() - screenCentre).manhattanLength(), 1);

    auto* watch = window.findChild<FrameExtentsWatch*>();
    ASSERT_NE(watch, nullptr);
    frame = QMargins(1, 20, 1, 1);
    emit watch->changed(); // the window manager has put its frame around the window
    const QRect outer = OuterGeometry(window);
    // The margins are left, top, right, bottom. A client area of 697 x 461 grows to 697 + 1 + 1 =
    // 699 by 461 + 20 + 1 = 482.
    EXPECT_EQ(outer.size(), QSize(699, 482));
    EXPECT_LE((outer.center() - screenCentre).manhattanLength(), 1)
        << outer.center().y() << " " << screenCentre.y();

    // Only when first shown: a later change of frame leaves the window where it is.
    const QRect client = window.geometry();
    // These margins are uneven enough to show a second centring: the client's centre would lie (28
    // - 4) / 2 = 12 below the frame's centre instead of (20 - 1) / 2 = 9.5, so the window would
    // have to move.
    frame = QMargins(4, 28, 4, 4);
    emit watch->changed();
    EXPECT_EQ(window.geometry(), client);
}

TEST_F(AppTest, HintsStandOnExactlyTheListedControls) {
    const QString copyDown = QStringLiteral("Copy lookup content to Try This");
    // Keyed by widget, so that comparing the two maps fails for a missing hint, a wrong text and a
    // hint on a control not listed here.
    const std::map<QWidget*, QString> expected{
        {Control<FlatButton>(Name::jcpickerBtn), QStringLiteral("Just Color Picker (jcPicker)")},
        {Control<GradientButton>(Name::CollapseToRibbonBtn),
         QStringLiteral("Collapse window to Ribbon height")},
        {Control<GradientButton>(Name::ExpandWindow), QStringLiteral("Expand window to normal height")},
        {Control<FlatButton>(Name::CopyDownBtn1), copyDown},
        {Control<FlatButton>(Name::CopyDownBtn2), copyDown},
        {Control<FlatButton>(Name::CopyDownBtn3), copyDown},
        {Control<FlatButton>(Name::CopyDownBtn4), copyDown},
        {Control<SpeedButton>(Name::ClearInputsBtn), QStringLiteral("Clear input boxes")},
        {Control<SpeedButton>(Name::OpenColorChartBtn),
         QStringLiteral("Opens a color dialogue so you can check the produced color fill")},
        {Control<FlatButton>(Name::FlipBytesBtn),
         QStringLiteral("Flip Try This RGB/BGR\r\nOften needed for VCL Web Colors which are "
                        "stored in the Windows COLORREF byte-order $00BBGGRR (Delphi) ")},
        {Control<QCheckBox>(Name::UseAlphaCb),
         QStringLiteral(
             "Decides whether the Alpha byte (if applicable) is used when calculating the colour.")},
        {Control<GlowButton>(Name::GoBtn),
         QStringLiteral("Process your selections and fill the colour area.")},
        {Control<QLabel>(Name::RealColorLbl), QStringLiteral("RightClick for clipboard options")},
        {Control<GlowButton>(Name::EULAbtn), QStringLiteral("Open End User License Agreement with Notepad")},
    };
    std::map<QWidget*, QString> actual;
    // findChildren gives descendants and not the window itself, which is why the window's own hint
    // is checked separately below.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->toolTip().isEmpty()) actual[w] = w->toolTip();
    EXPECT_EQ(actual, expected);
    EXPECT_TRUE(window->toolTip().isEmpty());
}

// Asks the widget for its hint as Qt does once the wake-up delay has passed.
void Hover(QWidget* w) {
    // The event is sent straight to the widget and handled before Hover returns, so a test using
    // it need not wait out the wake-up delay.
    const QPoint pos = w->rect().center();
    QHelpEvent help(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &help);
}

void WaitUntilNoHint() {
    QToolTip::hideText(); // hides after a short delay
    // qWait runs the event loop, which the delayed hiding needs in order to happen. The loop gives
    // up after about three seconds, and the assertion then reports the hint that stayed.
    for (int waited = 0; QToolTip::isVisible() && waited < 3000; waited += 10) QTest::qWait(10);
    // A failed assertion leaves just this helper, so the tests call it inside
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_FALSE(QToolTip::isVisible());
}

// Asked of the widget's own style at the time of the call, because the answer changes: 500 with no
// hint up and 0 while one is showing.
int WakeUpDelay(QWidget* w) { return w->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, w); }

TEST_F(AppTest, HintsOpenAfterHalfASecondWithTheirWholeText) {
    ASSERT_NO_FATAL_FAILURE(WaitUntilNoHint());
    EXPECT_EQ(WakeUpDelay(Control<GlowButton>(Name::GoBtn)), 500);

    Hover(Control<FlatButton>(Name::FlipBytesBtn));
    ASSERT_TRUE(QToolTip::isVisible());
    // The hint property has a carriage return and line feed between its two lines; the text shown
    // has a single line feed. The trailing space is kept.
    EXPECT_EQ(QToolTip::text(),
              QStringLiteral("Flip Try This RGB/BGR\nOften needed for VCL Web Colors which are stored "
                             "in the Windows COLORREF byte-order $00BBGGRR (Delphi) "));
    Hover(Control<QLabel>(Name::RealColorLbl)); // the empty result line has its hint too
    EXPECT_EQ(QToolTip::text(), QStringLiteral("RightClick for clipboard options"));
    // The previous hint must be gone first, or it would still be visible and the check for no hint
    // on the edit would fail.
    ASSERT_NO_FATAL_FAILURE(WaitUntilNoHint());
    Hover(Control<QLineEdit>(Name::Edit1)); // no hint: nothing opens
    EXPECT_FALSE(QToolTip::isVisible());
}

// Uses real mouse moves instead of Hover, since the pause before a hint is what is being tested.
TEST_F(AppTest, WhileAHintIsUpTheNextControlsHintOpensAtOnce) {
    ASSERT_NO_FATAL_FAILURE(WaitUntilNoHint());
    EXPECT_EQ(WakeUpDelay(Control<FlatButton>(Name::FlipBytesBtn)), 500);

    // The mouse comes to rest on GO: its hint opens after the pause.
    QTest::mouseMove(Control<GlowButton>(Name::GoBtn), Control<GlowButton>(Name::GoBtn)->rect().center());
    // The limit is far above the 500 ms pause, so a slow machine does not fail here; the wait ends
    // as soon as the hint shows.
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Process your selections and fill the colour area."));
    EXPECT_EQ(WakeUpDelay(Control<FlatButton>(Name::FlipBytesBtn)), 0);

    // Straight on to the flip button: its hint replaces GO's well inside the half-second pause
    // (a pause can only make it later, so this wait cannot pass by luck).
    QTest::mouseMove(Control<FlatButton>(Name::FlipBytesBtn),
                     Control<FlatButton>(Name::FlipBytesBtn)->rect().center());
    // 150 ms is time enough for a hint with no delay and too short for one that waits 500 ms.
    QTest::qWait(150);
    ASSERT_TRUE(QToolTip::isVisible());
    // Visibility alone would not do, as GO's hint could still be up; the text shows that the hint
    // has changed over.
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Flip Try This RGB/BGR\n")))
        << QToolTip::text().toStdString();

    // Once no hint is up, the next one waits the whole pause again.
    ASSERT_NO_FATAL_FAILURE(WaitUntilNoHint());
    EXPECT_EQ(WakeUpDelay(Control<GlowButton>(Name::GoBtn)), 500);
}

// The three keys stand for one that types, one that types nothing and a modifier. Each must close
// the hint and still have its usual effect on the edit.
TEST_F(AppTest, AKeyPressClosesTheHint) {
    const struct {
        Qt::Key key;
        QString typed;
    } cases[] = {{Qt::Key_X, QStringLiteral("x")}, {Qt::Key_Escape, QString()}, {Qt::Key_Shift, QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        // Drops the x left by the first case, so each case starts from an empty edit.
        Control<QLineEdit>(Name::Edit1)->clear();
        // The focus is in the edit while the hint belongs to the result line, so the key closes a
        // hint of a widget other than the one that receives it.
        Control<QLineEdit>(Name::Edit1)->setFocus();
        Hover(Control<QLabel>(Name::RealColorLbl));
        ASSERT_TRUE(QToolTip::isVisible());
        QTest::keyClick(Control<QLineEdit>(Name::Edit1), c.key);
        // Checked straight after the key with no waiting, so hiding after a delay, as
        // QToolTip::hideText() does, would not pass.
        EXPECT_FALSE(QToolTip::isVisible());
        EXPECT_EQ(Control<QLineEdit>(Name::Edit1)->text(), c.typed);
    }
}

TEST_F(AppTest, ContextMenuHasTheThreeEntriesInOrder) {
    const QList<QAction*> actions = Control<QMenu>("RealColorLblPopupMenu1")->actions();
    // Ends the test on a wrong count, before the entries are read by index.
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
    Click(Control<FlatButton>(Name::CopyDownBtn1)); // empty box: nothing to copy, button goes up
    // A write by the program that fills the box without a search; the copy button then has an
    // entry to split and makes row 1 the source.
    Control<SearchComboBox>(Name::ComboBox1)->setText(QStringLiteral("$000080,Maroon"));
    Click(Control<FlatButton>(Name::CopyDownBtn1));
    ASSERT_EQ(window->logic().CurrentSourceID(), 1);
    Click(Control<FlatButton>(Name::FlipBytesBtn));
    // Flipping swaps the outer two bytes: 00 00 80 becomes 80 00 00. The edit's text changes, yet
    // the source stays 1 because the program wrote it.
    EXPECT_EQ(Control<QLineEdit>(Name::Edit1)->text(), QStringLiteral("$800000"));
    EXPECT_EQ(window->logic().CurrentSourceID(), 1);
    Control<QLineEdit>(Name::Edit1)->setFocus();
    // Moves the cursor left so that Delete has a character after it to remove. Neither key types a
    // character, and the source survives both.
    QTest::keyClick(Control<QLineEdit>(Name::Edit1), Qt::Key_Left);
    QTest::keyClick(Control<QLineEdit>(Name::Edit1), Qt::Key_Delete);
    EXPECT_EQ(window->logic().CurrentSourceID(), 1);
    // A typed character drops the source, even one that is a valid hex digit. The marker is hidden
    // and the copy button comes up with it.
    QTest::keyClick(Control<QLineEdit>(Name::Edit1), Qt::Key_A);
    EXPECT_EQ(window->logic().CurrentSourceID(), 0);
    EXPECT_FALSE(Control<QLabel>(Name::CurrentSourceIDlbl)->isVisible());
    EXPECT_FALSE(Control<FlatButton>(Name::CopyDownBtn1)->isDownState());
}

TEST_F(AppTest, ColourDialogRoundTripAndNoFileWrittenDuringARun) {
    // Both answers are queued before the click, because the click does not return until the colour
    // dialog and the question after it have been answered.
    modals->colours.push_back(QColor(255, 0, 0));
    modals->confirmAnswers.push_back(true);
    QColorDialog::setCustomColor(0, QColor(1, 2, 3));
    Click(Control<SpeedButton>(Name::OpenColorChartBtn));
    // The dialog and its confirmation, in that order; the entries below are read by index and need
    // both.
    ASSERT_EQ(modals->seen.size(), 2u);
    EXPECT_EQ(modals->seen[0].kind, QStringLiteral("colour"));
    EXPECT_EQ(modals->seen[0].text, QStringLiteral("#000000")); // first opening shows black
    EXPECT_EQ(modals->seen[1], (SeenWindow{QStringLiteral("question"), QStringLiteral("Please confirm."),
                                           QStringLiteral("Use colour choice ?")}));
    // The picked red is written with red in the highest of the three colour bytes: 255 * 65536 =
    // 16711680, or $00FF0000.
    EXPECT_EQ(Control<QLineEdit>(Name::Edit1)->text(), QStringLiteral("$00FF0000"));
    EXPECT_EQ(Control<QLabel>(Name::RealColorLbl)->text(), QStringLiteral("clRed 16711680 ($00FF0000)"));
    EXPECT_EQ(Control<CaptionPanel>(Name::ColourPanel)->color(), QColor(255, 0, 0));
    // The logic keeps the same red in the opposite byte order, with red lowest, so its number is
    // 255 and not the 16711680 shown in the result line.
    EXPECT_EQ(window->logic().CurrentColorInt(), 255);

    // A message, then the window goes away: still nothing in the home or XDG folders.
    SetTryThis(QStringLiteral(" "));
    Go();
    // Destroys the window inside the test, so that anything written while it closes is there when
    // the folder is listed. TearDown's own reset then finds an empty pointer and does nothing.
    window.reset();
    QCoreApplication::processEvents();
    // FilesBelow lists folders and hidden entries too, so a settings folder with nothing in it
    // would already fail this.
    EXPECT_EQ(FilesBelow(EmptyHome()), QStringList());
}

} // namespace
} // namespace tintlore::testing

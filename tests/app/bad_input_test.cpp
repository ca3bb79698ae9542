// Bad input on the real window: every failure gives its exact message, in order, and the window
// works on. Launch safety: one argument per parameter, web anchors only, folder names never markup.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "tests/app/app_fixture.h"
#include "tests/services/message_dialog_probe.h"
#include "ui/qt/controls/flat_button.h"
#include "ui/qt/controls/glow_button.h"
#include "ui/qt/controls/link_label.h"
#include "ui/qt/controls/search_combobox.h"
#include "ui/qt/qtext.h"
#include "window/launch_rules.h"

namespace tintlore::testing {
namespace {

// Drives the real window with unusable texts, absent companion files and names full of markup,
// then compares the windows it opened with an exact list. Message and ErrorBox build the expected
// entries, and WithoutWordBreaks brings the recorded modals->seen to the same form. Tests on
// AppTest use the window's ordinary platform services; those on SafetyTest swap in a
// RecordingPlatform that notes launches instead of starting them. A hook on modals has to be set
// before the click that opens the window, because it reads the box while that is still open.
SeenWindow Message(const char* title, const QString& text) {
    return {QStringLiteral("message"), QString::fromUtf8(title), text};
}
// System error boxes carry the application's name as title, so the expected title is asked for at
// run time and follows a rename.
SeenWindow ErrorBox(const QString& text) {
    return {QStringLiteral("error"), QCoreApplication::applicationName(), text};
}

// What a system box showed, less the line breaks it put into words too wide for its lines (a long
// folder path): a lone LF, where the text's own line breaks are CR LF.
std::vector<SeenWindow> WithoutWordBreaks(std::vector<SeenWindow> seen) {
    for (SeenWindow& window : seen) {
        // Message dialogs are compared untouched: only the system boxes have breaks put into long
        // words.
        if (window.kind == QStringLiteral("message")) continue;
        QString joined;
        // An LF stays only when a CR stands right before it: "ab\ncd" becomes "abcd", while
        // "ab\r\ncd" is kept whole. The i > 0 test keeps a leading LF from reading before the
        // start of the text.
        for (qsizetype i = 0; i < window.text.size(); ++i)
            if (window.text[i] != QLatin1Char('\n') || (i > 0 && window.text[i - 1] == QLatin1Char('\r')))
                joined += window.text[i];
        window.text = joined;
    }
    return seen;
}

// The result keeps its trailing slash, so callers append a file name directly. A path with no
// slash gives lastIndexOf -1, hence left(0) and an empty folder.
QString ExeFolder() {
    const QString exe = QCoreApplication::applicationFilePath();
    return exe.left(exe.lastIndexOf(QLatin1Char('/')) + 1);
}

TEST_F(AppTest, BadInputTourGivesEachExactMessageInOrder) {
    // Alpha is set anew for each text, because the checkbox keeps its state from one GO to the
    // next and decides which lengths are accepted.
    auto go = [&](const QString& text, bool alpha) {
        SetTryThis(text);
        Control<QCheckBox>(Name::UseAlphaCb)->setChecked(alpha);
        Go();
    };
    go(QStringLiteral("   "), false);
    go(QStringLiteral("$FF0000"), true); // too short with alpha: a beep only
    EXPECT_EQ(Control<QLabel>(Name::RealColorLbl)->text(), QStringLiteral("clBlack 16711680 ($00FF0000)"));
    go(QStringLiteral("$FF00"), false);
    // One GO can open two windows: first the HexToDelphi message naming '$GG', then the error box
    // quoting the whole text.
    go(QStringLiteral("$GG0000"), false);
    // The pair in the HexToDelphi message is the two characters after the first, with a $ put
    // before them. The leading blank shifts the $ into that pair, hence '$$F'. The text still
    // converts as a number, so no error box follows and the label shows 16711680.
    go(QStringLiteral(" $FF0000"), false);
    EXPECT_EQ(Control<QLabel>(Name::RealColorLbl)->text(), QStringLiteral("clBlack 16711680 ($00FF0000)"));
    go(QStringLiteral("red"), false);
    go(QStringLiteral("12$34"), false);

    // The clipboard before GO: a copied-down bare name is not a processed line.
    Control<SearchComboBox>(Name::ComboBox1)->setText(QStringLiteral("$000080,Maroon"));
    Click(Control<FlatButton>(Name::CopyDownBtn1));
    Control<QAction>("CopyColorNametoClipboard1")->trigger();
    Control<SearchComboBox>(Name::ComboBox1)->setText(QStringLiteral("$008080,Olive Green"));
    Click(Control<FlatButton>(Name::CopyDownBtn1));
    Control<QAction>("CopyColorHextoClipboard1")->trigger();

    // Both clicks count on the test program's own folder holding neither jcpicker.exe nor the
    // licence text. Putting either file there changes the last two expected windows.
    Click(Control<FlatButton>(Name::jcpickerBtn));
    Click(Control<GlowButton>(Name::EULAbtn));

    // The file name starts with the executable's name, so renaming the app_tests program means
    // changing this text too.
    const QString licence = ExeFolder() + QStringLiteral("app_tests End User License Agreement.txt");
    const QString hexError = QStringLiteral("An error occured at HexToDelphi.\r\nThe error was ...\r\n\r\n");
    // Eleven actions give twelve windows, since some texts open two and the too-short alpha text
    // opens none. The order is part of the check, so a new step above needs its entry at the
    // matching place here.
    const std::vector<SeenWindow> expected{
        Message("Problem!", QStringLiteral("\"Try This\" cannot be empty when processing GO!")),
        Message("Problem!", QStringLiteral("Invalid color hex!")),
        Message("Error!", hexError + QStringLiteral("'$GG' is not a valid integer value")),
        ErrorBox(QStringLiteral("'$GG0000' is not a valid integer value.")),
        Message("Error!", hexError + QStringLiteral("'$$F' is not a valid integer value")),
        ErrorBox(QStringLiteral("'red' is not a valid integer value.")),
        Message("Problem!", QStringLiteral("Invalid color hex!")),
        ErrorBox(QStringLiteral("'12$34' is not a valid integer value.")),
        Message("Problem!", QStringLiteral("You must process with GO before you can do this!")),
        Message("Problem!", QStringLiteral("You must process with GO before you can do this!")),
        Message(
            "Third party file needed!",
            QStringLiteral("jcpicker.exe was not found in current folder.\r\n(") + ExeFolder() +
                QStringLiteral(
                    ")\r\n\r\nYou can find the <strong> Just Color Picker</strong> download at \r\n"
                    "<a href=\"annystudio.com/software/colorpicker/\">annystudio.com/software/colorpicker</a>")),
        {QStringLiteral("warning"), QStringLiteral("Warning"),
         licence + QStringLiteral("End User License Agreement was not found !\r\n") + licence},
    };
    EXPECT_EQ(WithoutWordBreaks(modals->seen), expected);

    // And a valid GO still works.
    SetTryThis(QStringLiteral("$0000FF"));
    Control<QCheckBox>(Name::UseAlphaCb)->setChecked(false);
    Go();
    // RGB order without a source: $0000FF is blue; the number is the text's own, 255.
    EXPECT_EQ(Control<QLabel>(Name::RealColorLbl)->text(), QStringLiteral("clBlue 255 ($000000FF)"));
    // An unchanged count shows that the valid GO opened no window of its own.
    EXPECT_EQ(modals->seen.size(), expected.size());
}

// Platform services whose executable lies in a folder with a hostile name, and whose launches are
// recorded.
class RecordingPlatform : public PlatformServices {
public:
    using PlatformServices::PlatformServices;
    // Starts as the real path, so the platform answers as usual until a test puts another name
    // here.
    std::u16string exeName = ToU16(QCoreApplication::applicationFilePath());
    std::vector<std::pair<QString, QString>> launches;
    std::u16string ExeName() const override { return exeName; }
    // Starts nothing. The views are turned into strings of their own, because the characters they
    // point at need not outlive the call.
    void ShellOpen(std::u16string_view file, std::u16string_view parameter) override {
        launches.emplace_back(ToQString(file), ToQString(parameter));
    }
};

class SafetyTest : public AppTest {
protected:
    // Replaces AppTest::SetUp without calling it, since the platform has to be chosen while
    // MainFrm is being built. Whatever set-up these tests need must therefore be done here as
    // well.
    void SetUp() override {
        window = std::make_unique<MainFrm>([](QWidget* w) -> std::unique_ptr<PlatformServices> {
            return std::make_unique<RecordingPlatform>(w);
        });
        // The cast holds because the factory above makes no other type. The pointer owns nothing
        // and is good only as long as the window keeps its platform.
        recording = &static_cast<RecordingPlatform&>(window->platform());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        modals = std::make_unique<ModalScript>();
    }
    RecordingPlatform* recording = nullptr;
};

TEST_F(SafetyTest, MarkupInTheFolderNameShowsLiterallyAndAddsNoAnchor) {
    const QString folder = QStringLiteral("/tmp/<a href=\"file:///bin/sh\">x</a><strong>/");
    // The window already exists at this point, so the test also relies on the name being asked for
    // at the click and not kept from construction.
    recording->exeName = ToU16(folder + QStringLiteral("Tintlore"));
    QStringList shownText;
    QStringList anchors;
    // Text and anchors are copied out inside the hook, while the dialog is open; the checks below
    // then work on the copies.
    modals->onMessageDialog = [&](QWidget* dialog) {
        shownText << ShownMessageText(dialog);
        anchors = MessageAnchors(dialog);
    };
    Click(Control<FlatButton>(Name::jcpickerBtn));
    ASSERT_EQ(shownText.size(), 1);
    EXPECT_TRUE(shownText[0].contains(QStringLiteral("(") + folder + QStringLiteral(")")))
        << shownText[0].toStdString();
    EXPECT_EQ(anchors, QStringList{QStringLiteral("annystudio.com/software/colorpicker/")});
    EXPECT_TRUE(recording->launches.empty());
}

// Records every address handed to the desktop, in place of opening it.
class DesktopOpens : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name, "open", so that method must remain a slot taking a QUrl;
    // the compiler would not notice a rename.
    DesktopOpens() {
        for (const char* scheme : Schemes) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // URL handlers belong to the whole process, so they are taken out again before the next test
    // runs.
    ~DesktopOpens() override {
        for (const char* scheme : Schemes) QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList urls;
public slots:
    void open(const QUrl& url) { urls << url.toString(); }

private:
    // Constructor and destructor share this list, which keeps registering and removing in step. An
    // address with a scheme not listed here would not be recorded.
    static constexpr const char* Schemes[] = {"file", "http", "https"};
};

// A pasted 100,000-character text, the user's way: Ctrl+V into Try This, a click on GO. The error box
// fits the screen's free area with its OK button on it, and its text ends with the reason; Ctrl+C
// still copies the whole text.
TEST_F(AppTest, APasted100000CharacterTextShowsABoxThatFitsWithItsReason) {
    const QString reason = QStringLiteral("' is not a valid integer value.");
    for (const QString& pasted :
         {QStringLiteral("$") + QString(99999, QLatin1Char('F')), QString(100000, QLatin1Char('7'))}) {
        SCOPED_TRACE(pasted.left(2).toStdString());
        QLineEdit* tryThis = Control<QLineEdit>(Name::Edit1);
        // Emptied first, because the paste is inserted into whatever text the field holds, and the
        // second round would otherwise add to the first.
        tryThis->clear();
        tryThis->setFocus();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(tryThis, Qt::Key_V, Qt::ControlModifier);
        // A QLineEdit cuts its text at 32767 characters unless its limit is raised, so this shows
        // that the whole text arrived before GO is judged on it.
        ASSERT_EQ(tryThis->text().size(), 100000);
        Control<QCheckBox>(Name::UseAlphaCb)->setChecked(false);

        QRect frame, room, ok;
        QString shown, copied;
        modals->onBox = [&](QMessageBox* box) {
            frame = box->frameGeometry();
            room = box->screen()->availableGeometry();
            QAbstractButton* button = box->button(QMessageBox::Ok);
            // Mapped to screen coordinates, because the frame and the screen's free area are given
            // in those and are compared with it below.
            ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            shown = box->text();
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
        };
        // The list keeps growing over both rounds, so the check is for one more window than
        // before, not for one in total.
        const std::size_t before = modals->seen.size();
        Go();
        ASSERT_EQ(modals->seen.size(), before + 1);
        EXPECT_TRUE(room.contains(frame))
            << frame.width() << "x" << frame.height() << " on " << room.width() << "x" << room.height();
        EXPECT_TRUE(frame.contains(ok));
        EXPECT_TRUE(room.contains(ok));
        EXPECT_TRUE(shown.startsWith(QLatin1Char('\'') + pasted.left(10)));
        EXPECT_TRUE(shown.contains(QChar(0x2026)));
        // A line break may stand where the reason has a blank, so breaks are turned into blanks
        // before comparing. This changes shown itself and therefore comes after the other checks
        // on it.
        EXPECT_TRUE(shown.replace(QLatin1Char('\n'), QLatin1Char(' ')).endsWith(reason))
            << shown.right(80).toStdString();
        EXPECT_TRUE(copied.contains(QLatin1Char('\'') + pasted + reason));
    }
}

// The error box and the licence warning show Try This and the program's folder character for
// character, as plain text; a click anywhere on the text opens nothing.
TEST_F(SafetyTest, SystemBoxesShowHostileTextsPlainAndOpenNothing) {
    const QString folder = QStringLiteral("/tmp/a<b>\"&c/");
    recording->exeName = ToU16(folder + QStringLiteral("Tintlore"));
    const QString licence = folder + QStringLiteral("Tintlore End User License Agreement.txt");
    DesktopOpens desktop;
    std::vector<Qt::TextFormat> formats;
    modals->onBox = [&](QMessageBox* box) {
        formats.push_back(box->textFormat());
        // The label is found by the object name Qt gives it inside QMessageBox. If it is not
        // found, the assertion leaves only this hook; the test is marked failed but runs on.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        const int line = label->fontMetrics().lineSpacing();
        // Clicks a grid over the label: the middle of each text line, every 4 pixels across. With
        // a line spacing of 16, y runs 8, 24, 40 and so on, so a link as wide as a letter or two
        // is still hit.
        for (int y = line / 2; y < label->height(); y += line)
            for (int x = 2; x < label->width(); x += 4)
                QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(x, y));
    };

    // Read as markup this would show as a bold 12 followed by 34; the expected box has the tags
    // spelled out.
    SetTryThis(QStringLiteral("<b>12</b>34"));
    Go();
    SetTryThis(QStringLiteral("<a href=\"file:///etc/passwd\">CLICK</a>"));
    Go();
    Click(Control<GlowButton>(Name::EULAbtn));

    const std::vector<SeenWindow> expected{
        ErrorBox(QStringLiteral("'<b>12</b>34' is not a valid integer value.")),
        ErrorBox(QStringLiteral("'<a href=\"file:///etc/passwd\">CLICK</a>' is not a valid integer value.")),
        {QStringLiteral("warning"), QStringLiteral("Warning"),
         licence + QStringLiteral("End User License Agreement was not found !\r\n") + licence},
    };
    EXPECT_EQ(WithoutWordBreaks(modals->seen), expected);
    // Three entries also prove that the hook ran for both error boxes and the warning, so the
    // clicks were really made.
    EXPECT_EQ(formats, std::vector<Qt::TextFormat>(3, Qt::PlainText));
    // An address could leave by two ways, Qt's desktop services or the platform's ShellOpen, so
    // both records have to be empty.
    EXPECT_TRUE(desktop.urls.isEmpty()) << desktop.urls.join(u' ').toStdString();
    EXPECT_TRUE(recording->launches.empty());
}

TEST_F(SafetyTest, OnlyWebAnchorsStartTheBrowser) {
    const QString edge = QStringLiteral("C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe");
    auto* dialog = Control<MessageDialog>("AdvSmoothMessageDialog1");
    // The signal is emitted directly, so no dialog is needed. The list covers other schemes, a
    // plain path, a drive letter that reads like a scheme, and an empty address.
    for (const QString& refused :
         {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"),
          QStringLiteral("/usr/bin/xterm"), QStringLiteral("C:\\Windows\\notepad.exe"), QString()})
        emit dialog->anchorClicked(refused);
    EXPECT_TRUE(recording->launches.empty());

    emit dialog->anchorClicked(QStringLiteral("annystudio.com/software/colorpicker/"));
    emit dialog->anchorClicked(QStringLiteral("https://example.org/a b"));
    const std::vector<std::pair<QString, QString>> expected{
        {edge, QStringLiteral("https://annystudio.com/software/colorpicker/")},
        {edge, QStringLiteral("https://example.org/a b")},
    };
    EXPECT_EQ(recording->launches, expected);
}

TEST_F(SafetyTest, TheLinkLabelsOpenTheirDocumentationPages) {
    for (Name name : {Name::LinkLabel1, Name::LinkLabel2}) {
        LinkLabel* link = Control<LinkLabel>(name);
        // The click has to land on the link's text, hence a point near the left edge at half
        // height.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, link->height() / 2));
    }
    ASSERT_EQ(recording->launches.size(), 2u);
    EXPECT_EQ(recording->launches[0].second,
              QStringLiteral("https://docwiki.embarcadero.com/RADStudio/Sydney/en/Colors_in_the_VCL"));
    EXPECT_EQ(recording->launches[1].second,
              QStringLiteral("https://docwiki.embarcadero.com/RADStudio/Sydney/en/Colors_in_FireMonkey"));
}

// The real launcher: a parameter with blanks and quotes reaches the started program as one argument.
TEST_F(AppTest, AParameterReachesTheStartedProgramAsOneArgument) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("print args.sh"));
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The single arg call fills all three %1 places and leaves %s alone. The script writes to a
    // .tmp file and then renames it, so once the result file exists it is complete.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                     .arg(out)
                     .toUtf8());
    // Closed before the launch: the text must be on disk, and Linux refuses to run a file that is
    // still open for writing.
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString parameter = QStringLiteral("a \"quoted\" text; with $(blanks) & 'more'");
    window->platform().ShellOpen(ToU16(program), ToU16(parameter));
    // The started program runs on its own, so the test polls for its file for up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    QFile result(out);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    // The leading 1 is the number of arguments. The script prints only the first one, so it is the
    // count that would reveal a parameter split at its blanks.
    EXPECT_EQ(QString::fromUtf8(result.readAll()), QStringLiteral("1\n") + parameter + QStringLiteral("\n"));
}

} // namespace
} // namespace tintlore::testing

#include "bad_input_test.moc"

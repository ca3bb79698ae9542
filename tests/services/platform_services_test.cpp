/*
 * Runs PlatformServices and PlanLaunch against real objects: files in a temporary folder, the
 * application's clipboard, shown widgets and the primary screen. A call that opens a modal dialog
 * returns only once the dialog is closed, so those tests first arm AnswerNextBox or install the
 * colour dialog hook, then make the call, then read what was captured by reference. The file and
 * launch cases are tables over paths that the fixture builds afresh for each test. The clipboard
 * and the custom colours belong to the whole process and outlive any one PlatformServices.
 */
#include "ui/qt/services/platform_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "tests/services/modal_helpers.h"
#include "ui/common/main_frm_declaration.h"
#include "ui/qt/qtext.h"

namespace tintlore {
namespace {

using testing::AnswerNextBox;
using testing::BoxSeen;

// A folder with a program, a text file with blanks in its name, a sub-folder and links.
class Files : public ::testing::Test {
protected:
    // The licence file and the folder must exist before the links to them are made. A fatal
    // failure in here makes gtest skip the test body.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        program = dir.filePath("jcpicker.exe");
        Write(program);
        // A newly created file has no execute bit on Unix. The owner's bit is added to the
        // permissions already there, so the file stays readable and can be removed.
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
        licence = dir.filePath("Tintlore End User License Agreement.txt");
        Write(licence);
        // A folder with a program's extension: a check that went by the name alone would take it
        // for a program.
        folder = dir.filePath("folder.exe");
        QDir().mkpath(folder);
        linkToFile = dir.filePath("link-to-file");
        QFile::link(licence, linkToFile);
        linkToFolder = dir.filePath("link-to-folder");
        QFile::link(folder, linkToFolder);
        // The target is never created, so the link itself is there but leads nowhere.
        dangling = dir.filePath("dangling");
        QFile::link(dir.filePath("gone"), dangling);
    }
    // A failed ASSERT leaves only this function and SetUp carries on, but the failure still counts
    // as fatal for the test.
    static void Write(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    // Deletes the folder and all its content when the fixture is destroyed, so no test sees
    // another's files.
    QTemporaryDir dir;
    QString program, licence, folder, linkToFile, linkToFolder, dangling;
};

// Links are judged by what they lead to: the one to the licence counts as a file, the one to the
// folder and the dangling one do not. A null path is simply not a file.
TEST_F(Files, FileExistsOnlyForFilesAndLinksToFiles) {
    PlatformServices services(nullptr);
    const struct {
        QString path;
        bool exists;
    } cases[] = {{program, true},
                 {licence, true},
                 {linkToFile, true},
                 {folder, false},
                 {linkToFolder, false},
                 {dangling, false},
                 {dir.filePath("missing.exe"), false},
                 {QString(), false}};
    for (const auto& c : cases)
        EXPECT_EQ(services.FileExists(ToU16(c.path)), c.exists) << c.path.toStdString();
}

using Action = LaunchPlan::Action;

TEST_F(Files, LaunchPlans) {
    // The browser rows hold only where no file has this path; they test what happens when the
    // browser is missing.
    const QString edge = "C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe";
    // The expected program path differs between machines, so it is looked up here. Without a shell
    // on PATH the bare name row would have nothing to compare with.
    const QString sh = QStandardPaths::findExecutable("sh");
    ASSERT_FALSE(sh.isEmpty());
    // A row whose plan is {} expects a default LaunchPlan, with program, arguments and address all
    // empty. In the "sh" row the parameter "a b; c" must come back as a single list element, not
    // split at the blanks or the semicolon.
    const struct {
        const char* what;
        QString file;
        QString parameter;
        LaunchPlan plan;
    } cases[] = {
        {"program with blanks in its parameter stays one argument",
         program,
         licence,
         {Action::StartProgram, program, {licence}, {}}},
        {"program without parameter gets no argument", program, "", {Action::StartProgram, program, {}, {}}},
        {"bare name found on PATH", "sh", "a b; c", {Action::StartProgram, sh, {"a b; c"}, {}}},
        {"missing browser: web address opens in the default browser",
         edge,
         "https://docwiki.example/Colors_in_the_VCL",
         {Action::OpenUrl, {}, {}, "https://docwiki.example/Colors_in_the_VCL"}},
        {"missing browser: http too",
         edge,
         "HTTP://example.com/",
         {Action::OpenUrl, {}, {}, "HTTP://example.com/"}},
        {"missing Notepad: existing text opens in the default viewer",
         "Notepad.exe",
         licence,
         {Action::OpenUrl, {}, {}, QUrl::fromLocalFile(licence).toString()}},
        {"missing Notepad: missing text", "Notepad.exe", dir.filePath("none.txt"), {}},
        {"folder is no program", folder, "", {}},
        {"other schemes are not opened", edge, "javascript:alert(1)", {}},
        {"file scheme is not opened", edge, "file:///etc/passwd", {}},
        {"address without scheme is not opened", edge, "annystudio.com/software/colorpicker/", {}},
        {"relative path is no program", "./jcpicker.exe", "", {}},
        {"nothing at all", "", "", {}},
    };
    // The fields are compared one by one without stopping, so a failure names both the row and the
    // field, and the later rows still run.
    for (const auto& c : cases) {
        const LaunchPlan plan = PlanLaunch(c.file, c.parameter);
        EXPECT_EQ(plan.action, c.plan.action) << c.what;
        EXPECT_EQ(plan.program, c.plan.program) << c.what;
        EXPECT_EQ(plan.args, c.plan.args) << c.what;
        EXPECT_EQ(plan.url, c.plan.url) << c.what;
    }
}

TEST(PlatformServicesTest, ClipboardHoldsOnlyTheNewText) {
    // Holds HTML as well as text, so a call that replaced only the text would leave the HTML
    // behind and be noticed. The clipboard takes ownership in setMimeData, so the test must not
    // delete it.
    auto* old = new QMimeData;
    old->setHtml("<b>old</b>");
    old->setText("old");
    QGuiApplication::clipboard()->setMimeData(old);
    PlatformServices services(nullptr);
    services.SetClipboardText(u"$00FFF8F0");
    // Fetched after the new text is set, because setting it may delete the earlier data object.
    // The pointer belongs to the clipboard.
    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(now->text(), "$00FFF8F0");
    EXPECT_FALSE(now->hasHtml());
}

TEST(PlatformServicesTest, WindowHeightAndTopFollowTheFixedSizeWindow) {
    QWidget window;
    // A fixed size sets equal minimum and maximum heights, so a later height change has to move
    // both limits or it would have no effect.
    window.setFixedSize(declaration::MainWindow().client.width, declaration::MainWindow().client.height);
    window.move(40, 300);
    window.show();
    PlatformServices services(&window);
    // Measured after show, since the frame is unknown before that; it is 0 where the platform
    // draws none. WindowHeight counts the frame: with 30 extra pixels, an outer height of 75
    // leaves 45 for the client area.
    const int frameExtra = window.frameGeometry().height() - window.height();
    EXPECT_EQ(services.WindowHeight(), declaration::MainWindow().client.height + frameExtra);

    services.SetWindowHeight(75);
    services.SetWindowTop(5);
    EXPECT_EQ(services.WindowHeight(), 75);
    EXPECT_EQ(window.frameGeometry().top(), 5);
    EXPECT_EQ(window.frameGeometry().left(), 40);
    EXPECT_EQ(window.width(), declaration::MainWindow().client.width);
    EXPECT_EQ(window.minimumHeight(), window.maximumHeight()); // still fixed

    // Grows the window again after shrinking it, and uses a negative top to show that the position
    // is not clamped to the screen edge.
    services.SetWindowHeight(490);
    services.SetWindowTop(-5);
    EXPECT_EQ(services.WindowHeight(), 490);
    EXPECT_EQ(window.frameGeometry().top(), -5);
    EXPECT_FALSE(services.WindowMaximized());
}

TEST(PlatformServicesTest, MonitorNearestIsTheWholeScreen) {
    PlatformServices services(nullptr);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect g = screen->geometry();
    // One point on the screen and two far outside it, which must still give a screen and not an
    // empty area. The test needs a layout where the primary screen is the nearest one to all
    // three.
    for (const QPoint p : {g.center(), QPoint(-5000, -5000), QPoint(g.right() + 4000, g.center().y())}) {
        const MonitorArea area = services.MonitorNearest({p.x(), p.y()});
        EXPECT_EQ(QRect(area.left, area.top, area.width, area.height), g);
    }
}

// The parameter pairs the button to click with the result that ConfirmYesNo must then return.
class ConfirmTest : public ::testing::TestWithParam<std::pair<QMessageBox::StandardButton, bool>> {};

TEST_P(ConfirmTest, YesNoBoxOwnedByTheWindowAndOnTop) {
    QWidget window;
    window.show();
    PlatformServices services(&window);
    std::optional<BoxSeen> seen;
    // Must come before ConfirmYesNo, which blocks: the timer fires inside the box's own event
    // loop. If no box is up by then, `seen` stays empty.
    AnswerNextBox(seen, GetParam().first);
    EXPECT_EQ(services.ConfirmYesNo(u"Use colour choice ?", u"Please confirm."), GetParam().second);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->text, "Use colour choice ?");
    EXPECT_EQ(seen->caption, "Please confirm.");
    EXPECT_EQ(seen->icon, QMessageBox::Question);
    EXPECT_EQ(seen->buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(seen->flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(seen->parent, &window);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmTest,
                         ::testing::Values(std::pair{QMessageBox::Yes, true},
                                           std::pair{QMessageBox::No, false}));

TEST(PlatformServicesTest, WarningBox) {
    PlatformServices services(nullptr);
    std::optional<BoxSeen> seen;
    AnswerNextBox(seen, QMessageBox::Ok);
    // The words are short enough to need no extra line breaks, so the text can be compared
    // exactly, including its CR LF.
    services.ShowWarningBox(
        u"/x/T End User License Agreement.txtEnd User License Agreement was not found !\r\n/x");
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->caption, "Warning");
    EXPECT_EQ(seen->icon, QMessageBox::Warning);
    EXPECT_EQ(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(seen->text,
              "/x/T End User License Agreement.txtEnd User License Agreement was not found !\r\n/x");
}

TEST(ColourDialogTest, OpensOnTheInitialColourAndReturnsThePick) {
    PlatformServices services(nullptr);
    QColor shown;
    bool ours = false;
    // The hook has to close the dialog itself, otherwise ExecuteColorDialog would wait for a user.
    services.setColorDialogHookForTesting([&](QColorDialog& d) {
        shown = d.currentColor();
        ours = d.testOption(QColorDialog::DontUseNativeDialog);
        // Red sits in the lowest byte of the result: 0x56 + (0x34 << 8) + (0x12 << 16) =
        // 0x00123456.
        d.setCurrentColor(QColor(0x56, 0x34, 0x12));
        d.accept();
    });
    EXPECT_EQ(services.ExecuteColorDialog(0x00FF0000), 0x00123456);
    EXPECT_EQ(shown, QColor(0, 0, 0xFF)); // $00FF0000 is pure blue
    EXPECT_TRUE(ours);
}

TEST(ColourDialogTest, CancelKeepsTheInitialColour) {
    PlatformServices services(nullptr);
    services.setColorDialogHookForTesting([](QColorDialog& d) {
        // Changes the colour before cancelling, so returning the dialog's current colour would
        // give 0x000000FF and fail.
        d.setCurrentColor(Qt::red);
        d.reject();
    });
    EXPECT_EQ(services.ExecuteColorDialog(0x00A6CAF0), 0x00A6CAF0);
}

TEST(ColourDialogTest, CustomColoursLastForTheRunOnly) {
    const QColor mint(0x12, 0xEE, 0x99);
    {
        PlatformServices services(nullptr);
        services.setColorDialogHookForTesting([&](QColorDialog& d) {
            // Qt keeps custom colours in static storage, not in the dialog, so the second dialog
            // can read entry 3 back.
            QColorDialog::setCustomColor(3, mint);
            d.accept();
        });
        services.ExecuteColorDialog(0);
        QColor offered;
        services.setColorDialogHookForTesting([&](QColorDialog& d) {
            offered = QColorDialog::customColor(3);
            d.accept();
        });
        services.ExecuteColorDialog(0);
        EXPECT_EQ(offered, mint);
    }
    // The first object is gone by now, but Qt's static colours would survive it. They are white
    // again only because ending one PlatformServices or creating the next resets them.
    PlatformServices nextRun(nullptr);
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        EXPECT_EQ(QColorDialog::customColor(i), QColor(Qt::white));
}

} // namespace
} // namespace tintlore

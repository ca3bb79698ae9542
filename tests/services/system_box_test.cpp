/*
 * Checks that the error, warning and question boxes show any text literally, keep it on the screen
 * and copy it in full. LookAtNextBox arms a timer, the call under test opens its box and blocks,
 * and the callback inspects the live box before a click closes it. The box is not to be used after
 * that, so callbacks copy what they need into locals of the test. OpenedUrls diverts addresses for
 * the whole process while it lives, which turns an activated link into a recorded entry.
 */
#include "tests/controls/qt_print.h"
#include "ui/qt/qtext.h"
#include "ui/qt/services/error_box.h"
#include "ui/qt/services/platform_services.h"
#include "ui/qt/services/system_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace tintlore {
namespace {

TEST(BreakOverlongWordsTest, BreaksOnlyWordsWiderThanALine) {
    QFont font(QStringLiteral("Tahoma"));
    // A size in pixels keeps the font independent of the screen's resolution, so the 200-pixel
    // limit means much the same on each machine.
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    const int width = 200;
    const QString words =
        QStringLiteral("/opt/a<b>\"&c/Tintlore End User License Agreement.txt was not found !\r\n"
                       "a text of many short words that the box wraps at its blanks by itself");
    EXPECT_EQ(BreakOverlongWords(words, font, width), words);

    // A single word without blanks. If a digit were 6 pixels wide, 300 of them would take 1800
    // pixels, or nine lines of 200.
    const QString digits = QString(300, QLatin1Char('7'));
    const QString text = QStringLiteral("'") + digits + QStringLiteral("' is not a valid integer value.");
    const QString broken = BreakOverlongWords(text, font, width);
    // Taking the line feeds out must give the input back, which proves that breaks are only
    // inserted and no character is lost or replaced.
    EXPECT_EQ(QString(broken).remove(QLatin1Char('\n')), text);
    EXPECT_GT(broken.count(QLatin1Char('\n')), 3);
    // Each word now fits a line; the box wraps at the blanks.
    for (const QString& line : broken.split(QLatin1Char('\n')))
        for (const QString& word : line.split(QLatin1Char(' ')))
            EXPECT_LE(metrics.horizontalAdvance(word), width) << word.toStdString();
}

// Records every address handed to the desktop, in place of opening it.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    OpenedUrls() {
        // The slot is called by its name, so `open` must stay a slot known to the meta-object
        // system.
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // The handlers are registered for the whole process, so they are withdrawn before later tests
    // run.
    ~OpenedUrls() override {
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// Runs `look` on the next message box once it is up, then closes it with its first button.
void LookAtNextBox(std::function<void(QMessageBox&)> look) {
    // This function returns before the timer fires, so the callback is moved into the lambda and
    // not held by reference.
    QTimer::singleShot(0, [look = std::move(look)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box up";
            return;
        }
        look(*box);
        // Closes the box only after `look` has returned. On the question box this gives an answer
        // too, which the tests here do not check.
        box->buttons().front()->click();
    });
}

// Left-clicks along the middle of every text line of the box's label: where a link was shown, this
// would activate it.
void ClickAcrossTheText(QMessageBox& box) {
    // This is the object name that QMessageBox gives to its text label; Qt offers no accessor for
    // it.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    const int lineSpacing = label->fontMetrics().lineSpacing();
    // Starts half a line down to hit the middle of each line: a spacing of 14 gives y = 7, 21, 35.
    // Steps of 4 pixels across leave little room for a link to slip between clicks.
    for (int y = lineSpacing / 2; y < label->height(); y += lineSpacing)
        for (int x = 2; x < label->width(); x += 4)
            QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(x, y));
}

struct Entry {
    const char* name;
    // Opens the box and returns only once it is closed.
    std::function<void(const QString&)> show;
    std::function<QString(const QString&)> shown; // the box's text for a given text
};

QString Unchanged(const QString& text) { return text; }

TEST(SystemBoxTest, TheThreeBoxesShowMarkupLiterallyAndOpenNothing) {
    QWidget owner;
    PlatformServices services(&owner);
    // The lambdas hold `services` by reference, so the table must not outlive it. Only the error
    // box changes its text, which is why ErrorBoxText works out its expected value.
    const Entry entries[] = {
        {"error", [](const QString& text) { ShowErrorBox(nullptr, text); }, ErrorBoxText},
        {"warning", [&](const QString& text) { services.ShowWarningBox(ToU16(text)); }, Unchanged},
        {"question", [&](const QString& text) { services.ConfirmYesNo(ToU16(text), u"Please confirm."); },
         Unchanged},
    };
    const QString folder = QStringLiteral("/opt/a<b>\"&c/");
    const QString licence = folder + QStringLiteral("Tintlore End User License Agreement.txt");
    const QString texts[] = {
        QStringLiteral("'<b>12</b>34' is not a valid integer value."),
        QStringLiteral("<a href=\"file:///etc/passwd\">CLICK</a>"),
        licence + QStringLiteral("End User License Agreement was not found !\r\n") + licence,
        QStringLiteral("<a href=\"https://example.org/\">https://example.org/</a> &amp; <br>"),
    };
    // Must exist before the first box opens, or a link activated there would reach the real
    // desktop.
    OpenedUrls opened;
    for (const Entry& entry : entries) {
        for (const QString& text : texts) {
            SCOPED_TRACE(std::string(entry.name) + ": " + text.toStdString());
            bool looked = false;
            LookAtNextBox([&](QMessageBox& box) {
                looked = true;
                // Less the lone LFs the box puts into words too wide for its lines.
                QString shown;
                // A line feed is kept only directly after a carriage return: "a\r\nb\nc" becomes
                // "a\r\nbc".
                for (qsizetype i = 0; i < box.text().size(); ++i)
                    if (box.text()[i] != QLatin1Char('\n') ||
                        (i > 0 && box.text()[i - 1] == QLatin1Char('\r')))
                        shown += box.text()[i];
                EXPECT_EQ(shown, entry.shown(text));
                // Qt's default format guesses from the content and would render such markup as
                // rich text.
                EXPECT_EQ(box.textFormat(), Qt::PlainText);
                ClickAcrossTheText(box);
            });
            entry.show(text);
            // Catches a box that never appeared, in which case the checks in the callback did not
            // run at all.
            EXPECT_TRUE(looked);
        }
    }
    // The message is evaluated only when the check fails, and then the list has a first element.
    EXPECT_TRUE(opened.urls.isEmpty()) << opened.urls.front().toString().toStdString();
}

TEST(SystemBoxTest, TheLineBreakBeforeTheSecondPathIsShown) {
    QWidget owner;
    PlatformServices services(&owner);
    const QString licence = QStringLiteral("/opt/a<b>\"&c/Tintlore End User License Agreement.txt");
    int shownLines = 0;
    LookAtNextBox([&](QMessageBox& box) {
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        // Whole lines by integer division: a label 30 pixels high with a spacing of 14 gives 2.
        shownLines = label->height() / label->fontMetrics().lineSpacing();
    });
    services.ShowWarningBox(
        ToU16(licence + QStringLiteral("End User License Agreement was not found !\r\n") + licence));
    EXPECT_GE(shownLines, 2);
}

TEST(SystemBoxTest, AVeryLongTextStaysOnTheScreenAndCopiesWhole) {
    // ShowErrorBox takes no caption; the application's name is the caption expected in the copied
    // text below.
    QCoreApplication::setApplicationName("Tintlore");
    QString message = QStringLiteral("'");
    for (int i = 0; i < 40000; ++i) message += QChar(u'0' + i % 10);
    message += QStringLiteral("' is not a valid integer value");
    QRect frame, room;
    QString copied, shown;
    LookAtNextBox([&](QMessageBox& box) {
        shown = box.text();
        frame = box.frameGeometry();
        room = box.screen()->availableGeometry();
        // Emptied first, so text left by an earlier test cannot pass for the result of Ctrl+C.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
    });
    ShowErrorBox(nullptr, message);
    // An empty rectangle means that the callback never ran, and the checks below would then say
    // nothing.
    ASSERT_FALSE(frame.isEmpty());
    // The middle of the quoted digits gave way: the reason shows whole at the end.
    EXPECT_TRUE(
        shown.replace(QLatin1Char('\n'), QLatin1Char(' ')).endsWith("' is not a valid integer value."))
        << shown.right(80).toStdString();
    // The replace above changed `shown` in place, so from here on its line feeds are blanks.
    EXPECT_TRUE(shown.startsWith("'0123"));
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_TRUE(room.contains(frame)) << frame.height() << " px high on a screen of " << room.height();
    // The copy holds all 40000 digits and the added full stop, not the shortened text on show.
    EXPECT_EQ(copied, BoxClipboardText(QStringLiteral("Tintlore"), message + QLatin1Char('.'), {"OK"}));
}

TEST(SystemBoxTest, CtrlCCopiesCaptionTextAndButtonsAsThePlatformLaysThemOut) {
    QString copied;
    LookAtNextBox([&](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
    });
    QWidget owner;
    // The temporary lives until the end of the full statement, and so for as long as the box is
    // open.
    PlatformServices(&owner).ConfirmYesNo(u"<b>x</b>", u"Please confirm.");
    // Three blanks follow each button, the last one included, and the markup is copied as typed.
    EXPECT_EQ(copied, QStringLiteral("---------------------------\nPlease confirm.\n"
                                     "---------------------------\n<b>x</b>\n"
                                     "---------------------------\nYes   No   \n"
                                     "---------------------------\n"));
}

} // namespace
} // namespace tintlore

#include "system_box_test.moc"

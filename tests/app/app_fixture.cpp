/*
 * Drives a real MainFrm by synthetic mouse and key events, and answers the modal windows that open
 * on the way. SetUp shows the window and then starts a ModalScript, whose timer also fires inside
 * the event loop of a blocking dialog; that is how a click that opens a dialog can return to the
 * test. Answers must be queued before the click, and what was shown is read from seen after it.
 */
#include "tests/app/app_fixture.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDirIterator>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "ui/qt/controls/glow_button.h"

#include <ostream>

#include "tests/services/message_dialog_probe.h"

namespace tintlore::testing {
namespace {
QString gEmptyHome;
}

void SetEmptyHome(const char* path) { gEmptyHome = QString::fromLocal8Bit(path); }
QString EmptyHome() { return gEmptyHome; }

QStringList FilesBelow(const QString& folder) {
    QStringList files;
    // Folders are listed as well as files, so even an empty folder that a run creates shows up.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    return files;
}

void PrintTo(const SeenWindow& seen, std::ostream* os) {
    *os << "{" << seen.kind.toStdString() << " | " << seen.title.toStdString() << " | "
        << seen.text.toStdString() << "}";
}

ModalScript::ModalScript() {
    timer_.setInterval(2);
    connect(&timer_, &QTimer::timeout, this, &ModalScript::Poll);
    timer_.start();
}

void ModalScript::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // The timer can fire again before an answered window has closed, so a window already in
    // handled_ is skipped. A QPointer turns null when its widget is deleted, so a later dialog at
    // the same address still counts as new.
    if (!modal || modal == handled_ || !modal->isVisible()) return;
    // Set before the callbacks below, which may run events and so enter Poll again.
    handled_ = modal;

    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        QString kind = QStringLiteral("box");
        switch (box->icon()) {
        case QMessageBox::Critical: kind = QStringLiteral("error"); break;
        case QMessageBox::Warning: kind = QStringLiteral("warning"); break;
        case QMessageBox::Question: kind = QStringLiteral("question"); break;
        default: break;
        }
        seen.push_back({kind, box->windowTitle(), box->text()});
        if (onBox) onBox(box);
        if (box->icon() == QMessageBox::Question) {
            // The queue is used from the front: with false queued, the first question gets No and
            // the next one Yes.
            const bool yes = confirmAnswers.empty() ? true : confirmAnswers.front();
            if (!confirmAnswers.empty()) confirmAnswers.pop_front();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        } else {
            box->button(QMessageBox::Ok)->click();
        }
        return;
    }
    if (auto* dialog = qobject_cast<QColorDialog*>(modal)) {
        seen.push_back({QStringLiteral("colour"), QString(), dialog->currentColor().name()});
        // An empty queue and a queued nullopt both leave pick unset and cancel the dialog.
        std::optional<QColor> pick;
        if (!colours.empty()) {
            pick = colours.front();
            colours.pop_front();
        }
        if (pick) {
            dialog->setCurrentColor(*pick);
            dialog->accept();
        } else {
            dialog->reject();
        }
        return;
    }
    QString title, text;
    if (ReadMessageDialog(modal, title, text)) {
        seen.push_back({QStringLiteral("message"), title, text});
        if (onMessageDialog) onMessageDialog(modal);
        CloseMessageDialog(modal);
        return;
    }
    // An unknown window fails the test but is still closed, or its event loop would hold the test
    // up.
    ADD_FAILURE() << "unexpected modal window " << modal->metaObject()->className();
    modal->close();
}

void AppTest::SetUp() {
    window = std::make_unique<MainFrm>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window.get());
    modals = std::make_unique<ModalScript>();
}

void AppTest::TearDown() {
    // The script goes first, so its timer cannot fire while the window is taken down.
    modals.reset();
    window.reset();
}

void AppTest::TypeInto(QWidget* w, const QString& text) { QTest::keyClicks(w, text); }

void AppTest::Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

void AppTest::SetTryThis(const QString& text) {
    QLineEdit* tryThis = Control<QLineEdit>(Name::Edit1);
    // clear() is a write by the program; the keys typed afterwards go through the edit's normal
    // input handling, as a user's would.
    tryThis->clear();
    tryThis->setFocus();
    TypeInto(tryThis, text);
}

void AppTest::Go() { Click(Control<GlowButton>(Name::GoBtn)); }

} // namespace tintlore::testing

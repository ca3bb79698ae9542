#pragma once
// Drives modal dialogs from inside their own event loop: the action runs once the dialog is up.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <optional>

namespace tintlore::testing {

// What a message box showed; captured and then answered with `answer`.
struct BoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowFlags flags;
    QWidget* parent = nullptr;
};

// Arms a timer that inspects the modal box up at the next turn of the event loop and answers it.
inline void AnswerNextBox(std::optional<BoxSeen>& seen, QMessageBox::StandardButton answer) {
    QTimer::singleShot(0, [&seen, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = BoxSeen{box->windowTitle(),     box->text(),        box->icon(),
                       box->standardButtons(), box->windowFlags(), box->parentWidget()};
        if (QAbstractButton* button = box->button(answer))
            button->click();
        else
            box->done(0);
    });
}

} // namespace tintlore::testing

#pragma once
// Reads an open message dialog the way a user sees it, and closes it with its OK button.

#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui/services/message_dialog.h"

namespace tintlore::testing {

// Title and the marked-up text the window handed to the dialog; false for any other window.
inline bool ReadMessageDialog(QWidget* modal, QString& title, QString& text) {
    auto* dialog = qobject_cast<MessageDialogWindow*>(modal);
    if (!dialog) return false;
    title = dialog->Title();
    const MessageDialog* component =
        dialog->parentWidget() ? dialog->parentWidget()->findChild<MessageDialog*>() : nullptr;
    text = component ? component->LastText() : QString();
    return true;
}

inline void CloseMessageDialog(QWidget* modal) {
    if (auto* dialog = qobject_cast<MessageDialogWindow*>(modal)) dialog->OkButton()->click();
}

inline QString ShownMessageText(QWidget* modal) {
    auto* dialog = qobject_cast<MessageDialogWindow*>(modal);
    return dialog ? dialog->TextView()->DisplayedText() : QString();
}

// The hrefs of the anchors the dialog shows, in order.
inline QStringList MessageAnchors(QWidget* modal) {
    QStringList hrefs;
    auto* dialog = qobject_cast<MessageDialogWindow*>(modal);
    if (!dialog) return hrefs;
    for (int n = 0;; ++n) {
        const auto centre = dialog->TextView()->AnchorCentre(n);
        if (!centre) break;
        hrefs << dialog->TextView()->AnchorAt(*centre).value_or(QString());
    }
    return hrefs;
}

} // namespace tintlore::testing

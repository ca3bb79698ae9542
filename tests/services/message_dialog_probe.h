#pragma once
// Reads an open message dialog the way a user sees it: its parts by their object names, what they
// show through their properties; and closes it with its OK button.

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

#include "ui/qt/services/message_dialog.h"

namespace tintlore::testing {

// The window as a message dialog, or null for any other window.
inline QDialog* AsMessageDialog(QWidget* window) {
    auto* dialog = qobject_cast<QDialog*>(window);
    return dialog && dialog->objectName() == QLatin1String("MessageDialog") ? dialog : nullptr;
}

inline QPushButton* OkButtonOf(QWidget* dialog) {
    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("OkButton"));
    if (!button) ADD_FAILURE() << "the message dialog has no OkButton";
    return button;
}

inline QWidget* TextOf(QWidget* dialog) {
    auto* text = dialog->findChild<QWidget*>(QStringLiteral("MessageText"));
    if (!text) ADD_FAILURE() << "the message dialog has no MessageText";
    return text;
}

// The text as laid out and shown.
inline QString DisplayedText(const QWidget* text) { return text->accessibleName(); }

// Centres of the anchors in order, in the text's coordinates.
inline QList<QPoint> AnchorCentres(const QWidget* text) {
    return text->property("anchorCentres").value<QList<QPoint>>();
}

// Centre of the n-th anchor (0-based), in the text's coordinates.
inline std::optional<QPoint> AnchorCentre(const QWidget* text, int n) {
    const QList<QPoint> centres = AnchorCentres(text);
    if (n < 0 || n >= centres.size()) return std::nullopt;
    return centres[n];
}

// The href of the anchor at `pos` on the text; a null string where there is none.
inline QString HrefAt(QWidget* text, QPoint pos) {
    QString href;
    if (!QMetaObject::invokeMethod(text, "hrefAt", Q_RETURN_ARG(QString, href), Q_ARG(QPoint, pos)))
        ADD_FAILURE() << "the message text cannot tell the href at a point";
    return href;
}

// Title and the marked-up text the window handed to the dialog; false for any other window.
inline bool ReadMessageDialog(QWidget* modal, QString& title, QString& text) {
    QDialog* dialog = AsMessageDialog(modal);
    if (!dialog) return false;
    title = dialog->windowTitle();
    const MessageDialog* component =
        dialog->parentWidget() ? dialog->parentWidget()->findChild<MessageDialog*>() : nullptr;
    text = component ? component->lastText() : QString();
    return true;
}

inline void CloseMessageDialog(QWidget* modal) {
    if (QDialog* dialog = AsMessageDialog(modal)) OkButtonOf(dialog)->click();
}

inline QString ShownMessageText(QWidget* modal) {
    QDialog* dialog = AsMessageDialog(modal);
    return dialog ? DisplayedText(TextOf(dialog)) : QString();
}

// The hrefs of the anchors the dialog shows, in order.
inline QStringList MessageAnchors(QWidget* modal) {
    QStringList hrefs;
    QDialog* dialog = AsMessageDialog(modal);
    if (!dialog) return hrefs;
    QWidget* text = TextOf(dialog);
    for (const QPoint& centre : AnchorCentres(text)) hrefs << HrefAt(text, centre);
    return hrefs;
}

} // namespace tintlore::testing

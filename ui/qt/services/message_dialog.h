#pragma once
// The program's own message box: a frameless, rounded, always-on-top dialog with a caption strip,
// a marked-up text (line breaks, anchors) and a single "OK" button. Every execute() builds a fresh
// dialog window, so nothing of one message survives into the next.

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>

namespace tintlore {

// The dialog's window shape: its rect less what lies outside the rounded outline's outer edge (corner
// radius `radius` plus half the 1-pixel pen). Kept in window pixels, a pixel stays when any of its
// device pixels at `ratio` has its centre inside the curve, so nothing painted is cut away.
QRegion RoundedWindowShape(QSize size, qreal radius, qreal ratio);

// AdvSmoothMessageDialog1 of the main window.
class MessageDialog : public QObject {
    Q_OBJECT
public:
    explicit MessageDialog(QWidget* owner);

    // Shows title and marked-up text modally; returns when the user has closed the dialog.
    void execute(const QString& title, const QString& markupText);

    // The dialog window while execute() runs, else null. Its parts go by their object names: the
    // text "MessageText" (its accessible name is the text as laid out; the read-only property
    // anchorCentres gives the centre of each anchor in order, the invokable hrefAt(QPoint) the href
    // there) and the button "OkButton".
    QDialog* openDialog() const { return m_open; }
    QString lastText() const { return m_lastText; }

signals:
    void anchorClicked(const QString& href);

private:
    QPointer<QWidget> m_owner;
    QPointer<QDialog> m_open;
    QString m_lastText;
};

} // namespace tintlore

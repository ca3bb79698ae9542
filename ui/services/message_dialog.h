#pragma once
// The program's own message box: a frameless, rounded, always-on-top dialog with a caption strip,
// a marked-up text (line breaks, anchors) and a single "OK" button. Every Execute builds a fresh
// dialog window, so nothing of one message survives into the next.

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QString>
#include <QTextDocument>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "markup/markup.h"

namespace tintlore {

// The message text, laid out from the parsed runs (never from the caller's text as HTML, so a
// folder name can never turn into markup). A press on an anchor reports its href.
class MessageTextView : public QWidget {
    Q_OBJECT
public:
    MessageTextView(const std::vector<MarkupRun>& runs, const QFont& font, int maxWidth, QWidget* parent);

    QSize sizeHint() const override;
    // The href of the anchor under `pos`, if any.
    std::optional<QString> AnchorAt(QPoint pos) const;
    // Centre of the n-th anchor run (0-based), in this widget's coordinates; for tests.
    std::optional<QPoint> AnchorCentre(int n) const;
    // The laid-out text as shown; for tests.
    QString DisplayedText() const;

signals:
    void anchorPressed(const QString& href);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QTextDocument document_;
    std::vector<QString> hrefs_; // by anchor run; the document holds each run's index as its href
};

// The dialog's OK button: drawn in the dialog's own colours; Enter, like Space, takes effect when
// the key is released.
class MessageOkButton : public QPushButton {
    Q_OBJECT
public:
    explicit MessageOkButton(const QFont& font, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

class MessageDialogWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCaptionHeight = 30;
    static constexpr int kButtonBandHeight = 40;

    MessageDialogWindow(QWidget* owner, const QString& title, const QString& markupText);

    // Centred over the owner's frame (also when the owner is collapsed to its strip).
    void CentreOver(QWidget* owner);

    MessageOkButton* OkButton() const { return okButton_; }
    MessageTextView* TextView() const { return textView_; }
    QString Title() const { return title_; }

    // Escape and close requests do nothing: only OK closes the dialog.
    void reject() override {}

    static constexpr qreal kCornerRadius = 5;

signals:
    void anchorPressed(const QString& href);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void UpdateShape();

    QString title_;
    QString plainText_;
    QFont titleFont_;
    MessageTextView* textView_ = nullptr;
    MessageOkButton* okButton_ = nullptr;
    std::optional<QPoint> dragOffset_;
};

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
    void Execute(const QString& title, const QString& markupText);

    // For tests: the dialog window while Execute runs, else null.
    MessageDialogWindow* OpenDialog() const { return open_; }
    QString LastText() const { return lastText_; }

signals:
    void anchorClicked(const QString& href);

private:
    QPointer<QWidget> owner_;
    QPointer<MessageDialogWindow> open_;
    QString lastText_;
};

} // namespace tintlore

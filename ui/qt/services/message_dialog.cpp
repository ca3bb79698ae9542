#include "ui/qt/services/message_dialog.h"

#include "markup/markup.h"
#include "ui/qt/controls/faces.h"
#include "ui/qt/qtext.h"
#include "ui/qt/services/window_frame.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/colour.h"
#include "ui/common/message_dialog_layout.h"
#include "ui/common/window_metrics.h"
#include "ui/qt/system_colours.h"

namespace tintlore {
namespace {

using namespace message_dialog; // the scheme's colours and the dialog's sizes

QRect ToQRect(const declaration::Rect& r) { return {r.left, r.top, r.width, r.height}; }

QString WindowFontFamily(const QWidget* owner) {
    return owner ? owner->font().family() : QApplication::font().family();
}

} // namespace

// The message text, laid out from the parsed runs (never from the caller's text as HTML, so a
// folder name can never turn into markup). A press on an anchor reports its href.
// Its accessible name is the text as shown, so a screen reader reads the message; where its anchors
// sit can be read through anchorCentres and hrefAt, as the tests do.
class MessageTextView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QList<QPoint> anchorCentres READ anchorCentres)
public:
    MessageTextView(const std::vector<MarkupRun>& runs, const QFont& font, int maxWidth, QWidget* parent);

    QSize sizeHint() const override;
    // The href of the anchor under `pos`, if any.
    std::optional<QString> anchorAt(QPoint pos) const;
    // The same, a null string where there is no anchor.
    Q_INVOKABLE QString hrefAt(QPoint pos) const { return anchorAt(pos).value_or(QString()); }
    // Centre of the n-th anchor run (0-based), in this widget's coordinates.
    std::optional<QPoint> anchorCentre(int n) const;
    // The centres of all the anchor runs, in order.
    QList<QPoint> anchorCentres() const;

signals:
    void anchorPressed(const QString& href);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QTextDocument m_document;
    std::vector<QString> m_hrefs; // by anchor run; the document holds each run's index as its href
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

// The dialog's window: rounded body, caption strip (by which it is dragged), text and OK button.
class MessageDialogWindow : public QDialog {
    Q_OBJECT
public:
    MessageDialogWindow(QWidget* owner, const QString& title, const QString& markupText);

    // Centred over the owner's frame (also when the owner is collapsed to its strip).
    void centreOver(QWidget* owner);

    // Escape and close requests do nothing: only OK closes the dialog.
    void reject() override {}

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
    void updateShape();

    QString m_title;
    QString m_plainText;
    QFont m_titleFont;
    MessageTextView* m_textView = nullptr;
    MessageOkButton* m_okButton = nullptr;
    std::optional<QPoint> m_dragOffset;
};

// ---- MessageTextView ----

MessageTextView::MessageTextView(const std::vector<MarkupRun>& runs, const QFont& font, int maxWidth,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("MessageText"));
    setMouseTracking(true);
    m_document.setDocumentMargin(0);
    m_document.setDefaultFont(font);
    QTextOption option = m_document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_document.setDefaultTextOption(option);

    QTextCharFormat plain;
    plain.setFont(font);
    plain.setForeground(Qt::black);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);

    QTextCursor cursor(&m_document);
    cursor.setBlockFormat(centred);
    cursor.setBlockCharFormat(plain);
    for (const MarkupRun& run : runs) {
        switch (run.kind) {
        case MarkupRun::Kind::Text: cursor.insertText(ToQString(run.text), plain); break;
        case MarkupRun::Kind::LineBreak: cursor.insertBlock(centred, plain); break;
        case MarkupRun::Kind::Anchor: {
            QTextCharFormat anchor = plain;
            anchor.setAnchor(true);
            // The index, not the href itself: any href, even an empty one, stays pressable.
            anchor.setAnchorHref(QString::number(m_hrefs.size()));
            anchor.setFontUnderline(true);
            anchor.setForeground(ToQColor(AnchorColour, palette()));
            m_hrefs.push_back(ToQString(run.href));
            cursor.insertText(ToQString(run.text), anchor);
            break;
        }
        }
    }

    m_document.setTextWidth(-1);
    const qreal natural = m_document.idealWidth();
    m_document.setTextWidth(std::min<qreal>(std::ceil(natural), maxWidth));
    resize(sizeHint());
    setAccessibleName(m_document.toPlainText());
}

QSize MessageTextView::sizeHint() const {
    const QSizeF size = m_document.size();
    return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

std::optional<QString> MessageTextView::anchorAt(QPoint pos) const {
    const QString key = m_document.documentLayout()->anchorAt(pos);
    if (key.isEmpty()) return std::nullopt;
    bool ok = false;
    const int index = key.toInt(&ok);
    if (!ok || index < 0 || static_cast<std::size_t>(index) >= m_hrefs.size()) return std::nullopt;
    return m_hrefs[static_cast<std::size_t>(index)];
}

std::optional<QPoint> MessageTextView::anchorCentre(int n) const {
    const QString key = QString::number(n);
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.charFormat().anchorHref() != key) continue;
            const QTextLayout* layout = block.layout();
            const int middle = fragment.position() - block.position() + fragment.length() / 2;
            const QTextLine line = layout->lineForTextPosition(middle);
            if (!line.isValid()) continue;
            const QPointF origin = m_document.documentLayout()->blockBoundingRect(block).topLeft();
            return QPointF(origin.x() + line.cursorToX(middle), origin.y() + line.y() + line.height() / 2)
                .toPoint();
        }
    }
    return std::nullopt;
}

QList<QPoint> MessageTextView::anchorCentres() const {
    QList<QPoint> centres;
    for (int n = 0; const auto centre = anchorCentre(n); ++n) centres.append(*centre);
    return centres;
}

void MessageTextView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document.documentLayout()->draw(&painter, context);
}

void MessageTextView::mousePressEvent(QMouseEvent* event) {
    // Any mouse button on an anchor presses it; the dialog stays open.
    if (const auto href = anchorAt(event->position().toPoint())) {
        event->accept();
        emit anchorPressed(*href);
        return;
    }
    event->ignore(); // lets the dialog see presses elsewhere
}

void MessageTextView::mouseMoveEvent(QMouseEvent* event) {
    if (anchorAt(event->position().toPoint()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    event->ignore();
}

// ---- MessageOkButton ----

MessageOkButton::MessageOkButton(const QFont& font, QWidget* parent)
    : QPushButton(QStringLiteral("OK"), parent) {
    setObjectName(QStringLiteral("OkButton"));
    setFont(font);
    setDefault(true);
    setAttribute(Qt::WA_Hover);
}

void MessageOkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    TColor face = ButtonFace;
    if (isDown())
        face = ButtonPressed;
    else if (underMouse())
        face = ButtonFace;
    else if (hasFocus())
        face = ButtonFocused;
    painter.setPen(QPen(ToQColor(cl3DLight, palette()), 1));
    painter.setBrush(ToQColor(face, palette()));
    painter.drawRoundedRect(body, ButtonCornerRadius, ButtonCornerRadius);
    if (hasFocus()) {
        QPen focusPen(Qt::black, 1, Qt::DotLine);
        painter.setPen(focusPen);
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
    painter.setPen(Qt::black);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void MessageOkButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat()) setDown(true);
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void MessageOkButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (!event->isAutoRepeat() && isDown()) {
            setDown(false);
            click();
        }
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void MessageOkButton::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    update();
}

void MessageOkButton::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    update();
}

// ---- MessageDialogWindow ----

MessageDialogWindow::MessageDialogWindow(QWidget* owner, const QString& title, const QString& markupText)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_title(title) {
    setObjectName(QStringLiteral("MessageDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    setWindowTitle(title);

    const QString family = WindowFontFamily(owner);
    m_titleFont = PixelFont(family, TitlePixels);
    const QFont textFont = PixelFont(family, TextPixels);

    const std::u16string markup = markupText.toStdU16String();
    m_plainText = ToQString(MarkupToPlainText(markup));

    m_textView = new MessageTextView(ParseMarkup(markup), textFont, MaxTextWidth, this);
    connect(m_textView, &MessageTextView::anchorPressed, this, &MessageDialogWindow::anchorPressed);
    m_okButton = new MessageOkButton(textFont, this);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    // Sized to the caption, the text and the button row.
    const QSize text = m_textView->sizeHint();
    const int titleWidth = QFontMetrics(m_titleFont).horizontalAdvance(title);
    const message_dialog::Layout layout = LayOut({text.width(), text.height()}, titleWidth);
    setFixedSize(layout.size.width, layout.size.height);
    m_textView->setGeometry(ToQRect(layout.text));
    m_okButton->setGeometry(ToQRect(layout.button));
    m_okButton->setFocus();
}

void MessageDialogWindow::centreOver(QWidget* owner) {
    QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect();
    std::optional<declaration::Rect> shownOwner;
    if (owner && owner->isVisible()) {
        const QRect outer = OuterGeometry(*owner);
        shownOwner = declaration::Rect{outer.left(), outer.top(), outer.width(), outer.height()};
    }
    const declaration::Rect at = MessageDialogPlace({width(), height()}, shownOwner ? &*shownOwner : nullptr,
                                                    {work.left(), work.top(), work.width(), work.height()});
    move(at.left, at.top);
}

void MessageDialogWindow::updateShape() {
    // Without a compositor the translucent corners show black; the window shape cuts them off.
    setMask(RoundedWindowShape(size(), CornerRadius, devicePixelRatioF()));
}

void MessageDialogWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    updateShape();
}

void MessageDialogWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    updateShape(); // the pixel ratio is known for sure only now
    if (QWindow* handle = windowHandle())
        connect(handle, &QWindow::screenChanged, this, &MessageDialogWindow::updateShape,
                Qt::UniqueConnection);
}

void MessageDialogWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath body;
    body.addRoundedRect(outline, CornerRadius, CornerRadius);

    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, ToQColor(BodyTop, palette()));
    fill.setColorAt(1, ToQColor(BodyBottom, palette()));
    painter.fillPath(body, fill);

    painter.save();
    painter.setClipPath(body);
    QLinearGradient sheen(0, 0, 0, CaptionHeight);
    sheen.setColorAt(0, QColor(255, 255, 255, SheenOpacity));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(QRect(0, 0, width(), CaptionHeight), sheen);
    const int bandTop = height() - ButtonBandHeight;
    QLinearGradient band(0, bandTop, 0, height());
    band.setColorAt(0, QColor(255, 255, 255, 0));
    band.setColorAt(1, QColor(255, 255, 255, SheenOpacity));
    painter.fillRect(QRect(0, bandTop, width(), ButtonBandHeight), band);
    painter.restore();

    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(body);

    painter.setFont(m_titleFont);
    const QRect caption(SideMargin / 2, 0, width() - SideMargin, CaptionHeight); // as LayOut puts it
    painter.drawText(caption, Qt::AlignCenter,
                     QFontMetrics(m_titleFont).elidedText(m_title, Qt::ElideRight, caption.width()));
}

void MessageDialogWindow::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(m_plainText.isEmpty() ? m_title : m_plainText);
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Escape does nothing; Enter acts only through the focused OK button, on release.
        event->accept();
        return;
    default: QDialog::keyPressEvent(event);
    }
}

void MessageDialogWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->position().y() < CaptionHeight) {
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void MessageDialogWindow::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragOffset && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - *m_dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void MessageDialogWindow::mouseReleaseEvent(QMouseEvent* event) {
    m_dragOffset.reset();
    QDialog::mouseReleaseEvent(event);
}

QRegion RoundedWindowShape(QSize size, qreal radius, qreal ratio) {
    QRegion shape(QRect(QPoint(0, 0), size));
    const qreal outer = radius + 0.5;
    const qreal halfDevicePixel = 0.5 / std::max<qreal>(ratio, 1);
    for (int row = 0; row < std::ceil(outer); ++row) {
        // The row's lowest device pixels reach furthest out; measure the curve at their centres.
        const qreal above = outer - (row + 1 - halfDevicePixel);
        if (above <= 0) break;
        const qreal inset = outer - std::sqrt(outer * outer - above * above);
        const int cut = static_cast<int>(std::ceil(inset - 1 + halfDevicePixel));
        if (cut <= 0) continue;
        const int right = size.width() - cut;
        const int bottom = size.height() - 1 - row;
        shape -= QRegion(0, row, cut, 1);
        shape -= QRegion(right, row, cut, 1);
        shape -= QRegion(0, bottom, cut, 1);
        shape -= QRegion(right, bottom, cut, 1);
    }
    return shape;
}

// ---- MessageDialog ----

MessageDialog::MessageDialog(QWidget* owner) : QObject(owner), m_owner(owner) {}

void MessageDialog::execute(const QString& title, const QString& markupText) {
    m_lastText = markupText;
    // A fresh window per message: nothing of the previous one carries over.
    auto* window = new MessageDialogWindow(m_owner, title, markupText);
    connect(window, &MessageDialogWindow::anchorPressed, this, &MessageDialog::anchorClicked);
    window->centreOver(m_owner);
    m_open = window;
    window->exec();
    m_open = nullptr;
    delete window;
}

} // namespace tintlore

#include "message_dialog.moc"

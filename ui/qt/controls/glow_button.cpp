#include "ui/qt/controls/glow_button.h"

#include "ui/qt/controls/faces.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tintlore {

namespace {

QColor Blend(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

GlowButton::Colors Blend(const GlowButton::Colors& a, const GlowButton::Colors& b, double t) {
    if (t >= 1.0) return b;
    if (t <= 0.0) return a;
    return {Blend(a.upperTop, b.upperTop, t),       Blend(a.upperMiddle, b.upperMiddle, t),
            Blend(a.lowerMiddle, b.lowerMiddle, t), Blend(a.lowerBottom, b.lowerBottom, t),
            Blend(a.border, b.border, t),           Blend(a.caption, b.caption, t)};
}

QSize LogicalSize(const QPixmap& pixmap) {
    return pixmap.isNull() ? QSize() : pixmap.deviceIndependentSize().toSize();
}

} // namespace

GlowButton::GlowButton(QWidget* parent) : QAbstractButton(parent), m_fade(new QVariantAnimation(this)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    m_current = m_from = m_to = normalColors();
    m_fade->setDuration(FadeMs);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_current = Blend(m_from, m_to, value.toDouble());
        update();
    });
    connect(this, &QAbstractButton::pressed, this, &GlowButton::fadeToTarget);
    connect(this, &QAbstractButton::released, this, &GlowButton::fadeToTarget);
}

GlowButton::Colors GlowButton::normalColors() const {
    return {QColor(0xC8, 0xDB, 0xEE), QColor(0xF2, 0xF2, 0xF2), QColor(0xC0, 0xD4, 0xED),
            QColor(0xF2, 0xF2, 0xF2), QColor(0x9B, 0xB9, 0xE0), palette().color(QPalette::ButtonText)};
}

GlowButton::Colors GlowButton::hotColors() {
    return {QColor(0xFF, 0xFD, 0xEB), QColor(0xFF, 0xEC, 0xAC), QColor(0xFF, 0xDA, 0x59),
            QColor(0xFF, 0xE9, 0xA4), QColor(0xDB, 0xCE, 0x99), QColor(0x25, 0x24, 0x23)};
}

GlowButton::Colors GlowButton::downColors() {
    return {QColor(0xF1, 0xAF, 0x76), QColor(0xF3, 0x90, 0x41), QColor(0xF1, 0x72, 0x0E),
            QColor(0xFD, 0x9F, 0x4C), QColor(0x7B, 0x66, 0x45), QColor(0x25, 0x24, 0x23)};
}

GlowButton::Colors GlowButton::targetColors() const {
    if (isDown()) return downColors();
    if (m_hot) return hotColors();
    return normalColors();
}

void GlowButton::fadeToTarget() {
    const Colors target = targetColors();
    if (target == m_to && (m_fade->state() == QAbstractAnimation::Running || m_current == target)) return;
    m_fade->stop();
    m_from = m_current; // a fade that is cut short goes on from where it stands
    m_to = target;
    m_fade->start();
}

void GlowButton::setPicture(const QPixmap& picture) {
    m_picture = picture;
    applyAutoSize();
    update();
}

void GlowButton::setImage(const QPixmap& image) {
    m_image = image;
    applyAutoSize();
    update();
}

void GlowButton::setAutoSize(bool on) {
    m_autoSize = on;
    applyAutoSize();
}

void GlowButton::applyAutoSize() {
    updateGeometry();
    if (m_autoSize) resize(sizeHint());
}

QPixmap GlowButton::shownPicture() const { return m_picture.isNull() ? m_image : m_picture; }

QFont GlowButton::captionFont() const {
    QFont caption(InstalledFamily(QStringLiteral("Segoe UI")));
    const QFont& own = font();
    if (own.pixelSize() > 0)
        caption.setPixelSize(own.pixelSize());
    else
        caption.setPointSizeF(own.pointSizeF());
    caption.setWeight(own.weight());
    caption.setItalic(own.italic());
    return caption;
}

QSize GlowButton::sizeHint() const {
    const QSize picture = LogicalSize(shownPicture());
    int width = picture.width();
    int height = picture.height();
    if (!text().isEmpty()) {
        const QFontMetrics metrics(captionFont());
        width += (picture.isEmpty() ? 0 : PictureGap) + metrics.horizontalAdvance(text());
        height = std::max(height, metrics.height());
    }
    return {width + 2 * HorizontalMargin, height + 2 * VerticalMargin};
}

void GlowButton::enterEvent(QEnterEvent* event) {
    m_hot = true;
    fadeToTarget();
    QAbstractButton::enterEvent(event);
}

void GlowButton::leaveEvent(QEvent* event) {
    m_hot = false;
    fadeToTarget();
    QAbstractButton::leaveEvent(event);
}

void GlowButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && m_fade->state() != QAbstractAnimation::Running && !m_hot &&
        !isDown()) {
        m_current = m_from = m_to = normalColors();
    }
    if (event->type() == QEvent::FontChange) applyAutoSize();
    QAbstractButton::changeEvent(event);
}

void GlowButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Colors& c = m_current;
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(face, CornerRadius, CornerRadius);

    const qreal middle = face.top() + face.height() / 2;
    QLinearGradient upper(0, face.top(), 0, middle);
    upper.setColorAt(0, c.upperTop);
    upper.setColorAt(1, c.upperMiddle);
    QLinearGradient lower(0, middle, 0, face.bottom());
    lower.setColorAt(0, c.lowerMiddle);
    lower.setColorAt(1, c.lowerBottom);
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(QRectF(face.left(), face.top(), face.width(), middle - face.top()), upper);
    painter.fillRect(QRectF(face.left(), middle, face.width(), face.bottom() - middle), lower);
    painter.restore();
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Picture and caption side by side, centred as one group.
    const QPixmap picture = shownPicture();
    const QSize pictureSize = LogicalSize(picture);
    const QFont font = captionFont();
    const int textWidth = text().isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(text());
    const int gap = (!picture.isNull() && textWidth > 0) ? PictureGap : 0;
    const int groupWidth = pictureSize.width() + gap + textWidth;
    int x = (width() - groupWidth) / 2;
    if (!picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(QPoint(x, (height() - pictureSize.height()) / 2), pictureSize), picture);
        x += pictureSize.width() + gap;
    }
    if (textWidth > 0) {
        painter.setFont(font);
        painter.setPen(c.caption);
        painter.drawText(QRect(x, 0, textWidth + 1, height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    }
}

} // namespace tintlore

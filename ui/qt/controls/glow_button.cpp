#include "ui/qt/controls/glow_button.h"

#include "ui/qt/controls/faces.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tintlore {

namespace {

QColor Rgb(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
TColor ToColour(const QColor& c) {
    return FromRgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                   static_cast<std::uint8_t>(c.blue()));
}

GlowColours ToShared(const GlowButton::Colors& c) {
    return {ToColour(c.upperTop),    ToColour(c.upperMiddle), ToColour(c.lowerMiddle),
            ToColour(c.lowerBottom), ToColour(c.border),      ToColour(c.caption)};
}

GlowButton::Colors FromShared(const GlowColours& c) {
    return {Rgb(c.upperTop),    Rgb(c.upperMiddle), Rgb(c.lowerMiddle),
            Rgb(c.lowerBottom), Rgb(c.border),      Rgb(c.caption)};
}

// The shared fade between two sets, at `t` from 0 to 1.
GlowButton::Colors Blend(const GlowButton::Colors& a, const GlowButton::Colors& b, double t) {
    if (t >= 1.0) return b;
    if (t <= 0.0) return a;
    return FromShared(BlendGlow(ToShared(a), ToShared(b), t));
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
    return FromShared(GlowColoursFor(GlowState::Normal, ToColour(palette().color(QPalette::ButtonText))));
}

GlowButton::Colors GlowButton::hotColors() { return FromShared(GlowColoursFor(GlowState::Hot, 0)); }

GlowButton::Colors GlowButton::downColors() { return FromShared(GlowColoursFor(GlowState::Down, 0)); }

GlowButton::Colors GlowButton::targetColors() const {
    switch (GlowStateFor(m_hot, isDown())) {
    case GlowState::Down: return downColors();
    case GlowState::Hot: return hotColors();
    case GlowState::Normal: break;
    }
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

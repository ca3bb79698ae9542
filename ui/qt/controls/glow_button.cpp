/*
 * Draws a rounded button whose face colours fade whenever the pointer enters or leaves or the
 * button goes down or up. Each of these events ends in fadeToTarget(), which records the colours
 * shown now, the colours wanted and the start time in m_fade; the timer then only asks for
 * repaints, and paintEvent() works out the blend from the clock through currentColors(). Picture
 * and text settle the size hint, which the button also takes as its real size while auto-size is
 * on.
 */
#include "ui/qt/controls/glow_button.h"

#include "ui/qt/system_colours.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <chrono>

namespace tintlore {

namespace {

// The fade is redrawn at this interval until it has finished.
constexpr int FadeTickMs = 15;

// The steady clock never goes back, so a change of the system time cannot disturb a running fade.
long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QSize LogicalSize(const QPixmap& pixmap) {
    return pixmap.isNull() ? QSize() : pixmap.deviceIndependentSize().toSize();
}

} // namespace

GlowButton::GlowButton(QWidget* parent) : QAbstractButton(parent), m_fadeTimer(new QTimer(this)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // With both ends alike and m_fading false, the button starts at rest in its normal colours,
    // and fadeToTarget() has nothing to do until the state changes.
    m_fade.from = m_fade.to = normalColors();
    m_fadeTimer->setInterval(FadeTickMs);
    connect(m_fadeTimer, &QTimer::timeout, this, [this] {
        // The flag is cleared before the update() below, so the last repaint shows exactly the end
        // colours and not a blend.
        if (m_fade.finishedAt(NowMs())) {
            m_fading = false;
            m_fadeTimer->stop();
        }
        update();
    });
    // isDown() already has its new value when these signals fire, so targetColors() reads the
    // right state.
    connect(this, &QAbstractButton::pressed, this, &GlowButton::fadeToTarget);
    connect(this, &QAbstractButton::released, this, &GlowButton::fadeToTarget);
}

GlowColours GlowButton::normalColors() const {
    return GlowColoursFor(GlowState::Normal, FromQColor(palette().color(QPalette::ButtonText)));
}

GlowColours GlowButton::hotColors() { return GlowColoursFor(GlowState::Hot, 0); }

GlowColours GlowButton::downColors() { return GlowColoursFor(GlowState::Down, 0); }

GlowColours GlowButton::targetColors() const {
    const GlowState state = GlowStateFor(m_hot, isDown());
    return state == GlowState::Normal ? normalColors() : GlowColoursFor(state, 0);
}

GlowColours GlowButton::currentColors() const { return m_fading ? m_fade.at(NowMs()) : m_fade.to; }

void GlowButton::fadeToTarget() {
    const GlowColours target = targetColors();
    // Compared with the end of the current fade, not with the colours on show, so a repeated event
    // does not restart a fade already heading there.
    if (target == m_fade.to) return;
    // The right side is evaluated before m_fade is overwritten, so currentColors() still reads the
    // old fade. m_fading must be set after this line, as currentColors() depends on it.
    m_fade = {currentColors(), target, NowMs()}; // a fade that is cut short goes on from where it stands
    m_fading = true;
    m_fadeTimer->start();
    update();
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
    // Tells a surrounding layout about the new hint even with auto-size off; the resize below acts
    // directly on the button.
    updateGeometry();
    if (m_autoSize) resize(sizeHint());
}

QPixmap GlowButton::shownPicture() const { return m_picture.isNull() ? m_image : m_picture; }

QSize GlowButton::sizeHint() const {
    const QSize picture = LogicalSize(shownPicture());
    int width = picture.width();
    int height = picture.height();
    if (!text().isEmpty()) {
        const QFontMetrics metrics(font());
        // The gap counts only when there is both a picture and a text; paintEvent() follows the
        // same rule.
        width += (picture.isEmpty() ? 0 : PictureGap) + metrics.horizontalAdvance(text());
        height = std::max(height, metrics.height());
    }
    return {width + 2 * HorizontalMargin, height + 2 * VerticalMargin};
}

void GlowButton::enterEvent(QEnterEvent* event) {
    // Set before fadeToTarget(), which derives the wanted colours from it.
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
    // A button at rest takes the new caption colour at once, without a fade. A hot or down one at
    // rest keeps its colours and picks up the palette on its way back, when targetColors() calls
    // normalColors() again.
    if (event->type() == QEvent::PaletteChange && !m_fading && !m_hot && !isDown())
        m_fade.from = m_fade.to = normalColors();
    if (event->type() == QEvent::FontChange) applyAutoSize();
    QAbstractButton::changeEvent(event);
}

void GlowButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const GlowColours c = currentColors();
    const auto colour = [this](TColor value) { return ToQColor(value, palette()); };
    // Half a pixel in, so the 1-pixel border runs along pixel centres: a width of 30 gives a face
    // from 0.5 to 29.5, and the line fills whole pixels inside the widget.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(face, CornerRadius, CornerRadius);

    // Two gradients meet here, each with its own colour at the seam, which gives the face its two
    // parts. At a height of 28 the face runs from 0.5 to 27.5 and the seam lies at 14.
    const qreal middle = face.top() + face.height() / 2;
    QLinearGradient upper(0, face.top(), 0, middle);
    upper.setColorAt(0, colour(c.upperTop));
    upper.setColorAt(1, colour(c.upperMiddle));
    QLinearGradient lower(0, middle, 0, face.bottom());
    lower.setColorAt(0, colour(c.lowerMiddle));
    lower.setColorAt(1, colour(c.lowerBottom));
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(QRectF(face.left(), face.top(), face.width(), middle - face.top()), upper);
    painter.fillRect(QRectF(face.left(), middle, face.width(), face.bottom() - middle), lower);
    // Drops the clip before the border is drawn, as the path would otherwise cut off the outer
    // half of the line.
    painter.restore();
    painter.setPen(QPen(colour(c.border), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Picture and caption side by side, centred as one group.
    const QPixmap picture = shownPicture();
    const QSize pictureSize = LogicalSize(picture);
    const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    const int gap = (!picture.isNull() && textWidth > 0) ? PictureGap : 0;
    const int groupWidth = pictureSize.width() + gap + textWidth;
    int x = (width() - groupWidth) / 2;
    if (!picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Drawn into a rectangle of the logical size, so a high-resolution pixmap keeps its size
        // on screen and only gains detail.
        painter.drawPixmap(QRect(QPoint(x, (height() - pictureSize.height()) / 2), pictureSize), picture);
        x += pictureSize.width() + gap;
    }
    if (textWidth > 0) {
        painter.setFont(font());
        painter.setPen(colour(c.caption));
        painter.drawText(QRect(x, 0, textWidth + 1, height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    }
}

} // namespace tintlore

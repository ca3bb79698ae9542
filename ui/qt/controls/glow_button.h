#pragma once
// A rounded button with a two-part gradient face that fades between its normal, hot and down colours.

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>

#include "ui/common/button_faces.h"

class QTimer;

namespace tintlore {

class GlowButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit GlowButton(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    QPixmap picture() const { return m_picture; }
    void setImage(const QPixmap& image); // drawn only while the picture is empty
    QPixmap image() const { return m_image; }
    void setAutoSize(bool on);
    bool autoSize() const { return m_autoSize; }

    // The colour sets; the caption colour of the normal set is the button font's colour (palette).
    GlowColours normalColors() const;
    static GlowColours hotColors();
    static GlowColours downColors();
    // What the face shows now: mid-fade a blend.
    GlowColours currentColors() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int FadeMs = GlowFadeMs;
    static constexpr int HorizontalMargin = GlowHorizontalMargin; // a 20 x 20 picture gives 30 x 28
    static constexpr int VerticalMargin = GlowVerticalMargin;
    static constexpr int PictureGap = GlowPictureGap;
    static constexpr int CornerRadius = GlowCornerRadius;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    GlowColours targetColors() const;
    void fadeToTarget();
    QPixmap shownPicture() const;
    void applyAutoSize();

    QPixmap m_picture;
    QPixmap m_image;
    bool m_autoSize = false;
    bool m_hot = false;
    GlowFade m_fade;
    bool m_fading = false;
    QTimer* m_fadeTimer;
};

} // namespace tintlore

#pragma once
// A panel that paints its own colour, a raised 1-pixel bevel and a centred caption.

#include <QColor>
#include <QString>
#include <QWidget>

namespace tintlore {

class CaptionPanel : public QWidget {
    Q_OBJECT
public:
    explicit CaptionPanel(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QString m_caption;
};

} // namespace tintlore

#pragma once
// A label whose caption holds one anchor; a click on the anchor reports its address and opens nothing.

#include <QLabel>
#include <QMouseEvent>

namespace tintlore {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

    // Marked-up text with one anchor, for example: <a href="https://example.com/x">See website</a>.
    // Sizes the label to its text; a taller label set afterwards keeps the text centred on its strip.
    void setCaption(const QString& html);
    QString caption() const { return text(); }

signals:
    void linkClicked(const QString& href);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QMouseEvent onTextLine(const QMouseEvent& event) const;
};

} // namespace tintlore

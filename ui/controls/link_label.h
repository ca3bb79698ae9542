#pragma once
// A label whose caption holds one anchor; a click on the anchor reports its address and opens nothing.

#include <QLabel>

namespace tintlore {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

    // Marked-up text with one anchor, for example: <a href="https://example.com/x">See website</a>.
    void setCaption(const QString& html);
    QString caption() const { return text(); }

signals:
    void linkClicked(const QString& href);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace tintlore

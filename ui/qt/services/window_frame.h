#pragma once
// A top-level window's outer geometry, the window manager's frame included, read afresh whenever it
// is needed. Qt keeps the frame size it learnt when the window was first shown; a window manager
// that starts after the program (a session that autostarts it) adds a frame Qt may never see, so
// heights and centring worked out from Qt's frame geometry come out wrong.

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>

class QWidget;

namespace tintlore {

// The frame around `window` as its window manager has it now: on X11 the frame extents the window
// manager publishes (or, from one that publishes none, the frame window it put around the window);
// elsewhere what Qt reports. None while the window has no native window or no frame.
QMargins FrameExtents(const QWidget& window);

// The window's client rectangle grown by its current frame extents, in screen coordinates.
QRect OuterGeometry(const QWidget& window);

// Moves the window so that its frame's top-left corner lands on `topLeft`; the size stays.
void MoveOuterTo(QWidget& window, QPoint topLeft);

// For tests: replaces how the frame extents are read (an empty function restores the real reading).
void SetFrameExtentsSourceForTesting(std::function<QMargins(const QWidget&)> source);

// Emits changed() when the window manager sets or changes the frame around `window` (X11); other
// platforms report none.
class FrameExtentsWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit FrameExtentsWatch(QWidget* window);
    ~FrameExtentsWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void changed();

private:
    QPointer<QWidget> m_window;
    unsigned int m_extentsAtom = 0;
};

} // namespace tintlore

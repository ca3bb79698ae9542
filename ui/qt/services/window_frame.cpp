/*
 * Works out how thick the window manager's frame is around a top-level window, and reads, places
 * and watches windows by that outer rectangle. Every reading goes through FrameExtents: a test
 * source if one is set, else on X11 the published property and then the window tree, else Qt's own
 * margins. OuterGeometry and MoveOuterTo build on it and cache nothing. FrameExtentsWatch listens
 * to native X11 events and only signals that the frame changed, so a receiver has to read the
 * extents again.
 */
#include "ui/qt/services/window_frame.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#if defined(TINTLORE_HAVE_XCB) && QT_CONFIG(xcb)
#define TINTLORE_X11_FRAME 1
#include <xcb/xcb.h>
#endif

namespace tintlore {
namespace {

// One process-wide slot, created on first use; while it holds an empty function, FrameExtents does
// the real reading.
std::function<QMargins(const QWidget&)>& ExtentsSourceForTesting() {
    static std::function<QMargins(const QWidget&)> source;
    return source;
}

// QRect's right() and bottom() are inclusive, but both rectangles share that convention, so the
// differences are exact: a frame ending at 903 around a client ending at 899 gives 4.
QMargins QtFrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

#ifdef TINTLORE_X11_FRAME

// xcb hands out replies allocated with malloc, so they must go back through free, not delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

// Null when Qt runs on another platform plugin, such as Wayland. The connection belongs to Qt and
// must not be closed here.
xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t FrameExtentsAtom(xcb_connection_t* connection) {
    // The 0 passed below as only_if_exists creates the atom if nobody has yet, so it is already
    // valid for a window manager that starts later. The length leaves out the terminating null.
    static constexpr char AtomName[] = "_NET_FRAME_EXTENTS";
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof(AtomName) - 1, AtomName), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::optional<QMargins> PublishedExtents(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t atom = FrameExtentsAtom(connection);
    if (atom == XCB_ATOM_NONE) return std::nullopt;
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // A missing property comes back as a reply of type none, not as a null reply. Four 32-bit
    // values make the 16 bytes; anything else sends the caller on to the window tree.
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // Published as left, right, top, bottom.
    const auto* v = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // QMargins takes left, top, right, bottom, hence the swapped indices: published 4, 4, 28, 6
    // becomes (4, 28, 4, 6).
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
}

// A window manager that publishes no extents still reparents the window into a frame window, a
// direct child of the root: the frame is the difference between the two.
QMargins ReparentedFrame(xcb_connection_t* connection, xcb_window_t window) {
    xcb_window_t frame = window;
    xcb_window_t root = XCB_NONE;
    // Climbs until the parent is the root, as a frame may nest several windows; the cap bounds the
    // number of server round trips.
    for (int depth = 0; depth < 16; ++depth) {
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr));
        if (!tree) return {};
        root = tree->root;
        if (tree->parent == root || tree->parent == XCB_NONE) break;
        frame = tree->parent;
    }
    // Already a direct child of the root, so nothing was put around it.
    if (frame == window) return {};
    const XcbReply<xcb_get_geometry_reply_t> outer(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr));
    const XcbReply<xcb_get_geometry_reply_t> inner(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    const XcbReply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (!outer || !inner || !origin) return {};
    // The outer position is that of the border's outer corner, while its width excludes the
    // border. With outer x 100, width 808, border 1, and an 800 wide window at 105: left is 5,
    // right is 808 + 2 - 5 - 800 = 5.
    const int border = outer->border_width;
    const int left = origin->dst_x - outer->x;
    const int top = origin->dst_y - outer->y;
    const int right = outer->width + 2 * border - left - inner->width;
    const int bottom = outer->height + 2 * border - top - inner->height;
    // While the window manager is still building the frame it can be smaller than the window.
    if (left < 0 || top < 0 || right < 0 || bottom < 0) return {};
    return {left, top, right, bottom};
}

#endif

} // namespace

QMargins FrameExtents(const QWidget& window) {
    if (const auto& source = ExtentsSourceForTesting()) return source(window);
#ifdef TINTLORE_X11_FRAME
    if (xcb_connection_t* connection = X11Connection()) {
        // internalWinId, unlike winId, does not create a native window as a side effect.
        const WId id = window.internalWinId();
        if (!id) return {};
        const auto native = static_cast<xcb_window_t>(id);
        if (const auto published = PublishedExtents(connection, native)) return *published;
        return ReparentedFrame(connection, native);
    }
#endif
    return QtFrameMargins(window);
}

QRect OuterGeometry(const QWidget& window) { return window.geometry().marginsAdded(FrameExtents(window)); }

// For a target of (0, 0) and extents of 4 left and 28 top, the client belongs at (4, 28). If Qt
// knows that frame, its offset is subtracted and move gets (0, 0); if Qt knows of none, move gets
// (4, 28).
void MoveOuterTo(QWidget& window, QPoint topLeft) {
    const QMargins extents = FrameExtents(window);
    const QPoint client = topLeft + QPoint(extents.left(), extents.top());
    // QWidget::move places a window by the frame Qt knows of, which may be stale; allow for it.
    window.move(client - (window.geometry().topLeft() - window.pos()));
}

void SetFrameExtentsSourceForTesting(std::function<QMargins(const QWidget&)> source) {
    ExtentsSourceForTesting() = std::move(source);
}

FrameExtentsWatch::FrameExtentsWatch(QWidget* window) : QObject(window), m_window(window) {
#ifdef TINTLORE_X11_FRAME
    if (xcb_connection_t* connection = X11Connection()) {
        m_extentsAtom = FrameExtentsAtom(connection);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
#endif
}

FrameExtentsWatch::~FrameExtentsWatch() {
    // The application object may already be gone when the watch is destroyed.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#ifdef TINTLORE_X11_FRAME
    if (!m_window || eventType != QByteArrayLiteral("xcb_generic_event_t")) return false;
    const WId id = m_window->internalWinId();
    if (!id) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    bool frameChanged = false;
    // The top bit marks events sent by another client; masking it lets those match too.
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        frameChanged = property->window == id && property->atom == m_extentsAtom;
        break;
    }
    // Covers window managers that wrap the window without publishing extents.
    case XCB_REPARENT_NOTIFY:
        frameChanged = static_cast<const xcb_reparent_notify_event_t*>(message)->window == id;
        break;
    default: break;
    }
    // Told after Qt has handled this event and what came with it, so the window's geometry is current.
    if (frameChanged) QMetaObject::invokeMethod(this, &FrameExtentsWatch::changed, Qt::QueuedConnection);
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    // Never consumes the event: Qt must still process it to update its own geometry.
    return false;
}

} // namespace tintlore

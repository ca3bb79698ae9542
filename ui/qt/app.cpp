#include "app.h"

#include <QApplication>

#include <utility>

#include "ui/qt/app_title.h"
#include "ui/qt/artwork.h"
#include "ui/qt/fonts.h"
#include "ui/qt/hints.h"
#include "ui/qt/main_frm.h"
#ifdef Q_OS_WIN
#include "ui/shell/shell.h"
#endif

namespace tintlore {
namespace {

// Calls back once, after the window's first paint has been handled. The panels cover the whole
// window, so the first paint event goes to one of its controls, not to the window itself.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void(QWidget&)> callback)
        : m_window(window), m_callback(std::move(callback)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_callback && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &m_window) {
            QMetaObject::invokeMethod(
                this, [this, callback = std::exchange(m_callback, {})] { callback(m_window); },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& m_window;
    std::function<void(QWidget&)> m_callback;
};

void ShowAsRequested(MainFrm& window) {
#ifdef Q_OS_WIN
    // Honour the launcher's show request: maximised (3) or minimised without activation (7).
    switch (LauncherShowRequest()) {
    case ShowRequest::Maximized: return window.showMaximized();
    case ShowRequest::Minimized: return window.showMinimized();
    case ShowRequest::Normal: break;
    }
#endif
    window.show();
}

} // namespace
} // namespace tintlore

void ConfigureApplication(QApplication& app) {
    using namespace tintlore;
    app.setApplicationName(ApplicationTitleFor(QCoreApplication::applicationFilePath()));
    InstallHints(app, ApplicationHintTiming);
    RegisterFontSubstitutes();
}

int RunApplication(int argc, char** argv, const std::function<void(QWidget&)>& onFirstPaint) {
    using namespace tintlore;
    QApplication app(argc, argv);
    ConfigureApplication(app);
    app.setQuitOnLastWindowClosed(true);
    SetApplicationFont(WindowFont());

    MainFrm window;
    FirstPaintWatch firstPaint(window, onFirstPaint);
    if (onFirstPaint) app.installEventFilter(&firstPaint);
    ShowAsRequested(window);
    // The application's own icon (framed emblem), for the windows without an icon of their own; the
    // main window shows its window icon. Set once that window exists: a window made while the
    // application has an icon is first given that one, and its images would be read for nothing.
    app.setWindowIcon(AppIcon());
    app.exec();
    return 0;
}

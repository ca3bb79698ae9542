#include "app.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>

#include <utility>

#include "ui/app_title.h"
#include "ui/fonts.h"
#include "ui/mainfrm.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tintlore {
namespace {

// Hint timing of the application: a hint opens after HintPause and stays up for HintHidePause.
struct HintTiming {
    int pause = 500;
    int hidePause = 2500;
};

class HintStyle : public QProxyStyle {
public:
    explicit HintStyle(const HintTiming& timing) : timing_(timing) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return timing_.pause;
        if (hint == SH_ToolTip_FallAsleepDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    const HintTiming& timing_;
};

// Shows every hint for the application's hide pause, whole text, just below the pointer.
class HintFilter : public QObject {
public:
    explicit HintFilter(const HintTiming& timing) : timing_(timing) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const QString hint = widget->toolTip();
            if (hint.isEmpty()) return false;
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(), hint, widget, QRect(), timing_.hidePause);
            return true;
        }
        return false;
    }

private:
    const HintTiming& timing_;
};

// Calls back once, after the window's first paint has been handled. The panels cover the whole
// window, so the first paint event goes to one of its controls, not to the window itself.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void(QWidget&)> callback)
        : window_(window), callback_(std::move(callback)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && callback_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            QMetaObject::invokeMethod(
                this, [this, callback = std::exchange(callback_, {})] { callback(window_); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& window_;
    std::function<void(QWidget&)> callback_;
};

void ShowAsRequested(MainFrm& window) {
#ifdef Q_OS_WIN
    // Honour the launcher's show request: maximised (3) or minimised without activation (7).
    STARTUPINFOW info{};
    info.cb = sizeof(info);
    GetStartupInfoW(&info);
    if (info.dwFlags & STARTF_USESHOWWINDOW) {
        if (info.wShowWindow == SW_SHOWMAXIMIZED) return window.showMaximized();
        if (info.wShowWindow == SW_SHOWMINNOACTIVE) return window.showMinimized();
    }
#endif
    window.show();
}

} // namespace
} // namespace tintlore

int RunApplication(int argc, char** argv, const std::function<void(QWidget&)>& onFirstPaint) {
    using namespace tintlore;
    QApplication app(argc, argv);
    app.setApplicationName(ApplicationTitleFor(QCoreApplication::applicationFilePath()));
    app.setQuitOnLastWindowClosed(true);

    HintTiming hints;
    hints.hidePause = 15000;
    app.setStyle(new HintStyle(hints));
    HintFilter hintFilter(hints);
    app.installEventFilter(&hintFilter);

    RegisterFontSubstitutes();

    MainFrm window;
    FirstPaintWatch firstPaint(window, onFirstPaint);
    if (onFirstPaint) app.installEventFilter(&firstPaint);
    ShowAsRequested(window);
    app.exec();
    return 0;
}

#include "hints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>

namespace tintlore {
namespace {

class HintStyle : public QProxyStyle {
public:
    explicit HintStyle(HintTiming timing) : m_timing(timing) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Qt asks for the wake-up delay each time the mouse moves over a widget, so the answer can
        // depend on whether a hint is up right now: the next control's hint then follows at once.
        if (hint == SH_ToolTip_WakeUpDelay)
            return QToolTip::isVisible() ? m_timing.shortPause : m_timing.pause;
        // Qt's own quick path (a fixed 20 ms for a while after any hint) would outlast a hint that a
        // key press closed; the wake-up delay above already covers the time a hint is up.
        if (hint == SH_ToolTip_FallAsleepDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    HintTiming m_timing;
};

// Qt hides a tooltip by itself after a delay; a key press is to close it at once.
void CloseShownHint() {
    if (!QToolTip::isVisible()) return;
    QToolTip::hideText();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("qtooltip_label") && top->isVisible()) top->hide();
}

class HintFilter : public QObject {
public:
    HintFilter(HintTiming timing, QObject* parent) : QObject(parent), m_timing(timing) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A key that a shortcut takes never arrives as a key press, but always passes as an override.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            CloseShownHint();
            return false;
        }
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QString hint = widget->toolTip();
        if (hint.isEmpty()) return false;
        // Hints break lines with CR LF; the tooltip breaks them at LF and would show the CR.
        QString shown = hint;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), shown, widget, QRect(), m_timing.hidePause);
        return true;
    }

private:
    HintTiming m_timing;
};

} // namespace

void InstallHints(QApplication& app, HintTiming timing) {
    app.setStyle(new HintStyle(timing));
    app.installEventFilter(new HintFilter(timing, &app));
}

} // namespace tintlore

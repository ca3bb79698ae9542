#include "hints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>

namespace tintlore {
namespace {

class HintStyle : public QProxyStyle {
public:
    explicit HintStyle(HintTiming timing) : timing_(timing) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return timing_.pause;
        // While a hint is up, the next control's hint opens at once.
        if (hint == SH_ToolTip_FallAsleepDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    HintTiming timing_;
};

class HintFilter : public QObject {
public:
    HintFilter(HintTiming timing, QObject* parent) : QObject(parent), timing_(timing) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QString hint = widget->toolTip();
        if (hint.isEmpty()) return false;
        // Hints break lines with CR LF; the tooltip breaks them at LF and would show the CR.
        QString shown = hint;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), shown, widget, QRect(), timing_.hidePause);
        return true;
    }

private:
    HintTiming timing_;
};

} // namespace

void InstallHints(QApplication& app, HintTiming timing) {
    app.setStyle(new HintStyle(timing));
    app.installEventFilter(new HintFilter(timing, &app));
}

} // namespace tintlore

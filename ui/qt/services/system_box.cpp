#include "ui/qt/services/system_box.h"

#include "ui/qt/qtext.h"
#include "window/box_text.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

namespace tintlore {
namespace {

// Room left for the window manager's frame, which is not known before the box is mapped.
constexpr int FrameAllowance = 40;

} // namespace

QString BreakOverlongWords(const QString& text, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    return ToQString(BreakLongWords(
        ToU16(text),
        [&metrics](std::u16string_view piece) { return metrics.horizontalAdvance(ToQString(piece)); },
        width));
}

QString BoxClipboardText(const QString& caption, const QString& text, const QStringList& buttons) {
    const QString rule = QStringLiteral("---------------------------\n");
    QString captions;
    for (const QString& button : buttons)
        captions += QString(button).remove(QLatin1Char('&')) + QStringLiteral("   ");
    return rule + caption + u'\n' + rule + text + u'\n' + rule + captions + u'\n' + rule;
}

SystemBox::SystemBox(Icon icon, const QString& caption, const QString& text, StandardButtons buttons,
                     QWidget* owner)
    : QMessageBox(icon, caption, QString(), buttons, owner), m_fullText(text) {
    setTextFormat(Qt::PlainText);
    setText(ToQString(ShownBoxText(ToU16(text))));
}

void SystemBox::showEvent(QShowEvent* event) {
    // The box sizes itself to its text only once it is visible. Fit it to the screen's free area
    // before it is positioned and mapped: words too long for any line are broken (the box does not
    // break them itself), and the text is shortened until the whole box fits.
    if (QScreen* screen = this->screen()) {
        const QSize room = screen->availableGeometry().size() - QSize(0, FrameAllowance);
        const int lineWidth = BoxTextWidth(room.width());
        const std::u16string shown = FittedBoxText(
            ToU16(m_fullText),
            [&](std::u16string_view text) {
                return ToU16(BreakOverlongWords(ToQString(text), font(), lineWidth));
            },
            [&](std::u16string_view laidOut) {
                setText(ToQString(laidOut));
                return height() <= room.height() && width() <= room.width();
            });
        setText(ToQString(shown));
    }
    QMessageBox::showEvent(event);
}

void SystemBox::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        // The whole text, also where the box shows only part of it.
        QStringList captions;
        for (const QAbstractButton* button : buttons()) captions << button->text();
        QGuiApplication::clipboard()->setText(BoxClipboardText(windowTitle(), m_fullText, captions));
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

} // namespace tintlore

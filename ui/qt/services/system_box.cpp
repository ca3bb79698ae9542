#include "ui/qt/services/system_box.h"

#include "ui/qt/qtext.h"
#include "window/box_text.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace tintlore {
namespace {

// Room left for the window manager's frame, which is not known before the box is mapped.
constexpr int FrameAllowance = 40;

// Lays out one line of text at `width` in `mode`; the ends of its wrapped lines.
std::vector<qsizetype> WrapEnds(const QString& line, const QFont& font, int width, QTextOption::WrapMode mode,
                                bool& overflows) {
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(mode);
    layout.setTextOption(option);
    std::vector<qsizetype> ends;
    overflows = false;
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(width);
        overflows = overflows || row.naturalTextWidth() > width;
        ends.push_back(row.textStart() + row.textLength());
    }
    layout.endLayout();
    return ends;
}

} // namespace

QString BreakOverlongWords(const QString& text, const QFont& font, int width) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        bool overflows = false;
        WrapEnds(line, font, width, QTextOption::WordWrap, overflows);
        if (!overflows) continue;
        const std::vector<qsizetype> ends = WrapEnds(line, font, width, QTextOption::WrapAnywhere, overflows);
        QString broken;
        qsizetype start = 0;
        for (const qsizetype end : ends) {
            broken += line.mid(start, end - start);
            if (end < line.size() && !line[end - 1].isSpace()) broken += QLatin1Char('\n');
            start = end;
        }
        line = broken;
    }
    return lines.join(QLatin1Char('\n'));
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

#include "ui/qt/services/system_box.h"

#include "ui/common/error_text.h"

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

// Room the box keeps beside its text (icon and margins) within the width it takes for long texts.
constexpr int BesideText = 100;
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

QString ShownBoxText(const QString& text, qsizetype maxChars, int maxLines) {
    const std::u16string shown = ShownBoxText(
        text.toStdU16String(), static_cast<std::size_t>(std::max<qsizetype>(0, maxChars)), maxLines);
    return shown.size() == static_cast<std::size_t>(text.size()) ? text : QString::fromStdU16String(shown);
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
    setText(ShownBoxText(text, static_cast<qsizetype>(MaxShownChars), MaxShownLines));
}

void SystemBox::showEvent(QShowEvent* event) {
    // The box sizes itself to its text only once it is visible. Fit it to the screen's free area
    // before it is positioned and mapped: words too long for any line are broken (the box does not
    // break them itself), and the text is shortened until the whole box fits.
    if (QScreen* screen = this->screen()) {
        const QSize room = screen->availableGeometry().size() - QSize(0, FrameAllowance);
        const int lineWidth = std::min(room.width() / 2, 500) - BesideText;
        qsizetype keep = static_cast<qsizetype>(MaxShownChars);
        for (;;) {
            setText(BreakOverlongWords(ShownBoxText(m_fullText, keep, MaxShownLines), font(), lineWidth));
            if ((height() <= room.height() && width() <= room.width()) ||
                keep <= static_cast<qsizetype>(MinShownChars))
                break;
            keep /= 2;
        }
    }
    QMessageBox::showEvent(event);
}

void SystemBox::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        // The whole text, also where the box shows only its start.
        QStringList captions;
        for (const QAbstractButton* button : buttons()) captions << button->text();
        QGuiApplication::clipboard()->setText(BoxClipboardText(windowTitle(), m_fullText, captions));
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

} // namespace tintlore

#pragma once
// The platform's standard message box, used for the error box, the licence warnings and the colour
// confirmation. Their texts embed what the program did not write (an error's message, a folder path),
// so they are always shown as plain text: no markup, no links, nothing a click could open. A box
// never grows past the screen's free area: a very long text is shortened for display (in the middle of
// its quoted text, the window's shared rule), while Ctrl+C still copies all of it.

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QFont;
class QKeyEvent;
class QShowEvent;
class QWidget;

namespace tintlore {

// BreakLongWords in `font`: a line break inserted wherever a word is too long for a line `width`
// pixels wide; a text whose words all fit is returned unchanged.
QString BreakOverlongWords(const QString& text, const QFont& font, int width);

// What Ctrl+C puts on the clipboard, laid out as the platform's boxes do: caption, text and the
// buttons' captions, each part under a dashed rule.
QString BoxClipboardText(const QString& caption, const QString& text, const QStringList& buttons);

class SystemBox : public QMessageBox {
    Q_OBJECT
public:
    SystemBox(Icon icon, const QString& caption, const QString& text, StandardButtons buttons,
              QWidget* owner);

    // The text as given. text() is what the box shows: the same for every text that fits the screen
    // (all the program's own), else its ends with the middle of the quoted text cut out, with very long
    // words broken.
    QString fullText() const { return m_fullText; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_fullText;
};

} // namespace tintlore

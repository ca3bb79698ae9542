#include "ui/qt/services/error_box.h"

#include "ui/qt/qtext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include "ui/qt/services/system_box.h"
#include "window/box_text.h"

namespace tintlore {

QString ErrorBoxText(const QString& message) { return ToQString(ErrorBoxText(message.toStdU16String())); }

namespace {

// The box itself, showing `text` as it is.
void ShowErrorBoxText(QWidget* owner, const QString& text) {
    SystemBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok, owner);
    box.exec();
}

} // namespace

void ShowErrorBox(QWidget* owner, const QString& message) { ShowErrorBoxText(owner, ErrorBoxText(message)); }

void RunGuarded(const std::function<void()>& handler) {
    if (const auto text = EscapedErrorText(handler))
        ShowErrorBoxText(QApplication::activeWindow(), ToQString(*text));
}

} // namespace tintlore

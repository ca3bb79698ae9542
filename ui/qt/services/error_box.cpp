#include "ui/qt/services/error_box.h"

#include "ui/qt/qtext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include "core/notation.h"
#include "core/text.h"
#include "ui/qt/services/system_box.h"
#include "window/box_text.h"

namespace tintlore {

QString ErrorBoxText(const QString& message) { return ToQString(ErrorBoxText(message.toStdU16String())); }

void ShowErrorBox(QWidget* owner, const QString& message) {
    SystemBox box(QMessageBox::Critical, QCoreApplication::applicationName(), ErrorBoxText(message),
                  QMessageBox::Ok, owner);
    box.exec();
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const EConvertError& e) {
        ShowErrorBox(QApplication::activeWindow(), ToQString(e.Message()));
    } catch (const std::exception& e) {
        ShowErrorBox(QApplication::activeWindow(), QString::fromUtf8(e.what()));
    }
}

} // namespace tintlore

// Tintlore's own start-up, ended right after the main window's first paint.
//   tintlore_probe [picture.png]   also saves what the window shows at that paint, for comparing looks
#include "ui/qt/app.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

int main(int argc, char** argv) {
    const QString picture = argc > 1 ? QString::fromLocal8Bit(argv[argc - 1]) : QString();
    return RunApplication(argc, argv, [picture](QWidget& window) {
        if (!picture.isEmpty() && !window.grab().save(picture))
            qWarning("could not save %s", qPrintable(picture));
        QApplication::quit();
    });
}

#include "app.h"

#include <QApplication>
#include <QWidget>

int RunApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Orvane"));
    window.setFixedSize(697, 461);
    window.show();
    return app.exec();
}

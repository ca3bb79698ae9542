// Tintlore's own start-up, ended right after the main window's first paint.
#include <QApplication>
#include <QWidget>

#include "ui/app.h"

int main(int argc, char** argv) {
    return RunApplication(argc, argv, [](QWidget&) { QApplication::quit(); });
}

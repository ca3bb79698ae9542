// The floor for a window that shows text: a Qt Widgets program with one window of the main window's client
// size holding a label and a line edit in the default font, ended right after its first paint.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>

#include "ui/common/main_frm_declaration.h"

namespace {
// Quits once the first paint event reaches any widget of the window (the children paint first).
class QuitAfterPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool quitting_ = false;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(tintlore::declaration::MainWindow().client.width,
                        tintlore::declaration::MainWindow().client.height);
    QLabel label(QStringLiteral("Type-ahead is available for searching"), &window);
    label.setGeometry(8, 8, 300, 20);
    QLineEdit edit(&window);
    edit.setGeometry(8, 36, 320, 27);
    QuitAfterPaint quit;
    app.installEventFilter(&quit);
    window.show();
    return app.exec();
}

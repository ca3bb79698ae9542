// The toolkit's floor: a Qt Widgets program that shows one empty window of the main window's client size,
// ended right after its first paint.
#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include "ui/common/main_frm_declaration.h"

namespace {
class QuitAfterPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
        return false;
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(tintlore::declaration::MainWindow().client.width,
                        tintlore::declaration::MainWindow().client.height);
    QuitAfterPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return app.exec();
}

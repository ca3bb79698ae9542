// The toolkit's floor: a Qt Widgets program that shows one empty 697 x 461 window, ended right
// after its first paint.
#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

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
    window.setFixedSize(697, 461);
    QuitAfterPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return app.exec();
}

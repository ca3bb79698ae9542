// Not a test: shows each control kind in its states and saves a picture of them, for looking at.
// Usage: controls_gallery [out.png]   (run under xvfb-run or with QT_QPA_PLATFORM=offscreen)
#include "core/catalogues.h"
#include "ui/qt/controls/flat_button.h"
#include "ui/qt/controls/glow_button.h"
#include "ui/qt/controls/gradient_button.h"
#include "ui/qt/controls/link_label.h"
#include "ui/qt/controls/search_combobox.h"
#include "ui/qt/controls/speed_button.h"
#include "ui/qt/qtext.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QTimer>

using namespace tintlore;

namespace {

// Stand-in glyphs: a white-ground 24-bit picture with a coloured mark, and a 32-bit arrow.
QImage WhiteGroundGlyph(int size, QColor mark) {
    // RGB32 carries no alpha, so a button can tell ground from mark by colour alone. The drawing
    // therefore keeps clear of the corners: at size 16 the mark spans rows 2 to 11 and the bar
    // rows 13 and 14, both starting at column 2, so the top-left and bottom-left pixels stay white
    // for use as the key pixel.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setBrush(mark);
    p.setPen(Qt::black);
    p.drawPolygon(QPolygon({QPoint(size / 2, 2), QPoint(size - 3, size - 5), QPoint(2, size - 5)}));
    p.fillRect(2, size - 3, size - 4, 2, Qt::black);
    return image;
}

QImage AlphaArrow() {
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before painting. The ground has to be
    // transparent here because this glyph brings its own alpha.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1E, 0x5A, 0xC8));
    p.drawRect(3, 1, 10, 2);
    p.drawPolygon(QPolygon({QPoint(6, 5), QPoint(10, 5), QPoint(10, 9), QPoint(13, 9), QPoint(8, 15),
                            QPoint(3, 9), QPoint(6, 9)}));
    return image;
}

QPixmap GoPicture() {
    QPixmap pixmap(20, 20);
    pixmap.fill(QColor(0xDD, 0xEE, 0xFA));
    QPainter p(&pixmap);
    p.setPen(QColor(0x1D, 0x86, 0x9A));
    // The half-pixel offset centres the one-pixel pen on whole pixels: the edges run at 0.5 and
    // 19.5, inside the 20 x 20 picture.
    p.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 3, 3);
    QFont f("DejaVu Sans", 6, QFont::Bold);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(pixmap.rect(), Qt::AlignCenter, "GO");
    return pixmap;
}

void Caption(QWidget* parent, int x, int y, const QString& text) {
    // The parent owns the label. Captions have to be added before the window is shown, as a child
    // added to a visible window stays hidden until it is shown itself.
    auto* label = new QLabel(text, parent);
    label->move(x, y);
}

void Hover(QWidget* w) {
    // The hot state comes from an event sent by hand, so it needs no real pointer and works
    // offscreen too. sendEvent() returns after delivery, which lets the event live on the stack.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(w, &enter);
    w->setAttribute(Qt::WA_UnderMouse, true);
}

} // namespace

// Builds every control at rest, shows the window, then works in two timed stages: after 200 ms it
// types and sets the hot and down states, after 700 ms it takes the picture. The gap gives the
// event loop time to open the list and repaint.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/controls.png");

    // Declared after the application object, so it is destroyed before it, and it takes the
    // controls made with new along with it.
    QWidget window;
    window.setWindowTitle("Controls");
    window.resize(700, 460);
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(0xD5, 0xE4, 0xF2));
    window.setPalette(pal);
    window.setFont(QFont("Tahoma", 8));

    QFont input("Tahoma");
    input.setPixelSize(16);

    // Search boxes: closed with placeholder, typed with list open, chosen.
    Caption(&window, 10, 10, "search: placeholder / typed \"red\" (list open) / chosen");
    auto* empty = new SearchComboBox(&window);
    empty->setFont(input);
    empty->setGeometry(10, 30, 320, 27);
    empty->setItems(ToQStringList(Catalogue(2)));
    auto* typed = new SearchComboBox(&window);
    typed->setFont(input);
    typed->setGeometry(10, 65, 320, 27);
    typed->setItems(ToQStringList(Catalogue(2)));
    auto* chosen = new SearchComboBox(&window);
    chosen->setFont(input);
    chosen->setGeometry(350, 30, 320, 27);
    chosen->setItems(ToQStringList(Catalogue(1)));
    chosen->setText("$000080,Maroon");

    // Glow buttons: normal, hot, down; GO and the captioned licence button.
    Caption(&window, 350, 70, "glow: normal / hot / down");
    // Holds both rows of glow buttons: 0 to 2 are the GO pictures, 3 to 5 the captioned ones. The
    // timer below relies on this order when it picks 1 and 4 as hot, 2 and 5 as down.
    QList<GlowButton*> glows;
    for (int i = 0; i < 3; ++i) {
        auto* go = new GlowButton(&window);
        go->setPicture(GoPicture());
        go->setAutoSize(true);
        go->move(350 + 40 * i, 90);
        glows << go;
    }
    QFont small("Tahoma");
    small.setPixelSize(11);
    for (int i = 0; i < 3; ++i) {
        auto* eula = new GlowButton(&window);
        eula->setFont(small);
        eula->setText("End User License Agreement");
        eula->setImage(QPixmap::fromImage(WhiteGroundGlyph(16, QColor(0xE0, 0x80, 0x20))));
        // Two to a row: i = 0 lands at (350, 125), i = 1 at (540, 125) and i = 2 at (350, 160).
        eula->setGeometry(350 + (i % 2) * 190, 125 + (i / 2) * 35, 183, 29);
        glows << eula;
    }

    // Gradient buttons: up, pressed.
    Caption(&window, 10, 300, "gradient: up / pressed");
    // The window's faces: $F2E4D5 at the top, $FEDEC0 at the bottom.
    const GradientColours faces = GradientColoursFor(15918293, 16703168);
    auto* collapse = new GradientButton(&window);
    collapse->setGeometry(10, 320, 25, 22);
    collapse->setFaceColors(faces);
    collapse->setGlyph(WhiteGroundGlyph(16, Qt::black));
    auto* expand = new GradientButton(&window);
    expand->setGeometry(43, 320, 25, 22);
    expand->setFaceColors(faces);
    expand->setGlyph(WhiteGroundGlyph(16, Qt::black));
    expand->setDown(true);

    // Flat buttons: rest, hot, down (group).
    Caption(&window, 150, 300, "flat: rest / hot / down / 24-bit");
    QList<FlatButton*> flats;
    for (int i = 0; i < 3; ++i) {
        auto* b = new FlatButton(&window);
        b->setGroupIndex(52);
        b->setGlyph(AlphaArrow());
        b->setGeometry(150 + 30 * i, 320, 23, 22);
        flats << b;
    }
    flats[2]->setDownState(true);
    auto* picker = new FlatButton(&window);
    picker->setGlyph(WhiteGroundGlyph(24, QColor(0x30, 0xA0, 0x30)));
    picker->setGeometry(240, 317, 28, 28);

    // Speed buttons: rest, hot, pressed.
    Caption(&window, 300, 300, "speed: rest / hot / pressed");
    QList<SpeedButton*> speeds;
    for (int i = 0; i < 3; ++i) {
        auto* s = new SpeedButton(&window);
        s->setGlyph(WhiteGroundGlyph(22, QColor(0xF0, 0x90, 0x30)));
        s->setGeometry(300 + 45 * i, 320, 38, 38);
        speeds << s;
    }
    speeds[2]->setDown(true);

    // Link labels.
    auto* link1 = new LinkLabel(&window);
    link1->setCaption(
        R"(<a href="https://docwiki.example/RADStudio/Sydney/en/Colors_in_the_VCL">See website Colors in the VCL</a>)");
    link1->move(10, 380);
    auto* link2 = new LinkLabel(&window);
    link2->setCaption(
        R"(<a href="https://docwiki.example/RADStudio/Sydney/en/Colors_in_FireMonkey">See website Colors in Firemonkey</a>)");
    link2->move(10, 399);

    window.show();
    typed->lineEdit()->setFocus();

    // Capturing by reference is sound because app.exec() runs inside main, so the locals outlive
    // both timers.
    QTimer::singleShot(200, [&] {
        window.activateWindow();
        typed->lineEdit()->setFocus();
        for (const char* c : {"r", "e", "d"}) {
            // Real key events are sent because setting the text would not filter the list. The
            // letter key codes are consecutive: "r" is 17 after "a", which gives Qt::Key_R.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c[0] - 'a'), Qt::NoModifier, c);
            QApplication::sendEvent(typed->lineEdit(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + (c[0] - 'a'), Qt::NoModifier, c);
            QApplication::sendEvent(typed->lineEdit(), &release);
        }
        Hover(glows[1]);
        Hover(glows[4]);
        glows[2]->setDown(true);
        glows[5]->setDown(true);
        // No real press happens here, so the signal is sent by hand for whatever is connected to
        // it.
        Q_EMIT glows[2]->pressed();
        Q_EMIT glows[5]->pressed();
        Hover(flats[1]);
        Hover(speeds[1]);
        flats[1]->update();
        speeds[1]->update();
    });
    QTimer::singleShot(700, [&] {
        // The window and the open list, composed into one picture.
        QPixmap shot = window.grab();
        QPainter p(&shot);
        QListView* list = typed->popupView();
        // The list is a window of its own, which window.grab() leaves out. Its origin goes through
        // screen coordinates to find where it belongs in the picture.
        const QPoint at = window.mapFromGlobal(list->mapToGlobal(QPoint(0, 0)));
        p.drawPixmap(at, list->grab());
        // The painter has to let go of the pixmap before it is saved.
        p.end();
        shot.save(out);
        if (!qEnvironmentVariableIsSet("GALLERY_STAY")) app.quit();
    });
    return app.exec();
}

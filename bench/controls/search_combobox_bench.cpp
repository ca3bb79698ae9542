// One key stroke in the search box on catalogue 3 (155 rows): the key goes into the field, the list
// is filtered again on release, and the open list lays out and repaints its rows.
#include "core/catalogues.h"
#include "ui/common/search_box_logic.h"
#include "ui/qt/controls/search_combobox.h"
#include "ui/qt/qtext.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Typing a word and taking it back again: every stroke filters, the list stays open throughout.
struct Stroke {
    Qt::Key key;
    QString text;
};
const std::vector<Stroke>& Strokes() {
    static const std::vector<Stroke> strokes = [] {
        std::vector<Stroke> s;
        for (QChar c : QStringLiteral("alice"))
            s.push_back({static_cast<Qt::Key>(Qt::Key_A + (c.unicode() - 'a')), QString(c)});
        for (int i = 0; i < 4; ++i) s.push_back({Qt::Key_Backspace, QString()});
        s.push_back({Qt::Key_Backspace, QString()});
        return s;
    }();
    return strokes;
}

// Counts the paint events that reach a widget, to show that the rows were really drawn.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
    long count = 0;
};

// The offscreen platform activates every window it shows, the list's too, although the list asks
// never to take the focus; the box would then see its window deactivated and close the list, as it
// must for a real deactivation. While the list opens, this keeps those two events from the box.
class HoldActivation : public QObject {
public:
    HoldActivation(QWidget* window, QWidget* field) : window_(window), field_(field) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        return (watched == window_ && event->type() == QEvent::WindowDeactivate) ||
               (watched == field_ && event->type() == QEvent::FocusOut);
    }

private:
    QObject* window_;
    QObject* field_;
};

// A widget that is not yet exposed skips its repaints, so timing before that point would leave the
// list's drawing out. Gives up after five seconds.
bool WaitUntilExposed(QWidget* window) {
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        if (window->windowHandle() && window->windowHandle()->isExposed()) return true;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return false;
}

void SendStroke(QWidget* target, const Stroke& stroke) {
    QKeyEvent press(QEvent::KeyPress, stroke.key, Qt::NoModifier, stroke.text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, stroke.key, Qt::NoModifier, stroke.text);
    QApplication::sendEvent(target, &release);
}

// The box's own work per stroke: the key into the field, the filter on release, the list's layout
// and the repaint of its rows, all done synchronously. With `eventLoop`, the pending events are then
// run too (the field's and the list's own repaints and the event loop's wake-ups), as in the program.
void KeyStrokes(benchmark::State& state, bool eventLoop) {
    QWidget window;
    tintlore::SearchComboBox box(&window);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(16);
    box.setFont(font);
    box.setItems(tintlore::ToQStringList(tintlore::Catalogue(3)));
    window.resize(400, 60);
    window.show();
    QApplication::processEvents();
    box.lineEdit()->setFocus();
    box.showPopupUnfiltered();
    HoldActivation hold(&window, box.lineEdit());
    qApp->installEventFilter(&hold); // after the box's own watch, so it sees the events first
    const bool exposed = WaitUntilExposed(box.popupView());
    QApplication::processEvents();
    qApp->removeEventFilter(&hold);
    if (!exposed || !box.isPopupVisible()) {
        state.SkipWithError("the list did not open");
        return;
    }
    PaintCounter listPaints;
    box.popupView()->viewport()->installEventFilter(&listPaints);

    const auto& strokes = Strokes();
    std::size_t next = 0;
    for (auto _ : state) {
        SendStroke(box.lineEdit(), strokes[next]);
        next = (next + 1) % strokes.size();
        box.popupView()->viewport()->repaint(); // lays out the rows and draws them now
        if (eventLoop) QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
    // At least 1 per key: the list's rows were drawn on every stroke.
    state.counters["list_paints_per_key"] =
        static_cast<double>(listPaints.count) / static_cast<double>(state.iterations());
}

void BM_SearchBoxKeyStroke(benchmark::State& state) { KeyStrokes(state, false); }
void BM_SearchBoxKeyStrokeWithEventLoop(benchmark::State& state) { KeyStrokes(state, true); }
BENCHMARK(BM_SearchBoxKeyStroke)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchBoxKeyStrokeWithEventLoop)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The filter alone, as the box's logic runs it on each filtering key release: no widgets, no painting.
void BM_FilterOnly(benchmark::State& state) {
    std::vector<std::u16string> rows;
    for (std::u16string_view item : tintlore::Catalogue(3)) rows.emplace_back(item);
    tintlore::SearchBoxLogic logic(std::move(rows));
    const std::u16string_view texts[] = {u"a",    u"al",  u"ali", u"alic", u"alice",
                                         u"alic", u"ali", u"al",  u"a",    u""};
    std::size_t next = 0;
    for (auto _ : state) {
        logic.keyUp(tintlore::SearchKey::Filtering, false, false, texts[next]);
        next = (next + 1) % std::size(texts);
        benchmark::DoNotOptimize(logic.visibleCount());
    }
}
BENCHMARK(BM_FilterOnly)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

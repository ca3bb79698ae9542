// Time to build, lay out, show and paint an error box whose text is a pasted Try This of n characters:
// Qt's message box given the whole text, against the system box that shows only what fits.
#include "ui/qt/services/system_box.h"

#include <QApplication>
#include <QMessageBox>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString ErrorText(int length) {
    QString text = QStringLiteral("'");
    for (int i = 0; i < length; ++i) text += QChar(u'0' + i % 10);
    return text + QStringLiteral("' is not a valid integer value.");
}

template <class Box> void ShowBox(benchmark::State& state) {
    const QString text = ErrorText(static_cast<int>(state.range(0)));
    int height = 0;
    for (auto _ : state) {
        auto box = std::make_unique<Box>(QMessageBox::Critical, QStringLiteral("Tintlore"), text,
                                         QMessageBox::Ok, nullptr);
        box->show();
        QApplication::processEvents();
        height = box->height();
        box->hide();
    }
    state.counters["height_px"] = height;
}

void BM_QtMessageBox(benchmark::State& state) { ShowBox<QMessageBox>(state); }
void BM_SystemBox(benchmark::State& state) { ShowBox<tintlore::SystemBox>(state); }

BENCHMARK(BM_QtMessageBox)->Arg(100)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SystemBox)->Arg(100)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

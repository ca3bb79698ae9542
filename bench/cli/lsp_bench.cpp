// The language server's textDocument/documentColor answer for a 5 MB document: a unit where most
// lines hold a colour (some after non-ASCII text, so UTF-16 positions are counted), and a form of
// the same size. The answer is the whole JSON text the client receives.
#include "cli/lsp/colours.h"
#include "cli/lsp/document.h"
#include "core/colour_scan.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace tintlore::cli::lsp;

constexpr std::size_t Size = 5'000'000;

std::string Repeated(std::string_view block) {
    std::string text;
    text.reserve(Size + block.size());
    while (text.size() < Size) text += block;
    return text;
}

void Answer(benchmark::State& state, DocumentKind kind, std::string_view block) {
    const Document document(kind, Repeated(block));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string answer = DocumentColoursJson(document, PositionEncoding::Utf16);
        bytes = answer.size();
        benchmark::DoNotOptimize(answer.data());
    }
    state.counters["answer_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.Text().size()));
}

constexpr std::string_view UnitBlock = "procedure TMainForm.Paint; // Größe\n"
                                       "begin\n"
                                       "  Panel1.Color := $00F2E4D5;\n"
                                       "  Label1.Font.Color := clBtnFace; { Überschrift }\n"
                                       "  Shape1.Brush.Color := TColor($00336699);\n"
                                       "  Caption := 'clRed is not a colour here';\n"
                                       "  Rect.Fill.Color := TAlphaColors.Red;\n"
                                       "end;\n";

void BM_DocumentColourUnit(benchmark::State& state) { Answer(state, DocumentKind::Source, UnitBlock); }
BENCHMARK(BM_DocumentColourUnit)->Unit(benchmark::kMillisecond);

void BM_DocumentColourForm(benchmark::State& state) {
    Answer(state, DocumentKind::Vcl,
           "  object Label1: TLabel\n"
           "    Left = 8\n"
           "    Top = 8\n"
           "    Caption = 'Name'\n"
           "    Color = clBtnFace\n"
           "    Font.Color = 15918293\n"
           "    ParentColor = False\n"
           "  end\n");
}
BENCHMARK(BM_DocumentColourForm)->Unit(benchmark::kMillisecond);

// The scanner alone over the same unit: the share of the answer that finding the colours takes.
void BM_ScanUnit(benchmark::State& state) {
    const std::string text = Repeated(UnitBlock);
    for (auto _ : state) {
        std::size_t hits = 0;
        tintlore::ScanColours(text, [&](const tintlore::ScanHit&) { ++hits; });
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_ScanUnit)->Unit(benchmark::kMillisecond);

} // namespace

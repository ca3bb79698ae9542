// The integer reader against the standard library's reader on the same texts, and the other hot
// paths of GO and the copy-down buttons.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/idents.h"
#include "core/notation.h"

namespace {

using namespace tintlore;

struct Inputs {
    std::vector<std::u16string> wide;  // as the window hands them over
    std::vector<std::string> narrow;   // the same digits for std::from_chars
};

std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Colour numbers as users type them: 1 to 10 digits, the whole 32-bit range.
const Inputs& DecimalInputs() {
    static const Inputs inputs = [] {
        Inputs in;
        std::mt19937 random(2022);
        for (int i = 0; i < 1024; ++i) {
            const std::uint32_t value = random() >> (random() % 32);
            const std::string text = std::to_string(value);
            in.narrow.push_back(text);
            in.wide.push_back(Widen(text));
        }
        return in;
    }();
    return inputs;
}

// Eight hex digits; TextToInt64 gets the "$" prefix that from_chars cannot read.
const Inputs& HexInputs() {
    static const Inputs inputs = [] {
        Inputs in;
        std::mt19937 random(2022);
        for (int i = 0; i < 1024; ++i) {
            const std::u16string digits = FormatHex8(static_cast<std::uint32_t>(random()));
            in.narrow.emplace_back(digits.begin(), digits.end());
            in.wide.push_back(u"$" + digits);
        }
        return in;
    }();
    return inputs;
}

void RunTextToInt64(benchmark::State& state, const Inputs& inputs) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextToInt64(inputs.wide[i++ & 1023]));
    }
    state.SetItemsProcessed(state.iterations());
}

void RunFromChars(benchmark::State& state, const Inputs& inputs, int base) {
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = inputs.narrow[i++ & 1023];
        std::int64_t value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(result.ptr);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TextToInt64_Decimal(benchmark::State& state) { RunTextToInt64(state, DecimalInputs()); }
void BM_FromChars_Decimal(benchmark::State& state) { RunFromChars(state, DecimalInputs(), 10); }
void BM_TextToInt64_Hex(benchmark::State& state) { RunTextToInt64(state, HexInputs()); }
void BM_FromChars_Hex(benchmark::State& state) { RunFromChars(state, HexInputs(), 16); }
BENCHMARK(BM_TextToInt64_Decimal);
BENCHMARK(BM_FromChars_Decimal);
BENCHMARK(BM_TextToInt64_Hex);
BENCHMARK(BM_FromChars_Hex);

class SilentReports : public ConversionReports {
public:
    void Beep() override {}
    void ShowMessageDialog(std::u16string_view, std::u16string_view) override {}
};

void BM_HexToDelphi(benchmark::State& state) {
    SilentReports reports;
    const std::u16string texts[] = {u"$F0F8FF", u"$FFF0F8FF"};
    const bool useAlpha = state.range(0) != 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HexToDelphi(texts[useAlpha], useAlpha, reports));
    }
}
BENCHMARK(BM_HexToDelphi)->Arg(0)->Arg(1)->ArgName("alpha");

void BM_ColorToString(benchmark::State& state) {
    // A named system colour near the table's end, and a value that is in no row (full scan).
    const TColor value = state.range(0) != 0 ? FromUnsigned(0xFF000008) : FromUnsigned(0x00FFF8F0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ColorToString(value));
    }
}
BENCHMARK(BM_ColorToString)->Arg(1)->Arg(0)->ArgName("named");

void BM_SplitLookupItem(benchmark::State& state) {
    const auto catalogue = Catalogue(3);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SplitLookupItem(catalogue[i++ % catalogue.size()]));
    }
}
BENCHMARK(BM_SplitLookupItem);

} // namespace

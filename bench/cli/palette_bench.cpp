// palette's clustering over many distinct colours: spread over the whole RGB cube, and crowded into
// a corner where most colours lie within reach of each other. Argument: how many colours.
#include "cli/palette.h"
#include "core/colour_difference.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

using namespace tintlore;
using namespace tintlore::cli;

// `count` distinct colours, each channel drawn from 0 to `top`, with a few uses each.
std::vector<PaletteColour> Colours(std::size_t count, int top) {
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> channel(0, top), uses(1, 50);
    std::set<TColor> seen;
    std::vector<PaletteColour> colours;
    while (colours.size() < count) {
        const TColor colour =
            FromRgb(static_cast<std::uint8_t>(channel(random)), static_cast<std::uint8_t>(channel(random)),
                    static_cast<std::uint8_t>(channel(random)));
        if (seen.insert(colour).second)
            colours.push_back({{colour, 255}, static_cast<std::size_t>(uses(random)), {}});
    }
    return colours;
}

void Cluster(benchmark::State& state, int top) {
    const auto colours = Colours(static_cast<std::size_t>(state.range(0)), top);
    std::size_t clusters = 0;
    for (auto _ : state) {
        clusters = ClusterPalette(colours, DefaultWithin).size();
        benchmark::DoNotOptimize(clusters);
    }
    state.counters["clusters"] = static_cast<double>(clusters);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PaletteSpread(benchmark::State& state) { Cluster(state, 255); }
BENCHMARK(BM_PaletteSpread)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// 10 000 colours among the 40^3 darkest: every leader's band of lightness holds most of them.
void BM_PaletteCrowded(benchmark::State& state) { Cluster(state, 39); }
BENCHMARK(BM_PaletteCrowded)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor without any bound: CIEDE2000 for every pair, as an unpruned clustering would cost at worst.
void BM_PaletteEveryPair(benchmark::State& state) {
    const auto colours = Colours(static_cast<std::size_t>(state.range(0)), 255);
    std::vector<Lab> labs;
    for (const PaletteColour& c : colours)
        labs.push_back(SrgbToLab(RedOf(c.key.colour), GreenOf(c.key.colour), BlueOf(c.key.colour)));
    for (auto _ : state) {
        std::size_t near = 0;
        for (std::size_t i = 0; i < labs.size(); ++i)
            for (std::size_t j = i + 1; j < labs.size(); ++j)
                near += Ciede2000(labs[i], labs[j]) <= DefaultWithin;
        benchmark::DoNotOptimize(near);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaletteEveryPair)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

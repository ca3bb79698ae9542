#pragma once
// The names of a colour, as convert, scan and palette print them, with the few latest kept.

#include "cli/records.h"
#include "core/colour.h"
#include "core/nearest.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tintlore::cli {

// Scans and long inputs repeat colours, so recent ones are kept in a small table of slots, each
// reused in place: a stream of colours that never repeat costs no allocation. A colour may sit in any
// of the few slots of its set, so two frequent colours whose hashes meet do not evict each other on
// every hit and search again and again.
class Namer {
public:
    // The `k` nearest names, from catalogue `catalogue` only unless it is 0.
    Namer(std::size_t k, int catalogue) : k_(k), catalogue_(catalogue), sets_(SetCount) {}

    // `transparent`: an FMX value with alpha 0, which shows nothing whatever its RGB. The answer stays
    // valid until the next call.
    const ColourNames& Describe(TColor colour, bool transparent = false);

private:
    static constexpr int SetBits = 10, Ways = 4;
    static constexpr std::size_t SetCount = std::size_t{1} << SetBits;

    struct Slot {
        std::uint64_t key = ~std::uint64_t{0};
        std::uint64_t used = 0; // clock_ at the last use
        ColourNames names;
    };
    using Set = std::array<Slot, Ways>;

    void Fill(ColourNames& result, TColor colour, bool transparent);

    std::size_t k_;
    int catalogue_;
    // Each set is made when a colour first falls in it: most runs meet a few hundred colours, and a
    // table made whole would cost more to clear than all their lookups.
    std::vector<std::unique_ptr<Set>> sets_;
    std::uint64_t clock_ = 0;
    Naming naming_; // Fill's search answer, kept for its room
};

} // namespace tintlore::cli

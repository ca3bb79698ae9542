#pragma once
// The names of a colour, as convert, scan and palette print them, with the few latest kept.

#include "cli/records.h"
#include "core/colour.h"
#include "core/nearest.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tintlore::cli {

// Scans and long inputs repeat colours, so recent ones are kept in a small table of slots, each
// reused in place: a stream of colours that never repeat costs no allocation. A colour may sit in any
// of the few slots of its set, so two frequent colours whose hashes meet do not evict each other on
// every hit and search again and again.
class Namer {
public:
    // The `k` nearest names, from catalogue `catalogue` only unless it is 0.
    Namer(std::size_t k, int catalogue) : k_(k), catalogue_(catalogue), slots_(SlotCount) {}

    // `transparent`: an FMX value with alpha 0, which shows nothing whatever its RGB. The answer stays
    // valid until the next call.
    const ColourNames& Describe(TColor colour, bool transparent = false);

private:
    static constexpr int SetBits = 10, Ways = 4;
    static constexpr std::size_t SlotCount = (std::size_t{1} << SetBits) * Ways;

    struct Slot {
        std::uint64_t key = ~std::uint64_t{0};
        std::uint64_t used = 0; // clock_ at the last use
        ColourNames names;
    };

    void Fill(ColourNames& result, TColor colour, bool transparent);

    std::size_t k_;
    int catalogue_;
    std::vector<Slot> slots_;
    std::uint64_t clock_ = 0;
    Naming naming_; // Fill's search answer, kept for its room
};

} // namespace tintlore::cli

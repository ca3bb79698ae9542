#pragma once
// palette: the distinct colours a scan finds, and their clusters of near-duplicates, the list a team
// consolidates its colours from.

#include "core/colour.h"
#include "core/colour_scan.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tintlore::cli {

// About one just-noticeable difference.
inline constexpr double DefaultWithin = 2.3;

// A colour as it shows: the TColor once the notation is resolved, so an FMX $FFRRGGBB and a VCL
// $00BBGGRR of the same RGB are one colour, and the FMX alpha (255 for every VCL value).
struct PaletteKey {
    TColor colour; // $00BBGGRR, or a value with no RGB: a system colour, clNone, clDefault
    std::uint8_t alpha = 255;

    bool operator==(const PaletteKey&) const = default;
    // Measured with CIEDE2000: an RGB that shows at least a little.
    bool Measurable() const { return TopByteOf(colour) == 0 && alpha != 0; }
    bool Transparent() const { return alpha == 0; }
    // The order of "ties by value": the TColor's bits, then the alpha.
    std::uint64_t Order() const { return std::uint64_t{AsUnsigned(colour)} << 8 | alpha; }
};

PaletteKey PaletteKeyOf(const ScanHit& hit);

struct PaletteLocation {
    std::uint32_t file; // into PaletteCollector::Files()
    std::size_t line, column;
    std::string text; // as written
};

struct PaletteColour {
    PaletteKey key;
    std::size_t uses = 0;
    std::vector<PaletteLocation> locations; // in scan order; kept only when asked for
};

// Gathers the hits of a scan, one entry a distinct colour, in the order each was first met.
class PaletteCollector {
public:
    explicit PaletteCollector(bool keepLocations) : keepLocations_(keepLocations) {}

    // `where`: the file or "<stdin>", as the messages name it; a file's hits come together.
    void Add(std::string_view where, const ScanHit& hit);

    const std::vector<PaletteColour>& Colours() const { return colours_; }
    const std::vector<std::string>& Files() const { return files_; }

private:
    bool keepLocations_;
    std::vector<PaletteColour> colours_;
    std::unordered_map<std::uint64_t, std::size_t> index_; // PaletteKey::Order() -> colours_
    std::vector<std::string> files_;
};

struct PaletteMember {
    std::size_t colour;           // into the colours clustered
    std::optional<double> deltaE; // CIEDE2000 to the leader; none when not measured
};

struct PaletteCluster {
    std::vector<PaletteMember> members; // the leader first, then by uses (most first), ties by value
    std::size_t uses = 0;               // of all members
};

// Clusters the distinct colours (each once in `colours`). Taken by uses, most first (ties by value),
// each colour not yet in a cluster leads a new one and takes every colour not yet in one whose
// CIEDE2000 difference from it is at most `within`: every member lies within `within` of its leader,
// the colour to consolidate on. A member may lie nearer another cluster's leader that came later, and
// two members may be up to twice `within` apart. Colours with alpha below 255 cluster only with their
// own alpha; transparent ones (alpha 0) form one cluster whatever their RGB; every colour with no RGB
// (system colours, clNone, clDefault) is a cluster of its own. Clusters come by uses, most first,
// ties by members, most first, then by the leader's value.
std::vector<PaletteCluster> ClusterPalette(std::span<const PaletteColour> colours, double within);

} // namespace tintlore::cli

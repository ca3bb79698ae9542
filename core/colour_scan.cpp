#include "core/colour_scan.h"

namespace tintlore {

bool IsBinaryForm(std::string_view bytes) { return bytes.substr(0, 4) == "TPF0"; }

void ScanColours(std::string_view, const std::function<void(const ScanHit&)>&) {}

TColor VisibleColourOf(const ScanHit& hit) {
    if (hit.notation == ScanNotation::Vcl) return FromUnsigned(hit.value);
    return FromRgb(static_cast<std::uint8_t>(hit.value >> 16), static_cast<std::uint8_t>(hit.value >> 8),
                   static_cast<std::uint8_t>(hit.value));
}

} // namespace tintlore

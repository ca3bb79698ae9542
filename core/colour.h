#pragma once
// The colour value in the VCL TColor layout: $00BBGGRR for an ordinary colour (red in the low byte),
// top byte $FF for a system colour whose index is the low byte, plus the two special values below.

#include <cstdint>

namespace tintlore {

using TColor = std::int32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// Shown as numbers, colour values are unsigned 32-bit patterns.
constexpr std::uint32_t AsUnsigned(TColor c) { return static_cast<std::uint32_t>(c); }
constexpr TColor FromUnsigned(std::uint32_t v) { return static_cast<TColor>(v); }

constexpr TColor FromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<TColor>(red | (green << 8) | (blue << 16));
}
constexpr std::uint8_t RedOf(TColor c) { return static_cast<std::uint8_t>(AsUnsigned(c) & 0xFF); }
constexpr std::uint8_t GreenOf(TColor c) { return static_cast<std::uint8_t>((AsUnsigned(c) >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(TColor c) { return static_cast<std::uint8_t>((AsUnsigned(c) >> 16) & 0xFF); }
constexpr std::uint8_t TopByteOf(TColor c) { return static_cast<std::uint8_t>(AsUnsigned(c) >> 24); }
constexpr bool IsSystemColor(TColor c) { return TopByteOf(c) == 0xFF; }

} // namespace tintlore

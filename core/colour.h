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

// An FMX alpha colour, $AARRGGBB (red in the third byte): a layout of its own, never kept in a TColor.
struct AlphaColor {
    std::uint32_t value = 0;

    constexpr std::uint8_t Alpha() const { return static_cast<std::uint8_t>(value >> 24); }
    constexpr std::uint8_t Red() const { return static_cast<std::uint8_t>(value >> 16); }
    constexpr std::uint8_t Green() const { return static_cast<std::uint8_t>(value >> 8); }
    constexpr std::uint8_t Blue() const { return static_cast<std::uint8_t>(value); }
    constexpr bool operator==(const AlphaColor&) const = default;
};

// Its RGB as a TColor, the alpha dropped.
constexpr TColor RgbOf(AlphaColor c) { return FromRgb(c.Red(), c.Green(), c.Blue()); }
// An ordinary TColor with an alpha.
constexpr AlphaColor WithAlpha(TColor c, std::uint8_t alpha) {
    return {std::uint32_t{alpha} << 24 | std::uint32_t{RedOf(c)} << 16 | std::uint32_t{GreenOf(c)} << 8 |
            BlueOf(c)};
}

} // namespace tintlore

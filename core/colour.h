#pragma once
// The colour value in the VCL TColor layout: $00BBGGRR for an ordinary colour (red in the low byte),
// top byte $FF for a system colour whose index is the low byte, plus the two special values below;
// and everything done with one: its kind, channels, alpha, blends, lighter and darker shades and its
// hex digits. The front ends only convert it to their toolkit's colour.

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

// The system colour of that index (GetSysColor's numbering).
constexpr TColor SystemColour(int index) {
    return FromUnsigned(0xFF000000u | static_cast<std::uint32_t>(index));
}

enum class ColourKind {
    Rgb,     // top byte 0: its three low bytes are the colour
    System,  // top byte $FF: the desktop's colour of the index in the low byte
    None,    // clNone
    Default, // clDefault
    Other,   // any other pattern; painted as its three low bytes
};

constexpr ColourKind KindOf(TColor c) {
    if (c == clNone) return ColourKind::None;
    if (c == clDefault) return ColourKind::Default;
    switch (TopByteOf(c)) {
    case 0x00: return ColourKind::Rgb;
    case 0xFF: return ColourKind::System;
    default: return ColourKind::Other;
    }
}
constexpr bool IsRgbColor(TColor c) { return TopByteOf(c) == 0; }
constexpr bool IsSystemColor(TColor c) { return TopByteOf(c) == 0xFF; }
// The system colour index of a system colour: its low byte.
constexpr int SystemColourIndex(TColor c) { return RedOf(c); }

// The three channels red first, $RRGGBB, as web colours and FMX alpha colours write them.
constexpr std::uint32_t RrggbbOf(TColor c) {
    return std::uint32_t{RedOf(c)} << 16 | std::uint32_t{GreenOf(c)} << 8 | BlueOf(c);
}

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
    return {std::uint32_t{alpha} << 24 | RrggbbOf(c)};
}

// Channel by channel, `t` from 0 (a) to 1 (b), clamped, each rounded to the nearest; ordinary colours only.
TColor BlendColour(TColor a, TColor b, double t);

// Brightness in HSV value, hue kept: Lighter(c, 125) is 25 % lighter, Darker(c, 130) divides the value
// by 1.3. A value pushed past full brightness takes the excess off the saturation instead, so a light
// colour lightens toward white. Ordinary colours only.
TColor Lighter(TColor c, int percent);
TColor Darker(TColor c, int percent);

// The lowest `count` hex digits of `value`, upper case, most significant first, written from `out`;
// returns the end. Colour texts are built from these: "$" and 8 digits of the value, "#" and 6 of
// RrggbbOf, "$FF" and 6 of RrggbbOf.
template <class Char> constexpr Char* WriteHexDigits(Char* out, std::uint32_t value, int count) {
    constexpr char Digits[] = "0123456789ABCDEF";
    for (int i = count - 1; i >= 0; --i, value >>= 4) out[i] = static_cast<Char>(Digits[value & 0xF]);
    return out + count;
}

} // namespace tintlore

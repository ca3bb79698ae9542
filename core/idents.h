#pragma once
// The colour identifier table (52 rows of name and value) and its three lookups.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "colour.h"

namespace tintlore {

struct ColorIdent {
    std::u16string_view name;
    TColor value;
};

// The 52 rows, in table order.
std::span<const ColorIdent> ColorIdentTable();

// The first row with this exact 32-bit value.
std::optional<std::u16string_view> ColorToIdent(TColor value);
// The first row whose name equals `name`, ASCII letters compared without case, all else exactly.
std::optional<TColor> IdentToColor(std::u16string_view name);
// The row's name, or "$" and the hex-8 format of the value.
std::u16string ColorToString(TColor value);

} // namespace tintlore

/*
 * Translates between colour names and 32-bit colour values, all from one constant table. Value to
 * name searches row pointers sorted by value, built on the first call; name to value scans the
 * table in its own order behind a first-letter filter. ColorToString tries the value lookup first
 * and falls back to hex digits, so every value gets a text. Both helper arrays are derived from
 * the table and follow its rows.
 */
#include "core/idents.h"

#include <algorithm>
#include <array>

#include "core/notation.h"
#include "core/text.h"

namespace tintlore {

namespace {

// The top byte FF marks a system colour and the low byte is its Windows index: System(0x0F) is
// 0xFF00000F.
constexpr TColor System(std::uint32_t index) { return FromUnsigned(0xFF000000u | index); }

// Plain colours are laid out as 0x00BBGGRR, so clRed is 0x000000FF. The declared size must equal
// the number of rows: a larger one would leave rows with empty names, and IdentToColor reads the
// first character of each name.
constexpr std::array<ColorIdent, 52> Table{{
    {u"clBlack", FromUnsigned(0x00000000)},
    {u"clMaroon", FromUnsigned(0x00000080)},
    {u"clGreen", FromUnsigned(0x00008000)},
    {u"clOlive", FromUnsigned(0x00008080)},
    {u"clNavy", FromUnsigned(0x00800000)},
    {u"clPurple", FromUnsigned(0x00800080)},
    {u"clTeal", FromUnsigned(0x00808000)},
    {u"clGray", FromUnsigned(0x00808080)},
    {u"clSilver", FromUnsigned(0x00C0C0C0)},
    {u"clRed", FromUnsigned(0x000000FF)},
    {u"clLime", FromUnsigned(0x0000FF00)},
    {u"clYellow", FromUnsigned(0x0000FFFF)},
    {u"clBlue", FromUnsigned(0x00FF0000)},
    {u"clFuchsia", FromUnsigned(0x00FF00FF)},
    {u"clAqua", FromUnsigned(0x00FFFF00)},
    {u"clWhite", FromUnsigned(0x00FFFFFF)},
    {u"clMoneyGreen", FromUnsigned(0x00C0DCC0)},
    {u"clSkyBlue", FromUnsigned(0x00F0CAA6)},
    {u"clCream", FromUnsigned(0x00F0FBFF)},
    {u"clMedGray", FromUnsigned(0x00A4A0A0)},
    {u"clActiveBorder", System(0x0A)},
    {u"clActiveCaption", System(0x02)},
    {u"clAppWorkSpace", System(0x0C)},
    {u"clBackground", System(0x01)},
    {u"clBtnFace", System(0x0F)},
    {u"clBtnHighlight", System(0x14)},
    {u"clBtnShadow", System(0x10)},
    {u"clBtnText", System(0x12)},
    {u"clCaptionText", System(0x09)},
    {u"clDefault", clDefault},
    {u"clGradientActiveCaption", System(0x1B)},
    {u"clGradientInactiveCaption", System(0x1C)},
    {u"clGrayText", System(0x11)},
    {u"clHighlight", System(0x0D)},
    {u"clHighlightText", System(0x0E)},
    {u"clHotLight", System(0x1A)},
    {u"clInactiveBorder", System(0x0B)},
    {u"clInactiveCaption", System(0x03)},
    {u"clInactiveCaptionText", System(0x13)},
    {u"clInfoBk", System(0x18)},
    {u"clInfoText", System(0x17)},
    {u"clMenu", System(0x04)},
    {u"clMenuBar", System(0x1E)},
    {u"clMenuHighlight", System(0x1D)},
    {u"clMenuText", System(0x07)},
    {u"clNone", clNone},
    {u"clScrollBar", System(0x00)},
    {u"cl3DDkShadow", System(0x15)},
    {u"cl3DLight", System(0x16)},
    {u"clWindow", System(0x05)},
    {u"clWindowFrame", System(0x06)},
    {u"clWindowText", System(0x08)},
}};

} // namespace

std::span<const ColorIdent> ColorIdentTable() { return Table; }

std::optional<std::u16string_view> ColorToIdent(TColor value) {
    // The rows by value, the first row of a value first: a binary search finds the name the table
    // order gives.
    static const std::array<const ColorIdent*, Table.size()> byValue = [] {
        std::array<const ColorIdent*, Table.size()> rows{};
        for (std::size_t i = 0; i < Table.size(); ++i) rows[i] = &Table[i];
        // This must stay the same unsigned order that the search below uses; it puts the
        // 0xFF0000xx system colours after the plain ones.
        std::stable_sort(rows.begin(), rows.end(), [](const ColorIdent* x, const ColorIdent* y) {
            return AsUnsigned(x->value) < AsUnsigned(y->value);
        });
        return rows;
    }();
    const auto at =
        std::lower_bound(byValue.begin(), byValue.end(), value, [](const ColorIdent* row, TColor v) {
            return AsUnsigned(row->value) < AsUnsigned(v);
        });
    // The search gives the first row not below the value, which need not be equal: 0x00000001
    // lands on clMaroon's 0x00000080 and is turned away here. The end test comes first because a
    // value above every row has no row to read.
    if (at == byValue.end() || (*at)->value != value) return std::nullopt;
    return (*at)->name;
}

std::optional<TColor> IdentToColor(std::u16string_view name) {
    // Most texts asked about are no name at all ("$00FF0000"); the first letter turns them away.
    static const std::array<bool, 128> firstLetters = [] {
        std::array<bool, 128> letters{};
        for (const ColorIdent& row : Table) letters.at(FoldAsciiLetter(row.name.front())) = true;
        return letters;
    }();
    // The order matters: front() needs a non-empty name, and the size test keeps a non-ASCII
    // character from indexing past the 128 flags.
    if (name.empty() || name.front() >= firstLetters.size() || !firstLetters[FoldAsciiLetter(name.front())])
        return std::nullopt;
    for (const ColorIdent& row : Table) {
        if (EqualsIgnoringAsciiCase(row.name, name)) return row.value;
    }
    return std::nullopt;
}

std::u16string ColorToString(TColor value) {
    if (const auto name = ColorToIdent(value)) return std::u16string(*name);
    std::u16string text;
    // Room for '$' and eight digits: 0x00123456 has no name and becomes "$00123456".
    text.reserve(9);
    text += u'$';
    AppendHex8Digits(text, AsUnsigned(value));
    return text;
}

} // namespace tintlore

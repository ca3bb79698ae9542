/*
 * Answers four editor requests about the colours in a document: list them, offer rewrites for a
 * picked colour, describe the one under the cursor, and report low contrast in a form. The first
 * three scan the whole text afresh through FindColours, and TrueColour turns a hit into red,
 * green, blue and alpha. A rewrite goes through NotationOf, which records how the old text was
 * spelled, then ExactNames and NumberText, which spell the new colour alike. The contrast report
 * parses the form and audits its objects instead of scanning. Offsets are bytes in the text until
 * they are turned into positions in the client's encoding.
 */
#include "cli/lsp/colours.h"

#include "cli/output.h"
#include "core/catalogues.h"
#include "core/colour_scan.h"
#include "core/form_audit.h"
#include "core/form_text.h"
#include "core/idents.h"
#include "core/nearest.h"
#include "core/system_colours.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace tintlore::cli::lsp {

namespace {

using nlohmann::json;

// One colour in the text. `text` is a view into the document's own string, so a Found must not
// outlive the document or a change to its text.
struct Found {
    std::size_t offset;
    std::string_view text;
    ScanNotation notation;
    // How to read this number depends on `notation`: alpha, red, green, blue from the top byte
    // down for Fmx, otherwise a TColor, whose low byte is red.
    std::uint32_t bits;
};

std::vector<Found> FindColours(const Document& document) {
    std::vector<Found> found;
    if (document.Kind() == DocumentKind::Other) return found;
    const std::string& text = document.Text();
    // The whole text as one last piece: every hit views into it.
    // An .fmx form's colour numbers are alpha colours.
    ColourScanner scanner(
        [&](const ScanHit& hit) {
            // Subtracting the pointers gives the byte offset only because the hit views into
            // `text` itself. Feeding the scanner a copy, or the text in buffered pieces, would
            // break this.
            found.push_back({static_cast<std::size_t>(hit.text.data() - text.data()), hit.text,
                             hit.Notation(), hit.Bits()});
        },
        document.Kind() == DocumentKind::Fmx);
    scanner.Feed(text, true);
    return found;
}

// The colour found at `offset`: the one that holds it, or ends just before it (a caret after a name).
const Found* FoundAt(const std::vector<Found>& found, std::size_t offset) {
    // A colour that merely ends at the offset is held back, because the next one may start right
    // there and then wins. With a five-byte name at 10, offsets 10 to 14 are inside it and 15
    // counts as just after it.
    const Found* before = nullptr;
    for (const Found& f : found) {
        // Stopping here relies on the hits being in text order.
        if (f.offset > offset) break;
        if (offset < f.offset + f.text.size()) return &f;
        if (offset == f.offset + f.text.size()) before = &f;
    }
    return before;
}

// What the colour shows: a TColor read in its $00BBGGRR order, a system colour as Windows' default
// light theme paints it, an FMX colour with its alpha. clNone, clDefault and the other values with
// no RGB of their own show nothing.
std::optional<Rgba> TrueColour(const Found& f) {
    // FMX has to be settled first: its top byte is alpha, while the tests below read the top byte
    // of a TColor as a mark for special values.
    if (f.notation == ScanNotation::Fmx) {
        const AlphaColor c{f.bits};
        return Rgba{c.Red(), c.Green(), c.Blue(), c.Alpha()};
    }
    // For example $000000FF has 255 in its low byte and so comes out as pure red, not blue. A
    // TColor has no alpha, so the result is given 255.
    TColor colour = FromUnsigned(f.bits);
    if (IsSystemColor(colour)) {
        const auto light = DefaultLightSystemColour(colour);
        if (!light) return std::nullopt;
        colour = *light;
    } else if (TopByteOf(colour) != 0) {
        return std::nullopt;
    }
    return Rgba{RedOf(colour), GreenOf(colour), BlueOf(colour), 255};
}

// Drops the alpha; callers that need it take it from the Rgba separately.
TColor RgbOf(Rgba c) { return FromRgb(c.red, c.green, c.blue); }

void AppendNumber(std::string& out, std::size_t value) {
    // The largest 64-bit value has 20 digits, so 24 characters are enough and the error result of
    // to_chars need not be looked at.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// A channel as the protocol's 0 to 1, in the shortest digits that read back to the same double;
// written once for each of the 256 values, since a big unit asks for hundreds of thousands.
void AppendChannel(std::string& out, std::uint8_t value) {
    // Filled on the first call and only read afterwards; the language makes that first filling
    // happen once even with several threads. As examples, 0 gives "0", 51 gives "0.2" and 255
    // gives "1".
    static const std::array<std::string, 256> texts = [] {
        std::array<std::string, 256> all;
        for (std::size_t i = 0; i < all.size(); ++i) {
            char digits[32];
            const auto end =
                std::to_chars(digits, digits + sizeof digits, static_cast<double>(i) / 255.0).ptr;
            all[i].assign(digits, end);
        }
        return all;
    }();
    out += texts[value];
}

void AppendPosition(std::string& out, Position p) {
    out += "{\"line\":";
    AppendNumber(out, p.line);
    out += ",\"character\":";
    AppendNumber(out, p.character);
    out += '}';
}

json PositionJson(Position p) { return {{"line", p.line}, {"character", p.character}}; }
// `from` and `to` are byte offsets, and `to` is the offset just past the last byte, as the
// protocol's ranges exclude their end.
json RangeJson(const Document& document, PositionEncoding encoding, std::size_t from, std::size_t to) {
    return {{"start", PositionJson(document.PositionOf(from, encoding))},
            {"end", PositionJson(document.PositionOf(to, encoding))}};
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsAsciiNoCase(text.substr(0, prefix.size()), prefix);
}

// Fills from the right and pads with zeros on the left. Digits that do not fit are dropped from
// the top: 0x00FF8000 in six digits is FF8000, so the caller must know that the upper part is
// zero.
std::string Hex(std::uint32_t value, int digits, bool lower) {
    std::string text(static_cast<std::size_t>(digits), '0');
    const char* set = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = set[value & 0xF];
    return text;
}

std::string Utf8(std::u16string_view text) {
    std::string out;
    AppendUtf8(out, text);
    return out;
}

// How the colour at hand is written, so a new colour is written the same way.
enum class Written {
    Hex,     // $00BBGGRR (VCL) or $AARRGGBB (FMX), or fewer digits
    FormX,   // xAARRGGBB, as FMX forms write it
    Decimal, // 15918293, -16777201
    Cast,    // TColor($00BBGGRR), TAlphaColor($AARRGGBB)
    Word,    // clRed, clWebAliceBlue, claRed
    Member   // TColors.Red, TColorRec.Red, TAlphaColors.Red, TAlphaColorRec.Red
};

// Which fields count depends on `written`. `lower` has a second use for Decimal, where it means
// that the number was written with a minus sign.
struct Notation {
    Written written = Written::Hex;
    ScanNotation family = ScanNotation::Vcl;
    int digits = 8;     // Hex: how many digits
    bool lower = false; // Hex: lower-case digits
    std::string prefix; // Cast: up to "(", Member: up to ".", FormX: the "x" as written
};

// Tests the first character before looking for a bracket or a dot, and takes a plain word as what
// is left. The text must not be empty, since front() is read at once.
Notation NotationOf(const Found& f) {
    Notation n;
    n.family = f.notation;
    const std::string_view t = f.text;
    auto hexCase = [&](std::string_view digits) {
        bool upper = false, lower = false;
        for (char c : digits) {
            upper = upper || (c >= 'A' && c <= 'F');
            lower = lower || (c >= 'a' && c <= 'f');
        }
        // Mixed case and digits without letters both count as upper case, so $000000 is followed
        // by upper-case digits and $0000ff by lower-case ones.
        n.lower = lower && !upper;
    };
    if (t.front() == '$') {
        n.written = Written::Hex;
        // Short VCL numbers are widened to six digits: $FF leads to $0000FF, while anything longer
        // than six digits gets eight. FMX always gets eight, since fewer would cut off the alpha.
        n.digits = t.size() > 7 || f.notation == ScanNotation::Fmx ? 8 : 6;
        hexCase(t.substr(1));
    } else if ((t.front() == 'x' || t.front() == 'X') && f.notation == ScanNotation::Fmx && t.size() == 9 &&
               t.find('.') == std::string_view::npos && !StartsWithNoCase(t, "cla")) {
        // The length of nine is the x and eight hex digits, and it keeps shorter words that begin
        // with x out of this branch.
        n.written = Written::FormX;
        n.prefix = std::string(1, t.front());
        hexCase(t.substr(1));
    } else if (t.front() == '-' || (t.front() >= '0' && t.front() <= '9')) {
        n.written = Written::Decimal;
        n.lower = t.front() == '-'; // kept signed
    } else if (const auto paren = t.find('('); paren != std::string_view::npos) {
        n.written = Written::Cast;
        n.prefix = std::string(t.substr(0, paren + 1));
        // A cast around a number without a dollar sign leaves `lower` false; NumberText then
        // writes the new value inside the same cast in upper-case hex.
        if (const auto dollar = t.find('$'); dollar != std::string_view::npos) hexCase(t.substr(dollar + 1));
    } else if (const auto dot = t.find('.'); dot != std::string_view::npos) {
        n.written = Written::Member;
        n.prefix = std::string(t.substr(0, dot + 1));
    } else {
        n.written = Written::Word;
    }
    return n;
}

// The names of exactly this colour that `family` code (or form) takes where `notation` stands.
std::vector<std::string> ExactNames(Rgba colour, const Notation& notation, bool form) {
    std::vector<std::string> names;
    const TColor rgb = RgbOf(colour);
    const bool vclMember = notation.written == Written::Member && notation.family == ScanNotation::Vcl;
    auto vclName = [&](std::u16string_view name) {
        std::string text = Utf8(name);
        // TColors.Xxx drops the "cl" or "clWeb" of the name.
        if (vclMember) {
            // The longer prefix has to be tried first, since clWeb also begins with cl.
            // clWebAliceBlue after the prefix TColors. becomes TColors.AliceBlue; with cl alone
            // cut off it would be TColors.WebAliceBlue.
            const std::size_t cut = StartsWithNoCase(text, "clWeb") ? 5
                                    : StartsWithNoCase(text, "cl")  ? 2
                                                                    : 0;
            text = notation.prefix + text.substr(cut);
        }
        // The same name can come from both the identifier table and a catalogue, and two catalogue
        // names can become equal once their prefix is cut, so repeats are dropped here.
        if (std::find(names.begin(), names.end(), text) == names.end()) names.push_back(std::move(text));
    };
    if (notation.family == ScanNotation::Vcl) {
        // A TColor cannot hold transparency, so a translucent colour has no exact VCL name and the
        // caller is left with the number alone.
        if (colour.alpha != 255) return names;
        for (const ColorIdent& ident : ColorIdentTable())
            if (ident.value == rgb) vclName(ident.name);
    }
    // The lookup is given no alpha, so an exact match here means equal red, green and blue only;
    // for FMX the alpha is compared entry by entry below.
    const Naming naming = NameColour(rgb, 1);
    if (naming.kind != NamingKind::Exact) return names;
    for (const NamedMatch& match : naming.matches) {
        const CatalogueEntry& e = match.entry;
        const CatalogueInfo* info = CatalogueInfoOf(e.catalogue);
        if (info == nullptr) continue;
        if (notation.family == ScanNotation::Vcl) {
            if (info->scanVocabulary == ScanVocabulary::Words) vclName(e.name);
            continue;
        }
        // Without this test a half-transparent red would be offered the name of the opaque one,
        // and choosing it would change the colour.
        if (e.alpha != colour.alpha) continue;
        if (info->scanVocabulary == ScanVocabulary::AlphaWords) {
            names.push_back(Utf8(e.name));
        } else if (info->scanVocabulary == ScanVocabulary::AlphaMembers && !form) {
            // Keeps the qualifier the user wrote, such as TAlphaColorRec., and falls back to
            // TAlphaColors. when the old text was not a member.
            const std::string prefix =
                notation.written == Written::Member ? notation.prefix : "TAlphaColors.";
            names.push_back(prefix + Utf8(e.name));
        }
    }
    // A member written as such comes first; in a form the cla words are the only names.
    if (notation.family == ScanNotation::Fmx && notation.written == Written::Member)
        std::stable_partition(names.begin(), names.end(),
                              [](const std::string& n) { return n.find('.') != std::string::npos; });
    return names;
}

// Writes the number in the old spelling. For VCL the alpha does not enter the result. The top byte
// is then zero, which is why six hex digits lose nothing there.
std::string NumberText(Rgba colour, const Notation& n, bool form) {
    const TColor rgb = RgbOf(colour);
    const std::uint32_t argb = WithAlpha(rgb, colour.alpha).value;
    const bool fmx = n.family == ScanNotation::Fmx;
    const std::uint32_t bits = fmx ? argb : AsUnsigned(rgb);
    switch (n.written) {
    case Written::Decimal:
        // Opaque red in FMX is $FFFF0000, written as -65536 if the old number had a minus sign and
        // as 4294901760 if not. A VCL colour from here is never negative, so red is 255 either
        // way.
        return n.lower && fmx ? std::to_string(static_cast<std::int32_t>(bits)) : std::to_string(bits);
    case Written::FormX: return n.prefix + Hex(bits, 8, n.lower);
    case Written::Cast: return n.prefix + "$" + Hex(bits, 8, n.lower) + ")";
    case Written::Hex: return "$" + Hex(bits, n.digits, n.lower);
    case Written::Word:
    case Written::Member: break;
    }
    // A name with no name to offer: the number as that place writes one.
    return fmx && form ? "x" + Hex(bits, 8, false) : "$" + Hex(bits, 8, false);
}

std::string Fixed(double value, int decimals) {
    std::string out;
    AppendFixed(out, value, decimals);
    return out;
}

// A catalogue entry's name as the hover lists it.
std::string EntryName(const CatalogueEntry& e) {
    const CatalogueInfo* info = CatalogueInfoOf(e.catalogue);
    std::string name = Utf8(e.name);
    if (info != nullptr && info->scanVocabulary == ScanVocabulary::AlphaMembers)
        name = "TAlphaColors." + name;
    return "`" + name + "` (catalogue " + std::to_string(e.catalogue) + ")";
}

std::string_view DialectLabel(DocumentKind kind) {
    return kind == DocumentKind::Lazarus ? "Lazarus" : kind == DocumentKind::Fmx ? "FMX" : "VCL";
}

} // namespace

// Builds the JSON text directly rather than through a json value, as a large unit can hold very
// many colours. The colours without an RGB of their own are left out, so the comma follows what
// was written, not the index.
std::string DocumentColoursJson(const Document& document, PositionEncoding encoding) {
    const std::vector<Found> found = FindColours(document);
    std::string out = "[";
    // An estimate of 150 bytes a colour to save regrowth, plus the two brackets; a longer result
    // still fits, as the string grows.
    out.reserve(found.size() * 150 + 2);
    bool first = true;
    for (const Found& f : found) {
        const auto colour = TrueColour(f);
        if (!colour) continue;
        if (!first) out += ',';
        first = false;
        out += "{\"range\":{\"start\":";
        AppendPosition(out, document.PositionOf(f.offset, encoding));
        out += ",\"end\":";
        AppendPosition(out, document.PositionOf(f.offset + f.text.size(), encoding));
        out += "},\"color\":{\"red\":";
        AppendChannel(out, colour->red);
        out += ",\"green\":";
        AppendChannel(out, colour->green);
        out += ",\"blue\":";
        AppendChannel(out, colour->blue);
        out += ",\"alpha\":";
        AppendChannel(out, colour->alpha);
        out += "}}";
    }
    out += ']';
    return out;
}

// Offers the texts that could replace `range` with the picked colour. The old spelling decides
// both the form of each text and which one comes first.
json ColourPresentations(const Document& document, PositionEncoding encoding, const Range& range,
                         Rgba picked) {
    json result = json::array();
    if (document.Kind() == DocumentKind::Other) return result;
    const std::size_t from = document.OffsetOf(range.start, encoding);
    // A range whose end lies before its start becomes an empty one at the start, so the edit
    // inserts and never runs backwards.
    const std::size_t to = std::max(from, document.OffsetOf(range.end, encoding));
    const std::vector<Found> found = FindColours(document);
    // Only the start of the range chooses the notation, while the edit below still covers the
    // range the client sent.
    const Found* at = FoundAt(found, from);
    Notation notation;
    if (at != nullptr) {
        notation = NotationOf(*at);
    } else {
        // Nothing found there any more: the number as the file's own kind writes a colour.
        notation.family = document.Kind() == DocumentKind::Fmx ? ScanNotation::Fmx : ScanNotation::Vcl;
        if (document.Kind() == DocumentKind::Fmx) {
            notation.written = Written::FormX;
            notation.prefix = "x";
        }
    }
    const bool form = IsForm(document.Kind());
    std::vector<std::string> texts;
    const std::vector<std::string> names = ExactNames(picked, notation, form);
    const bool named = notation.written == Written::Word || notation.written == Written::Member;
    // Where a name stood, the exact names go before the number; where a number stood, the number
    // goes first. With no exact name the number is the sole offer, so the list is not empty.
    if (named) texts = names;
    const std::string number = NumberText(picked, notation, form);
    if (named)
        texts.push_back(number);
    else {
        texts.push_back(number);
        texts.insert(texts.end(), names.begin(), names.end());
    }
    const json edit = RangeJson(document, encoding, from, to);
    for (const std::string& text : texts)
        result.push_back({{"label", text}, {"textEdit", {{"range", edit}, {"newText", text}}}});
    return result;
}

// Returns a JSON null when there is nothing to show. Otherwise the markdown opens with what the
// text is, then gives its value in other notations, its exact names and the catalogue entries that
// match or come nearest.
json ColourHover(const Document& document, PositionEncoding encoding, Position position) {
    // Past the last line is nowhere, not the end of the text.
    if (position.line >= document.LineCount()) return nullptr;
    const std::vector<Found> found = FindColours(document);
    const Found* at = FoundAt(found, document.OffsetOf(position, encoding));
    if (at == nullptr) return nullptr;
    const bool fmx = at->notation == ScanNotation::Fmx;
    // Meaningful only for a TColor. With an FMX colour the same bits are alpha, red, green and
    // blue, so the branches that use this value come after a test of `fmx`.
    const TColor value = FromUnsigned(at->bits);
    const auto colour = TrueColour(*at);

    std::string text = "**`" + std::string(at->text) + "`** ";
    if (fmx) {
        const AlphaColor c{at->bits};
        text += "FMX alpha colour `$" + Hex(at->bits, 8, false) + "`, alpha " + std::to_string(c.Alpha()) +
                (c.Alpha() == 0     ? " (transparent)"
                 : c.Alpha() == 255 ? " (opaque)"
                                    : "");
    } else if (IsSystemColor(value)) {
        // System colours are handled before the case without a colour, because one of them may
        // also lack a light theme value; it is still named, just without the RGB part.
        const auto ident = ColorToIdent(value);
        text += "system colour " + (ident ? Utf8(*ident) + " " : std::string()) + "`$" +
                Hex(at->bits, 8, false) + "`";
        if (colour) {
            text += ", in Windows' default light theme ";
            AppendCssRgb(text, RgbOf(*colour));
        }
    } else if (!colour) {
        const auto ident = ColorToIdent(value);
        text += "TColor `$" + Hex(at->bits, 8, false) + "`" + (ident ? " (" + Utf8(*ident) + ")" : "") +
                ": no colour of its own";
    } else {
        text += "TColor `$" + Hex(at->bits, 8, false) + "` ($00BBGGRR)";
    }
    text += "\n";
    if (colour) {
        const TColor rgb = RgbOf(*colour);
        const std::uint32_t argb = WithAlpha(rgb, colour->alpha).value;
        std::string css;
        AppendCssRgb(css, rgb);
        text += "\n- RGB `" + css + "`";
        // Alpha follows the CSS digits as two more: half-transparent red with alpha 128 reads
        // #FF000080.
        if (colour->alpha != 255) text += ", RGBA `" + css + Hex(colour->alpha, 2, false) + "`";
        text += "\n- TColor `$" + Hex(AsUnsigned(rgb), 8, false) + "`, decimal `" +
                std::to_string(AsUnsigned(rgb)) + "`" +
                (fmx && colour->alpha != 255 ? " (alpha dropped)" : "");
        text += "\n- FMX `$" + Hex(argb, 8, false) + "`, in a form `x" + Hex(argb, 8, false) +
                "`, decimal `" + std::to_string(argb) + "`";

        // Left at its default spelling on purpose of the call below: the VCL names stay whole, as
        // clRed, even if the text said TColors.Red. Passing false for the form lets the
        // TAlphaColors members in too.
        Notation names;
        names.family = at->notation;
        std::vector<std::string> exact = ExactNames(*colour, names, false);
        // ExactNames saw only the theme's RGB, so the system colour's own identifier is added
        // here, ahead of ordinary names that happen to share that RGB.
        if (!fmx && IsSystemColor(value))
            if (const auto ident = ColorToIdent(value)) exact.insert(exact.begin(), Utf8(*ident));
        if (!exact.empty()) {
            text += "\n\nNames:";
            for (std::size_t i = 0; i < exact.size(); ++i) text += (i ? ", `" : " `") + exact[i] + "`";
        }
        // A fully transparent colour shows nothing, so likeness by its RGB is not listed.
        if (colour->alpha != 0) {
            const Naming naming = NameColour(rgb, 5);
            text += naming.kind == NamingKind::Exact ? "\n\nIn the catalogues:" : "\n\nNearest (CIEDE2000):";
            for (const NamedMatch& match : naming.matches)
                text += "\n- " + EntryName(match.entry) + ", ΔE00 " + Fixed(match.deltaE, 2);
        }
    }
    const std::size_t end = at->offset + at->text.size();
    return {{"contents", {{"kind", "markdown"}, {"value", text}}},
            {"range", RangeJson(document, encoding, at->offset, end)}};
}

// Yields an empty list for a document that is not a form and for a form that gives no root object,
// so half-typed text produces no warnings from here.
json ContrastDiagnostics(const Document& document, PositionEncoding encoding) {
    json diagnostics = json::array();
    if (!IsForm(document.Kind())) return diagnostics;
    const FormParse parse = ParseForm(document.Text());
    if (!parse.root) return diagnostics;
    AuditSettings settings;
    // The dialect selects which defaults the audit applies to colours the form does not write out.
    settings.dialect = document.Kind() == DocumentKind::Lazarus ? FormDialect::Lazarus
                       : document.Kind() == DocumentKind::Fmx   ? FormDialect::Fmx
                                                                : FormDialect::Vcl;
    AuditForm(*parse.root, settings, [&](const ContrastCheck& check) {
        if (check.Passes()) return;
        const FormObject& object = *check.object;
        // From the object keyword to the end of its line.
        const std::size_t start =
            document.OffsetOf({object.line - 1, 0}, PositionEncoding::Utf8) + (object.column - 1);
        // The huge character number stands for the end of the line and relies on OffsetOf holding
        // it to that line.
        const std::size_t end = document.OffsetOf({object.line - 1, std::size_t(-1)}, PositionEncoding::Utf8);
        auto origin = [&](const ColourOrigin& o) {
            std::string text = std::string(o.written);
            // The bracket appears only if the colour was not written on this object itself. A
            // default taken from Form1 reads "(default of Form1)", a colour written on Panel1
            // reads "(Panel1)", and an unnamed source shows as "-".
            if (o.isDefault || o.from != object.name) {
                text += " (";
                if (o.isDefault) text += "default";
                if (o.from != object.name)
                    text += (o.isDefault ? " of " : "") + std::string(o.from.empty() ? "-" : o.from);
                text += ")";
            }
            text += " ";
            AppendCssRgb(text, o.rgb);
            return text;
        };
        std::string message = std::string(object.name.empty() ? object.className : object.name) + ": text " +
                              origin(check.text) + " on " + origin(check.background) + ": contrast " +
                              Fixed(check.ratio, 2) + ":1, below " + Fixed(check.threshold, 2) + ":1 for " +
                              (check.large ? "large" : "normal") + " text (" +
                              std::string(DialectLabel(document.Kind())) + " defaults, Windows' light theme)";
        // Taking the smaller of the two offsets keeps the range from being reversed if the start
        // falls beyond the line's end. Severity 2 is the protocol's warning level.
        diagnostics.push_back({{"range", RangeJson(document, encoding, std::min(start, end), end)},
                               {"severity", 2},
                               {"source", "tintlore"},
                               {"code", "contrast"},
                               {"message", message}});
    });
    return diagnostics;
}

} // namespace tintlore::cli::lsp

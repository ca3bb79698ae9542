// tintlore-cli nearest: the nearest catalogue names of one colour, by CIEDE2000.

#include "core/nearest.h"
#include "cli/colour_text.h"
#include "cli/commands.h"
#include "cli/reporter.h"
#include "core/idents.h"
#include "core/notation.h"
#include "core/text.h"

#include <string>

namespace tintlore::cli {

namespace {

// The identifier's row in the table, from 1.
int IdentRow(std::u16string_view name) {
    const auto table = ColorIdentTable();
    // The match is exact and case-sensitive, and the index is shifted by one: a name at index 0
    // gives row 1, which leaves 0 free to mean that the name is not in the table.
    for (std::size_t row = 0; row < table.size(); ++row)
        if (table[row].name == name) return static_cast<int>(row + 1);
    return 0;
}

} // namespace

int RunNearest(const Invocation& call) {
    Reporter reporter(call);
    ColourTextReader reader(call.options, reporter);
    Sink& sink = reporter.Records();
    const std::string& input = call.options.operands.front();
    const auto outcome = reader.Read(input, "");
    if (!outcome) return reporter.Finish();
    const TColor colour = outcome->panelColour;
    const int catalogue = call.options.catalogue.value_or(0);
    const Naming naming = NameColour(colour, static_cast<std::size_t>(call.options.k.value_or(5)), catalogue);

    const std::u16string tableValue = u"$" + FormatHex8(AsUnsigned(colour));
    if (naming.kind == NamingKind::Unmeasurable) {
        // Identifiers are looked up only when no catalogue was asked for; with one chosen, a
        // colour that cannot be measured always ends in the failure below.
        const auto ident = catalogue == 0 ? ColorToIdent(colour) : std::nullopt;
        if (!ident) {
            reporter.Fail(Quoted(input) + ": " + ToUtf8(tableValue) + " has no RGB to measure and no name");
            return reporter.Finish();
        }
        // The distance stays empty rather than 0.0, because nothing was measured for this colour.
        const NameRecord name{0, IdentRow(*ident), *ident, tableValue, std::nullopt};
        sink.Write(NearestRecord{input, ColourKind::Unmeasurable, name, colour});
        return reporter.Finish();
    }
    const ColourKind kind = naming.kind == NamingKind::Exact ? ColourKind::Exact : ColourKind::Nearest;
    // This record comes on top of naming.matches and before them, so with five matches an exact
    // colour that has an identifier gives six records.
    if (naming.kind == NamingKind::Exact && catalogue == 0) {
        if (const auto ident = ColorToIdent(colour)) {
            const NameRecord name{0, IdentRow(*ident), *ident, tableValue, 0.0};
            sink.Write(NearestRecord{input, kind, name, colour});
        }
    }
    for (const NamedMatch& match : naming.matches) {
        const NameRecord name{match.entry.catalogue, match.entry.position, match.entry.name,
                              match.entry.value, match.deltaE};
        // An entry with alpha 0 is written as clNone, so its colour bits are not passed on as a
        // visible colour.
        sink.Write(NearestRecord{input, kind, name, match.entry.alpha == 0 ? clNone : match.entry.colour});
    }
    return reporter.Finish();
}

} // namespace tintlore::cli

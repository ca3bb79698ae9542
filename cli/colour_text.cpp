#include "cli/colour_text.h"

#include "cli/output.h"
#include "cli/reporter.h"
#include "core/catalogues.h"
#include "core/idents.h"
#include "core/notation.h"
#include "core/text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tintlore::cli {

namespace {

// No colour text is longer; a longer one is refused before any of it is echoed back.
constexpr std::size_t MaxTextBytes = 64;

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

bool InCatalogue(std::u16string_view text, int source) {
    const bool item = text.find(u',') != std::u16string_view::npos;
    for (std::u16string_view entry : Catalogue(source))
        if (EqualsIgnoringAsciiCase(item ? entry : SplitLookupItem(entry).value, text)) return true;
    return false;
}

// "$" and more hex digits than the notation has.
bool DropsDigits(std::string_view text, bool alpha) {
    return text[0] == '$' && text.size() - 1 > (alpha ? 8u : 6u) &&
           std::all_of(text.begin() + 1, text.end(), IsHexDigit);
}

// A number GO would wrap to 32 bits; nothing when GO reads the text as written or refuses it by
// itself.
std::optional<std::string> OutOfRange(std::string_view text) {
    if (text.find('$') != std::string_view::npos) return std::nullopt;
    std::int64_t number = 0;
    try {
        number = TextToInt64(FromUtf8(text));
    } catch (const EConvertError&) {
        return std::nullopt; // GO says so in its own words
    }
    if (number < -2147483648LL || number > 4294967295LL)
        return std::string("out of range: a colour number has 32 bits (-2147483648 to 4294967295)");
    return std::nullopt;
}

} // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

const GoOutcome* ColourTextReader::Read(std::string_view input, const std::string& where) {
    auto refuse = [&](std::string_view why) -> const GoOutcome* {
        reporter_.Fail(where + Quoted(input) + ": " + std::string(why));
        return nullptr;
    };
    const std::string_view text = TrimBlanks(input);
    if (text.empty()) {
        reporter_.Fail(where + "empty text: give $RRGGBB, #RRGGBB, a number or a name");
        return nullptr;
    }
    if (text.size() > MaxTextBytes)
        return refuse("too long for a colour text (" + std::to_string(text.size()) + " bytes)");

    std::string goText(text);
    bool alpha = options_.alpha;
    int source = options_.source.value_or(0);
    if (text[0] == '#') {
        if (text.size() != 7 || !std::all_of(text.begin() + 1, text.end(), IsHexDigit))
            return refuse("#RRGGBB needs six hex digits");
        if (source != 0) return refuse("not an item or value of catalogue " + std::to_string(source));
        // CSS order is the window's $RRGGBB.
        goText[0] = '$';
        alpha = false;
    } else if (const auto named = ByName(FromUtf8(text), source)) {
        // A colour's name: the text the window would be given for it.
        goText = ToUtf8(named->text);
        source = named->source;
        alpha = false;
    } else if (source != 0) {
        if (!InCatalogue(FromUtf8(text), source))
            return refuse("not an item or value of catalogue " + std::to_string(source) +
                          " ('tintlore-cli find' lists them)");
    } else if (const auto why = OutOfRange(text)) {
        return refuse(*why);
    }

    GoOutcome& outcome = outcome_;
    RunGo(FromUtf8(goText), alpha, source, outcome);
    if (!outcome.Refused()) {
        // Digits beyond $RRGGBB ($AARRGGBB) are dropped by the conversion; the record stays true
        // only when its name comes from the whole number (clNone's "$1FFFFFFF").
        if (source == 0 && DropsDigits(text, alpha)) {
            const auto named = IdentToColor(outcome.name);
            if (!named || AsUnsigned(*named) != outcome.number)
                return refuse(std::to_string(text.size() - 1) + " hex digits; GO reads " +
                              (alpha ? "$AARRGGBB, eight," : "$RRGGBB, six (--alpha for $AARRGGBB),") +
                              " and would drop the rest");
        }
        return &outcome;
    }
    for (const GoReport& report : outcome.reports) {
        std::string cause = where + Quoted(input) + ": ";
        switch (report.kind) {
        case GoReport::Kind::MessageDialog:
            cause += Escaped(ToUtf8(report.title) + " " + OneLine(report.text));
            break;
        case GoReport::Kind::ErrorBox: cause += Escaped(OneLine(report.text)); break;
        case GoReport::Kind::Beep:
            cause += "(beep) with Use Alpha the text needs \"$\" and eight hex digits";
            break;
        }
        reporter_.Fail(cause);
    }
    return nullptr;
}

// A name of the identifier table (clRed, clBtnFace) or of a catalogue (Red, clWebTomato, Tomato,
// claTomato; so the CSS names too), case ignored; only catalogue `source` when one is given. Its
// GO text is a catalogue item, copied down, or a value typed, whichever GO names with that very
// name: "$RRGGBB" for an ordinary colour, the decimal for a system colour, "$" and eight digits
// for clNone and clDefault.
std::optional<ColourTextReader::NamedText> ColourTextReader::ByName(std::u16string_view text, int source) {
    if (text.empty() || !((text[0] | 0x20) >= u'a' && (text[0] | 0x20) <= u'z')) return std::nullopt;
    if (source == 0) {
        if (const auto value = IdentToColor(text)) {
            const std::uint32_t bits = AsUnsigned(*value);
            std::vector<std::u16string> candidates;
            if (TopByteOf(*value) == 0) {
                std::u16string hex = FormatHex8(bits); // 00BBGGRR
                candidates.push_back(u"$" + hex.substr(6, 2) + hex.substr(4, 2) + hex.substr(2, 2));
            }
            candidates.push_back(FromUtf8(std::to_string(bits)));
            candidates.push_back(u"$" + FormatHex8(bits));
            for (const std::u16string& candidate : candidates) {
                RunGo(candidate, false, 0, outcome_);
                if (!outcome_.Refused() && outcome_.panelColour == *value &&
                    EqualsIgnoringAsciiCase(outcome_.name, text))
                    return NamedText{candidate, 0};
            }
        }
    }
    for (int n = 1; n <= CatalogueCount; ++n) {
        if (source != 0 && n != source) continue;
        for (std::u16string_view item : Catalogue(n))
            if (EqualsIgnoringAsciiCase(SplitLookupItem(item).name, text))
                return NamedText{std::u16string(item), n};
    }
    return std::nullopt;
}

} // namespace tintlore::cli

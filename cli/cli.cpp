#include "cli/cli.h"

#include "cli/go_run.h"
#include "cli/output.h"
#include "cli/platform.h"
#include "core/catalogues.h"
#include "core/colour_scan.h"
#include "core/idents.h"
#include "core/nearest.h"
#include "core/notation.h"
#include "core/text.h"
#include "ui/common/search_match.h"

#include <charconv>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#ifndef TINTLORE_VERSION
#define TINTLORE_VERSION "unknown"
#endif

namespace fs = std::filesystem;

namespace tintlore::cli {

namespace {

constexpr std::string_view Program = "tintlore-cli";
constexpr std::string_view Hint = " (see 'tintlore-cli --help')";

constexpr std::string_view HelpText =
    R"(Usage: tintlore-cli [OPTIONS] COMMAND ARGS...
Names, numbers and looks of Delphi VCL and FMX colour constants.

Commands:
  convert TEXT... | -     read each text as GO does ("$" hex or a number); - reads lines from stdin
  find TEXT               catalogue items containing TEXT, case ignored, in catalogue order
  nearest COLOUR          the nearest catalogue names; COLOUR as for convert, or #RRGGBB
  scan PATH...            colours in .pas .dpr .inc .dfm .fmx .lfm files; folders are walked

Options:
  --alpha                 tick Use Alpha: hex texts are $AARRGGBB (convert, nearest)
  --source N              the text came from catalogue N, 1-4 (convert, nearest)
  --catalogue N           only catalogue N, 1-4 (find, nearest and names)
  -n K                    how many nearest names (default: convert 3, nearest 5, scan 1)
  --json                  one JSON object a line; field names in the README
  --color=WHEN            colour swatches: auto (on a terminal), always, never; NO_COLOR turns them off
  -h, --help              this text
  -V, --version           the version

Exit status: 0 all fine, 1 some input refused or unreadable (find: nothing found), 2 usage error.
)";

enum class ColorWhen { Auto, Always, Never };

enum class Command { None, Convert, Find, Nearest, Scan };

struct Options {
    Command command = Command::None;
    std::vector<std::string> operands;
    bool json = false;
    ColorWhen color = ColorWhen::Auto;
    bool alpha = false;
    std::optional<int> source;
    std::optional<int> catalogue;
    std::optional<int> k;
    bool help = false;
    bool version = false;
};

struct UsageError {
    std::string message;
};

std::optional<int> ParseCount(std::string_view text) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

bool LooksLikeOption(std::string_view arg) {
    // "-" is standard input; "-1" and "-16777201" are numbers GO reads.
    if (arg.size() < 2 || arg[0] != '-') return false;
    return !(arg[1] >= '0' && arg[1] <= '9');
}

std::optional<Command> CommandNamed(std::string_view name) {
    if (name == "convert") return Command::Convert;
    if (name == "find") return Command::Find;
    if (name == "nearest") return Command::Nearest;
    if (name == "scan") return Command::Scan;
    return std::nullopt;
}

// Options may stand before or after the command; "--" ends them.
std::optional<UsageError> ParseArguments(const std::vector<std::string>& args, Options& options) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || !LooksLikeOption(arg)) {
            if (options.command == Command::None) {
                const auto command = CommandNamed(arg);
                if (!command) return UsageError{"unknown command '" + std::string(arg) + "'"};
                options.command = *command;
            } else {
                options.operands.emplace_back(arg);
            }
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }

        // Split "--name=value"; "-nK" is -n with K.
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (arg.starts_with("--")) {
            if (const auto eq = arg.find('='); eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
        } else if (arg.size() > 2) {
            name = arg.substr(0, 2);
            inlineValue = arg.substr(2);
        }
        auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return std::string_view(args[++i]);
            return std::nullopt;
        };
        auto flag = [&]() -> std::optional<UsageError> {
            if (inlineValue) return UsageError{"option '" + std::string(name) + "' takes no value"};
            return std::nullopt;
        };
        auto number = [&](int low, int high, std::optional<int>& into) -> std::optional<UsageError> {
            const auto text = value();
            if (!text) return UsageError{"option '" + std::string(name) + "' needs a number"};
            const auto parsed = ParseCount(*text);
            if (!parsed || *parsed < low || *parsed > high)
                return UsageError{"option '" + std::string(name) + "' needs a number from " +
                                  std::to_string(low) + " to " + std::to_string(high) + ", not '" +
                                  std::string(*text) + "'"};
            into = parsed;
            return std::nullopt;
        };

        std::optional<UsageError> error;
        if (name == "--help" || name == "-h") {
            error = flag();
            options.help = true;
        } else if (name == "--version" || name == "-V") {
            error = flag();
            options.version = true;
        } else if (name == "--json") {
            error = flag();
            options.json = true;
        } else if (name == "--alpha") {
            error = flag();
            options.alpha = true;
        } else if (name == "--color" || name == "--colour") {
            const auto when = value();
            if (when == "auto")
                options.color = ColorWhen::Auto;
            else if (when == "always")
                options.color = ColorWhen::Always;
            else if (when == "never")
                options.color = ColorWhen::Never;
            else
                error = UsageError{"option '" + std::string(name) + "' needs auto, always or never"};
        } else if (name == "--source") {
            error = number(0, CatalogueCount, options.source);
        } else if (name == "--catalogue" || name == "--catalog") {
            error = number(1, CatalogueCount, options.catalogue);
        } else if (name == "-n") {
            error = number(1, 1000, options.k);
        } else {
            error = UsageError{"unknown option '" + std::string(arg) + "'"};
        }
        if (error) return error;
    }
    return std::nullopt;
}

// Which options each command reads; any other is a mistake worth telling.
std::optional<UsageError> CheckOptionsFit(const Options& options) {
    const bool takesGoOptions = options.command == Command::Convert || options.command == Command::Nearest;
    const char* command = options.command == Command::Convert   ? "convert"
                          : options.command == Command::Find    ? "find"
                          : options.command == Command::Nearest ? "nearest"
                                                                : "scan";
    if (!takesGoOptions && (options.alpha || options.source))
        return UsageError{std::string("--alpha and --source do not apply to ") + command};
    if (options.command == Command::Find && options.k) return UsageError{"-n does not apply to find"};

    switch (options.command) {
    case Command::Convert:
        if (options.operands.empty()) return UsageError{"convert needs TEXT... or -"};
        break;
    case Command::Find:
        if (options.operands.size() != 1) return UsageError{"find needs one TEXT"};
        break;
    case Command::Nearest:
        if (options.operands.size() != 1) return UsageError{"nearest needs one COLOUR"};
        break;
    case Command::Scan:
        if (options.operands.empty()) return UsageError{"scan needs FILE... or DIR"};
        break;
    case Command::None: break;
    }
    return std::nullopt;
}

// The names of a colour as one text field ("kind<TAB>names") or as JSON members ("kind" and
// "names"); scans and long inputs repeat colours, so each colour is described once.
class Namer {
public:
    Namer(std::size_t k, int catalogue, bool json) : k_(k), catalogue_(catalogue), json_(json) {}

    // `transparent`: an FMX value with alpha 0, which shows nothing whatever its RGB.
    const std::string& Describe(TColor colour, bool transparent = false) {
        const std::uint64_t key = AsUnsigned(colour) | (transparent ? std::uint64_t{1} << 32 : 0);
        if (const auto it = cache_.find(key); it != cache_.end()) return it->second;
        if (cache_.size() > MaxCached) cache_.clear();
        std::string text;
        if (json_)
            AppendJson(text, colour, transparent);
        else
            AppendText(text, colour, transparent);
        return cache_.emplace(key, std::move(text)).first->second;
    }

private:
    static constexpr std::size_t MaxCached = 1 << 16;

    struct Name {
        int catalogue; // 0: the colour identifier table
        int position;  // in the catalogue or the table, from 1
        std::u16string_view name;
        std::u16string value; // as the catalogue writes it; "$" and hex-8 for the table
        std::optional<double> deltaE;
    };

    enum class Kind { Exact, Nearest, Unmeasurable, Transparent };

    std::vector<Name> NamesOf(TColor colour, bool transparent, Kind& kind) const {
        std::vector<Name> names;
        if (transparent) {
            // Only the catalogues' own transparent items (Null, claNull) name such a value.
            kind = Kind::Transparent;
            for (const CatalogueEntry& entry : CatalogueEntries())
                if (entry.alpha == 0 && entry.colour == colour &&
                    (catalogue_ == 0 || entry.catalogue == catalogue_))
                    names.push_back({entry.catalogue, entry.position, entry.name, std::u16string(entry.value),
                                     std::nullopt});
            return names;
        }
        const Naming naming = NameColour(colour, k_, catalogue_);
        kind = naming.kind == NamingKind::Exact         ? Kind::Exact
               : naming.kind == NamingKind::Approximate ? Kind::Nearest
                                                        : Kind::Unmeasurable;
        // The identifier table names a value exactly or not at all, and only when all catalogues count.
        if (catalogue_ == 0 && naming.kind != NamingKind::Approximate) {
            const auto table = ColorIdentTable();
            for (std::size_t row = 0; row < table.size(); ++row) {
                if (table[row].value != colour) continue;
                std::u16string value = u"$" + FormatHex8(AsUnsigned(colour));
                names.push_back(
                    {0, static_cast<int>(row + 1), table[row].name, std::move(value),
                     naming.kind == NamingKind::Exact ? std::optional<double>(0.0) : std::nullopt});
                break;
            }
        }
        for (const NamedMatch& match : naming.matches)
            names.push_back({match.entry.catalogue, match.entry.position, match.entry.name,
                             std::u16string(match.entry.value), match.deltaE});
        return names;
    }

    static std::string_view KindWord(Kind kind) {
        switch (kind) {
        case Kind::Exact: return "exact";
        case Kind::Nearest: return "nearest";
        case Kind::Unmeasurable: return "unmeasurable";
        default: return "transparent";
        }
    }

    void AppendText(std::string& out, TColor colour, bool transparent) const {
        Kind kind{};
        const auto names = NamesOf(colour, transparent, kind);
        out += KindWord(kind);
        out.push_back('\t');
        if (names.empty()) out.push_back('-');
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0) out += ", ";
            if (names[i].catalogue != 0) {
                AppendDecimal(out, static_cast<std::uint64_t>(names[i].catalogue));
                out.push_back(':');
            }
            out += ToUtf8(names[i].name);
            if (kind == Kind::Nearest) {
                out.push_back(' ');
                AppendFixed(out, *names[i].deltaE, 2);
            }
        }
    }

    void AppendJson(std::string& out, TColor colour, bool transparent) const {
        Kind kind{};
        const auto names = NamesOf(colour, transparent, kind);
        out += "\"kind\":\"";
        out += KindWord(kind);
        out += "\",\"names\":[";
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0) out.push_back(',');
            AppendNameJson(out, names[i].catalogue, names[i].position, names[i].name, names[i].value,
                           names[i].deltaE);
        }
        out.push_back(']');
    }

public:
    static void AppendNameJson(std::string& out, int catalogue, int position, std::u16string_view name,
                               std::u16string_view value, std::optional<double> deltaE) {
        out += "{\"catalogue\":";
        AppendDecimal(out, static_cast<std::uint64_t>(catalogue));
        out += ",\"position\":";
        AppendDecimal(out, static_cast<std::uint64_t>(position));
        out += ",\"name\":";
        AppendJsonString(out, name);
        out += ",\"value\":";
        AppendJsonString(out, value);
        out += ",\"de00\":";
        if (deltaE)
            AppendFixed(out, *deltaE, 4);
        else
            out += "null";
        out.push_back('}');
    }

private:
    std::size_t k_;
    int catalogue_;
    bool json_;
    std::unordered_map<std::uint64_t, std::string> cache_;
};

class Runner {
public:
    Runner(const Options& options, std::istream& in, std::ostream& out, std::ostream& err, bool swatches)
        : options_(options), in_(in), out_(out), err_(err), swatches_(swatches) {}

    int Run() {
        switch (options_.command) {
        case Command::Convert: Convert(); break;
        case Command::Find: Find(); break;
        case Command::Nearest: Nearest(); break;
        case Command::Scan: Scan(); break;
        case Command::None: break;
        }
        out_.Flush();
        return status_;
    }

private:
    // One line of cause on stderr; what went to stdout before it is shown first.
    void Fail(std::string_view cause) {
        out_.Flush();
        err_ << Program << ": " << cause << '\n';
        err_.flush();
        status_ = ExitSomeInputFailed;
    }

    static std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

    void Swatch(TColor colour) {
        if (swatches_) AppendSwatch(out_.Raw(), colour);
    }

    // Runs GO; on refusal tells every report the window would have shown.
    std::optional<GoOutcome> Go(std::string_view input) {
        GoOutcome outcome = RunGo(FromUtf8(input), options_.alpha, options_.source.value_or(0));
        if (!outcome.Refused()) return outcome;
        for (const GoReport& report : outcome.reports) {
            std::string cause = Quoted(input) + ": ";
            switch (report.kind) {
            case GoReport::Kind::MessageDialog:
                cause += ToUtf8(report.title) + " " + OneLine(report.text);
                break;
            case GoReport::Kind::ErrorBox: cause += OneLine(report.text); break;
            case GoReport::Kind::Beep:
                cause += "(beep) with Use Alpha the text needs \"$\" and eight hex digits";
                break;
            }
            Fail(cause);
        }
        return std::nullopt;
    }

    // ---- convert

    void Convert() {
        Namer namer(static_cast<std::size_t>(options_.k.value_or(3)), options_.catalogue.value_or(0),
                    options_.json);
        for (const std::string& operand : options_.operands) {
            if (operand != "-") {
                ConvertOne(operand, namer);
                continue;
            }
            std::string line;
            bool any = false;
            while (std::getline(in_, line)) {
                // One text a line; a Windows line end is the end, not part of the text.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                ConvertOne(line, namer);
                any = true;
            }
            if (!any) Fail("no texts on standard input");
        }
    }

    void ConvertOne(std::string_view input, Namer& namer) {
        const auto outcome = Go(input);
        if (!outcome) return;
        const TColor colour = outcome->panelColour;
        const bool ordinary = TopByteOf(colour) == 0;
        std::string& o = out_.Raw();
        if (options_.json) {
            o += "{\"input\":";
            AppendJsonString(o, input);
            o += ",\"result\":";
            AppendJsonString(o, outcome->resultLine);
            o += ",\"name\":";
            AppendJsonString(o, outcome->name);
            o += ",\"number\":";
            AppendDecimal(o, outcome->number);
            o += ",\"tcolor\":\"";
            AppendHex8(o, AsUnsigned(colour));
            o += "\",\"decimal\":";
            AppendDecimal(o, AsUnsigned(colour));
            if (ordinary) {
                o += ",\"rgb\":\"";
                AppendCssRgb(o, colour);
                o += "\",\"fmx\":\"";
                AppendFmx(o, colour);
                o += "\",";
            } else {
                o += ",\"rgb\":null,\"fmx\":null,";
            }
            o += namer.Describe(colour);
            o.push_back('}');
        } else {
            Swatch(colour);
            out_ << outcome->resultLine << '\t';
            AppendHex8(o, AsUnsigned(colour));
            o.push_back('\t');
            AppendDecimal(o, AsUnsigned(colour));
            o.push_back('\t');
            if (ordinary) {
                AppendCssRgb(o, colour);
                o.push_back('\t');
                AppendFmx(o, colour);
            } else {
                o += "-\t-";
            }
            o.push_back('\t');
            o += namer.Describe(colour);
        }
        out_.EndLine();
    }

    // ---- find

    void Find() {
        const std::u16string needle = UpperForSearch(FromUtf8(options_.operands.front()));
        const int only = options_.catalogue.value_or(0);
        bool found = false;
        std::string& o = out_.Raw();
        for (const CatalogueEntry& entry : CatalogueEntries()) {
            if (only != 0 && entry.catalogue != only) continue;
            if (!SearchBoxMatches(entry.item, needle)) continue;
            found = true;
            if (options_.json) {
                o += "{\"catalogue\":";
                AppendDecimal(o, static_cast<std::uint64_t>(entry.catalogue));
                o += ",\"position\":";
                AppendDecimal(o, static_cast<std::uint64_t>(entry.position));
                o += ",\"item\":";
                AppendJsonString(o, entry.item);
                o += ",\"value\":";
                AppendJsonString(o, entry.value);
                o += ",\"name\":";
                AppendJsonString(o, entry.name);
                o.push_back('}');
            } else {
                Swatch(VisibleColour(entry));
                AppendDecimal(o, static_cast<std::uint64_t>(entry.catalogue));
                o.push_back('\t');
                out_ << entry.item;
            }
            out_.EndLine();
        }
        // As grep: nothing found is a status of its own, with nothing said.
        if (!found) status_ = ExitSomeInputFailed;
    }

    // An entry's colour for its swatch; clNone's item and the transparent Null items have none.
    static TColor VisibleColour(const CatalogueEntry& entry) {
        return entry.alpha == 0 ? clNone : entry.colour;
    }

    // ---- nearest

    static std::optional<TColor> CssColour(std::string_view text) {
        if (text.size() != 7 || text[0] != '#') return std::nullopt;
        std::uint32_t rgb = 0;
        const auto result = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
        if (result.ec != std::errc() || result.ptr != text.data() + 7) return std::nullopt;
        return FromRgb(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                       static_cast<std::uint8_t>(rgb));
    }

    void Nearest() {
        const std::string& input = options_.operands.front();
        TColor colour = 0;
        if (const auto css = CssColour(input)) {
            colour = *css;
        } else if (const auto outcome = Go(input)) {
            colour = outcome->panelColour;
        } else {
            return;
        }
        const int catalogue = options_.catalogue.value_or(0);
        const Naming naming = NameColour(colour, static_cast<std::size_t>(options_.k.value_or(5)), catalogue);

        if (naming.kind == NamingKind::Unmeasurable) {
            const auto ident = catalogue == 0 ? ColorToIdent(colour) : std::nullopt;
            std::string value = "$";
            value += ToUtf8(FormatHex8(AsUnsigned(colour)));
            if (!ident) {
                Fail(Quoted(input) + ": " + value + " has no RGB to measure and no name");
                return;
            }
            NameLine(input, "unmeasurable", 0, IdentRow(*ident), *ident, FromUtf8(value), std::nullopt,
                     colour);
            out_.EndLine();
            return;
        }
        const char* kind = naming.kind == NamingKind::Exact ? "exact" : "nearest";
        if (naming.kind == NamingKind::Exact && catalogue == 0) {
            if (const auto ident = ColorToIdent(colour)) {
                NameLine(input, kind, 0, IdentRow(*ident), *ident, u"$" + FormatHex8(AsUnsigned(colour)), 0.0,
                         colour);
                out_.EndLine();
            }
        }
        for (const NamedMatch& match : naming.matches) {
            NameLine(input, kind, match.entry.catalogue, match.entry.position, match.entry.name,
                     match.entry.value, match.deltaE, VisibleColour(match.entry));
            out_.EndLine();
        }
    }

    static int IdentRow(std::u16string_view name) {
        const auto table = ColorIdentTable();
        for (std::size_t row = 0; row < table.size(); ++row)
            if (table[row].name == name) return static_cast<int>(row + 1);
        return 0;
    }

    void NameLine(std::string_view query, std::string_view kind, int catalogue, int position,
                  std::u16string_view name, std::u16string_view value, std::optional<double> deltaE,
                  TColor swatch) {
        std::string& o = out_.Raw();
        if (options_.json) {
            o += "{\"query\":";
            AppendJsonString(o, query);
            o += ",\"kind\":\"";
            o += kind;
            o += "\",";
            std::string name_json;
            Namer::AppendNameJson(name_json, catalogue, position, name, value, deltaE);
            o.append(name_json, 1, std::string::npos); // one flat record: the name object's members
            return;
        }
        Swatch(swatch);
        AppendDecimal(o, static_cast<std::uint64_t>(catalogue));
        o.push_back('\t');
        out_ << name << '\t' << value << '\t';
        if (deltaE)
            AppendFixed(o, *deltaE, 2);
        else
            o.push_back('-');
    }

    // ---- scan

    static bool IsSourceFile(const fs::path& path) {
        std::string extension = PathText(path.extension());
        for (char& c : extension) c = static_cast<char>(FoldAsciiLetter(static_cast<char16_t>(c)));
        return extension == ".pas" || extension == ".dpr" || extension == ".inc" || extension == ".dfm" ||
               extension == ".fmx" || extension == ".lfm";
    }

    void Scan() {
        Namer namer(static_cast<std::size_t>(options_.k.value_or(1)), options_.catalogue.value_or(0),
                    options_.json);
        for (const std::string& operand : options_.operands) {
            const fs::path path(std::u8string(operand.begin(), operand.end()));
            std::error_code code;
            const fs::file_status status = fs::status(path, code);
            if (code && code != std::errc::no_such_file_or_directory) {
                Fail(operand + ": " + code.message());
            } else if (!fs::exists(status)) {
                Fail(operand + ": " + std::make_error_code(std::errc::no_such_file_or_directory).message());
            } else if (fs::is_directory(status)) {
                WalkFolder(
                    path,
                    [&](const fs::path& file) {
                        if (IsSourceFile(file)) ScanFile(file, namer);
                    },
                    [&](const fs::path& where, const std::string& message) {
                        Fail(PathText(where) + ": " + message);
                    });
            } else {
                // A file named on the command line is scanned whatever its extension.
                ScanFile(path, namer);
            }
        }
    }

    void ScanFile(const fs::path& path, Namer& namer) {
        const FileContents contents = ReadWholeFile(path);
        const std::string where = PathText(path);
        if (!contents.ok) {
            Fail(where + ": " + contents.error);
            return;
        }
        if (IsBinaryForm(contents.bytes)) {
            Fail(where + ": binary form file (it begins with TPF0); save it as text (Text DFM) to scan it");
            return;
        }
        std::string& o = out_.Raw();
        ScanColours(contents.bytes, [&](const ScanHit& hit) {
            const TColor colour = VisibleColourOf(hit);
            // FMX alpha 0 shows nothing: no swatch, no colour names.
            const bool transparent = hit.notation == ScanNotation::Fmx && (hit.value >> 24) == 0;
            if (options_.json) {
                o += "{\"path\":";
                AppendJsonString(o, std::string_view(where));
                o += ",\"line\":";
                AppendDecimal(o, hit.line);
                o += ",\"column\":";
                AppendDecimal(o, hit.column);
                o += ",\"text\":";
                AppendJsonString(o, hit.text);
                o += hit.notation == ScanNotation::Fmx ? ",\"notation\":\"fmx\",\"value\":\""
                                                       : ",\"notation\":\"vcl\",\"value\":\"";
                AppendHex8(o, hit.value);
                o += "\",\"tcolor\":\"";
                AppendHex8(o, AsUnsigned(colour));
                o += "\",";
                o += namer.Describe(colour, transparent);
                o.push_back('}');
            } else {
                Swatch(transparent ? clNone : colour);
                o += where;
                o.push_back(':');
                AppendDecimal(o, hit.line);
                o.push_back(':');
                AppendDecimal(o, hit.column);
                o.push_back('\t');
                o += hit.text;
                o.push_back('\t');
                AppendHex8(o, hit.value);
                o.push_back('\t');
                AppendHex8(o, AsUnsigned(colour));
                o.push_back('\t');
                o += namer.Describe(colour, transparent);
            }
            out_.EndLine();
        });
    }

    const Options& options_;
    std::istream& in_;
    Output out_;
    std::ostream& err_;
    bool swatches_;
    int status_ = ExitOk;
};

} // namespace

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const Terminal& terminal) {
    Options options;
    auto usage = [&](const std::string& message) {
        err << Program << ": " << message << Hint << '\n';
        return ExitUsage;
    };
    if (const auto error = ParseArguments(args, options)) return usage(error->message);
    if (options.help) {
        out << HelpText;
        return ExitOk;
    }
    if (options.version) {
        out << Program << ' ' << TINTLORE_VERSION << '\n';
        return ExitOk;
    }
    if (options.command == Command::None) return usage("no command given");
    if (const auto error = CheckOptionsFit(options)) return usage(error->message);

    const bool swatches = !options.json && !terminal.noColor &&
                          (options.color == ColorWhen::Always ||
                           (options.color == ColorWhen::Auto && terminal.stdoutIsTerminal));
    Runner runner(options, in, out, err, swatches);
    return runner.Run();
}

} // namespace tintlore::cli

#include "cli/options.h"

#include "core/catalogues.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

namespace tintlore::cli {

namespace {

// Bit sets of commands an option applies to.
constexpr unsigned Bit(Command c) { return 1u << static_cast<unsigned>(c); }
constexpr unsigned AllCommands = Bit(Command::Convert) | Bit(Command::Find) | Bit(Command::Nearest) |
                                 Bit(Command::Scan) | Bit(Command::Palette) | Bit(Command::Audit);

struct CommandRow {
    Command command;
    std::string_view name;
    std::string_view operands; // as the usage line writes them
    std::size_t minOperands, maxOperands;
    std::string_view summary;
    std::string_view details; // the command's own help, after its usage line
};

constexpr std::size_t Many = static_cast<std::size_t>(-1);

// Where the packages put the README (the JSON fields, the editor set-up).
#ifdef _WIN32
#define TINTLORE_README_PLACE "README.md beside tintlore-cli.exe"
#else
#define TINTLORE_README_PLACE "/usr/share/doc/tintlore/README.md.gz"
#endif

constexpr std::array<CommandRow, 7> Commands{{
    {Command::Convert, "convert", "TEXT... | -", 1, Many,
     "read each text as the window's GO does (hex, number, #RRGGBB, name)",
     "Reads each text as GO (the window's button for its Try This box) does: $RRGGBB ($AARRGGBB with\n"
     "--alpha), #RRGGBB, a 32-bit number (decimal, or hex with 0x or x), or a name, case ignored\n"
     "(clRed, clBtnFace, clWebTomato, claTomato, tomato). - reads a text a line from standard input\n"
     "(lines end at LF, CR LF or CR). A text read only after dropping digits or wrapping is refused.\n"
     "Typed hex is RGB, as in the window: convert '$0000FF' is blue. scan reads Color := $0000FF in\n"
     "a source as the TColor it is: $000000FF, clRed.\n"},
    {Command::Find, "find", "TEXT", 1, 1, "catalogue items containing TEXT, case ignored",
     "Lists the catalogue items whose text contains TEXT, case ignored, as the search boxes filter,\n"
     "in catalogue order. Exit status 1 when nothing is found.\n"},
    {Command::Nearest, "nearest", "COLOUR", 1, 1, "the nearest catalogue names (CIEDE2000)",
     "The K nearest catalogue names of COLOUR by CIEDE2000, or all exact ones. COLOUR is read as by\n"
     "convert: hex, a number, #RRGGBB or a name (clBtnFace, tomato).\n"},
    {Command::Scan, "scan", "PATH... | -", 1, Many, "colours in Delphi sources and text forms",
     "Colours in .pas .pp .inc .dpr .lpr .dfm .fmx .lfm files under each folder (hidden folders and\n"
     "the IDE's __history and __recovery skipped unless --hidden), and in every file named; - is\n"
     "standard input. UTF-8, UTF-16 and ANSI text are read. Numbers are read as the source means\n"
     "them: $0000FF after Color := in a VCL unit is the TColor $000000FF (clRed), in an .fmx form or\n"
     "an FMX unit an alpha colour $AARRGGBB. Exit status 1 when no colour is found or some path\n"
     "cannot be read.\n"},
    {Command::Palette, "palette", "PATH... | -", 1, Many, "the colours scan finds, near-duplicates grouped",
     "Every distinct colour that scan finds, in clusters: the most used colour not yet in a cluster\n"
     "leads a new one and takes every colour left within D (CIEDE2000) of it. Largest cluster (most\n"
     "uses) first; each member with its uses, its difference to the leader and its nearest name. FMX\n"
     "colours with alpha below 255 cluster only with their own alpha; transparent ones (alpha 0) form\n"
     "one cluster, and system colours, clNone and clDefault one each. Exit status 1 when no colour is\n"
     "found or some path cannot be read.\n"},
    {Command::Audit, "audit", "PATH... | -", 1, Many, "text too faint for its background in text forms",
     "Reads the text forms (.dfm .lfm .fmx) under each folder, and every file named, and resolves\n"
     "each text-showing control's text colour and the colour behind it as the framework does\n"
     "(system colours as in Windows' default light theme). Prints each pair whose WCAG 2.2 contrast\n"
     "is below 4.5:1, or 3:1 for large text (18 pt, or 14 pt bold); - reads one form from standard\n"
     "input. Standard error ends with the totals: controls checked, passed, failed, and left\n"
     "unchecked by reason (a colour constant it cannot read, an unknown class, an FMX style's\n"
     "background, an ancestor form not found). Exit status 1 when any pair fails or a form cannot be\n"
     "read or none is found, 0 when all that were checked pass.\n"},
    {Command::Lsp, "lsp", "", 0, 0, "a language server for editors, on standard input and output",
     "Serves the Language Server Protocol (3.17) on standard input and output for .pas .pp .dpr .lpr\n"
     ".inc .dfm .lfm .fmx files: each colour's swatch, the picked colour written in the notation that\n"
     "was there, names and notations on hover, and contrast warnings in forms. Editor set-up:\n"
     "the README, " TINTLORE_README_PLACE ".\n"},
}};

enum class OptionId {
    Help,
    Version,
    Json,
    Color,
    Alpha,
    Source,
    Catalogue,
    Count,
    Hidden,
    Within,
    Verbose,
    MinRatio
};

struct OptionRow {
    OptionId id;
    std::string_view longName, shortName;
    std::string_view value; // the value's name in the help, empty for a flag
    int low, high;          // the limits of a number value
    unsigned commands;
    std::string_view help;
};

constexpr std::string_view JsonHelp = "one JSON object a line; field names in " TINTLORE_README_PLACE;

constexpr std::array<OptionRow, 12> OptionTable{{
    {OptionId::Alpha, "--alpha", "", "", 0, 0, Bit(Command::Convert) | Bit(Command::Nearest),
     "tick Use Alpha: \"$\" texts are $AARRGGBB"},
    {OptionId::Source, "--source", "", "N", 1, CatalogueCount, Bit(Command::Convert) | Bit(Command::Nearest),
     "the text is a value, item or name of catalogue N, as its copy-down brings it"},
    // audit names no colours.
    {OptionId::Catalogue, "--catalogue", "", "N", 1, CatalogueCount, AllCommands & ~Bit(Command::Audit),
     "only catalogue N (find, and the names; convert --help lists them)"},
    {OptionId::Count, "", "-n", "K", 1, 1000,
     Bit(Command::Convert) | Bit(Command::Nearest) | Bit(Command::Scan) | Bit(Command::Palette),
     "how many nearest names (default: convert 3, nearest 5, scan and palette 1)"},
    {OptionId::Hidden, "--hidden", "", "", 0, 0,
     Bit(Command::Scan) | Bit(Command::Palette) | Bit(Command::Audit),
     "also walk hidden folders and files and __history, __recovery"},
    // A decimal: its limits are checked apart from the whole numbers'.
    {OptionId::Within, "--within", "", "D", 0, 100, Bit(Command::Palette),
     "cluster colours within dE00 D of the leader (default 2.3; above 0, up to 100)"},
    {OptionId::Verbose, "--verbose", "-v", "", 0, 0, Bit(Command::Palette), "every location of each colour"},
    {OptionId::MinRatio, "--min-ratio", "", "R", 1, 21, Bit(Command::Audit),
     "one contrast bar R:1 for all text, large or not"},
    {OptionId::Json, "--json", "", "", 0, 0, AllCommands, JsonHelp},
    {OptionId::Color, "--color", "", "WHEN", 0, 0, AllCommands,
     "swatches: auto (a terminal, not TERM=dumb or NO_COLOR), always, never; --color WHEN too"},
    {OptionId::Help, "--help", "-h", "", 0, 0, AllCommands | Bit(Command::Lsp),
     "this text; COMMAND --help for one command"},
    {OptionId::Version, "--version", "-V", "", 0, 0, AllCommands | Bit(Command::Lsp), "the version"},
}};

const CommandRow* CommandNamed(std::string_view name) {
    for (const CommandRow& row : Commands)
        if (row.name == name) return &row;
    return nullptr;
}

const CommandRow& RowOf(Command command) {
    for (const CommandRow& row : Commands)
        if (row.command == command) return row;
    return Commands[0];
}

const OptionRow* OptionNamed(std::string_view name) {
    if (name == "--colour") name = "--color";
    if (name == "--catalog") name = "--catalogue";
    for (const OptionRow& row : OptionTable)
        if (name == row.longName || name == row.shortName) return &row;
    return nullptr;
}

std::string_view DisplayName(const OptionRow& row) {
    return row.longName.empty() ? row.shortName : row.longName;
}

std::optional<int> ParseCount(std::string_view text) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// A decimal such as 2.3, 0.5 or 7: digits with at most one point, which neither begins nor ends it; no
// sign, exponent, inf or nan.
std::optional<double> ParseDecimal(std::string_view text) {
    if (text.empty() || text.size() > 20 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }) ||
        std::count(text.begin(), text.end(), '.') > 1 || text.front() == '.' || text.back() == '.')
        return std::nullopt;
    double value = 0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// A refused value, quoted and cut short.
std::string Shown(std::string_view text) {
    return "'" + std::string(text.substr(0, 20)) + (text.size() > 20 ? "...'" : "'");
}

bool LooksLikeOption(std::string_view arg) {
    // "-" is standard input; "-1" and "-16777201" are numbers GO reads.
    if (arg.size() < 2 || arg[0] != '-') return false;
    return !(arg[1] >= '0' && arg[1] <= '9');
}

std::string Limits(const OptionRow& row) {
    return std::to_string(row.low) + " to " + std::to_string(row.high);
}

} // namespace

std::optional<UsageError> ParseArguments(const std::vector<std::string>& args, Options& options) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || !LooksLikeOption(arg)) {
            if (options.command == Command::None) {
                const CommandRow* command = CommandNamed(arg);
                if (command == nullptr) return UsageError{"unknown command '" + std::string(arg) + "'"};
                options.command = command->command;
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
        const OptionRow* row = OptionNamed(name);
        if (row == nullptr) return UsageError{"unknown option '" + std::string(arg) + "'"};
        const std::string shown(name);

        if (row->id == OptionId::Color) {
            // A bare --color means auto, as in grep; the value with "=", or as the next argument when
            // it is one of the three (so "--color always scan" works as users type it).
            if (!inlineValue && i + 1 < args.size() &&
                (args[i + 1] == "auto" || args[i + 1] == "always" || args[i + 1] == "never"))
                inlineValue = args[++i];
            const std::string_view when = inlineValue.value_or("auto");
            if (when == "auto")
                options.color = ColorWhen::Auto;
            else if (when == "always")
                options.color = ColorWhen::Always;
            else if (when == "never")
                options.color = ColorWhen::Never;
            else
                return UsageError{"option '" + shown + "' needs auto, always or never"};
            options.colorGiven = true;
            continue;
        }
        if (row->value.empty()) {
            if (inlineValue) return UsageError{"option '" + shown + "' takes no value"};
            switch (row->id) {
            case OptionId::Help: options.help = true; break;
            case OptionId::Version: options.version = true; break;
            case OptionId::Json: options.json = true; break;
            case OptionId::Alpha: options.alpha = true; break;
            case OptionId::Hidden: options.hidden = true; break;
            case OptionId::Verbose: options.verbose = true; break;
            default: break;
            }
            continue;
        }
        std::optional<std::string_view> text = inlineValue;
        if (!text && i + 1 < args.size()) text = args[++i];
        if (row->id == OptionId::Within) {
            const auto within = text ? ParseDecimal(*text) : std::nullopt;
            if (!within || !(*within > row->low && *within <= row->high))
                return UsageError{"option '" + shown + "' needs a decimal above " + std::to_string(row->low) +
                                  ", up to " + std::to_string(row->high) +
                                  (text ? ", not " + Shown(*text) : "")};
            options.within = within;
            continue;
        }
        if (!text) return UsageError{"option '" + shown + "' needs a number from " + Limits(*row)};
        if (row->id == OptionId::MinRatio) {
            const auto ratio = ParseDecimal(*text);
            if (!ratio || *ratio < row->low || *ratio > row->high)
                return UsageError{"option '" + shown + "' needs a ratio from " + Limits(*row) + ", not " +
                                  Shown(*text)};
            options.minRatio = ratio;
            continue;
        }
        const auto parsed = ParseCount(*text);
        if (!parsed || *parsed < row->low || *parsed > row->high)
            return UsageError{"option '" + shown + "' needs a number from " + Limits(*row) + ", not " +
                              Shown(*text)};
        switch (row->id) {
        case OptionId::Source: options.source = parsed; break;
        case OptionId::Catalogue: options.catalogue = parsed; break;
        case OptionId::Count: options.k = parsed; break;
        default: break;
        }
    }
    return std::nullopt;
}

std::optional<UsageError> CheckOptionsFit(const Options& options) {
    const CommandRow& command = RowOf(options.command);
    auto given = [&](OptionId id) {
        switch (id) {
        case OptionId::Alpha: return options.alpha;
        case OptionId::Source: return options.source.has_value();
        case OptionId::Catalogue: return options.catalogue.has_value();
        case OptionId::Count: return options.k.has_value();
        case OptionId::Hidden: return options.hidden;
        case OptionId::Within: return options.within.has_value();
        case OptionId::Verbose: return options.verbose;
        case OptionId::MinRatio: return options.minRatio.has_value();
        default: return false;
        }
    };
    for (const OptionRow& row : OptionTable)
        if (given(row.id) && (row.commands & Bit(options.command)) == 0)
            return UsageError{std::string(DisplayName(row)) + " does not apply to " +
                              std::string(command.name)};
    const std::size_t count = options.operands.size();
    if (command.maxOperands == 0 && count > 0)
        return UsageError{std::string(command.name) + " takes no operands, not " +
                          Shown(options.operands[0])};
    if (count < command.minOperands || count > command.maxOperands)
        return UsageError{std::string(command.name) + " needs " + (command.maxOperands == 1 ? "one " : "") +
                          std::string(command.operands)};
    return std::nullopt;
}

std::string HelpText(Command command) {
    std::string text;
    // A command's help lists all of its options; the general help those of more than one command.
    auto optionLines = [&](unsigned commands, std::string_view heading) {
        text += heading;
        for (const OptionRow& row : OptionTable) {
            if ((row.commands & commands) == 0) continue;
            if (commands == AllCommands && std::popcount(row.commands) < 2) continue;
            std::string left = "  ";
            if (!row.shortName.empty() && !row.longName.empty()) {
                left += std::string(row.shortName) + ", " + std::string(row.longName);
            } else {
                left += std::string(DisplayName(row));
            }
            if (row.id == OptionId::Color) {
                left += "[=WHEN]";
            } else if (!row.value.empty()) {
                left += " " + std::string(row.value);
            }
            std::string help(row.help);
            if (!row.value.empty() && row.high > 0 && row.id != OptionId::Within)
                help += " (" + Limits(row) + ")";
            left.resize(std::max<std::size_t>(left.size() + 1, 24), ' ');
            text += left + help + "\n";
        }
    };
    if (command == Command::None) {
        text += "Usage: tintlore-cli [OPTIONS] COMMAND ARGS...\n"
                "Names, numbers and looks of Delphi VCL and FMX colour constants.\n\nCommands:\n";
        for (const CommandRow& row : Commands) {
            std::string left = "  " + std::string(row.name) + " " + std::string(row.operands);
            left.resize(std::max<std::size_t>(left.size() + 1, 24), ' ');
            text += left + std::string(row.summary) + "\n";
        }
        optionLines(AllCommands, "\nOptions (COMMAND --help shows all of a command's own):\n");
    } else {
        const CommandRow& row = RowOf(command);
        text += "Usage: tintlore-cli " + std::string(row.name) + " [OPTIONS]" +
                (row.operands.empty() ? "" : " " + std::string(row.operands)) + "\n" +
                std::string(row.details);
        if (command == Command::Convert || command == Command::Find || command == Command::Nearest)
            text += "Catalogues N (0 is the identifier table: clRed, clBtnFace...): 1 VCL Normal Colors\n"
                    "($BBGGRR: Red), 2 VCL Web Colors ($BBGGRR: clWebTomato), 3 FMX TAlphaColor Colors\n"
                    "($AARRGGBB: Tomato), 4 FMX TAlphaColorRec Colors ($AARRGGBB: claTomato). The copy-down\n"
                    "button beside search box N puts its item into Try This before GO: --source N.\n";
        optionLines(Bit(command), "\nOptions:\n");
    }
    text +=
        // One line, so the whole help fits a 24-line terminal.
        "\nExit status: 0 fine, 1 refused, unreadable, nothing found or below the bar (audit), 2 usage or write "
        "error.\n";
    return text;
}

} // namespace tintlore::cli

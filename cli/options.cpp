/*
 * Turns the command line into an Options record and writes the help, both driven by one constexpr
 * table of option rows. Parsing finds an option's row, reads the value as the row's kind asks and
 * stores it through the row's member pointer; the first plain word becomes the command and later
 * ones operands. The fit check then runs on the filled record, since an option may stand before
 * the command it has to fit. It reads the same member pointers back to see what was given. The
 * help prints the same rows, so its limits are those the parser enforces.
 */
#include "cli/options.h"

#include "cli/commands.h"
#include "core/catalogues.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <type_traits>
#include <variant>

namespace tintlore::cli {

namespace {

// Bit sets of commands an option applies to.
constexpr unsigned Bit(Command c) { return 1u << static_cast<unsigned>(c); }
// Lsp is left out, so a row that lsp's help should list adds that bit itself. HelpText also
// compares with this exact value to recognise the general help.
constexpr unsigned AllCommands = Bit(Command::Convert) | Bit(Command::Find) | Bit(Command::Nearest) |
                                 Bit(Command::Scan) | Bit(Command::Palette) | Bit(Command::Audit);

// What an option's value is, which decides how it is read, refused and shown in the help.
enum class ValueKind {
    Flag,    // no value
    Count,   // a whole number from low to high
    Decimal, // a decimal above low, up to high
    Ratio,   // a decimal from low to high
    When,    // auto, always or never; a bare option means auto
};

// Where an option's value goes in Options; the same field tells whether it was given.
using OptionField = std::variant<bool Options::*, std::optional<int> Options::*,
                                 std::optional<double> Options::*, ColorWhen Options::*>;

// One of the two names may be empty, and DisplayName then falls back to the other. The limits are
// whole numbers even for the decimal kinds.
struct OptionRow {
    std::string_view longName, shortName;
    ValueKind kind;
    OptionField field;
    std::string_view value; // the value's name in the help, empty for a flag
    int low, high;          // the limits of a number value
    unsigned commands;      // the commands it applies to, and whose help lists it
    // Taken with any command and ignored where it means nothing (lsp), as the output options are;
    // any other option given to a command outside `commands` is a usage error.
    bool global;
    std::string_view help;
};

// The pieces join as adjacent string literals, so the macro has to expand to a literal too.
constexpr std::string_view JsonHelp = "one JSON object a line; field names in " TINTLORE_README_PLACE;

// The count must follow the rows. Too small a count does not compile, but too large a one pads the
// table with empty rows that pass the static_assert below and hold a null member pointer, which
// Given would follow.
constexpr std::array<OptionRow, 12> OptionTable{{
    {"--alpha", "", ValueKind::Flag, &Options::alpha, "", 0, 0, Bit(Command::Convert) | Bit(Command::Nearest),
     false, "tick Use Alpha: \"$\" texts are $AARRGGBB"},
    {"--source", "", ValueKind::Count, &Options::source, "N", 1, CatalogueCount,
     Bit(Command::Convert) | Bit(Command::Nearest), false,
     "the text is a value, item or name of catalogue N, as its copy-down brings it"},
    // audit names no colours.
    {"--catalogue", "", ValueKind::Count, &Options::catalogue, "N", 1, CatalogueCount,
     AllCommands & ~Bit(Command::Audit), false,
     "only catalogue N (find, and the names; convert --help lists them)"},
    {"", "-n", ValueKind::Count, &Options::k, "K", 1, 1000,
     Bit(Command::Convert) | Bit(Command::Nearest) | Bit(Command::Scan) | Bit(Command::Palette), false,
     "how many nearest names (default: convert 3, nearest 5, scan and palette 1)"},
    {"--hidden", "", ValueKind::Flag, &Options::hidden, "", 0, 0,
     Bit(Command::Scan) | Bit(Command::Palette) | Bit(Command::Audit), false,
     "also walk hidden folders and files and __history, __recovery"},
    {"--within", "", ValueKind::Decimal, &Options::within, "D", 0, 100, Bit(Command::Palette), false,
     "cluster colours within dE00 D of the leader (default 2.3; above 0, up to 100)"},
    {"--verbose", "-v", ValueKind::Flag, &Options::verbose, "", 0, 0, Bit(Command::Palette), false,
     "every location of each colour"},
    {"--min-ratio", "", ValueKind::Ratio, &Options::minRatio, "R", 1, 21, Bit(Command::Audit), false,
     "one contrast bar R:1 for all text, large or not"},
    {"--json", "", ValueKind::Flag, &Options::json, "", 0, 0, AllCommands, true, JsonHelp},
    {"--color", "", ValueKind::When, &Options::color, "WHEN", 0, 0, AllCommands, true,
     "swatches: auto (a terminal, not TERM=dumb or NO_COLOR), always, never; --color WHEN too"},
    {"--help", "-h", ValueKind::Flag, &Options::help, "", 0, 0, AllCommands | Bit(Command::Lsp), true,
     "this text; COMMAND --help for one command"},
    {"--version", "-V", ValueKind::Flag, &Options::version, "", 0, 0, AllCommands | Bit(Command::Lsp), true,
     "the version"},
}};

// Names match whole, with no abbreviations. The name must not be empty, or it would match the
// first row that lacks a long or short name; ParseArguments passes at least two characters. The
// other spellings are replaced in this local copy, so the caller's messages keep what was typed.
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

// Whether the option's field was set on the command line.
bool Given(const OptionRow& row, const Options& options) {
    // The lambda is compiled once for each member type in the variant. A flag starts false and
    // parsing only sets it true, so its value tells whether it was given. A ColorWhen has a value
    // from the start, hence the separate colorGiven, and the numbers are optionals that stay empty
    // until parsed.
    return std::visit(
        [&](auto field) {
            const auto& value = options.*field;
            using Value = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, bool>)
                return value;
            else if constexpr (std::is_same_v<Value, ColorWhen>)
                return options.colorGiven;
            else
                return value.has_value();
        },
        row.field);
}

// The field each kind of value goes to; a row whose field does not fit its kind would not compile.
constexpr std::size_t FieldOf(ValueKind kind) {
    // These numbers are the positions of the alternatives in OptionField, so reordering that
    // variant means changing them here.
    switch (kind) {
    case ValueKind::Flag: return 0;
    case ValueKind::Count: return 1;
    case ValueKind::Decimal:
    case ValueKind::Ratio: return 2;
    case ValueKind::When: return 3;
    }
    return 0;
}
// Because kind and field agree in each row, the std::get in FieldFor finds the type that the
// parser's case for that kind asks for.
static_assert(std::all_of(OptionTable.begin(), OptionTable.end(),
                          [](const OptionRow& row) { return row.field.index() == FieldOf(row.kind); }));

// Value must be the type that belongs to the row's kind: std::get throws on any other alternative.
template <class Value> Value Options::*FieldFor(const OptionRow& row) {
    return std::get<Value Options::*>(row.field);
}

// from_chars takes no leading space or plus sign and reports overflow as an error. The end pointer
// must reach the end of the text, so "5x" is refused instead of read as 5. A minus sign does
// parse, and the caller's limits turn such a value away.
std::optional<int> ParseCount(std::string_view text) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// A decimal such as 2.3, 0.5 or 7: digits with at most one point, which neither begins nor ends it; no
// sign, exponent, inf or nan.
std::optional<double> ParseDecimal(std::string_view text) {
    // The emptiness test comes first because front and back need at least one character. The
    // character test keeps out the signs and words that from_chars would accept.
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
    // A text of 20 bytes is shown whole; one of 21 loses its last byte and gets the dots.
    return "'" + std::string(text.substr(0, 20)) + (text.size() > 20 ? "...'" : "'");
}

bool LooksLikeOption(std::string_view arg) {
    // "-" is standard input; "-1" and "-16777201" are numbers GO reads.
    if (arg.size() < 2 || arg[0] != '-') return false;
    return !(arg[1] >= '0' && arg[1] <= '9');
}

// Reads as including both ends, so it suits Count and Ratio but not Decimal, whose low end is
// refused.
std::string Limits(const OptionRow& row) {
    return std::to_string(row.low) + " to " + std::to_string(row.high);
}

} // namespace

// Stops at the first error, when options may already be partly filled. A repeated option
// overwrites the earlier value: "-n 2 -n 5" leaves 5. Whether an option suits the command is not
// tested here.
std::optional<UsageError> ParseArguments(const std::vector<std::string>& args, Options& options) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // After "--" each word lands here, even one with a leading dash, and the first may still
        // be the command: "-- scan -x" gives the command scan and the operand "-x".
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
        // Has to come before the lookup, which would call "--" an unknown option. A second "--"
        // never gets here and is taken as a plain word.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }

        // Split "--name=value"; "-nK" is -n with K.
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // "--within=2.3" splits into "--within" and "2.3". "--within=" yields an empty value, not
        // a missing one, so the next argument is not used in its place. After a short name the
        // rest is the value as it stands, so "-n=5" carries "=5" and is refused.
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

        switch (row->kind) {
        case ValueKind::Flag:
            // Short flags cannot be bundled: "-hv" is split into -h with the value "v" and refused
            // here.
            if (inlineValue) return UsageError{"option '" + shown + "' takes no value"};
            options.*FieldFor<bool>(*row) = true;
            continue;
        case ValueKind::When: {
            // A bare --color means auto, as in grep; the value with "=", or as the next argument when
            // it is one of the three (so "--color always scan" works as users type it).
            if (!inlineValue && i + 1 < args.size() &&
                (args[i + 1] == "auto" || args[i + 1] == "always" || args[i + 1] == "never"))
                inlineValue = args[++i];
            // Only a missing value becomes auto; the empty one of "--color=" is refused below. In
            // "--color blue" the word is not one of the three, so the option counts as bare and
            // "blue" is handled as the next argument.
            const std::string_view when = inlineValue.value_or("auto");
            ColorWhen& field = options.*FieldFor<ColorWhen>(*row);
            if (when == "auto")
                field = ColorWhen::Auto;
            else if (when == "always")
                field = ColorWhen::Always;
            else if (when == "never")
                field = ColorWhen::Never;
            else
                return UsageError{"option '" + shown + "' needs auto, always or never"};
            // Set for auto too, which equals the field's default and could not be told from an
            // absent option otherwise.
            options.colorGiven = true;
            continue;
        }
        // The number kinds leave the switch for the shared code below, which may take the next
        // argument; the cases above go on to the next argument themselves.
        case ValueKind::Count:
        case ValueKind::Decimal:
        case ValueKind::Ratio: break;
        }
        std::optional<std::string_view> text = inlineValue;
        // The next argument is taken whatever it looks like, so "-n --json" is refused as a bad
        // number and --json is not read as an option.
        if (!text && i + 1 < args.size()) text = args[++i];
        // Handled before the test for a missing value because its one message serves both a
        // missing and a bad value.
        if (row->kind == ValueKind::Decimal) {
            const auto decimal = text ? ParseDecimal(*text) : std::nullopt;
            // The low limit is outside the range and the high one inside: for --within, 0 is
            // refused while 0.5 and 100 pass.
            if (!decimal || !(*decimal > row->low && *decimal <= row->high))
                return UsageError{"option '" + shown + "' needs a decimal above " + std::to_string(row->low) +
                                  ", up to " + std::to_string(row->high) +
                                  (text ? ", not " + Shown(*text) : "")};
            options.*FieldFor<std::optional<double>>(*row) = decimal;
            continue;
        }
        // Past this line text holds a value, so both remaining kinds may dereference it.
        if (!text) return UsageError{"option '" + shown + "' needs a number from " + Limits(*row)};
        if (row->kind == ValueKind::Ratio) {
            const auto ratio = ParseDecimal(*text);
            // Both limits count as valid: --min-ratio takes 1, 4.5 and 21 but not 0.9.
            if (!ratio || *ratio < row->low || *ratio > row->high)
                return UsageError{"option '" + shown + "' needs a ratio from " + Limits(*row) + ", not " +
                                  Shown(*text)};
            options.*FieldFor<std::optional<double>>(*row) = ratio;
            continue;
        }
        // Only Count is left. "-n 2.5" fails because parsing stops at the point, and "-n 0" parses
        // but lies below the row's low limit of 1.
        const auto count = ParseCount(*text);
        if (!count || *count < row->low || *count > row->high)
            return UsageError{"option '" + shown + "' needs a number from " + Limits(*row) + ", not " +
                              Shown(*text)};
        options.*FieldFor<std::optional<int>>(*row) = count;
    }
    return std::nullopt;
}

// Needs the command that ParseArguments stored, so it runs after it. The options are tested before
// the operands, and the first misfit in table order is the one reported.
std::optional<UsageError> CheckOptionsFit(const Options& options) {
    const CommandRow& command = RowOf(options.command);
    // --alpha with scan is refused, as its row carries only the bits of convert and nearest.
    // Global rows are passed over, so "lsp --json" goes through.
    for (const OptionRow& row : OptionTable)
        if (!row.global && Given(row, options) && (row.commands & Bit(options.command)) == 0)
            return UsageError{std::string(DisplayName(row)) + " does not apply to " +
                              std::string(command.name)};
    const std::size_t count = options.operands.size();
    // Tested apart from the general count so that the message can quote the first unwelcome
    // operand.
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
        // The mask is either AllCommands or a single command's bit. Under AllCommands a row with
        // one bit is skipped, which drops --within, --verbose and --min-ratio from the general
        // help.
        for (const OptionRow& row : OptionTable) {
            if ((row.commands & commands) == 0) continue;
            if (commands == AllCommands && std::popcount(row.commands) < 2) continue;
            std::string left = "  ";
            if (!row.shortName.empty() && !row.longName.empty()) {
                left += std::string(row.shortName) + ", " + std::string(row.longName);
            } else {
                left += std::string(DisplayName(row));
            }
            // The brackets show that the value may be left out, and that it is joined with "=".
            if (row.kind == ValueKind::When) {
                left += "[=WHEN]";
            } else if (!row.value.empty()) {
                left += " " + std::string(row.value);
            }
            std::string help(row.help);
            // Decimal rows state their limits in their own help, since "0 to 100" would wrongly
            // include 0. The test of high leaves out rows without number limits. For -n this adds
            // "(1 to 1000)".
            if (!row.value.empty() && row.high > 0 && row.kind != ValueKind::Decimal)
                help += " (" + Limits(row) + ")";
            // Pads to column 24 but keeps at least one space: "  --alpha" grows from 9 to 24
            // characters, while a left part of 30 grows to 31.
            left.resize(std::max<std::size_t>(left.size() + 1, 24), ' ');
            text += left + help + "\n";
        }
    };
    if (command == Command::None) {
        text += "Usage: tintlore-cli [OPTIONS] COMMAND ARGS...\n"
                "Names, numbers and looks of Delphi VCL and FMX colour constants.\n\nCommands:\n";
        for (const CommandRow& row : CommandTable()) {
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
        // scan and palette also take a catalogue number, but their help leaves the list out and
        // the --catalogue row points to convert --help.
        if (command == Command::Convert || command == Command::Find || command == Command::Nearest)
            text += "Catalogues N (0 is the identifier table: clRed, clBtnFace...): 1 VCL Normal Colors\n"
                    "($BBGGRR: Red), 2 VCL Web Colors ($BBGGRR: clWebTomato), 3 FMX TAlphaColor Colors\n"
                    "($AARRGGBB: Tomato), 4 FMX TAlphaColorRec Colors ($AARRGGBB: claTomato). The copy-down\n"
                    "button beside search box N puts its item into Try This before GO: --source N.\n";
        // A single bit never equals AllCommands, so options of just one command are listed here.
        // For lsp this leaves --help and --version.
        optionLines(Bit(command), "\nOptions:\n");
    }
    text +=
        // One line, so the whole help fits a 24-line terminal.
        "\nExit status: 0 fine, 1 refused, unreadable, nothing found or below the bar (audit), 2 usage or write "
        "error.\n";
    return text;
}

} // namespace tintlore::cli

#pragma once
// The companion's options, as one table of rows beside the command table (cli/commands.h): parsing,
// the limits and every --help come from them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintlore::cli {

enum class Command { None, Convert, Find, Nearest, Scan, Palette, Audit, Lsp };
enum class ColorWhen { Auto, Always, Never };

struct Options {
    Command command = Command::None;
    std::vector<std::string> operands;
    bool json = false;
    ColorWhen color = ColorWhen::Auto;
    bool colorGiven = false; // --color was on the command line, so it outranks the environment
    bool alpha = false;
    bool hidden = false;
    std::optional<int> source;
    std::optional<int> catalogue;
    std::optional<int> k;
    std::optional<double> within; // palette: the CIEDE2000 distance of a cluster's members to its leader
    bool verbose = false;         // palette: every location of each colour
    std::optional<double> minRatio;
    bool help = false;
    bool version = false;
};

struct UsageError {
    std::string message;
};

// Options may stand before or after the command; "--" ends them.
std::optional<UsageError> ParseArguments(const std::vector<std::string>& args, Options& options);

// Which options and how many operands the command takes.
std::optional<UsageError> CheckOptionsFit(const Options& options);

// The help for the whole tool (Command::None) or for one command.
std::string HelpText(Command command);

} // namespace tintlore::cli

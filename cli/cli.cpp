/*
 * Parses the arguments, answers help and version requests itself, and hands anything else to the
 * chosen command's function, whose exit status it returns. Usage errors go to the error stream
 * with a hint and give ExitUsage.
 */
#include "cli/cli.h"

#include "cli/commands.h"
#include "cli/options.h"

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#ifndef TINTLORE_VERSION
#define TINTLORE_VERSION "unknown"
#endif

namespace tintlore::cli {

namespace {

constexpr std::string_view Program = "tintlore-cli";
constexpr std::string_view Hint = " (see 'tintlore-cli --help')";

} // namespace

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const Terminal& terminal) {
    Options options;
    auto usage = [&](const std::string& message) {
        err << Program << ": " << message << Hint << '\n';
        return ExitUsage;
    };
    if (const auto error = ParseArguments(args, options)) return usage(error->message);
    auto write = [&](const std::string& text) {
        out << text;
        // Flushed before the test, so that a write failure held back by buffering shows in the
        // exit status.
        out.flush();
        if (!out) {
            err << Program << ": cannot write the output\n";
            return ExitUsage;
        }
        return ExitOk;
    };
    // Help and version come before the command checks, so both work with no command given.
    if (options.help) return write(HelpText(options.command));
    if (options.version) return write(std::string(Program) + " " + TINTLORE_VERSION + "\n");
    if (options.command == Command::None) return usage("no command given");
    if (const auto error = CheckOptionsFit(options)) return usage(error->message);

    // An explicit --color outranks the environment (no-color.org); auto asks the terminal and it.
    const bool automatic = terminal.stdoutIsTerminal && !terminal.noColor && !terminal.dumb;
    // JSON output never gets swatches. --color=always gives them even into a pipe or with NO_COLOR
    // set, while --color=auto decides just as no option does.
    const bool swatches =
        !options.json && (options.colorGiven ? options.color == ColorWhen::Always ||
                                                   (options.color == ColorWhen::Auto && automatic)
                                             : automatic);
    return RowOf(options.command).run({options, in, out, err, terminal, swatches});
}

} // namespace tintlore::cli

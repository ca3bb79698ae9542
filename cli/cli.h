#pragma once
// tintlore-cli: convert, find, nearest and scan from a terminal or a script. The streams and the
// two facts about the terminal come in from outside, so tests run the whole tool in-process.

#include <iosfwd>
#include <string>
#include <vector>

namespace tintlore::cli {

struct Terminal {
    bool stdoutIsTerminal = false; // --color=auto shows swatches only then
    bool noColor = false;          // NO_COLOR is set: never any swatch
};

// Exit status.
inline constexpr int ExitOk = 0;
inline constexpr int ExitSomeInputFailed = 1;
inline constexpr int ExitUsage = 2;

// `args` are the arguments after the program's name, UTF-8.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const Terminal& terminal = {});

} // namespace tintlore::cli

#pragma once
// tintlore-cli: convert, find, nearest, scan, palette and audit from a terminal or a script, and lsp,
// the language server, from an editor. The streams and the facts about the terminal and the
// environment come in from outside, so tests run the whole tool in-process.

#include <iosfwd>
#include <string>
#include <vector>

namespace tintlore::cli {

struct Terminal {
    bool stdoutIsTerminal = false; // --color=auto shows swatches only then
    bool noColor = false;          // NO_COLOR is set: no swatch unless --color=always
    bool dumb = false;             // TERM=dumb: no swatch unless --color=always
    bool stdinIsFolder = false;    // `< /tmp`: standard input reads as nothing, which is no answer
};

// Exit status.
inline constexpr int ExitOk = 0;
inline constexpr int ExitSomeInputFailed = 1; // also: nothing found
inline constexpr int ExitUsage = 2;           // also: the output could not be written

// `args` are the arguments after the program's name, UTF-8.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const Terminal& terminal = {});

} // namespace tintlore::cli

#pragma once
// The companion's commands as one table: each row's name, operands and help, and the function that
// runs it. Each command lives in its own file under cli/commands/.

#include "cli/cli.h"
#include "cli/options.h"

#include <cstddef>
#include <istream>
#include <ostream>
#include <span>
#include <string_view>

namespace tintlore::cli {

// One run of the tool as the command sees it: the options parsed and checked, and the streams.
struct Invocation {
    const Options& options;
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    const Terminal& terminal;
    bool swatches; // text output puts a colour block before each colour
};

// Returns the exit status.
using RunCommand = int (*)(const Invocation& call);

struct CommandRow {
    Command command;
    std::string_view name;
    std::string_view operands; // as the usage line writes them
    std::size_t minOperands, maxOperands;
    std::string_view summary;
    std::string_view details; // the command's own help, after its usage line
    RunCommand run;
};

int RunConvert(const Invocation& call);
int RunFind(const Invocation& call);
int RunNearest(const Invocation& call);
int RunScan(const Invocation& call);
int RunPalette(const Invocation& call);
int RunAudit(const Invocation& call);
int RunLspCommand(const Invocation& call);

// In the order the general help lists them.
std::span<const CommandRow> CommandTable();
const CommandRow* CommandNamed(std::string_view name);
const CommandRow& RowOf(Command command);

// Where the packages put the README (the JSON fields, the editor set-up).
#ifdef _WIN32
#define TINTLORE_README_PLACE "README.md beside tintlore-cli.exe"
#else
#define TINTLORE_README_PLACE "/usr/share/doc/tintlore/README.md.gz"
#endif

} // namespace tintlore::cli

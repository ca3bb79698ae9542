// tintlore-cli lsp: the language server speaks on the streams themselves; no records, no sink.

#include "cli/commands.h"
#include "cli/lsp/run.h"

namespace tintlore::cli {

int RunLspCommand(const Invocation& call) { return RunLsp(call.in, call.out); }

} // namespace tintlore::cli

#pragma once
// `tintlore-cli lsp`: the language server over a pair of streams (standard input and output).

#include <iosfwd>

namespace tintlore::cli {

// Serves until the client sends exit or the input ends; the exit status the protocol asks for.
int RunLsp(std::istream& in, std::ostream& out);

} // namespace tintlore::cli

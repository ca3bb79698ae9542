#pragma once
// JSON-RPC messages as the Language Server Protocol frames them: a header block ("Content-Length: N",
// perhaps "Content-Type: ..."), a blank line, then N bytes of JSON.

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace tintlore::cli::lsp {

// No real message comes near this; a 5 MB unit sent whole is some 6 MB of JSON.
inline constexpr std::size_t MaxMessageBytes = std::size_t{64} << 20;

struct Incoming {
    enum class Kind {
        Message,   // body holds the JSON text
        Malformed, // a header block that gives no usable length, or a body too long (skipped); see problem
        End        // the stream ended (a message cut short by the end counts as none)
    };
    Kind kind = Kind::End;
    std::string body;
    std::string problem;
};

// Reads the next message; blocks only as long as the stream does.
Incoming ReadMessage(std::istream& in);

// Writes one message with its header and flushes; false when the stream refused it.
bool WriteMessage(std::ostream& out, std::string_view body);

// Brackets and braces nested deeper than any protocol message goes: such a text is refused before
// it is parsed.
bool NestsTooDeep(std::string_view json, int limit = 64);

} // namespace tintlore::cli::lsp

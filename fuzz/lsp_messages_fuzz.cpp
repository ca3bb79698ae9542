// The language server's reading and answering over arbitrary bytes, as a client (or anything else)
// might write them to its standard input: framing, JSON, lifecycle, documents and their edits. Every
// message it sends is a JSON-RPC 2.0 object, every answer carries the id of a request, the reader
// always moves on, and the run ends with the input.
#include "cli/lsp/messages.h"
#include "cli/lsp/server.h"
#include "fuzz/fuzz_support.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using nlohmann::json;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    tintlore::cli::lsp::Server server([](const std::string& body) {
        const json message = json::parse(body, nullptr, false);
        TINTLORE_FUZZ_CHECK(message.is_object());
        TINTLORE_FUZZ_CHECK(message.value("jsonrpc", "") == "2.0");
        TINTLORE_FUZZ_CHECK(message.contains("method") || message.contains("id"));
        if (message.contains("id"))
            TINTLORE_FUZZ_CHECK(message.contains("result") != message.contains("error"));
    });
    std::streampos last = -1;
    for (int messages = 0; messages < 1000; ++messages) {
        const tintlore::cli::lsp::Incoming incoming = tintlore::cli::lsp::ReadMessage(in);
        if (incoming.kind == tintlore::cli::lsp::Incoming::Kind::End) break;
        // Each message read takes input: no loop on the same bytes.
        const std::streampos at = in.tellg();
        TINTLORE_FUZZ_CHECK(at == std::streampos(-1) || at > last);
        last = at;
        if (incoming.kind == tintlore::cli::lsp::Incoming::Kind::Malformed)
            server.Malformed(incoming.problem);
        else
            server.Handle(incoming.body);
        if (server.Exited()) break;
        server.Idle();
    }
    return 0;
}

#pragma once
// The language server's protocol side: lifecycle, open documents and their edits, and the methods
// it answers. It takes one parsed message at a time and hands every message it sends to `send` as
// JSON text; reading and writing the streams is the caller's.

#include "cli/lsp/document.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace tintlore::cli::lsp {

class Server {
public:
    explicit Server(std::function<void(const std::string&)> send) : send_(std::move(send)) {}
    // Asked before a request is answered: has the client cancelled it meanwhile?
    void SetCancelled(std::function<bool(const nlohmann::json& id)> cancelled) {
        cancelled_ = std::move(cancelled);
    }

    // One message's JSON text.
    void Handle(std::string_view body);
    // A message whose framing was broken: answered as a parse error.
    void Malformed(std::string_view problem);
    // Nothing waits to be read: the diagnostics of the forms edited since are sent now, so a burst
    // of edits costs one audit.
    void Idle();

    bool Exited() const { return exited_; }
    // 0 after shutdown then exit; 1 when the client exits or goes without shutting down.
    int ExitCode() const { return exited_ && shutDown_ ? 0 : 1; }

private:
    void Request(const nlohmann::json& id, const std::string& method, const nlohmann::json& params);
    void Notification(const std::string& method, const nlohmann::json& params);
    void Respond(const nlohmann::json& id, const std::string& resultJson);
    void Error(const nlohmann::json& id, int code, const std::string& message);
    void Publish(const std::string& uri);
    Document* Find(const nlohmann::json& params);
    Position PositionFrom(const nlohmann::json& position) const;
    Range RangeFrom(const nlohmann::json& range) const;

    std::function<void(const std::string&)> send_;
    std::function<bool(const nlohmann::json&)> cancelled_;
    std::map<std::string, Document> documents_;
    std::set<std::string> diagnosticsDue_;
    std::set<std::string> warned_; // forms whose last diagnostics were not empty
    PositionEncoding encoding_ = PositionEncoding::Utf16;
    bool initialised_ = false, shutDown_ = false, exited_ = false;
};

} // namespace tintlore::cli::lsp

/*
 * Turns each JSON text it is given into a call on the server's state and sends back whatever
 * answer is due. Handle checks the message's shape, then passes it to Request when it has an id
 * and to Notification when it has none. Bad parameters are thrown by the small readers at the top
 * and become error answers in Handle alone. Notifications keep the map of open documents up to
 * date, and requests read from it. Edited forms are only marked as due; Idle later audits and
 * publishes them. The position encoding settled by initialize applies to every position after
 * that.
 */
#include "cli/lsp/server.h"

#include "cli/lsp/colours.h"
#include "cli/lsp/messages.h"

#include <cmath>
#include <stdexcept>

#ifndef TINTLORE_VERSION
// Used when the build does not define the version; initialize reports it to the client.
#define TINTLORE_VERSION "unknown"
#endif

namespace tintlore::cli::lsp {

namespace {

using nlohmann::json;

// JSON-RPC's and the protocol's error codes.
constexpr int ParseError = -32700;
constexpr int InvalidRequest = -32600;
constexpr int MethodNotFound = -32601;
constexpr int InvalidParams = -32602;
constexpr int InternalError = -32603;
constexpr int ServerNotInitialized = -32002;
constexpr int RequestCancelled = -32800;

// Parameters the method cannot use.
struct BadParams : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns a reference into object, so the message must outlive its use. A message without params
// reaches this as an empty object, and the client is told which member is missing.
const json& Member(const json& object, const char* name) {
    if (!object.is_object()) throw BadParams("expected an object holding '" + std::string(name) + "'");
    const auto it = object.find(name);
    if (it == object.end()) throw BadParams("'" + std::string(name) + "' is missing");
    return *it;
}

std::size_t Index(const json& value, const char* name) {
    const json& n = Member(value, name);
    if (!n.is_number_integer() && !n.is_number_unsigned())
        throw BadParams("'" + std::string(name) + "' is not a whole number");
    // The sign is checked before the conversion to size_t, where -1 would turn into a huge line
    // number.
    if (n.is_number_integer() && n.get<std::int64_t>() < 0)
        throw BadParams("'" + std::string(name) + "' is negative");
    return n.get<std::size_t>();
}

std::string Text(const json& value, const char* name) {
    const json& s = Member(value, name);
    if (!s.is_string()) throw BadParams("'" + std::string(name) + "' is not a string");
    return s.get<std::string>();
}

std::uint8_t Channel(const json& color, const char* name) {
    const json& v = Member(color, name);
    if (!v.is_number()) throw BadParams("'" + std::string(name) + "' is not a number");
    const double x = v.get<double>();
    // Written as a negated range test so that a NaN would fail it too.
    if (!(x >= 0 && x <= 1)) throw BadParams("'" + std::string(name) + "' is not between 0 and 1");
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128, and 1 gives 255.
    return static_cast<std::uint8_t>(std::lround(x * 255));
}

// Walks capabilities.general.positionEncodings and answers false at the first step that is absent
// or of another type; the client then gets UTF-16, the protocol's default. On a value that is not
// an object, find gives end(), so params needs no check of its own.
bool OffersUtf8(const json& params) {
    const auto general = params.find("capabilities");
    if (general == params.end() || !general->is_object()) return false;
    const auto g = general->find("general");
    if (g == general->end() || !g->is_object()) return false;
    const auto encodings = g->find("positionEncodings");
    if (encodings == g->end() || !encodings->is_array()) return false;
    for (const json& e : *encodings)
        if (e == "utf-8") return true;
    return false;
}

} // namespace

void Server::Handle(std::string_view body) {
    // Has to come before the parse, since building and freeing a deeply nested value is the cost
    // being avoided.
    if (NestsTooDeep(body)) {
        Error(nullptr, ParseError, "the message nests too deep");
        return;
    }
    // The false turns exceptions off: a text that does not parse comes back as a discarded value.
    const json message = json::parse(body, nullptr, false);
    if (message.is_discarded()) {
        Error(nullptr, ParseError, "the message is not JSON");
        return;
    }
    if (!message.is_object()) {
        Error(nullptr, InvalidRequest, "a message is a JSON object");
        return;
    }
    const auto method = message.find("method");
    const auto id = message.find("id");
    // Presence alone decides: a message whose id is null is still a request and gets an answer.
    const bool hasId = id != message.end();
    if (hasId && !id->is_string() && !id->is_number_integer() && !id->is_number_unsigned() &&
        !id->is_null()) {
        Error(nullptr, InvalidRequest, "an id is a number or a string");
        return;
    }
    if (method == message.end()) {
        // A response to a request of ours (there are none) or something else: nothing to answer.
        if (!hasId) Error(nullptr, InvalidRequest, "a message without a method");
        return;
    }
    if (!method->is_string()) {
        if (hasId) Error(*id, InvalidRequest, "the method is not a string");
        return;
    }
    const auto params = message.find("params");
    // Must live as long as p, which may refer to it.
    const json none = json::object();
    const json& p = params == message.end() ? none : *params;
    // The handlers run from the particular to the general, because BadParams and json::exception
    // are both std::exceptions and the last handler would take them. A notification that fails
    // gets no answer, as it has no id to answer to.
    try {
        if (hasId)
            Request(*id, method->get<std::string>(), p);
        else
            Notification(method->get<std::string>(), p);
    } catch (const BadParams& e) {
        if (hasId) Error(*id, InvalidParams, e.what());
    } catch (const json::exception& e) {
        if (hasId) Error(*id, InvalidParams, e.what());
    } catch (const std::exception& e) {
        if (hasId) Error(*id, InternalError, e.what());
    }
}

void Server::Malformed(std::string_view problem) { Error(nullptr, ParseError, std::string(problem)); }

// The checks come in a fixed order: a cancelled request is refused whatever it asks, initialize is
// accepted once, other methods need it to have come first, and after shutdown each further request
// is refused.
void Server::Request(const json& id, const std::string& method, const json& params) {
    if (cancelled_ && cancelled_(id)) {
        Error(id, RequestCancelled, "cancelled");
        return;
    }
    if (method == "initialize") {
        if (initialised_) {
            Error(id, InvalidRequest, "initialize was already sent");
            return;
        }
        initialised_ = true;
        // Fixed for the session: initialize is refused a second time, so stored documents are
        // never read under two encodings.
        encoding_ = OffersUtf8(params) ? PositionEncoding::Utf8 : PositionEncoding::Utf16;
        // The sync kind 2 is the protocol's incremental one, which is why didChange has to handle
        // edits with a range.
        const json result = {{"capabilities",
                              {{"positionEncoding", encoding_ == PositionEncoding::Utf8 ? "utf-8" : "utf-16"},
                               {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
                               {"colorProvider", true},
                               {"hoverProvider", true}}},
                             {"serverInfo", {{"name", "tintlore-cli"}, {"version", TINTLORE_VERSION}}}};
        Respond(id, result.dump());
        return;
    }
    if (!initialised_) {
        Error(id, ServerNotInitialized, "initialize comes first");
        return;
    }
    if (shutDown_) {
        Error(id, InvalidRequest, "the server is shut down");
        return;
    }
    if (method == "shutdown") {
        shutDown_ = true;
        Respond(id, "null");
    } else if (method == "textDocument/documentColor") {
        const Document* document = Find(params);
        // The result is JSON text already and goes out unparsed. A document that is not open gives
        // an empty list, not an error.
        Respond(id, document ? DocumentColoursJson(*document, encoding_) : "[]");
    } else if (method == "textDocument/colorPresentation") {
        const Document* document = Find(params);
        // Read before the document is tested for null, so bad parameters are reported even for a
        // document that is not open.
        const json& color = Member(params, "color");
        const Rgba picked{Channel(color, "red"), Channel(color, "green"), Channel(color, "blue"),
                          Channel(color, "alpha")};
        const Range range = RangeFrom(Member(params, "range"));
        // With replace, bytes that are not UTF-8 become U+FFFD; dump would throw on them by
        // default.
        Respond(id, document ? ColourPresentations(*document, encoding_, range, picked)
                                   .dump(-1, ' ', false, json::error_handler_t::replace)
                             : "[]");
    } else if (method == "textDocument/hover") {
        const Document* document = Find(params);
        const Position position = PositionFrom(Member(params, "position"));
        Respond(id, document ? ColourHover(*document, encoding_, position)
                                   .dump(-1, ' ', false, json::error_handler_t::replace)
                             : "null");
    } else {
        Error(id, MethodNotFound, "no method " + method);
    }
}

void Server::Notification(const std::string& method, const json& params) {
    // Tested before the lifecycle check below, so exit works before initialize and after shutdown.
    if (method == "exit") {
        exited_ = true;
        return;
    }
    if (!initialised_ || shutDown_) return;
    if (method == "textDocument/didOpen") {
        const json& item = Member(params, "textDocument");
        const std::string uri = Text(item, "uri");
        const auto language = item.find("languageId");
        const DocumentKind kind =
            KindOf(uri, language != item.end() && language->is_string() ? language->get<std::string>() : "");
        // Opening a URI again replaces its document. A missing text throws before the map is
        // touched.
        documents_.insert_or_assign(uri, Document(kind, Text(item, "text")));
        if (IsForm(kind)) diagnosticsDue_.insert(uri);
    } else if (method == "textDocument/didChange") {
        Document* document = Find(params);
        if (document == nullptr) return;
        const json& changes = Member(params, "contentChanges");
        if (!changes.is_array()) throw BadParams("'contentChanges' is not an array");
        // Each range refers to the text as the changes before it left it, so offsets are worked
        // out one change at a time. If the first change deletes the 'a' of "abc", character 2 in
        // the second is the end of "bc".
        for (const json& change : changes) {
            const std::string text = Text(change, "text");
            if (!change.contains("range")) {
                document->SetText(text);
                continue;
            }
            const Range range = RangeFrom(change["range"]);
            const std::size_t from = document->OffsetOf(range.start, encoding_);
            const std::size_t to = document->OffsetOf(range.end, encoding_);
            // A range sent back to front is put in order here, because Replace needs to >= from.
            document->Replace(std::min(from, to), std::max(from, to), text);
        }
        if (IsForm(document->Kind())) diagnosticsDue_.insert(Text(Member(params, "textDocument"), "uri"));
    } else if (method == "textDocument/didClose") {
        const std::string uri = Text(Member(params, "textDocument"), "uri");
        documents_.erase(uri);
        diagnosticsDue_.erase(uri);
        // An empty list is sent only if the last one held warnings, to clear them from the editor.
        if (warned_.erase(uri) != 0)
            send_(json{{"jsonrpc", "2.0"},
                       {"method", "textDocument/publishDiagnostics"},
                       {"params", {{"uri", uri}, {"diagnostics", json::array()}}}}
                      .dump());
    }
    // Anything else ($/setTrace, didSave, workspace notifications...) needs nothing from us.
}

void Server::Idle() {
    if (exited_) return;
    // Publish must not add to or remove from diagnosticsDue_ while this loop walks it.
    for (const std::string& uri : diagnosticsDue_) Publish(uri);
    diagnosticsDue_.clear();
}

// Sends the list even when it is empty, since that is what removes warnings the client still
// shows. warned_ records which forms have some, for didClose to clear.
void Server::Publish(const std::string& uri) {
    const auto it = documents_.find(uri);
    if (it == documents_.end()) return;
    json diagnostics = ContrastDiagnostics(it->second, encoding_);
    if (diagnostics.empty())
        warned_.erase(uri);
    else
        warned_.insert(uri);
    send_(json{{"jsonrpc", "2.0"},
               {"method", "textDocument/publishDiagnostics"},
               {"params", {{"uri", uri}, {"diagnostics", std::move(diagnostics)}}}}
              .dump(-1, ' ', false, json::error_handler_t::replace));
}

// Null when the document is not open; throws BadParams when params names none. The pointer goes
// into documents_ and is good until that document is closed.
Document* Server::Find(const json& params) {
    const auto it = documents_.find(Text(Member(params, "textDocument"), "uri"));
    return it == documents_.end() ? nullptr : &it->second;
}

Position Server::PositionFrom(const json& position) const {
    return {Index(position, "line"), Index(position, "character")};
}

// Does not check that start comes before end.
Range Server::RangeFrom(const json& range) const {
    return {PositionFrom(Member(range, "start")), PositionFrom(Member(range, "end"))};
}

// Joins text without checking it, so resultJson must be one complete JSON value: id 7 and "[]"
// give {"jsonrpc":"2.0","id":7,"result":[]}.
void Server::Respond(const json& id, const std::string& resultJson) {
    send_("{\"jsonrpc\":\"2.0\",\"id\":" + id.dump() + ",\"result\":" + resultJson + "}");
}

// A null id marks an error that cannot be tied to a request. Handle calls this from its catch
// blocks, where a second exception would escape, so dump is told to replace bad bytes and not
// throw.
void Server::Error(const json& id, int code, const std::string& message) {
    send_(json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}}.dump(
        -1, ' ', false, json::error_handler_t::replace));
}

} // namespace tintlore::cli::lsp

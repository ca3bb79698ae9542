#include "cli/lsp/run.h"

#include "cli/lsp/messages.h"
#include "cli/lsp/server.h"

#include <condition_variable>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace tintlore::cli {

namespace {

using nlohmann::json;

// What the reading thread and the serving thread share. The reader owns a reference, so it may
// outlive the server while it waits on an input the client never closes.
struct Inbox {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<lsp::Incoming> messages;
    std::set<std::string> cancelled; // ids (as JSON text) of requests the client gave up on
    bool ended = false;
};

// Reads messages ahead of the server, so a $/cancelRequest is seen while earlier work is done.
void ReadAll(std::istream& in, const std::shared_ptr<Inbox>& inbox) {
    for (;;) {
        lsp::Incoming incoming = lsp::ReadMessage(in);
        if (incoming.kind == lsp::Incoming::Kind::Message &&
            incoming.body.find("$/cancelRequest") != std::string::npos && !lsp::NestsTooDeep(incoming.body)) {
            const json message = json::parse(incoming.body, nullptr, false);
            if (message.is_object() && message.value("method", json()) == "$/cancelRequest") {
                const auto params = message.find("params");
                if (params != message.end() && params->is_object() && params->contains("id")) {
                    std::lock_guard lock(inbox->mutex);
                    // A cancel that comes after its answer is never looked up; the set stays small.
                    if (inbox->cancelled.size() > 1000) inbox->cancelled.clear();
                    inbox->cancelled.insert((*params)["id"].dump());
                }
                continue;
            }
        }
        const bool end = incoming.kind == lsp::Incoming::Kind::End;
        {
            std::lock_guard lock(inbox->mutex);
            inbox->messages.push_back(std::move(incoming));
            inbox->ended = end;
        }
        inbox->ready.notify_one();
        if (end) return;
    }
}

} // namespace

int RunLsp(std::istream& in, std::ostream& out) {
#ifdef _WIN32
    // Content-Length counts bytes: no CR LF translation on the way in or out.
    if (&in == &std::cin) _setmode(_fileno(stdin), _O_BINARY);
    if (&out == &std::cout) _setmode(_fileno(stdout), _O_BINARY);
#endif
    auto inbox = std::make_shared<Inbox>();
    bool writable = true;
    lsp::Server server([&](const std::string& body) {
        if (writable) writable = lsp::WriteMessage(out, body);
    });
    server.SetCancelled([&](const json& id) {
        std::lock_guard lock(inbox->mutex);
        return inbox->cancelled.erase(id.dump()) != 0;
    });
    std::thread reader(ReadAll, std::ref(in), inbox);

    for (;;) {
        lsp::Incoming incoming;
        bool more = false;
        {
            std::unique_lock lock(inbox->mutex);
            inbox->ready.wait(lock, [&] { return !inbox->messages.empty(); });
            incoming = std::move(inbox->messages.front());
            inbox->messages.pop_front();
            more = !inbox->messages.empty();
        }
        if (incoming.kind == lsp::Incoming::Kind::End) break;
        if (incoming.kind == lsp::Incoming::Kind::Malformed)
            server.Malformed(incoming.problem);
        else
            server.Handle(incoming.body);
        if (server.Exited() || !writable) break;
        if (!more) server.Idle();
    }

    bool ended = false;
    {
        std::lock_guard lock(inbox->mutex);
        ended = inbox->ended;
    }
    // After exit the client may keep its end open; the reader of standard input is left to the
    // process's end then. Any other stream (a test's) ends without waiting.
    if (ended || &in != &std::cin)
        reader.join();
    else
        reader.detach();
    return server.ExitCode();
}

} // namespace tintlore::cli

/*
 * Takes framed messages off a byte stream, puts them on one, and measures how deep a JSON text
 * nests without parsing it. Reading collects the header block up to its blank line, then takes
 * exactly the announced number of bytes. A bad header does not stop the reading at once: the first
 * problem is noted and the block is read to its end, so that a body of known length can still be
 * skipped and the next message found.
 */
#include "cli/lsp/messages.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace tintlore::cli::lsp {

namespace {

// A header line longer than this is cut; its meaning is lost anyway.
constexpr std::size_t MaxHeaderLine = 1024;
constexpr int MaxHeaderLines = 32;

// Only a is folded, so b must be given in lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// The result is a view into the caller's text and is good only as long as that text is.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

} // namespace

Incoming ReadMessage(std::istream& in) {
    Incoming result;
    std::optional<std::size_t> length;
    std::string line;
    int lines = 0;
    for (;;) {
        line.clear();
        int c = 0;
        bool cut = false;
        while ((c = in.get()) != std::char_traits<char>::eof() && c != '\n') {
            if (line.size() < MaxHeaderLine)
                line.push_back(static_cast<char>(c));
            else
                cut = true;
        }
        // Kind is still End here, so a header block cut short by the end of the stream is dropped
        // along with any problem noted.
        if (c == std::char_traits<char>::eof()) return result; // End
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            if (lines == 0) continue; // blank lines between messages
            break;
        }
        ++lines;
        const auto colon = line.find(':');
        // An overlong line is still consumed up to its LF, so its remainder is not taken for
        // another header.
        if (cut || colon == std::string::npos || lines > MaxHeaderLines) {
            if (result.problem.empty()) result.problem = "a header line that is not 'Name: value'";
            continue;
        }
        if (!EqualsNoCase(Trimmed(std::string_view(line).substr(0, colon)), "content-length")) continue;
        const std::string_view value = Trimmed(std::string_view(line).substr(colon + 1));
        std::size_t n = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
        // from_chars takes no sign and stops at the first non-digit: "12a" leaves end short of the
        // value's end, and a number too big for size_t sets error.
        if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
            if (result.problem.empty()) result.problem = "Content-Length is not a number";
            continue;
        }
        // When the header is repeated, the last usable value counts.
        length = n;
    }
    // Without a length the body's end is unknown, so nothing is skipped and the next call reads on
    // right after the blank line.
    if (!length) {
        result.kind = Incoming::Kind::Malformed;
        if (result.problem.empty()) result.problem = "no Content-Length header";
        return result;
    }
    if (*length > MaxMessageBytes || !result.problem.empty()) {
        // The body is read past, so the next header is found where it begins.
        in.ignore(static_cast<std::streamsize>(*length));
        if (static_cast<std::size_t>(in.gcount()) < *length) return {};
        result.kind = Incoming::Kind::Malformed;
        if (result.problem.empty()) result.problem = "a message longer than 64 MiB";
        return result;
    }
    // Read in pieces, so a length the bytes do not follow costs no more memory than the bytes.
    constexpr std::size_t Piece = std::size_t{1} << 20;
    // A body of 2.5 MiB arrives as 1, 1 and 0.5 MiB. A length of 0 skips the loop and gives a
    // Message with an empty body.
    while (result.body.size() < *length) {
        const std::size_t had = result.body.size();
        const std::size_t want = std::min(Piece, *length - had);
        result.body.resize(had + want);
        in.read(result.body.data() + had, static_cast<std::streamsize>(want));
        if (static_cast<std::size_t>(in.gcount()) < want) return {};
    }
    result.kind = Incoming::Kind::Message;
    return result;
}

bool WriteMessage(std::ostream& out, std::string_view body) {
    out << "Content-Length: " << body.size() << "\r\n\r\n";
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    out.flush();
    // Stream errors stick, so this one test covers the header, the body and the flush.
    return static_cast<bool>(out);
}

// Counts open brackets outside strings and stops at the first one past the limit: with limit 2,
// "[[[" is refused at its third character. Whether the brackets match is left to the parser.
bool NestsTooDeep(std::string_view json, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : json) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string and brackets behind it stay uncounted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace tintlore::cli::lsp

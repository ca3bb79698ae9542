#pragma once
// Output pieces shared by the commands: a buffered writer that notices failed writes, JSON strings,
// numbers, swatches, and the escapes that keep names and echoed texts on one harmless line.

#include "core/colour.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace tintlore::cli {

// Collects output and hands it to the stream in large pieces; a line at a time would cost more than
// the work behind it. A write the stream refuses (a full disk, a closed pipe) is kept as Failed().
class Output {
public:
    explicit Output(std::ostream& stream) : stream_(&stream) { buffer_.reserve(Threshold + 4096); }
    // Only collects: the owner takes Raw() when it likes.
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Ends a record; hands the buffer on when enough has gathered.
    void EndLine() {
        buffer_.push_back('\n');
        if (stream_ != nullptr && buffer_.size() >= Threshold) Flush();
    }
    void Flush();
    // What is buffered, then `text`, handed on without a copy into the buffer.
    void Write(std::string_view text);
    bool Failed() const { return failed_; }
    // The operating system's words for the failed write, when it gave any.
    const std::string& FailureCause() const { return cause_; }
    std::string& Raw() { return buffer_; }

private:
    static constexpr std::size_t Threshold = 1 << 16;
    std::ostream* stream_ = nullptr;
    std::string buffer_;
    bool failed_ = false;
    std::string cause_;
};

void AppendDecimal(std::string& out, std::uint64_t value);
// "$" and eight upper-case hex digits.
void AppendHex8(std::string& out, std::uint32_t value);
// "#RRGGBB" of an ordinary colour.
void AppendCssRgb(std::string& out, TColor colour);
// "$FFRRGGBB": the opaque FMX alpha colour of an ordinary colour.
void AppendFmx(std::string& out, TColor colour);
// Fixed-point with `decimals` digits after the point.
void AppendFixed(std::string& out, double value, int decimals);
void AppendUtf8(std::string& out, std::u16string_view text);

bool IsValidUtf8(std::string_view bytes);

// A JSON string literal, quotes included. Text that is not valid UTF-8 is repaired (U+FFFD).
void AppendJsonString(std::string& out, std::string_view utf8);
void AppendJsonString(std::string& out, std::u16string_view text);
// A file name for JSON: a string when it is UTF-8, else {"bytes":"<base64 of the exact bytes>"}, so
// any name can be opened again.
void AppendJsonPath(std::string& out, std::string_view bytes);
void AppendBase64(std::string& out, std::string_view bytes);

// A name or text for a terminal or a line of text output: control characters (C0, DEL, C1) as \t,
// \n, \r, \xHH (C1 as the \xHH of both bytes), bytes that are not UTF-8 as \xHH, and so the
// backslash itself as \\ -- except on Windows, where it separates folders and a name can hold
// neither control characters nor a backslash.
void AppendEscaped(std::string& out, std::string_view bytes);
std::string Escaped(std::string_view bytes);

// A user's text echoed in a message: quoted and escaped; one over `limit` bytes keeps its first and last
// `limit` / 2 with "..." between them, so the message after it always shows.
std::string Quoted(std::string_view text, std::size_t limit = 40);

// A two-cell 24-bit colour block and a blank; three blanks for a colour with no RGB (system colours,
// clNone, clDefault), so columns stay aligned.
void AppendSwatch(std::string& out, TColor colour);

// One line of cause: CR and LF runs become a single blank.
std::string OneLine(std::u16string_view text);

} // namespace tintlore::cli

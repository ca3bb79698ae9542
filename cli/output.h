#pragma once
// Output pieces shared by the commands: a buffered writer, JSON strings, numbers and swatches.

#include "core/colour.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace tintlore::cli {

// Collects output and hands it to the stream in large pieces; a line at a time would cost more than
// the work behind it.
class Output {
public:
    explicit Output(std::ostream& stream) : stream_(stream) { buffer_.reserve(Threshold + 4096); }
    ~Output() { Flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    Output& operator<<(std::string_view text) {
        buffer_.append(text);
        return *this;
    }
    Output& operator<<(char c) {
        buffer_.push_back(c);
        return *this;
    }
    Output& operator<<(std::u16string_view text);
    // Ends a record; flushes when enough has gathered.
    void EndLine() {
        buffer_.push_back('\n');
        if (buffer_.size() >= Threshold) Flush();
    }
    void Flush() {
        if (!buffer_.empty()) stream_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
        stream_.flush();
    }
    std::string& Raw() { return buffer_; }

private:
    static constexpr std::size_t Threshold = 1 << 16;
    std::ostream& stream_;
    std::string buffer_;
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

// A JSON string literal, quotes included. Text that is not valid UTF-8 is repaired (U+FFFD).
void AppendJsonString(std::string& out, std::string_view utf8);
void AppendJsonString(std::string& out, std::u16string_view text);

// A two-cell 24-bit colour block and a blank; three blanks for a colour with no RGB (system colours,
// clNone, clDefault), so columns stay aligned.
void AppendSwatch(std::string& out, TColor colour);

// One line of cause: CR and LF runs become a single blank.
std::string OneLine(std::u16string_view text);

} // namespace tintlore::cli

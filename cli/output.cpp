/*
 * Buffers output on its way to a stream and formats the pieces that go into it. Output gathers
 * text until a threshold, then writes it; after a failed write it sends nothing more to the stream
 * and keeps the system's message if there was one. The Append functions add to the end of the
 * caller's string and leave what it already holds. Whether bytes are well-formed UTF-8 decides the
 * route for untrusted text: JSON strings are converted first, JSON paths fall back to base64, and
 * plain text gets byte escapes.
 */
#include "cli/output.h"

#include "core/text.h"
#include "window/box_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <iterator>
#include <system_error>

namespace tintlore::cli {

namespace {

void AppendHexByte(std::string& out, std::uint8_t byte) {
    char text[2];
    out.append(text, WriteHexDigits(text, byte, 2));
}

// The length of the UTF-8 sequence at `i` (shortest form, no surrogates, at most U+10FFFF), or 0.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // ASCII stands alone. Longer sequences get a length below and, for some first bytes, a
    // narrower range for the second byte.
    if (c < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;
    // $C0 and $C1 are left out because they could only spell values below U+0080, which fit in one
    // byte.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // After $E0 a second byte below $A0 would spell a value under U+0800, which has a shorter
        // form; after $ED one above $9F would spell a surrogate.
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        // After $F0 a second byte below $90 would spell a value under U+10000, and after $F4 one
        // above $8F would pass U+10FFFF.
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as ill-formed, and the loop below never
    // reads past the end.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto t = static_cast<unsigned char>(text[i + k]);
        // The narrowed range holds for the second byte only. $E2 $82 $AC gives 3, while $ED $A0
        // $80 gives 0 because $A0 is above $9F.
        if (t < (k == 1 ? low : 0x80) || t > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

} // namespace

// The buffer ends up empty on every path, so text that could not be written is dropped and not
// tried again. With no stream the gathered text is discarded.
void Output::Flush() {
    if (failed_ || stream_ == nullptr) {
        buffer_.clear();
        return;
    }
    // A failed stream does not say why. Clearing errno first keeps an older error from being
    // reported as the cause.
    errno = 0;
    if (!buffer_.empty()) stream_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
    stream_->flush();
    // Tested after the stream's own flush, so an error that shows only when its buffer is emptied
    // is caught too.
    if (!*stream_) {
        failed_ = true;
        if (errno != 0) cause_ = std::generic_category().message(errno);
    }
}

void Output::Write(std::string_view text) {
    // Without a stream the text only gathers, whatever its size.
    if (stream_ == nullptr || buffer_.size() + text.size() < Threshold) {
        buffer_ += text;
        return;
    }
    // The buffer goes out first to keep the order; the new text then goes straight to the stream
    // without being copied into the buffer.
    Flush();
    if (failed_ || text.empty()) return;
    errno = 0;
    stream_->write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!*stream_) {
        failed_ = true;
        if (errno != 0) cause_ = std::generic_category().message(errno);
    }
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceAt(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

void AppendUtf8(std::string& out, std::u16string_view text) {
    // The whole text is looked over before anything is appended, so the conversion starts with out
    // untouched.
    for (char16_t c : text) {
        if (c >= 0x80) {
            out += ToUtf8(text);
            return;
        }
    }
    for (char16_t c : text) out.push_back(static_cast<char>(c));
}

// The largest 64-bit value has 20 digits, so the conversion cannot run out of room and its error
// code needs no test.
void AppendDecimal(std::string& out, std::uint64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void AppendHex8(std::string& out, std::uint32_t value) {
    char text[9] = {'$'};
    out.append(text, WriteHexDigits(text + 1, value, 8));
}

void AppendCssRgb(std::string& out, TColor colour) {
    char text[7] = {'#'};
    out.append(text, WriteHexDigits(text + 1, RrggbbOf(colour), 6));
}

void AppendFmx(std::string& out, TColor colour) {
    char text[9] = {'$', 'F', 'F'};
    out.append(text, WriteHexDigits(text + 3, RrggbbOf(colour), 6));
}

void AppendFixed(std::string& out, double value, int decimals) {
    // Scaled and rounded to a whole number, a small value gives the digits to_chars gives, unless the
    // scaled value lies within a hair of a half, where the product's rounding could tip it: only then
    // is the exact conversion needed. Below 1e5 the product is off by less than 1e-7.
    static constexpr double Scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    // Negative values, NaN, values from 1e5 up and more than six decimals fail this test and take
    // the exact conversion below.
    if (decimals >= 0 && decimals < static_cast<int>(std::size(Scales)) && value >= 0 && value < 1e5) {
        const double scaled = value * Scales[decimals];
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        // 0.125 with two decimals scales to 12.5, a tie, and is left to to_chars.
        if (std::abs(fraction - 0.5) > 1e-6) {
            // Below 1e5 with at most six decimals the units fit in 11 digits: written from the right.
            auto units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
            char digits[24];
            char* p = digits + sizeof digits;
            // For 0.07 with one decimal the scaled value 0.7 rounds to 1 unit: this loop writes
            // "1", the point follows, and the last loop runs once even for zero units, giving
            // "0.1".
            for (int i = 0; i < decimals; ++i, units /= 10) *--p = static_cast<char>('0' + units % 10);
            if (decimals > 0) *--p = '.';
            do {
                *--p = static_cast<char>('0' + units % 10);
                units /= 10;
            } while (units != 0);
            out.append(p, digits + sizeof digits);
            return;
        }
    }
    char digits[64];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    out.append(digits, result.ptr);
}

void AppendJsonString(std::string& out, std::string_view utf8) {
    // The UTF-16 overload may come back here with ToUtf8's result, so the recursion ends only as
    // long as that result is well-formed.
    if (!IsValidUtf8(utf8)) {
        AppendJsonString(out, FromUtf8(utf8));
        return;
    }
    out.push_back('"');
    // Runs of characters that need no escape go in one piece.
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Bytes from $80 up belong to sequences already found valid and are copied as they are.
        if (c >= 0x20 && c != '"' && c != '\\' && c != 0x7F) continue;
        out.append(utf8, runStart, i - runStart);
        runStart = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += "\\u00"; AppendHexByte(out, c);
        }
    }
    // Adds what follows the last escape, or the whole text if there was none.
    out.append(utf8, runStart, std::string_view::npos);
    out.push_back('"');
}

void AppendJsonString(std::string& out, std::u16string_view text) {
    // Printable ASCII, the usual case, is copied straight into place; anything else takes the UTF-8 way.
    const std::size_t start = out.size();
    // Room for the text and both quotes is made at once, so the pointer stays valid while the
    // characters are filled in.
    out.resize(start + text.size() + 2);
    char* p = out.data() + start;
    *p++ = '"';
    for (char16_t c : text) {
        if (c < 0x20 || c >= 0x7F || c == u'"' || c == u'\\') {
            // Drops the part written so far, but not what the caller had in out, and starts over
            // by the other way.
            out.resize(start);
            AppendJsonString(out, std::string_view(ToUtf8(text)));
            return;
        }
        *p++ = static_cast<char>(c);
    }
    *p = '"';
}

void AppendBase64(std::string& out, std::string_view bytes) {
    constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts to unsigned char keep a byte above $7F from being sign-extended over its
        // neighbours' bits.
        const auto v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                       static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(Alphabet[(v >> shift) & 0x3F]);
    }
    // One or two bytes are left and are padded to four characters: "M" gives "TQ==" and "Ma" gives
    // "TWE=".
    if (i < bytes.size()) {
        std::uint32_t v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out.push_back(Alphabet[(v >> 18) & 0x3F]);
        out.push_back(Alphabet[(v >> 12) & 0x3F]);
        out.push_back(i + 1 < bytes.size() ? Alphabet[(v >> 6) & 0x3F] : '=');
        out.push_back('=');
    }
}

void AppendJsonPath(std::string& out, std::string_view bytes) {
    // A JSON string cannot carry ill-formed bytes as they stand, so such a path becomes an object
    // whose base64 gives back the exact bytes.
    if (IsValidUtf8(bytes)) {
        AppendJsonString(out, bytes);
        return;
    }
    out += "{\"bytes\":\"";
    AppendBase64(out, bytes);
    out += "\"}";
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    std::size_t runStart = 0;
    auto escapeByte = [&](unsigned char c) {
        out += "\\x";
        AppendHexByte(out, c);
    };
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const bool plain = c >= 0x20 && c != 0x7F;
#ifndef _WIN32
        // Escaping the backslash itself keeps a name that holds a backslash and an "n" distinct
        // from one that holds a line break. On Windows it stays as it is.
        const bool backslash = c == '\\';
#else
        const bool backslash = false;
#endif
        if (plain && c < 0x80 && !backslash) {
            ++i;
            continue;
        }
        const std::size_t length = c < 0x80 ? 1 : Utf8SequenceAt(bytes, i);
        // C1 controls are U+0080 to U+009F: $C2 $80 to $C2 $9F.
        const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0;
        if (length > 1 && !c1) {
            i += length;
            continue;
        }
        out.append(bytes, runStart, i - runStart);
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default:
            escapeByte(c);
            if (c1) escapeByte(static_cast<unsigned char>(bytes[i + 1]));
        }
        // After an ill-formed byte only that byte is skipped, so a good character right behind it
        // is still kept: $C2 $41 escapes $C2 and leaves "A".
        i += c1 ? 2 : 1;
        runStart = i;
    }
    out.append(bytes, runStart, std::string_view::npos);
}

std::string Escaped(std::string_view bytes) {
    std::string out;
    AppendEscaped(out, bytes);
    return out;
}

std::string Quoted(std::string_view text, std::size_t limit) {
    std::string out = "\"";
    // The middle goes, as in the window's boxes, so the text's end shows as well as its start; the
    // cuts fall between characters.
    MiddleCut cut = CutMiddle(text.size(), limit);
    // Bytes of the form 10xxxxxx continue a character. The head's end moves back and the tail's
    // start forward past them, so a character hit by a cut is dropped whole.
    const auto continues = [text](std::size_t i) {
        return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    while (cut.headEnd > 0 && continues(cut.headEnd)) --cut.headEnd;
    while (continues(cut.tailStart)) ++cut.tailStart;
    AppendEscaped(out, text.substr(0, cut.headEnd));
    // The tail is written only if there is a gap, so an uncut text must have headEnd at its size.
    // The limit applies before escaping, so the result may be longer.
    if (cut.headEnd < cut.tailStart) {
        out += "...";
        AppendEscaped(out, text.substr(cut.tailStart));
    }
    out.push_back('"');
    return out;
}

void AppendSwatch(std::string& out, TColor colour) {
    // Three plain spaces take the same width as the two coloured ones and the space after them, so
    // the columns stay aligned.
    if (!IsRgbColor(colour)) {
        out += "   ";
        return;
    }
    out += "\x1b[48;2;";
    AppendDecimal(out, RedOf(colour));
    out.push_back(';');
    AppendDecimal(out, GreenOf(colour));
    out.push_back(';');
    AppendDecimal(out, BlueOf(colour));
    out += "m  \x1b[0m ";
}

std::string OneLine(std::u16string_view text) {
    std::u16string flat;
    flat.reserve(text.size());
    // Makes a run of line breaks one space: "a\r\n\r\nb" becomes "a b".
    bool inBreak = false;
    for (char16_t c : text) {
        if (c == u'\r' || c == u'\n') {
            if (!inBreak) flat.push_back(u' ');
            inBreak = true;
        } else {
            flat.push_back(c);
            inBreak = false;
        }
    }
    return ToUtf8(flat);
}

} // namespace tintlore::cli

#include "cli/output.h"

#include "core/text.h"

#include <charconv>

namespace tintlore::cli {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

void AppendHexByte(std::string& out, std::uint8_t byte) {
    out.push_back(HexDigits[byte >> 4]);
    out.push_back(HexDigits[byte & 0xF]);
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Whatever the strict check would say, the core's round trip gives valid UTF-8; only ASCII
        // needs no trip at all, and colour texts are nearly always ASCII.
        return ToUtf8(FromUtf8(text)) == text;
    }
    return true;
}

} // namespace

Output& Output::operator<<(std::u16string_view text) {
    bool ascii = true;
    for (char16_t c : text) {
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        for (char16_t c : text) buffer_.push_back(static_cast<char>(c));
    } else {
        buffer_ += ToUtf8(text);
    }
    return *this;
}

void AppendDecimal(std::string& out, std::uint64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void AppendHex8(std::string& out, std::uint32_t value) {
    out.push_back('$');
    for (int shift = 28; shift >= 0; shift -= 4) out.push_back(HexDigits[(value >> shift) & 0xF]);
}

void AppendCssRgb(std::string& out, TColor colour) {
    out.push_back('#');
    AppendHexByte(out, RedOf(colour));
    AppendHexByte(out, GreenOf(colour));
    AppendHexByte(out, BlueOf(colour));
}

void AppendFmx(std::string& out, TColor colour) {
    out += "$FF";
    AppendHexByte(out, RedOf(colour));
    AppendHexByte(out, GreenOf(colour));
    AppendHexByte(out, BlueOf(colour));
}

void AppendFixed(std::string& out, double value, int decimals) {
    char digits[64];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    out.append(digits, result.ptr);
}

void AppendJsonString(std::string& out, std::string_view utf8) {
    if (!IsValidUtf8(utf8)) {
        AppendJsonString(out, FromUtf8(utf8));
        return;
    }
    out.push_back('"');
    // Runs of characters that need no escape go in one piece.
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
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
    out.append(utf8, runStart, std::string_view::npos);
    out.push_back('"');
}

void AppendJsonString(std::string& out, std::u16string_view text) {
    for (char16_t c : text) {
        if (c >= 0x80) {
            AppendJsonString(out, std::string_view(ToUtf8(text)));
            return;
        }
    }
    char narrow[64];
    if (text.size() > sizeof narrow) {
        AppendJsonString(out, std::string_view(ToUtf8(text)));
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) narrow[i] = static_cast<char>(text[i]);
    AppendJsonString(out, std::string_view(narrow, text.size()));
}

void AppendSwatch(std::string& out, TColor colour) {
    if (TopByteOf(colour) != 0) {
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

#include "cli/scan_text.h"

#include <cstdint>
#include <vector>

namespace tintlore::cli {

namespace {

constexpr std::size_t PieceSize = 1 << 20;
// A construct longer than this (a run of blanks or digits of many megabytes) is cut; what it may
// have held is lost, the rest of the file is not.
constexpr std::size_t MaxPending = 8 << 20;

enum class Encoding { Bytes, Utf16Le, Utf16Be };

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// UTF-16 code units to UTF-8, across pieces: an odd byte or a high surrogate waits for the next.
class Utf16Decoder {
public:
    explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}

    void Decode(const char* bytes, std::size_t size, std::string& out) {
        for (std::size_t i = 0; i < size; ++i) {
            if (!haveByte_) {
                byte_ = static_cast<unsigned char>(bytes[i]);
                haveByte_ = true;
                continue;
            }
            haveByte_ = false;
            const auto second = static_cast<unsigned char>(bytes[i]);
            Unit(static_cast<char16_t>(bigEndian_ ? (byte_ << 8 | second) : (second << 8 | byte_)), out);
        }
    }
    // The end of the text: whatever waits is a broken character.
    void Finish(std::string& out) {
        if (high_ != 0 || haveByte_) AppendUtf8(out, 0xFFFD);
        high_ = 0;
        haveByte_ = false;
    }

private:
    void Unit(char16_t unit, std::string& out) {
        if (high_ != 0) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(high_) - 0xD800) << 10) + (unit - 0xDC00));
                high_ = 0;
                return;
            }
            AppendUtf8(out, 0xFFFD);
            high_ = 0;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            high_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }

    bool bigEndian_;
    bool haveByte_ = false;
    unsigned char byte_ = 0;
    char16_t high_ = 0;
};

} // namespace

ScanTextResult ScanText(const ReadPiece& read, const std::function<void(const ScanHit&)>& onHit,
                        std::string& error) {
    std::vector<char> raw(PieceSize);
    std::string pending; // text not yet taken by the scanner
    ColourScanner scanner(onHit);
    Encoding encoding = Encoding::Bytes;
    Utf16Decoder decoder(false);
    bool first = true;

    for (;;) {
        // The first piece is read until it holds the four bytes that tell the encoding, or ends.
        std::size_t got = 0;
        bool end = false;
        do {
            const std::ptrdiff_t n = read(raw.data() + got, raw.size() - got, error);
            if (n < 0) return ScanTextResult::ReadError;
            if (n == 0) end = true;
            got += static_cast<std::size_t>(n);
        } while (first && !end && got < 4);

        std::string_view bytes(raw.data(), got);
        if (first) {
            first = false;
            if (bytes.starts_with("TPF0")) return ScanTextResult::BinaryForm;
            if (bytes.starts_with("\xEF\xBB\xBF")) {
                bytes.remove_prefix(3);
            } else if (bytes.starts_with("\xFF\xFE")) {
                encoding = Encoding::Utf16Le;
                bytes.remove_prefix(2);
            } else if (bytes.starts_with("\xFE\xFF")) {
                encoding = Encoding::Utf16Be;
                decoder = Utf16Decoder(true);
                bytes.remove_prefix(2);
            }
        }
        if (encoding == Encoding::Bytes) {
            pending.append(bytes);
        } else {
            decoder.Decode(bytes.data(), bytes.size(), pending);
            if (end) decoder.Finish(pending);
        }

        std::size_t used = scanner.Feed(pending, end);
        if (used == 0 && !end && pending.size() >= MaxPending) used = scanner.Feed(pending, false, true);
        pending.erase(0, used);
        if (end) return ScanTextResult::Scanned;
    }
}

} // namespace tintlore::cli

#include "cli/scan_text.h"

#include "core/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace tintlore::cli {

namespace {

constexpr std::size_t PieceSize = 1 << 20;
// A construct longer than this (a run of blanks or digits of many megabytes) is cut; what it may
// have held is lost, the rest of the file is not.
constexpr std::size_t MaxPending = 8 << 20;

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
        if (high_ != 0 || haveByte_) AppendCodePointUtf8(out, 0xFFFD);
        high_ = 0;
        haveByte_ = false;
    }

private:
    void Unit(char16_t unit, std::string& out) {
        if (high_ != 0) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                AppendCodePointUtf8(out, 0x10000 + ((static_cast<char32_t>(high_) - 0xD800) << 10) +
                                             (unit - 0xDC00));
                high_ = 0;
                return;
            }
            AppendCodePointUtf8(out, 0xFFFD);
            high_ = 0;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            high_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            AppendCodePointUtf8(out, 0xFFFD);
        } else {
            AppendCodePointUtf8(out, unit);
        }
    }

    bool bigEndian_;
    bool haveByte_ = false;
    unsigned char byte_ = 0;
    char16_t high_ = 0;
};

// UTF-16 text, decoded to UTF-8 before the scanner; `first` holds what was read after the mark.
ScanTextResult ScanUtf16(const ReadPiece& read, bool bigEndian, const char* first, std::size_t firstSize,
                         ColourScanner& scanner, std::string& error) {
    Utf16Decoder decoder(bigEndian);
    std::string pending;
    decoder.Decode(first, firstSize, pending);
    std::vector<char> raw(PieceSize);
    for (;;) {
        const std::ptrdiff_t n = read(raw.data(), raw.size(), error);
        if (n < 0) return ScanTextResult::ReadError;
        const bool end = n == 0;
        decoder.Decode(raw.data(), static_cast<std::size_t>(n), pending);
        if (end) decoder.Finish(pending);
        std::size_t used = scanner.Feed(pending, end);
        if (used == 0 && !end && pending.size() >= MaxPending) used = scanner.Feed(pending, false, true);
        pending.erase(0, used);
        if (end) return ScanTextResult::Scanned;
    }
}

// A buffer kept by each thread from file to file, grown without zero-filling: a tree of small files
// would otherwise spend its time allocating and clearing.
class ThreadBuffer {
public:
    char* Data() { return data_.get(); }
    // Room for `size` bytes, the first `keep` of them kept.
    void Reserve(std::size_t size, std::size_t keep) {
        if (size <= capacity_) return;
        const std::size_t capacity = std::max(size, capacity_ * 2);
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        if (keep > 0) std::memcpy(data.get(), data_.get(), keep);
        data_ = std::move(data);
        capacity_ = capacity;
    }

private:
    std::unique_ptr<char[]> data_;
    std::size_t capacity_ = 0;
};

} // namespace

ScanTextResult ScanText(const ReadPiece& read, const std::function<void(const ScanHit&)>& onHit,
                        std::string& error) {
    thread_local ThreadBuffer buffer;
    ColourScanner scanner(onHit);
    std::size_t begin = 0, length = 0; // the text not yet taken by the scanner: buffer[begin, length)
    bool end = false;

    // Reads a piece behind what the buffer holds.
    auto readMore = [&]() -> bool {
        if (begin > 0) {
            std::memmove(buffer.Data(), buffer.Data() + begin, length - begin);
            length -= begin;
            begin = 0;
        }
        buffer.Reserve(length + PieceSize, length);
        const std::ptrdiff_t n = read(buffer.Data() + length, PieceSize, error);
        if (n < 0) return false;
        if (n == 0) end = true;
        length += static_cast<std::size_t>(n);
        return true;
    };

    // The first bytes tell the encoding.
    while (!end && length < 4)
        if (!readMore()) return ScanTextResult::ReadError;
    const std::string_view start(buffer.Data(), length);
    if (start.starts_with("TPF0")) return ScanTextResult::BinaryForm;
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF"))
        return ScanUtf16(read, start[0] == '\xFE', buffer.Data() + 2, length - 2, scanner, error);
    if (start.starts_with("\xEF\xBB\xBF")) begin = 3;

    // Bytes as they are: scanned where they were read.
    for (;;) {
        const std::string_view text(buffer.Data() + begin, length - begin);
        std::size_t used = scanner.Feed(text, end);
        if (used == 0 && !end && text.size() >= MaxPending) used = scanner.Feed(text, false, true);
        begin += used;
        if (end) return ScanTextResult::Scanned;
        if (!readMore()) return ScanTextResult::ReadError;
    }
}

ReadTextResult ReadWholeText(const ReadPiece& read, std::size_t limit, std::string& text,
                             std::string& error) {
    std::size_t length = 0, piece = std::size_t{1} << 16;
    for (;;) {
        if (length > limit) return ReadTextResult::TooLarge;
        const std::size_t want = std::min(piece, limit + 1 - length);
        if (text.size() < length + want) text.resize(length + want);
        const std::ptrdiff_t n = read(text.data() + length, want, error);
        if (n < 0) return ReadTextResult::ReadError;
        if (n == 0) break;
        length += static_cast<std::size_t>(n);
        piece = std::min(piece * 2, PieceSize);
    }
    text.resize(length);
    const std::string_view start(text);
    // A binary form, bare or in the resource header Delphi's older versions saved it with.
    if (start.starts_with("TPF0") ||
        (start.starts_with("\xFF\x0A\x00") && start.substr(0, 256).find("TPF0") != std::string_view::npos))
        return ReadTextResult::BinaryForm;
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) {
        Utf16Decoder decoder(start[0] == '\xFE');
        std::string decoded;
        decoded.reserve(text.size());
        decoder.Decode(text.data() + 2, text.size() - 2, decoded);
        decoder.Finish(decoded);
        text.swap(decoded);
    } else if (start.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return ReadTextResult::Read;
}

} // namespace tintlore::cli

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

// A binary form, bare or in the resource header Delphi's older versions saved it with.
bool IsBinaryFormStart(std::string_view start) {
    return start.starts_with("TPF0") ||
           (start.starts_with("\xFF\x0A\x00") && start.substr(0, 256).find("TPF0") != std::string_view::npos);
}

enum class Encoding { Bytes, Utf8Mark, Utf16Le, Utf16Be };

// What the first bytes say the text is, and how many of them are a byte-order mark. Without a mark,
// UTF-16 is known by its NUL bytes, which text in any 8-bit encoding never holds: the first unit is an
// ASCII character beside a NUL, and so is at least half of the first 256 units.
Encoding EncodingOf(std::string_view start, std::size_t& markSize) {
    markSize = 0;
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) {
        markSize = 2;
        return start[0] == '\xFE' ? Encoding::Utf16Be : Encoding::Utf16Le;
    }
    if (start.starts_with("\xEF\xBB\xBF")) {
        markSize = 3;
        return Encoding::Utf8Mark;
    }
    const std::size_t units = std::min<std::size_t>(start.size() / 2, 256);
    if (units == 0) return Encoding::Bytes;
    auto ascii = [](char c) { return c != 0 && static_cast<unsigned char>(c) < 0x80; };
    std::size_t le = 0, be = 0;
    for (std::size_t u = 0; u < units; ++u) {
        const char a = start[2 * u], b = start[2 * u + 1];
        le += ascii(a) && b == 0;
        be += a == 0 && ascii(b);
    }
    if (ascii(start[0]) && start[1] == 0 && le * 2 >= units) return Encoding::Utf16Le;
    if (start[0] == 0 && ascii(start[1]) && be * 2 >= units) return Encoding::Utf16Be;
    return Encoding::Bytes;
}

// Enough of the start to tell the encoding and a binary form by.
constexpr std::size_t StartBytes = 512;

} // namespace

ReadPiece StdinPieces(std::istream& in) {
    return [&in](char* into, std::size_t size, std::string& error) -> std::ptrdiff_t {
        in.read(into, static_cast<std::streamsize>(size));
        if (in.bad()) {
            error = "cannot read standard input";
            return -1;
        }
        return static_cast<std::ptrdiff_t>(in.gcount());
    };
}

ScanTextResult ScanText(const ReadPiece& read, const std::function<void(const ScanHit&)>& onHit,
                        std::string& error, bool fmxForm) {
    thread_local ThreadBuffer buffer;
    ColourScanner scanner(onHit, fmxForm);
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
    while (!end && length < StartBytes)
        if (!readMore()) return ScanTextResult::ReadError;
    const std::string_view start(buffer.Data(), length);
    if (IsBinaryFormStart(start)) return ScanTextResult::BinaryForm;
    std::size_t mark = 0;
    const Encoding encoding = EncodingOf(start, mark);
    if (encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be)
        return ScanUtf16(read, encoding == Encoding::Utf16Be, buffer.Data() + mark, length - mark, scanner,
                         error);
    begin = mark;

    // Bytes as they are: scanned where they were read. A file that fits in a piece is read to its end
    // first, so the scanner knows it has the last piece and need not count lines past the last hit.
    while (!end && length - begin < PieceSize)
        if (!readMore()) return ScanTextResult::ReadError;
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
    if (IsBinaryFormStart(start)) return ReadTextResult::BinaryForm;
    std::size_t mark = 0;
    const Encoding encoding = EncodingOf(start, mark);
    if (encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be) {
        Utf16Decoder decoder(encoding == Encoding::Utf16Be);
        std::string decoded;
        decoded.reserve(text.size());
        decoder.Decode(text.data() + mark, text.size() - mark, decoded);
        decoder.Finish(decoded);
        text.swap(decoded);
    } else {
        text.erase(0, mark);
    }
    return ReadTextResult::Read;
}

} // namespace tintlore::cli

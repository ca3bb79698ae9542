#pragma once
// What every fuzz target shares: reading the input bytes as UTF-16 code units and a property check
// that stops the run (libFuzzer then keeps the input as a crash; the replay driver names the file).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define TINTLORE_FUZZ_CHECK(condition)                                                                       \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace tintlore::fuzz {

// Little-endian pairs of bytes; an odd last byte is dropped. NULs and unpaired surrogates pass
// through, as they would from a paste into a text box.
inline std::u16string Utf16FromBytes(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    text.reserve(size / 2);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    return text;
}

// The first byte steers the target (which mode, which limit); the rest is the text.
struct FlaggedText {
    std::uint8_t flags = 0;
    std::u16string text;
};

inline FlaggedText SplitFlagByte(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    return {data[0], Utf16FromBytes(data + 1, size - 1)};
}

// The bytes at `offset`, little-endian, as far as the input reaches (missing bytes count as 0).
inline std::uint64_t ReadUint64(const std::uint8_t* data, std::size_t size, std::size_t offset,
                                std::size_t bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes && offset + i < size; ++i) {
        value |= static_cast<std::uint64_t>(data[offset + i]) << (8 * i);
    }
    return value;
}

// True when `part` is a view lying wholly inside `text` (not merely an equal copy).
inline bool ViewsInto(std::u16string_view part, std::u16string_view text) {
    if (part.empty())
        return part.data() == nullptr ||
               (part.data() >= text.data() && part.data() <= text.data() + text.size());
    return part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size();
}

inline std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

inline bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

inline int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return c - u'a' + 10;
}

} // namespace tintlore::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// SwapHexByteOrder: the whole input is the text.
#include <cstdint>
#include <string>

#include "core/notation.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace tintlore;
using namespace tintlore::fuzz;

// The rules spelled out with one-based positions: characters p and p+1, as far as the text reaches.
std::u16string ReferenceSwap(const std::u16string& text) {
    auto pair = [&text](std::size_t p) {
        std::u16string out;
        for (std::size_t k = p; k <= p + 1 && k <= text.size(); ++k) out.push_back(text[k - 1]);
        return out;
    };
    if (text.size() == 9) return text.substr(0, 3) + pair(8) + pair(6) + pair(4);
    std::u16string out = u"$" + (text.size() < 2 ? text : text.substr(text.size() - 2)) + pair(4) + pair(2);
    return out == u"$" ? std::u16string() : out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = Utf16FromBytes(data, size);
    const std::u16string swapped = SwapHexByteOrder(text);

    TINTLORE_FUZZ_CHECK(swapped == ReferenceSwap(text));

    // Lengths: 9 stays 9; otherwise "$" and up to six characters, nothing for the empty text.
    constexpr std::size_t lengths[] = {0, 2, 4, 5, 6};
    if (text.size() == 9) {
        TINTLORE_FUZZ_CHECK(swapped.size() == 9);
        TINTLORE_FUZZ_CHECK(swapped.substr(0, 3) == text.substr(0, 3));
    } else {
        TINTLORE_FUZZ_CHECK(swapped.size() == (text.size() < 5 ? lengths[text.size()] : 7));
        if (!text.empty()) TINTLORE_FUZZ_CHECK(swapped.front() == u'$');
    }

    // Twice gives a 9-character text back; a 7-character one comes back with "$" in front, which is
    // itself for every hex text.
    const std::u16string twice = SwapHexByteOrder(swapped);
    if (text.size() == 9) TINTLORE_FUZZ_CHECK(twice == text);
    if (text.size() == 7) TINTLORE_FUZZ_CHECK(twice == u"$" + text.substr(1));
    return 0;
}

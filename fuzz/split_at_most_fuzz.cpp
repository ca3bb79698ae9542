// SplitAtMost: flag bits 0-2 give the limit 1 to 8 (bit 5: no practical limit), bits 3-4 the
// separator (blank, comma, or the text's first code unit, which may be a NUL or a surrogate).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/text.h"
#include "fuzz/fuzz_support.h"

using namespace tintlore;
using namespace tintlore::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FlaggedText input = SplitFlagByte(data, size);
    const std::size_t limit = (input.flags & 0x20) != 0 ? std::numeric_limits<std::size_t>::max()
                                                        : static_cast<std::size_t>(input.flags & 7) + 1;
    char16_t separator = u' ';
    switch ((input.flags >> 3) & 3) {
    case 0: separator = u' '; break;
    case 1: separator = u','; break;
    default:
        if (!input.text.empty()) {
            separator = input.text.front();
            input.text.erase(0, 1);
        }
        break;
    }
    const std::u16string& text = input.text;
    const std::vector<std::u16string_view> parts = SplitAtMost(text, separator, limit);

    if (text.empty()) {
        TINTLORE_FUZZ_CHECK(parts.empty());
        return 0;
    }
    // One part per separator plus one, up to the limit.
    const auto separators = static_cast<std::size_t>(std::count(text.begin(), text.end(), separator));
    TINTLORE_FUZZ_CHECK(parts.size() == std::min(limit, separators + 1));

    // The parts, rejoined, are the text up to the separator that ended the last part; each part
    // views into the text at its own place.
    std::size_t offset = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        TINTLORE_FUZZ_CHECK(parts[k].find(separator) == std::u16string_view::npos);
        TINTLORE_FUZZ_CHECK(parts[k].empty() || parts[k].data() == text.data() + offset);
        TINTLORE_FUZZ_CHECK(text.compare(offset, parts[k].size(), parts[k]) == 0);
        offset += parts[k].size();
        if (k + 1 < parts.size()) {
            TINTLORE_FUZZ_CHECK(offset < text.size() && text[offset] == separator);
            ++offset;
        }
    }
    if (parts.size() < limit) {
        TINTLORE_FUZZ_CHECK(offset == text.size()); // nothing dropped below the limit
    } else {
        TINTLORE_FUZZ_CHECK(offset == text.size() || text[offset] == separator);
    }
    return 0;
}

// SplitLookupItem: the whole input is the text of a search box.
#include <cstdint>
#include <string>

#include "core/catalogues.h"
#include "core/text.h"
#include "fuzz/fuzz_support.h"

using namespace tintlore;
using namespace tintlore::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = Utf16FromBytes(data, size);
    const LookupItem item = SplitLookupItem(text);

    bool blank = true;
    for (char16_t c : text) blank = blank && c <= u' ';
    if (blank) {
        TINTLORE_FUZZ_CHECK(item.value.empty() && item.name.empty());
        return 0;
    }

    // Untrimmed views into the text: the value up to the first comma, the name up to the next.
    TINTLORE_FUZZ_CHECK(ViewsInto(item.value, text) && ViewsInto(item.name, text));
    TINTLORE_FUZZ_CHECK(item.value.find(u',') == std::u16string_view::npos);
    TINTLORE_FUZZ_CHECK(item.name.find(u',') == std::u16string_view::npos);
    const std::size_t comma = text.find(u',');
    if (comma == std::u16string::npos) {
        TINTLORE_FUZZ_CHECK(item.value == text && item.name.empty());
        return 0;
    }
    const std::u16string joined = std::u16string(item.value) + u"," + std::u16string(item.name);
    TINTLORE_FUZZ_CHECK(text.compare(0, joined.size(), joined) == 0);
    TINTLORE_FUZZ_CHECK(item.value.size() == comma);
    TINTLORE_FUZZ_CHECK(joined.size() == text.size() || text[joined.size()] == u',');
    return 0;
}

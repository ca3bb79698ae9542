// Every core function over texts a user could paste: any length, NULs, stray surrogates. Run under
// the sanitizer build this also shows any read past a text's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/idents.h"
#include "core/notation.h"
#include "core/text.h"

namespace tintlore {
namespace {

class CountingReports : public ConversionReports {
public:
    void Beep() override { ++count; }
    void ShowMessageDialog(std::u16string_view, std::u16string_view) override { ++count; }
    int count = 0;
};

std::vector<std::u16string> OddTexts() {
    // clang-format off
    std::vector<std::u16string> texts = {
        u"", u"$", u",", u" ", u"-", u"0", u"x", u"\xD800", u"\xDC00", u"\xFFFF", u"\xD83D\xDE00",
        std::u16string(1, u'\0'), std::u16string(9, u'\0'), u"$\xD800\xD800\xD800\xD800\xD800\xD800\xD800\xD800",
        std::u16string(10000, u'F'), std::u16string(10000, u','), std::u16string(10000, u' '),
        std::u16string(10000, u'\xDBFF'), u"$" + std::u16string(9999, u'0'),
    };
    // clang-format on
    // Every length of a typical alpha text and of a broken one, from nothing to the whole text.
    const std::u16string full = u"$FFF0F8FF,claAliceblue";
    const std::u16string broken(u"$\0\xD800G,-+ \t", 9);
    for (std::size_t n = 0; n <= full.size(); ++n) texts.push_back(full.substr(0, n));
    for (std::size_t n = 0; n <= broken.size(); ++n) texts.push_back(broken.substr(0, n));
    return texts;
}

TEST(OddInput, NoCoreFunctionFailsOtherThanAsDocumented) {
    for (const std::u16string& text : OddTexts()) {
        SCOPED_TRACE(testing::Message() << "length " << text.size());

        (void)IsBlank(text);
        EXPECT_LE(SplitAtMost(text, u',', 3).size(), 3u);
        EXPECT_EQ(FromUtf8(ToUtf8(text)).size(), text.size()); // strays become one U+FFFD each

        try {
            (void)TextToInt64(text);
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), u"'" + text + u"' is not a valid integer value");
        }

        for (const bool useAlpha : {false, true}) {
            CountingReports reports;
            const HexConversion result = HexToDelphi(text, useAlpha, reports);
            EXPECT_EQ(reports.count, result.succeeded ? 0 : 1);
            if (!result.succeeded) {
                EXPECT_EQ(result.value, 0);
            }
            EXPECT_EQ(TopByteOf(result.value), 0);
        }

        const std::u16string swapped = SwapHexByteOrder(text);
        EXPECT_LE(swapped.size(), text.size() == 9 ? 9u : 7u);
        (void)IdentToColor(text);

        const LookupItem item = SplitLookupItem(text);
        EXPECT_LE(item.value.size() + item.name.size(), text.size());
    }
}

TEST(OddInput, Utf8FromArbitraryBytesNeverFails) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    for (std::size_t start = 0; start < bytes.size(); ++start) {
        const std::u16string text = FromUtf8(std::string_view(bytes).substr(start));
        // What comes back is well-formed and survives a round trip unchanged.
        EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    }
}

} // namespace
} // namespace tintlore

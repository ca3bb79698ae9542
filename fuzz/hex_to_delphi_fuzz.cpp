// HexToDelphi: flag bit 0 is Use Alpha, the rest of the input the text. The outcome and every report
// are checked against a reading of the rules written out here.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/notation.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace tintlore;
using namespace tintlore::fuzz;

class RecordingReports : public ConversionReports {
public:
    void Beep() override { ++beeps; }
    void ShowMessageDialog(std::u16string_view title, std::u16string_view text) override {
        messages.emplace_back(title, text);
    }
    int beeps = 0;
    std::vector<std::pair<std::u16string, std::u16string>> messages;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FlaggedText input = SplitFlagByte(data, size);
    const bool useAlpha = (input.flags & 1) != 0;
    const std::u16string& text = input.text;

    RecordingReports reports;
    const HexConversion result = HexToDelphi(text, useAlpha, reports);

    // Whatever happens: failure means 0, success means an ordinary colour and silence.
    if (!result.succeeded) TINTLORE_FUZZ_CHECK(result.value == 0);
    if (result.succeeded) {
        TINTLORE_FUZZ_CHECK(TopByteOf(result.value) == 0);
        TINTLORE_FUZZ_CHECK(reports.beeps == 0 && reports.messages.empty());
    }

    if (useAlpha && text.size() < 9) {
        TINTLORE_FUZZ_CHECK(!result.succeeded);
        TINTLORE_FUZZ_CHECK(reports.beeps == 1 && reports.messages.empty());
        return 0;
    }
    if (!useAlpha && text.size() < 7) {
        TINTLORE_FUZZ_CHECK(!result.succeeded);
        TINTLORE_FUZZ_CHECK(reports.beeps == 0 && reports.messages.size() == 1);
        TINTLORE_FUZZ_CHECK(reports.messages[0].first == u"Problem!");
        TINTLORE_FUZZ_CHECK(reports.messages[0].second == u"Invalid color hex!");
        return 0;
    }

    // Red, green and blue pieces start at characters 4, 6, 8 (alpha) or 2, 4, 6 (one-based).
    const std::size_t first = useAlpha ? 3 : 1;
    std::uint32_t expected = 0;
    for (std::size_t piece = 0; piece < 3; ++piece) {
        const char16_t high = text[first + 2 * piece];
        const char16_t low = text[first + 2 * piece + 1];
        if (!IsHexDigit(high) || !IsHexDigit(low)) {
            TINTLORE_FUZZ_CHECK(!result.succeeded);
            TINTLORE_FUZZ_CHECK(reports.beeps == 0 && reports.messages.size() == 1);
            TINTLORE_FUZZ_CHECK(reports.messages[0].first == u"Error!");
            const std::u16string piece_text{u'$', high, low};
            TINTLORE_FUZZ_CHECK(reports.messages[0].second ==
                                u"An error occured at HexToDelphi.\r\nThe error was ...\r\n\r\n'" +
                                    piece_text + u"' is not a valid integer value");
            return 0;
        }
        expected |= static_cast<std::uint32_t>(HexValue(high) * 16 + HexValue(low)) << (8 * piece);
    }
    TINTLORE_FUZZ_CHECK(result.succeeded);
    TINTLORE_FUZZ_CHECK(AsUnsigned(result.value) == expected);

    // The tail beyond the last piece is never looked at.
    const std::u16string head = text.substr(0, first + 6);
    RecordingReports headReports;
    const HexConversion headResult = HexToDelphi(head, useAlpha, headReports);
    TINTLORE_FUZZ_CHECK(headResult.succeeded && headResult.value == result.value);
    return 0;
}

#pragma once
// Colour texts: hex notations, the byte-order flip, the integer reader and the two number formats.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "colour.h"

namespace tintlore {

// The one conversion error of the core. Message(): "'<text>' is not a valid integer value".
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::u16string message);
    const std::u16string& Message() const noexcept { return message_; }

private:
    std::u16string message_;
};

// How HexToDelphi tells the user about a failure; the caller supplies the platform's beep and its
// message dialog, so the conversion runs without a window.
class ConversionReports {
public:
    virtual ~ConversionReports() = default;
    virtual void Beep() = 0;
    virtual void ShowMessageDialog(std::u16string_view title, std::u16string_view text) = 0;
};

struct HexConversion {
    TColor value = 0;
    bool succeeded = false;
};

// Reads $RRGGBB (useAlpha off) or $AARRGGBB (useAlpha on) into $00BBGGRR; value 0 on failure.
HexConversion HexToDelphi(std::u16string_view text, bool useAlpha, ConversionReports& reports);

// VCL hex <-> RGB hex, and $AARRGGBB <-> $AABBGGRR for 9-character texts. Never fails.
std::u16string SwapHexByteOrder(std::u16string_view text);

// Reads a decimal or hex ("$", "x", "X", "0x", "0X") integer text; throws EConvertError when refused.
std::int64_t TextToInt64(std::u16string_view text);

// The conversion message for a refused text, exactly as TextToInt64 raises it.
std::u16string InvalidIntegerMessage(std::u16string_view text);

// Exactly eight upper-case hex digits (255 -> "000000FF").
std::u16string FormatHex8(std::uint32_t value);
// Unsigned decimal, no sign, no leading zeros (0 -> "0").
std::u16string FormatDecimal(std::uint32_t value);
// The same, appended to `out`, for callers that build a longer text.
void AppendHex8Digits(std::u16string& out, std::uint32_t value);
void AppendDecimalDigits(std::u16string& out, std::uint32_t value);

} // namespace tintlore

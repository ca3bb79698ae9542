/*
 * Converts colour and integer texts to values and back. The integer reader does its work in a
 * function that returns false on refusal, and TextToInt64 turns that into an exception;
 * HexToDelphi instead reports through the caller's interface and returns a failed result. Both
 * share the digit table and the wording of the refusal message. The formatters append to a
 * caller's string, with thin wrappers that return a new one.
 */
#include "core/notation.h"

#include <array>

#include "core/text.h"

namespace tintlore {

// The base class is initialised before message_, so ToUtf8 still reads the full text before it is
// moved away.
EConvertError::EConvertError(std::u16string message)
    : std::runtime_error(ToUtf8(message)), message_(std::move(message)) {}

std::u16string InvalidIntegerMessage(std::u16string_view text) {
    std::u16string message;
    message.reserve(text.size() + 32);
    message += u'\'';
    message += text;
    message += u"' is not a valid integer value";
    return message;
}

namespace {

// Hex digit values of the ASCII codes, -1 for the rest; a table keeps the digit loop branch-light.
constexpr auto HexDigitTable = [] {
    std::array<signed char, 128> table{};
    for (int c = 0; c < 128; ++c) {
        table[c] = c >= '0' && c <= '9'   ? static_cast<signed char>(c - '0')
                   : c >= 'A' && c <= 'F' ? static_cast<signed char>(c - 'A' + 10)
                   : c >= 'a' && c <= 'f' ? static_cast<signed char>(c - 'a' + 10)
                                          : static_cast<signed char>(-1);
    }
    return table;
}();

// 0-15 for a hex digit of either case, -1 for anything else.
constexpr int HexDigitValue(char16_t c) { return c < 128 ? HexDigitTable[c] : -1; }

// Reads like TextToInt64 but reports refusal instead of throwing, so the success path allocates
// nothing.
bool TryTextToInt64(std::u16string_view text, std::int64_t& result) {
    const std::size_t n = text.size();
    // Only leading spaces are skipped; a trailing one stops the digit loop and is refused at the
    // end.
    std::size_t i = 0;
    while (i < n && text[i] == u' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }

    // Unsigned arithmetic gives the two's complement wrap without signed overflow.
    std::uint64_t value = 0;
    bool anyDigit = false;
    bool hex = false;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }

    if (hex) {
        for (; i < n; ++i) {
            const int digit = HexDigitValue(text[i]);
            if (digit < 0) break;
            // Another digit would push bits out of the 64, so the loop stops early and the unread
            // digit causes the refusal below. Sixteen F digits still pass and read as -1; leading
            // zeros do not count towards the limit.
            if (static_cast<std::int64_t>(value) < 0 || value > 0x0FFFFFFFFFFFFFFFull) break;
            value = value * 16 + static_cast<std::uint64_t>(digit);
            anyDigit = true;
        }
        // Hex has no sign check, so the result may wrap: "-$FFFFFFFFFFFFFFFF" gives 1.
        if (negative) value = 0 - value;
    } else {
        for (; i < n; ++i) {
            const char16_t c = text[i];
            if (c < u'0' || c > u'9') break;
            if (static_cast<std::int64_t>(value) < 0 || value > 922337203685477580ull) break;
            value = value * 10 + static_cast<std::uint64_t>(c - u'0');
            anyDigit = true;
        }
        if (negative) value = 0 - value;
        // The sign bit must agree with the sign read. 9223372036854775808 sets it without a minus
        // and is refused; with a minus it negates to itself and is accepted as the lowest value.
        // Zero is exempt, so "-0" reads as 0.
        if (value != 0 && (static_cast<std::int64_t>(value) < 0) != negative) return false;
    }

    // Refuses a text without digits, such as "" or "$", and one with characters left over. The
    // result is written only on success.
    if (!anyDigit || i != n) return false;
    result = static_cast<std::int64_t>(value);
    return true;
}

} // namespace

std::int64_t TextToInt64(std::u16string_view text) {
    std::int64_t result = 0;
    if (!TryTextToInt64(text, result)) throw EConvertError(InvalidIntegerMessage(text));
    return result;
}

HexConversion HexToDelphi(std::u16string_view text, bool useAlpha, ConversionReports& reports) {
    std::size_t first; // zero-based start of the red piece
    if (useAlpha) {
        // Only a minimum length is required: the characters before the red digits are not checked,
        // and those after the blue ones are not read.
        if (text.size() < 9) {
            reports.Beep();
            return {};
        }
        first = 3;
    } else {
        if (text.size() < 7) {
            reports.ShowMessageDialog(u"Problem!", u"Invalid color hex!");
            return {};
        }
        first = 1;
    }

    std::uint32_t bytes[3] = {};
    for (std::size_t piece = 0; piece < 3; ++piece) {
        const std::u16string_view digits = text.substr(first + piece * 2, 2);
        const int high = HexDigitValue(digits[0]);
        const int low = HexDigitValue(digits[1]);
        // The first bad pair ends the conversion, and the message quotes just that pair: "$FFG000"
        // reports '$G0'.
        if (high < 0 || low < 0) {
            std::u16string message = u"An error occured at HexToDelphi.\r\nThe error was ...\r\n\r\n";
            message += InvalidIntegerMessage(std::u16string(u"$") + std::u16string(digits));
            reports.ShowMessageDialog(u"Error!", message);
            return {};
        }
        bytes[piece] = static_cast<std::uint32_t>(high * 16 + low);
    }
    // Red goes to the low byte: "$FF8000" becomes 0x000080FF.
    return {FromUnsigned(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16)), true};
}

std::u16string SwapHexByteOrder(std::u16string_view text) {
    // Characters `position` (one-based) and the next, as far as the text reaches.
    auto pair = [text](std::size_t position) {
        // substr throws when it starts beyond the end, so a position past the text gives an empty
        // piece instead.
        return position - 1 < text.size() ? text.substr(position - 1, 2) : std::u16string_view{};
    };

    std::u16string result;
    // The first three characters stay and the colour pairs are reversed: "$80FF8040" becomes
    // "$804080FF".
    if (text.size() == 9) {
        result.reserve(9);
        result += text.substr(0, 3);
        result += pair(8);
        result += pair(6);
        result += pair(4);
        return result;
    }
    result.reserve(7);
    result += u'$';
    // The last two characters lead, then positions 4 and 2: "$FF8040" becomes "$4080FF". The size
    // test keeps the subtraction from wrapping on shorter texts.
    result += text.size() < 2 ? text : text.substr(text.size() - 2);
    result += pair(4);
    result += pair(2);
    // Only an empty text adds nothing after the '$', so empty in gives empty out.
    if (result == u"$") result.clear();
    return result;
}

void AppendHex8Digits(std::u16string& out, std::uint32_t value) {
    char16_t text[8];
    out.append(text, WriteHexDigits(text, value, 8));
}

void AppendDecimalDigits(std::u16string& out, std::uint32_t value) {
    // Ten digits hold the largest value, 4294967295. They are filled from the end, lowest digit
    // first, and the do loop writes one digit even for 0.
    char16_t buffer[10];
    std::size_t start = sizeof buffer / sizeof buffer[0];
    do {
        buffer[--start] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    out.append(buffer + start, buffer + 10);
}

std::u16string FormatHex8(std::uint32_t value) {
    std::u16string text;
    AppendHex8Digits(text, value);
    return text;
}

std::u16string FormatDecimal(std::uint32_t value) {
    std::u16string text;
    AppendDecimalDigits(text, value);
    return text;
}

} // namespace tintlore

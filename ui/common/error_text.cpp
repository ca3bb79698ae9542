/*
 * Prepares message text for a box: one function closes the sentence, the other cuts to size.
 */
#include "ui/common/error_text.h"

#include <algorithm>

namespace tintlore {

std::u16string ErrorBoxText(std::u16string_view message) {
    std::u16string text(message);
    if (!text.empty() && text.back() > u'.') text += u'.';
    return text;
}

std::u16string ShownBoxText(std::u16string_view text, std::size_t maxChars, int maxLines) {
    std::size_t end = std::min(text.size(), maxChars);
    int lines = 1;
    for (std::size_t i = 0; i < end; ++i) {
        // With maxLines 2, "a\r\nb\r\nc" stops at the second LF and steps back over its CR,
        // leaving "a\r\nb".
        if (text[i] == u'\n' && ++lines > maxLines) {
            end = i > 0 && text[i - 1] == u'\r' ? i - 1 : i;
            break;
        }
    }
    if (end == text.size()) return std::u16string(text);
    // A high surrogate left last would be half a pair, so it goes too.
    if (end > 0 && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF) --end;
    std::u16string shown(text.substr(0, end));
    shown += u'\u2026';
    return shown;
}

} // namespace tintlore

/*
 * Derives the title by narrowing views of the path, copies just the remaining name, then lowers
 * that copy in place.
 */
#include "ui/common/app_title.h"

namespace tintlore {
namespace {

char16_t ToLower(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    // 0xD7 is the multiplication sign and 0x3A2 is unassigned; neither has a lower case, so both
    // are left out of the shifted ranges.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
    return c;
}

} // namespace

std::u16string ApplicationTitleFor(std::u16string_view exePath) {
    const auto slash = exePath.find_last_of(u"/\\");
    std::u16string_view name = slash == std::u16string_view::npos ? exePath : exePath.substr(slash + 1);
    name = name.substr(0, name.find(u'.'));
    std::u16string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) title[i] = ToLower(title[i]);
    return title;
}

} // namespace tintlore

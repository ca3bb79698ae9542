/*
 * Works out paths and web addresses from strings alone, without touching the file system or the
 * window. The licence functions build on ExecutableFolder: LicencePath cuts the folder off to find
 * the program's name, then puts that name behind whatever LicenceFolder returns. ExpandAppPath and
 * WebAddressToOpen stand on their own.
 */
#include "window/launch_rules.h"

#include "core/text.h"

namespace tintlore {

namespace {

bool IsAsciiLetterOrDigit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool StartsLikeHostName(std::u16string_view link) {
    if (link.empty() || !IsAsciiLetterOrDigit(link.front())) {
        return false;
    }
    // The scan ends at the first slash, so the path behind it is not checked. A colon before that
    // slash refuses "javascript:x", and likewise a host with a port such as "example.com:8080".
    for (char16_t c : link) {
        if (c == u'/') {
            return true;
        }
        if (!IsAsciiLetterOrDigit(c) && c != u'-' && c != u'.') {
            return false;
        }
    }
    return true;
}

} // namespace

// The result is a view into exePath and lives only as long as that text. Keeping the separator
// lets callers append a file name directly.
std::u16string_view ExecutableFolder(std::u16string_view exePath, PathStyle style) {
    const std::u16string_view separators = style == PathStyle::Windows ? u"\\/:" : u"/";
    const std::size_t last = exePath.find_last_of(separators);
    if (last == std::u16string_view::npos) {
        return {};
    }
    return exePath.substr(0, last + 1);
}

std::u16string LicenceFolder(std::u16string_view exePath, PathStyle style) {
    const std::u16string_view folder = ExecutableFolder(exePath, style);
    // Installed on Linux, the program sits in a prefix's bin folder, which holds programs only; the
    // package puts the licence into the prefix's share/tintlore instead.
    constexpr std::u16string_view bin = u"bin/";
    // The character in front of "bin/" must be a slash, so "/opt/mybin/" is not mistaken for a bin
    // folder. A bare "bin/" has no such character, and the size test keeps the index from going
    // below zero.
    if (style == PathStyle::Posix && folder.ends_with(bin) &&
        (folder.size() == bin.size() || folder[folder.size() - bin.size() - 1] == u'/')) {
        return std::u16string(folder.substr(0, folder.size() - bin.size())) + u"share/tintlore/";
    }
    return std::u16string(folder);
}

std::u16string LicencePath(std::u16string_view exePath, PathStyle style) {
    const std::u16string_view folder = ExecutableFolder(exePath, style);
    // The name is cut with the executable's own folder, because LicenceFolder may name a different
    // one: "/usr/bin/tint" gives "/usr/share/tintlore/tint End User License Agreement.txt".
    std::u16string_view name = exePath.substr(folder.size());
    // Only the last extension goes: "Tint.lore.exe" keeps "Tint.lore".
    const std::size_t dot = name.rfind(u'.');
    if (dot != std::u16string_view::npos) {
        name = name.substr(0, dot);
    }
    std::u16string path = LicenceFolder(exePath, style);
    path += name;
    path += u" End User License Agreement.txt";
    return path;
}

std::u16string ExpandAppPath(std::u16string_view text, std::u16string_view folder) {
    constexpr std::u16string_view placeholder = u"%AppPath%";
    std::u16string replaced;
    std::size_t i = 0;
    while (i < text.size()) {
        // Matching looks only at the input text, so a placeholder inside the inserted folder is
        // not expanded again.
        if (StartsWithIgnoringAsciiCase(text.substr(i), placeholder)) {
            replaced += folder;
            i += placeholder.size();
        } else {
            replaced += text[i];
            ++i;
        }
    }

    std::u16string result;
    result.reserve(replaced.size());
    for (std::size_t j = 0; j < replaced.size(); ++j) {
        result += replaced[j];
        if (replaced[j] == u'\\' && j + 1 < replaced.size() && replaced[j + 1] == u'\\') {
            ++j;
        }
    }
    return result;
}

std::optional<std::u16string> WebAddressToOpen(std::u16string_view link) {
    if (StartsWithIgnoringAsciiCase(link, u"http://") || StartsWithIgnoringAsciiCase(link, u"https://")) {
        return std::u16string(link);
    }
    if (StartsLikeHostName(link)) {
        return u"https://" + std::u16string(link);
    }
    return std::nullopt;
}

} // namespace tintlore

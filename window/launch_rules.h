#pragma once
// The pure rules behind the outside launches: the executable's folder, the licence path, the
// "%AppPath%" expansion, which addresses may reach the browser, and escaping for dialog markup.

#include <optional>
#include <string>
#include <string_view>

namespace tintlore {

// Which characters end a folder in a path.
enum class PathStyle {
    Windows, // '\\', '/' and the drive's ':'
    Posix,   // '/' only
};

#ifdef _WIN32
inline constexpr PathStyle NativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle NativePathStyle = PathStyle::Posix;
#endif

// The path up to and including its last separator; empty when it has none.
std::u16string_view ExecutableFolder(std::u16string_view exePath, PathStyle style = NativePathStyle);

// Where the licence text lies: the executable's folder; with Posix paths, for an executable in a
// folder named bin ("/usr/bin/", "~/.local/bin/"), the share/tintlore folder beside that bin folder
// ("/usr/share/tintlore/"), as installed on Linux.
std::u16string LicenceFolder(std::u16string_view exePath, PathStyle style = NativePathStyle);

// The licence folder, the executable's file name without the last extension, and
// " End User License Agreement.txt".
std::u16string LicencePath(std::u16string_view exePath, PathStyle style = NativePathStyle);

// Every "%AppPath%" (any case) becomes `folder`; then one left-to-right pass turns each pair of
// backslashes into one, without looking at its own output again.
std::u16string ExpandAppPath(std::u16string_view text, std::u16string_view folder);

// What the browser may be started with for a link or an anchor, or nullopt to launch nothing.
// Only web addresses pass: one starting "http://" or "https://" (scheme in any case) goes unchanged;
// one without a scheme that starts like a host name (a letter or digit, then letters, digits, '-'
// and '.', up to a '/' or the end, like "annystudio.com/software/colorpicker/") gets "https://" in
// front. Everything else (other schemes such as file: or javascript:, paths, empty) is refused, so a
// link can never make the browser open a local file or run a script.
std::optional<std::u16string> WebAddressToOpen(std::u16string_view link);

} // namespace tintlore

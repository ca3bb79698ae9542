#pragma once
// The few things the command-line tool asks of the operating system, each with a POSIX and a
// Windows branch: terminal detection, the environment, reading files and walking folders.

#include <filesystem>
#include <functional>
#include <string>

namespace tintlore::cli {

bool StdoutIsTerminal();
// NO_COLOR set to anything but the empty text (no-color.org).
bool NoColorRequested();
// On a Windows console, lets the 24-bit colour escapes through; elsewhere nothing to do.
void EnableTerminalColours();

struct FileContents {
    bool ok = false;
    std::string bytes;
    std::string error; // the operating system's own words when !ok
};
FileContents ReadWholeFile(const std::filesystem::path& path);

// Calls `file` for every regular file under `root` (symbolic links followed), in name order within
// each folder, and `error` for what cannot be read. A folder reached a second time (a link loop, or
// two links to one folder) is not walked again.
void WalkFolder(const std::filesystem::path& root,
                const std::function<void(const std::filesystem::path&)>& file,
                const std::function<void(const std::filesystem::path&, const std::string&)>& error);

// A path for messages and output, in UTF-8, with the separators the user typed.
std::string PathText(const std::filesystem::path& path);

} // namespace tintlore::cli

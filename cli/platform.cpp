#include "cli/platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <system_error>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace tintlore::cli {

bool StdoutIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stdout)) != 0;
#else
    return isatty(STDOUT_FILENO) != 0;
#endif
}

bool NoColorRequested() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && value[0] != '\0';
}

void EnableTerminalColours() {
#ifdef _WIN32
    HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode))
        SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    SetConsoleOutputCP(CP_UTF8);
#endif
}

std::string PathText(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

FileContents ReadWholeFile(const fs::path& path) {
    FileContents contents;
    std::error_code code;
    if (fs::is_directory(path, code)) {
        contents.error = std::make_error_code(std::errc::is_a_directory).message();
        return contents;
    }
#ifdef _WIN32
    std::FILE* file = _wfopen(path.c_str(), L"rb");
#else
    std::FILE* file = std::fopen(path.c_str(), "rb");
#endif
    if (file == nullptr) {
        contents.error = std::generic_category().message(errno);
        return contents;
    }
    // One read of the whole file where its size is known; pipes and special files grow as they read.
    const auto size = fs::file_size(path, code);
    if (!code && size > 0) contents.bytes.resize(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    for (;;) {
        if (filled == contents.bytes.size()) contents.bytes.resize(std::max<std::size_t>(filled * 2, 65536));
        const std::size_t got =
            std::fread(contents.bytes.data() + filled, 1, contents.bytes.size() - filled, file);
        filled += got;
        if (got == 0) break;
    }
    const bool failed = std::ferror(file) != 0;
    const int readErrno = errno;
    std::fclose(file);
    contents.bytes.resize(filled);
    if (failed) {
        contents.error = std::generic_category().message(readErrno);
        return contents;
    }
    contents.ok = true;
    return contents;
}

namespace {

void Walk(const fs::path& folder, std::set<fs::path>& visited,
          const std::function<void(const fs::path&)>& file,
          const std::function<void(const fs::path&, const std::string&)>& error) {
    std::error_code code;
    const fs::path canonical = fs::canonical(folder, code);
    if (code) {
        error(folder, code.message());
        return;
    }
    if (!visited.insert(canonical).second) return;

    std::vector<fs::directory_entry> entries;
    fs::directory_iterator it(folder, code);
    if (code) {
        error(folder, code.message());
        return;
    }
    for (const fs::directory_iterator end; it != end; it.increment(code)) {
        if (code) break;
        entries.push_back(*it);
    }
    if (code) error(folder, code.message());
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });

    for (const fs::directory_entry& entry : entries) {
        std::error_code statCode;
        const fs::file_status status = entry.status(statCode); // follows links
        if (statCode) {
            // A dangling link is nothing to scan; anything else the user should hear about.
            if (entry.is_symlink()) continue;
            error(entry.path(), statCode.message());
        } else if (fs::is_directory(status)) {
            Walk(entry.path(), visited, file, error);
        } else if (fs::is_regular_file(status)) {
            file(entry.path());
        }
    }
}

} // namespace

void WalkFolder(const fs::path& root, const std::function<void(const fs::path&)>& file,
                const std::function<void(const fs::path&, const std::string&)>& error) {
    std::set<fs::path> visited;
    Walk(root, visited, file, error);
}

} // namespace tintlore::cli

#include "cli/platform.h"

#include "cli/output.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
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
#include <fcntl.h>
#include <sys/stat.h>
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

bool DumbTerminal() {
    const char* term = std::getenv("TERM");
    return term != nullptr && std::string_view(term) == "dumb";
}

bool StdinIsFolder() {
#ifdef _WIN32
    return false; // a redirection from a folder fails before the program starts
#else
    struct stat info {};
    return fstat(STDIN_FILENO, &info) == 0 && S_ISDIR(info.st_mode);
#endif
}

std::string PathText(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

namespace {

std::string NotRegular(const fs::file_status& status) {
    if (fs::is_directory(status)) return std::make_error_code(std::errc::is_a_directory).message();
    if (fs::is_fifo(status)) return "a FIFO, not a regular file";
    if (fs::is_character_file(status) || fs::is_block_file(status)) return "a device, not a regular file";
    if (fs::is_socket(status)) return "a socket, not a regular file";
    return "not a regular file";
}

} // namespace

#ifdef _WIN32

InputFile::~InputFile() {
    if (handle_ != nullptr) CloseHandle(handle_);
}

bool InputFile::Open(const fs::path& path, std::string& error) {
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    if (code) {
        error = code.message();
        return false;
    }
    if (!fs::is_regular_file(status)) {
        error = NotRegular(status);
        return false;
    }
    HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = std::system_category().message(static_cast<int>(GetLastError()));
        return false;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        error = "not a regular file";
        return false;
    }
    handle_ = handle;
    return true;
}

std::ptrdiff_t InputFile::Read(char* into, std::size_t size, std::string& error) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!ReadFile(handle_, into, want, &got, nullptr)) {
        error = std::system_category().message(static_cast<int>(GetLastError()));
        return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
}

#else

InputFile::~InputFile() {
    if (fd_ >= 0) close(fd_);
}

bool InputFile::Open(const fs::path& path, std::string& error) {
    // Without blocking, so a FIFO with no writer cannot hold the open; it is refused just after.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::generic_category().message(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        std::error_code code;
        error = NotRegular(fs::status(path, code));
        close(fd);
        return false;
    }
    // O_NONBLOCK stays: it changes nothing for a regular file, and clearing it cost two calls a file.
    fd_ = fd;
    return true;
}

std::ptrdiff_t InputFile::Read(char* into, std::size_t size, std::string& error) {
    for (;;) {
        const ssize_t got = read(fd_, into, size);
        if (got >= 0) return got;
        if (errno == EINTR) continue;
        error = std::generic_category().message(errno);
        return -1;
    }
}

#endif

#ifndef _WIN32
namespace {
std::string IdentityOf(const struct stat& info) {
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}
} // namespace
#endif

std::string FileIdentity(const fs::path& path) {
#ifndef _WIN32
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) return IdentityOf(info);
#endif
    std::error_code code;
    const fs::path canonical = fs::canonical(path, code);
    return PathText(code ? fs::absolute(path, code).lexically_normal() : canonical);
}

namespace {

// Hidden folders and files, and the IDE's backup folders, hold copies and tools' data, not the project.
bool LeftOut(const fs::path& name, bool isFolder) {
    const std::string text = PathText(name);
    if (text.starts_with(".")) return true;
    return isFolder && (text == "__history" || text == "__recovery");
}

void Walk(const fs::path& folder, bool hidden, std::set<fs::path>& visited,
          const std::function<void(const fs::path&, const std::string&)>& file,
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
        bool isFolder = false, isFile = false;
        std::string identity;
#ifndef _WIN32
        // One stat (links followed) gives the kind and the identity: a tree of small files pays
        // for every call.
        struct stat info {};
        if (stat(entry.path().c_str(), &info) != 0) {
            statCode = std::error_code(errno, std::generic_category());
        } else {
            isFolder = S_ISDIR(info.st_mode);
            isFile = S_ISREG(info.st_mode);
            if (isFile) identity = IdentityOf(info);
        }
#else
        const fs::file_status status = entry.status(statCode); // follows links
        isFolder = fs::is_directory(status);
        isFile = fs::is_regular_file(status);
#endif
        if (statCode) {
            // A dangling link is nothing to scan; anything else the user should hear about.
            if (entry.is_symlink()) continue;
            error(entry.path(), statCode.message());
        } else if (isFolder) {
            if (hidden || !LeftOut(entry.path().filename(), true))
                Walk(entry.path(), hidden, visited, file, error);
        } else if (isFile) {
            if (hidden || !LeftOut(entry.path().filename(), false)) file(entry.path(), identity);
        }
    }
}

} // namespace

void WalkFolder(const fs::path& root, bool hidden,
                const std::function<void(const fs::path&, const std::string&)>& file,
                const std::function<void(const fs::path&, const std::string&)>& error) {
    std::set<fs::path> visited;
    Walk(root, hidden, visited, file, error);
}

void OperandFiles::Take(const fs::path& path, const std::string& identity) {
    if (seen_.insert(identity.empty() ? FileIdentity(path) : identity).second) file_(path);
}

void OperandFiles::Add(const std::string& operand) {
    const fs::path path(std::u8string(operand.begin(), operand.end()));
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    if (code && code != std::errc::no_such_file_or_directory) {
        error_(Escaped(operand) + ": " + code.message());
    } else if (!fs::exists(status)) {
        error_(Escaped(operand) + ": " +
               std::make_error_code(std::errc::no_such_file_or_directory).message());
    } else if (fs::is_directory(status)) {
        WalkFolder(
            path, hidden_,
            [&](const fs::path& found, const std::string& identity) {
                if (wanted_(found)) Take(found, identity);
            },
            [&](const fs::path& where, const std::string& message) {
                error_(Escaped(PathText(where)) + ": " + message);
            });
    } else {
        Take(path, {});
    }
}

} // namespace tintlore::cli

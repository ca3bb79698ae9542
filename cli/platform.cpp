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
#include <dirent.h>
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

bool InputFile::Open(const fs::path& path, std::string& error, bool /*plain*/) {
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

bool InputFile::Open(const fs::path& path, std::string& error, bool plain) {
    // Without blocking, so a FIFO with no writer cannot hold the open; it is refused just after.
    // A name the walk has just read as a regular file needs no stat: only a link put there since
    // could lead elsewhere, and O_NOFOLLOW refuses it (a device node takes privileges to make).
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (plain ? O_NOFOLLOW : 0));
    if (fd < 0) {
        error = std::generic_category().message(errno);
        return false;
    }
    if (plain) {
        fd_ = fd;
        return true;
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

#ifndef _WIN32
// The walk of a POSIX folder straight from readdir: its entry kind and inode number need no call per
// file, so a tree of thousands of small files costs one stat a folder (and one per link), not one a
// file plus a path resolution a folder.
void Walk(const fs::path& folder, bool hidden, std::set<std::string>& visited,
          const std::function<bool(const fs::path&)>& wanted,
          const std::function<void(const fs::path&, const std::string&, bool)>& file,
          const std::function<void(const fs::path&, const std::string&)>& error) {
    struct stat self {};
    if (stat(folder.c_str(), &self) != 0) {
        error(folder, std::generic_category().message(errno));
        return;
    }
    if (!visited.insert(IdentityOf(self)).second) return; // a link loop, or a folder reached twice
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        error(folder, std::generic_category().message(errno));
        return;
    }
    struct Entry {
        std::string name;
        unsigned char type;
        ino_t inode;
    };
    std::vector<Entry> entries;
    errno = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        entries.push_back({std::string(name), entry->d_type, entry->d_ino});
    }
    if (errno != 0) error(folder, std::generic_category().message(errno));
    closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

    for (const Entry& entry : entries) {
        const fs::path path = folder / entry.name;
        bool isFolder = entry.type == DT_DIR, isFile = entry.type == DT_REG;
        std::string identity;
        if (isFile) {
            // A file lies on its folder's device; only the files the command reads need a name.
            if (!hidden && LeftOut(entry.name, false)) continue;
            if (!wanted(path)) continue;
            identity = std::to_string(self.st_dev) + ":" + std::to_string(entry.inode);
        } else if (!isFolder) {
            // A link or a file system that does not say: one stat, links followed.
            struct stat info {};
            if (stat(path.c_str(), &info) != 0) {
                const int cause = errno;
                struct stat link {};
                // A dangling link is nothing to scan; anything else the user should hear about.
                if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) continue;
                error(path, std::generic_category().message(cause));
                continue;
            }
            isFolder = S_ISDIR(info.st_mode);
            isFile = S_ISREG(info.st_mode);
            if (isFile) identity = IdentityOf(info);
        }
        if (isFolder) {
            if (hidden || !LeftOut(entry.name, true)) Walk(path, hidden, visited, wanted, file, error);
        } else if (isFile) {
            if ((hidden || !LeftOut(entry.name, false)) && wanted(path))
                file(path, identity, entry.type == DT_REG);
        }
    }
}
#else
void Walk(const fs::path& folder, bool hidden, std::set<fs::path>& visited,
          const std::function<bool(const fs::path&)>& wanted,
          const std::function<void(const fs::path&, const std::string&, bool)>& file,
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
        const bool isFolder = fs::is_directory(status);
        const bool isFile = fs::is_regular_file(status);
        const std::string identity;
        if (statCode) {
            // A dangling link is nothing to scan; anything else the user should hear about.
            if (entry.is_symlink()) continue;
            error(entry.path(), statCode.message());
        } else if (isFolder) {
            if (hidden || !LeftOut(entry.path().filename(), true))
                Walk(entry.path(), hidden, visited, wanted, file, error);
        } else if (isFile) {
            if ((hidden || !LeftOut(entry.path().filename(), false)) && wanted(entry.path()))
                file(entry.path(), identity, false);
        }
    }
}
#endif

} // namespace

void WalkFolder(const fs::path& root, bool hidden, const std::function<bool(const fs::path&)>& wanted,
                const std::function<void(const fs::path&, const std::string&, bool)>& file,
                const std::function<void(const fs::path&, const std::string&)>& error) {
#ifndef _WIN32
    std::set<std::string> visited;
#else
    std::set<fs::path> visited;
#endif
    Walk(root, hidden, visited, wanted, file, error);
}

void OperandFiles::Take(const fs::path& path, const std::string& identity, bool plain) {
    if (seen_.insert(identity.empty() ? FileIdentity(path) : identity).second) file_(path, plain);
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
            path, hidden_, wanted_,
            [&](const fs::path& found, const std::string& identity, bool plain) {
                Take(found, identity, plain);
            },
            [&](const fs::path& where, const std::string& message) {
                error_(Escaped(PathText(where)) + ": " + message);
            });
    } else {
        Take(path, {}, false);
    }
}

} // namespace tintlore::cli

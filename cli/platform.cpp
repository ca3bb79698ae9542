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

fs::path PathFromText(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

std::string LowerExtension(std::string_view pathText) {
#ifdef _WIN32
    const std::size_t slash = pathText.find_last_of("/\\");
#else
    const std::size_t slash = pathText.rfind('/');
#endif
    const std::string_view name = slash == std::string_view::npos ? pathText : pathText.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A name that only begins with a dot, and "..", have none.
    if (dot == std::string_view::npos || dot == 0 || name == "..") return {};
    std::string extension(name.substr(dot));
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension;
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

bool InputFile::Open(const std::string& text, std::string& error, bool /*plain*/) {
    const fs::path path = PathFromText(text);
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

bool InputFile::Open(const std::string& path, std::string& error, bool plain) {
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
        error = NotRegular(fs::status(PathFromText(path), code));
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
FileKey KeyOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), {}};
}
} // namespace
#endif

FileKey FileIdentity(const fs::path& path) {
#ifndef _WIN32
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) return KeyOf(info);
#endif
    std::error_code code;
    const fs::path canonical = fs::canonical(path, code);
    return {0, 0, PathText(code ? fs::absolute(path, code).lexically_normal() : canonical)};
}

namespace {

// Hidden folders and files, and the IDE's backup folders, hold copies and tools' data, not the project.
bool LeftOut(std::string_view name, bool isFolder) {
    if (name.starts_with(".")) return true;
    return isFolder && (name == "__history" || name == "__recovery");
}

struct WalkCalls {
    bool hidden;
    const std::function<bool(std::string_view)>& wanted;
    const std::function<void(const std::string&, const FileKey*, bool)>& file;
    const std::function<void(const std::string&, const std::string&)>& error;
};

#ifndef _WIN32
// The walk of a POSIX folder straight from the kernel's entries: their kind and inode number need no
// call per file, so a tree of thousands of small files costs one open, one stat and one close a
// folder (and a stat per link), and the names are kept as text, not as paths taken apart.
class PosixWalk {
public:
    explicit PosixWalk(const WalkCalls& calls) : calls_(calls), entryBytes_(1 << 15) {}

    // `path` is the folder's; names are added to it and taken off again.
    void Walk(std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            calls_.error(path, std::generic_category().message(errno));
            return;
        }
        struct stat self {};
        if (fstat(fd, &self) != 0) {
            calls_.error(path, std::generic_category().message(errno));
            close(fd);
            return;
        }
        // A link loop, or a folder reached twice.
        if (!visited_
                 .insert({static_cast<std::uint64_t>(self.st_dev), static_cast<std::uint64_t>(self.st_ino)})
                 .second) {
            close(fd);
            return;
        }
        std::string names; // every entry's name, one after another
        std::vector<Entry> entries;
        Read(fd, path, names, entries);
        close(fd);
        std::sort(entries.begin(), entries.end(),
                  [&](const Entry& a, const Entry& b) { return NameOf(names, a) < NameOf(names, b); });

        const std::size_t folderSize = path.size();
        if (!path.ends_with('/')) path += '/';
        const std::size_t nameAt = path.size();
        for (const Entry& entry : entries) {
            const std::string_view name = NameOf(names, entry);
            path.resize(nameAt);
            path.append(name);
            bool isFolder = entry.type == DT_DIR, isFile = entry.type == DT_REG;
            FileKey key;
            if (isFile) {
                // A file lies on its folder's device.
                key = {static_cast<std::uint64_t>(self.st_dev), entry.inode, {}};
            } else if (!isFolder) {
                // A link or a file system that does not say: one stat, links followed.
                struct stat info {};
                if (stat(path.c_str(), &info) != 0) {
                    const int cause = errno;
                    struct stat link {};
                    // A dangling link is nothing to scan; anything else the user should hear about.
                    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) continue;
                    calls_.error(path, std::generic_category().message(cause));
                    continue;
                }
                isFolder = S_ISDIR(info.st_mode);
                isFile = S_ISREG(info.st_mode);
                if (isFile) key = KeyOf(info);
            }
            if (isFolder) {
                if (calls_.hidden || !LeftOut(name, true)) Walk(path);
            } else if (isFile) {
                if ((calls_.hidden || !LeftOut(name, false)) && calls_.wanted(name))
                    calls_.file(path, &key, entry.type == DT_REG);
            }
        }
        path.resize(folderSize);
    }

private:
    struct Entry {
        std::size_t at, size; // of the name, in the folder's names
        std::uint64_t inode;
        unsigned char type;
    };

    static std::string_view NameOf(const std::string& names, const Entry& entry) {
        return std::string_view(names).substr(entry.at, entry.size);
    }

    void Read(int fd, const std::string& path, std::string& names, std::vector<Entry>& entries) {
        for (;;) {
            const ssize_t got = getdents64(fd, entryBytes_.data(), entryBytes_.size());
            if (got == 0) return;
            if (got < 0) {
                if (errno == EINTR) continue;
                // What was read before is walked all the same.
                calls_.error(path, std::generic_category().message(errno));
                return;
            }
            for (ssize_t at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(entryBytes_.data() + at);
                at += entry->d_reclen;
                const std::string_view name = entry->d_name;
                if (name == "." || name == "..") continue;
                entries.push_back(
                    {names.size(), name.size(), static_cast<std::uint64_t>(entry->d_ino), entry->d_type});
                names += name;
            }
        }
    }

    const WalkCalls& calls_;
    std::vector<char> entryBytes_; // one buffer for every folder's entries, read before going deeper
    std::set<std::pair<std::uint64_t, std::uint64_t>> visited_;
};
#else
void Walk(const fs::path& folder, const WalkCalls& calls, std::set<fs::path>& visited) {
    std::error_code code;
    const fs::path canonical = fs::canonical(folder, code);
    if (code) {
        calls.error(PathText(folder), code.message());
        return;
    }
    if (!visited.insert(canonical).second) return;

    std::vector<fs::directory_entry> entries;
    fs::directory_iterator it(folder, code);
    if (code) {
        calls.error(PathText(folder), code.message());
        return;
    }
    for (const fs::directory_iterator end; it != end; it.increment(code)) {
        if (code) break;
        entries.push_back(*it);
    }
    if (code) calls.error(PathText(folder), code.message());
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });

    for (const fs::directory_entry& entry : entries) {
        std::error_code statCode;
        const fs::file_status status = entry.status(statCode); // follows links
        const bool isFolder = fs::is_directory(status);
        const bool isFile = fs::is_regular_file(status);
        const std::string name = PathText(entry.path().filename());
        if (statCode) {
            // A dangling link is nothing to scan; anything else the user should hear about.
            if (entry.is_symlink()) continue;
            calls.error(PathText(entry.path()), statCode.message());
        } else if (isFolder) {
            if (calls.hidden || !LeftOut(name, true)) Walk(entry.path(), calls, visited);
        } else if (isFile) {
            if ((calls.hidden || !LeftOut(name, false)) && calls.wanted(name))
                calls.file(PathText(entry.path()), nullptr, false);
        }
    }
}
#endif

} // namespace

void WalkFolder(const fs::path& root, bool hidden, const std::function<bool(std::string_view)>& wanted,
                const std::function<void(const std::string&, const FileKey*, bool)>& file,
                const std::function<void(const std::string&, const std::string&)>& error) {
    const WalkCalls calls{hidden, wanted, file, error};
#ifndef _WIN32
    std::string path = PathText(root);
    PosixWalk(calls).Walk(path);
#else
    std::set<fs::path> visited;
    Walk(root, calls, visited);
#endif
}

void OperandFiles::Take(const std::string& path, const FileKey* key, bool plain) {
    if (seen_.insert(key != nullptr ? *key : FileIdentity(PathFromText(path))).second) file_(path, plain);
}

void OperandFiles::Add(const std::string& operand) {
    const fs::path path = PathFromText(operand);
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
            [&](const std::string& found, const FileKey* key, bool plain) { Take(found, key, plain); },
            [&](const std::string& where, const std::string& message) {
                error_(Escaped(where) + ": " + message);
            });
    } else {
        Take(operand, nullptr, false);
    }
}

} // namespace tintlore::cli

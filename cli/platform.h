#pragma once
// The few things the command-line tool asks of the operating system, each with a POSIX and a
// Windows branch: terminal detection, the environment, reading files and walking folders.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace tintlore::cli {

bool StdoutIsTerminal();
// NO_COLOR set to anything but the empty text (no-color.org).
bool NoColorRequested();
// On a Windows console, lets the 24-bit colour escapes through; elsewhere nothing to do.
void EnableTerminalColours();

// TERM=dumb: a terminal that shows no colour escapes.
bool DumbTerminal();
// Standard input is a folder (`< /tmp`), which reads as nothing at all.
bool StdinIsFolder();

// A regular file open for reading in pieces. Anything else -- a folder, a FIFO, a device such as
// /dev/zero -- is refused before it can block or pour out bytes for ever.
class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // `path` in UTF-8 (PathText). False with the cause in `error`. `plain`: the walk has just read the
    // name as a regular file (not a link), so only a link put there since is refused, without a stat
    // of the open file.
    bool Open(const std::string& path, std::string& error, bool plain = false);
    // Up to `size` bytes; 0 at the end; -1 with the cause in `error`.
    std::ptrdiff_t Read(char* into, std::size_t size, std::string& error);

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

// Which file a name leads to, however it was named: its device and inode where the system gives
// them, else its canonical path.
struct FileKey {
    std::uint64_t device = 0, inode = 0;
    std::string path;
    auto operator<=>(const FileKey&) const = default;
};

// Calls `file` for every regular file under `root` (symbolic links followed) whose name `wanted`
// takes, with its path in UTF-8 (the root's text, then the names below it), its FileKey where the
// walk learnt it on the way (else null), and whether its folder entry itself says it is a regular
// file (InputFile::Open's `plain`), in name order within each folder; `error` hears the path and
// the cause of what cannot be read. A folder reached a second time (a link loop, or two links to
// one folder) is not walked again. Without `hidden`, folders and files whose names begin with "."
// and the IDE's backup folders __history and __recovery are left out.
void WalkFolder(const std::filesystem::path& root, bool hidden,
                const std::function<bool(std::string_view)>& wanted,
                const std::function<void(const std::string&, const FileKey*, bool)>& file,
                const std::function<void(const std::string&, const std::string&)>& error);

// The key of the file a path names, links followed.
FileKey FileIdentity(const std::filesystem::path& path);

// A path for messages and output, in UTF-8, with the separators the user typed.
std::string PathText(const std::filesystem::path& path);
// The path that such a text names.
std::filesystem::path PathFromText(const std::string& text);
// The extension of the text's last name, in lower case: ".pas" for "Unit1.PAS", "" for ".profile".
std::string LowerExtension(std::string_view pathText);

// The files that command-line paths name, each once however often and by whatever names it is
// reached: under a folder the files `wanted` takes (walked as WalkFolder walks), and a file named
// directly whatever its name; `file` hears whether the walk read the entry as a plain regular file.
// A path that does not exist or cannot be read is one line to `error`.
class OperandFiles {
public:
    // `wanted` sees a walked file's own name; `file` the path in UTF-8.
    OperandFiles(bool hidden, std::function<bool(std::string_view)> wanted,
                 std::function<void(const std::string&, bool plain)> file,
                 std::function<void(std::string)> error)
        : hidden_(hidden), wanted_(std::move(wanted)), file_(std::move(file)), error_(std::move(error)) {}
    void Add(const std::string& operand);

private:
    void Take(const std::string& path, const FileKey* key, bool plain);
    bool hidden_;
    std::function<bool(std::string_view)> wanted_;
    std::function<void(const std::string&, bool)> file_;
    std::function<void(std::string)> error_;
    std::set<FileKey> seen_;
};

} // namespace tintlore::cli

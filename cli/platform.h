#pragma once
// The few things the command-line tool asks of the operating system, each with a POSIX and a
// Windows branch: terminal detection, the environment, reading files and walking folders.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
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

    // False with the cause in `error`. `plain`: the walk has just read the name as a regular file (not
    // a link), so only a link put there since is refused, without a stat of the open file.
    bool Open(const std::filesystem::path& path, std::string& error, bool plain = false);
    // Up to `size` bytes; 0 at the end; -1 with the cause in `error`.
    std::ptrdiff_t Read(char* into, std::size_t size, std::string& error);

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

// Calls `file` for every regular file under `root` (symbolic links followed) that `wanted` takes,
// with its FileIdentity where the walk learnt it on the way (else empty) and whether its folder
// entry itself says it is a regular file (InputFile::Open's `plain`), in name order within each
// folder, and `error` for what cannot be read. A folder reached a second time (a link loop, or
// two links to one folder) is not walked again. Without `hidden`, folders and files whose names
// begin with "." and the IDE's backup folders __history and __recovery are left out.
void WalkFolder(const std::filesystem::path& root, bool hidden,
                const std::function<bool(const std::filesystem::path&)>& wanted,
                const std::function<void(const std::filesystem::path&, const std::string&, bool)>& file,
                const std::function<void(const std::filesystem::path&, const std::string&)>& error);

// The same file, however it was named: a key equal for two names of one file.
std::string FileIdentity(const std::filesystem::path& path);

// A path for messages and output, in UTF-8, with the separators the user typed.
std::string PathText(const std::filesystem::path& path);

// The files that command-line paths name, each once however often and by whatever names it is
// reached: under a folder the files `wanted` takes (walked as WalkFolder walks), and a file named
// directly whatever its name; `file` hears whether the walk read the entry as a plain regular file.
// A path that does not exist or cannot be read is one line to `error`.
class OperandFiles {
public:
    OperandFiles(bool hidden, std::function<bool(const std::filesystem::path&)> wanted,
                 std::function<void(const std::filesystem::path&, bool plain)> file,
                 std::function<void(std::string)> error)
        : hidden_(hidden), wanted_(std::move(wanted)), file_(std::move(file)), error_(std::move(error)) {}
    void Add(const std::string& operand);

private:
    void Take(const std::filesystem::path& path, const std::string& identity, bool plain);
    bool hidden_;
    std::function<bool(const std::filesystem::path&)> wanted_;
    std::function<void(const std::filesystem::path&, bool)> file_;
    std::function<void(std::string)> error_;
    std::set<std::string> seen_;
};

} // namespace tintlore::cli

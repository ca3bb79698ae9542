// Runs a fuzz target over corpus files without libFuzzer, so every compiler and the sanitizer build
// replay the seeds as an ordinary test. Arguments: files or folders (every regular file inside).
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// The input being run, for the crash report; kept in a fixed buffer so the handler needs no heap.
char currentInput[4096] = "";

extern "C" void ReportCurrentInput(int signal) {
    constexpr char prefix[] = "replay: died on input ";
    (void)!write(STDERR_FILENO, prefix, sizeof prefix - 1);
    (void)!write(STDERR_FILENO, currentInput, std::strlen(currentInput));
    (void)!write(STDERR_FILENO, "\n", 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool Replay(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::snprintf(currentInput, sizeof currentInput, "%s", file.c_str());
    // Copy into a buffer of exactly the input's size so the sanitizer sees any read past its end.
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(data.empty() ? nullptr : data.data(), data.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    for (int s : {SIGABRT, SIGSEGV, SIGILL, SIGFPE, SIGBUS}) std::signal(s, ReportCurrentInput);

    std::size_t count = 0;
    for (int a = 1; a < argc; ++a) {
        const fs::path path = argv[a];
        std::error_code error;
        if (fs::is_directory(path, error)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(path)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            for (const auto& file : files) {
                if (!Replay(file)) return 1;
                ++count;
            }
        } else if (fs::is_regular_file(path, error)) {
            if (!Replay(path)) return 1;
            ++count;
        } else {
            std::fprintf(stderr, "replay: no such file or folder: %s\n", argv[a]);
            return 1;
        }
    }
    // An empty or mistyped corpus must not pass as a clean run.
    if (count == 0) {
        std::fprintf(stderr, "replay: no inputs given\n");
        return 1;
    }
    std::printf("replay: %zu inputs, no failure\n", count);
    return 0;
}

// tintlore-cli: the command-line companion. Everything but the real streams lives in the library.

#include "cli/cli.h"
#include "cli/platform.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>
#endif

namespace {

// The arguments in UTF-8: on Windows from the wide command line, since argv is in the ANSI code page.
std::vector<std::string> Arguments(int argc, char** argv) {
    std::vector<std::string> args;
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        if (size > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
        args.push_back(std::move(arg));
    }
    LocalFree(wide);
#else
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
#endif
    return args;
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    tintlore::cli::Terminal terminal;
    terminal.stdoutIsTerminal = tintlore::cli::StdoutIsTerminal();
    terminal.noColor = tintlore::cli::NoColorRequested();
    terminal.dumb = tintlore::cli::DumbTerminal();
    terminal.stdinIsFolder = tintlore::cli::StdinIsFolder();
    if (terminal.stdoutIsTerminal) tintlore::cli::EnableTerminalColours();
    return tintlore::cli::RunCli(Arguments(argc, argv), std::cin, std::cout, std::cerr, terminal);
}

/*
 * RunTool hands the arguments, the input text and the terminal state to one RunCli call and
 * returns its status with the text of both output streams. Lines then cuts such a text up for
 * checks by line.
 */
#pragma once
// Runs tintlore-cli in-process on string streams and splits what it printed into lines.

#include "cli/cli.h"

#include <sstream>
#include <string>
#include <vector>

namespace tintlore::testing {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline CliRun RunTool(const std::vector<std::string>& args, const std::string& input = "",
                      cli::Terminal terminal = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    CliRun run;
    run.status = cli::RunCli(args, in, out, err, terminal);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The newline ending the last line adds no empty element, and an empty text gives an empty vector.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream stream(text);
    while (std::getline(stream, line)) lines.push_back(line);
    return lines;
}

} // namespace tintlore::testing

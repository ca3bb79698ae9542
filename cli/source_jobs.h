#pragma once
// What scan and palette read: the files under the command line's paths, in command-line and walk
// order, and standard input; each read through the colour scanner.

#include "cli/options.h"
#include "core/colour_scan.h"

#include <functional>
#include <istream>
#include <string>

namespace tintlore::cli {

// One thing to report, in command-line and walk order: a file or standard input to scan, or a
// path that could not be read.
struct SourceJob {
    enum class Kind { File, Stdin, Error } kind;
    std::string path;    // for a File, in UTF-8 (PathText)
    std::string message; // for an Error, the one line of cause
    bool plain = false;  // a File the walk read as a regular file (InputFile::Open's `plain`)
};

// Hands each job to `add` as the walk finds it, so that scanning need not wait for the whole walk.
// A file named on the command line is scanned whatever its extension.
void FindSourceJobs(const Options& options, bool stdinIsFolder, const std::function<void(SourceJob)>& add);

// The file's name as messages and records show it, or "<stdin>".
std::string WhereOf(const SourceJob& job);

// Scans a file or standard input (`in`), handing each colour to `onHit`; the one line of cause when
// it cannot be read (an Error job's own), else empty. `where` is WhereOf(job).
std::string ScanSource(const SourceJob& job, std::istream& in, const std::string& where,
                       const std::function<void(const ScanHit&)>& onHit);

} // namespace tintlore::cli

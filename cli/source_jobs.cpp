/*
 * Turns the command line's operands into jobs and scans one job per call. FindSourceJobs sends
 * failures through the same callback as files and standard input, and ScanSource later gives an
 * Error job's message back unchanged. Success is an empty string; a failure is one line of text
 * naming its source.
 */
#include "cli/source_jobs.h"

#include "cli/output.h"
#include "cli/platform.h"
#include "cli/reporter.h"
#include "cli/scan_text.h"
#include "core/text.h"

namespace tintlore::cli {

namespace {

bool IsSourceFile(std::string_view name) {
    const std::string extension = LowerExtension(name);
    return extension == ".pas" || extension == ".dpr" || extension == ".inc" || extension == ".dfm" ||
           extension == ".fmx" || extension == ".lfm" || extension == ".pp" || extension == ".lpr";
}

} // namespace

void FindSourceJobs(const Options& options, bool stdinIsFolder, const std::function<void(SourceJob)>& add) {
    auto error = [&](std::string message) { add({SourceJob::Kind::Error, {}, std::move(message)}); };
    OperandFiles files(
        options.hidden, IsSourceFile,
        [&](const std::string& path, bool plain) {
            // `plain` travels with the job because ScanSource opens the file itself and passes it
            // to InputFile::Open.
            add({SourceJob::Kind::File, path, {}, plain});
        },
        error);
    for (const std::string& operand : options.operands) {
        if (operand == "-") {
            // A folder on standard input yields an Error job instead of a Stdin one. Repeated "-"
            // operands each add a job.
            if (stdinIsFolder)
                error(std::string(StdinName) + ": standard input is a folder");
            else
                add({SourceJob::Kind::Stdin, {}, {}});
            continue;
        }
        files.Add(operand);
    }
}

std::string WhereOf(const SourceJob& job) {
    return job.kind == SourceJob::Kind::Stdin ? std::string(StdinName) : job.path;
}

std::string ScanSource(const SourceJob& job, std::istream& in, const std::string& where,
                       const std::function<void(const ScanHit&)>& onHit) {
    // Comes first because Error jobs built above have an empty path, which the file branch would
    // otherwise try to open.
    if (job.kind == SourceJob::Kind::Error) return job.message;
    std::string error;
    ScanTextResult result;
    if (job.kind == SourceJob::Kind::Stdin) {
        result = ScanText(StdinPieces(in), onHit, error);
    } else {
        InputFile file;
        if (!file.Open(job.path, error, job.plain)) return Escaped(where) + ": " + error;
        // The last argument is true just for .fmx files; standard input has no extension to test,
        // so its call leaves the argument out.
        result =
            ScanText([&](char* into, std::size_t size, std::string& e) { return file.Read(into, size, e); },
                     onHit, error, LowerExtension(job.path) == ".fmx");
    }
    if (result == ScanTextResult::BinaryForm)
        return Escaped(where) +
               ": binary form file (it begins with TPF0); save it as text (Text DFM) to scan it";
    if (result == ScanTextResult::ReadError) return Escaped(where) + ": " + error;
    return {};
}

} // namespace tintlore::cli

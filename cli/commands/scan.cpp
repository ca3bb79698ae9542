// tintlore-cli scan: every colour in the sources, a record each, in command-line and walk order.

#include "cli/commands.h"
#include "cli/namer.h"
#include "cli/ordered_jobs.h"
#include "cli/reporter.h"
#include "cli/source_jobs.h"

#include <memory>
#include <string>
#include <variant>

namespace tintlore::cli {

namespace {

// A file's records wait in memory only while files before it are unfinished, and only up to this:
// beyond it the file waits for its turn and then writes as it goes.
constexpr std::size_t StreamAfter = 1 << 20;

// What a file found, kept until every file before it has been written.
struct FileRecords {
    std::string out;
    std::string error; // one line of cause, or empty
    bool found = false;
};

// One thread's scanning, with its own names kept and its own sink.
class ScanWorker {
public:
    ScanWorker(const Invocation& call, Reporter& reporter)
        : call_(call), reporter_(reporter),
          namer_(static_cast<std::size_t>(call.options.k.value_or(1)), call.options.catalogue.value_or(0)),
          sink_(reporter.MakeSink(collected_)) {}

    void operator()(const SourceJob& job, FileRecords& records, JobTurn& turn) {
        // The sink writes straight into the records' buffer, whose room is reused from file to file.
        collected_.Raw().swap(records.out);
        const std::string where = WhereOf(job);
        records.error = ScanSource(job, call_.in, where, [&](const ScanHit& hit) {
            records.found = true;
            const TColor colour = VisibleColourOf(hit);
            // FMX alpha 0 shows nothing: no swatch, no colour names.
            const auto* alpha = std::get_if<AlphaColor>(&hit.value);
            const bool transparent = alpha != nullptr && alpha->Alpha() == 0;
            sink_->Write(ScanRecord{where, hit.line, hit.column, hit.text, hit.Notation(), hit.Bits(), colour,
                                    transparent, namer_.Describe(colour, transparent)});
            if (collected_.Raw().size() >= StreamAfter) {
                turn.Wait();
                reporter_.Out().Write(collected_.Raw());
                collected_.Raw().clear();
            }
        });
        collected_.Raw().swap(records.out);
    }

private:
    const Invocation& call_;
    Reporter& reporter_;
    Namer namer_;
    Output collected_;
    std::unique_ptr<Sink> sink_;
};

} // namespace

// Files are scanned on every core while the walk goes on; records come out in file order all the same.
int RunScan(const Invocation& call) {
    Reporter reporter(call);
    bool found = false;
    RunJobsInOrder<SourceJob, FileRecords>(
        [&](const std::function<void(SourceJob)>& add) {
            FindSourceJobs(call.options, call.terminal.stdinIsFolder, add);
        },
        [&] { return ScanWorker(call, reporter); },
        [&](FileRecords& records) {
            reporter.Out().Write(records.out);
            if (!records.error.empty()) reporter.Fail(records.error);
            found = found || records.found;
            records.out.clear();
            records.error.clear();
            records.found = false;
            return !reporter.Out().Failed();
        });
    // As grep and find: no colour at all is a status of its own.
    if (!found) reporter.FailQuietly();
    return reporter.Finish();
}

} // namespace tintlore::cli

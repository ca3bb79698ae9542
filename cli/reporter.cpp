/*
 * Buffers a command's records on their way to standard output and flushes them before a line goes
 * to standard error, so the two streams keep their order. Finish has to come last, because a
 * failed write shows up in the exit status only there.
 */
#include "cli/reporter.h"

#include <string>

namespace tintlore::cli {

namespace {

constexpr std::string_view Program = "tintlore-cli";

} // namespace

// The members are initialised in declaration order: MakeSink reads call_ and the sink is built
// over out_, so both must stay declared before sink_.
Reporter::Reporter(const Invocation& call) : call_(call), out_(call.out), sink_(MakeSink(out_)) {}

std::unique_ptr<Sink> Reporter::MakeSink(Output& out) const {
    return call_.options.json ? MakeJsonSink(out) : MakeTextSink(out, call_.swatches);
}

void Reporter::Warn(std::string_view line) {
    out_.Flush();
    call_.err << Program << ": " << line << '\n';
    call_.err.flush();
}

void Reporter::Fail(std::string_view cause) {
    Warn(cause);
    status_ = ExitSomeInputFailed;
}

void Reporter::FailQuietly() {
    if (status_ == ExitOk) status_ = ExitSomeInputFailed;
}

int Reporter::Finish() {
    out_.Flush();
    if (out_.Failed()) {
        call_.err << Program << ": cannot write the output"
                  << (out_.FailureCause().empty() ? "" : ": " + out_.FailureCause()) << '\n';
        call_.err.flush();
        return ExitUsage;
    }
    return status_;
}

} // namespace tintlore::cli

#pragma once
// What a command reports: records through a sink to standard output (text lines or JSON Lines),
// one line of cause each on standard error, and the exit status they come to.

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/records.h"

#include <memory>
#include <string_view>

namespace tintlore::cli {

inline constexpr std::string_view StdinName = "<stdin>";

class Reporter {
public:
    explicit Reporter(const Invocation& call);

    Sink& Records() { return *sink_; }
    Output& Out() { return out_; }
    // A sink of the same kind over another output: for records gathered apart and written later.
    std::unique_ptr<Sink> MakeSink(Output& out) const;

    // One line on stderr that does not change the exit status.
    void Warn(std::string_view line);
    // One line of cause on stderr, and exit status 1; what went to stdout before it is shown first.
    void Fail(std::string_view cause);
    // Exit status 1 with nothing said: nothing found, or a check that did not pass.
    void FailQuietly();

    // Hands on the rest of the output; the exit status, 2 when the output could not be written.
    int Finish();

private:
    const Invocation& call_;
    Output out_;
    std::unique_ptr<Sink> sink_;
    int status_ = ExitOk;
};

} // namespace tintlore::cli

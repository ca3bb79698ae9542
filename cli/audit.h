#pragma once
// tintlore-cli audit: the contrast of each text-showing control in text forms.

#include "cli/options.h"

#include <functional>
#include <istream>
#include <string_view>

namespace tintlore::cli {

class Output;
class Sink;

// Where audit reads standard input ("-") and says what is not a record: `fail` for a form or path
// that cannot be read, `warn` for a form read with a caveat and for the totals line.
struct AuditStreams {
    std::istream& in;
    std::function<void(std::string_view)> fail;
    std::function<void(std::string_view)> warn;
};

// Audits the forms under options.operands, writing each failing control to `sink` (and, with --json,
// the totals as a last record), in walk order. Returns whether any control failed.
bool RunAudit(const Options& options, Sink& sink, Output& out, const AuditStreams& streams);

} // namespace tintlore::cli

#pragma once
// tintlore-cli audit: the contrast of each text-showing control in text forms.

#include "cli/options.h"

#include <functional>
#include <string_view>

namespace tintlore::cli {

class Output;
class Sink;

// Audits the forms under options.operands, writing each failing control to `sink` and each form or
// path that cannot be read to `fail`, in walk order. Returns whether any control failed.
bool RunAudit(const Options& options, Sink& sink, Output& out,
              const std::function<void(std::string_view)>& fail);

} // namespace tintlore::cli

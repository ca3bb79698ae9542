#pragma once
// A colour text as convert and nearest take it, from an argument or a line of standard input: the
// checks before GO (too long, #RRGGBB, names, a catalogue's own items, numbers GO would wrap), GO
// itself, and each refusal as one line of cause.

#include "cli/go_run.h"
#include "cli/options.h"

#include <optional>
#include <string>
#include <string_view>

namespace tintlore::cli {

class Reporter;

// Blanks and tabs at either end dropped.
std::string_view TrimBlanks(std::string_view text);

class ColourTextReader {
public:
    ColourTextReader(const Options& options, Reporter& reporter) : options_(options), reporter_(reporter) {}

    // `where`: "" for an argument, "<stdin>:N: " for a line of standard input.
    // GO's answer, valid until the next call, or nothing when the text is refused.
    const GoOutcome* Read(std::string_view input, const std::string& where);

private:
    struct NamedText {
        std::u16string text; // what GO is given
        int source;          // the catalogue it is copied down from; 0: typed
    };

    std::optional<NamedText> ByName(std::u16string_view text, int source);

    const Options& options_;
    Reporter& reporter_;
    GoOutcome outcome_; // Read's answer, kept from text to text
};

} // namespace tintlore::cli

#pragma once
// GO on one text, exactly as the window runs it: the window's own handlers, behind a view that keeps
// the controls' values and records every report instead of showing it.

#include "core/colour.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tintlore::cli {

// One thing the window would have shown: a message dialog (title and text), the error box (no title,
// the error's message and a full stop) or a beep (both empty).
struct GoReport {
    enum class Kind { MessageDialog, ErrorBox, Beep };
    Kind kind = Kind::MessageDialog;
    std::u16string title;
    std::u16string text;
};

struct GoOutcome {
    // Any report at all means the window refused the text (a failed conversion goes on with colour 0,
    // which is no answer); the fields below are then not meaningful.
    std::vector<GoReport> reports;
    std::u16string resultLine; // as GO writes it
    std::u16string name;       // the name on the panel
    std::uint32_t number = 0;  // the Try This number of the result line
    TColor panelColour = 0;    // what the panel shows: the table colour of the name, else the conversion

    bool Refused() const { return !reports.empty(); }
};

// `source` 0 to 4 as the window's source. With a source, the text stands in search box N and is copied
// down first (so Use Alpha follows the copy-down rule); a bare value with no comma takes its name from
// the first item of catalogue N holding exactly that value. `useAlpha` then ticks Use Alpha.
GoOutcome RunGo(std::u16string_view text, bool useAlpha, int source);
// The same into `outcome`, whose strings keep their room: for callers that run many texts.
void RunGo(std::u16string_view text, bool useAlpha, int source, GoOutcome& outcome);

} // namespace tintlore::cli

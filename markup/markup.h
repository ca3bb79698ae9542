#pragma once
// The message dialog's markup, as our messages use it (standard C++, so every build and the fuzz
// targets share it): CR breaks a line (LF is ignored), the
// <strong> pair is dropped without changing the font, <a href="...">text</a> is an anchor, and the
// entities &amp; &lt; &gt; &quot; &#NN; decode. Everything else is shown as text, so the parser is
// total: any input, however malformed, gives runs and never fails.

#include <string>
#include <string_view>
#include <vector>

namespace tintlore {

struct MarkupRun {
    enum class Kind { Text, LineBreak, Anchor };
    Kind kind = Kind::Text;
    std::u16string text; // shown text (empty for a line break)
    std::u16string href; // anchors only, entities decoded

    bool operator==(const MarkupRun&) const = default;
};

// Adjacent text of one kind is merged into one run; a line break inside an anchor splits it into
// two anchor runs with the same href.
std::vector<MarkupRun> ParseMarkup(std::u16string_view markup);

// What the dialog shows, without markup: line breaks become "\n" (the clipboard turns that into the
// platform's line end).
std::u16string MarkupToPlainText(std::u16string_view markup);

// Escapes '&', '<', '>' and '"' as entities, so that a text we did not write (a folder name)
// shows as itself inside the markup and can add no tag or anchor.
std::u16string EscapeMarkup(std::u16string_view text);

} // namespace tintlore

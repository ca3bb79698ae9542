#pragma once
// The texts of the boxes both windows show, and of the companion's error lines: the error box's text,
// and how a text too long to show is shortened and broken into lines. A message embeds the user's
// text in quotation marks ("'<text>' is not a valid integer value."); shortening takes the middle of
// that quoted text, so the words around it, which say what went wrong, always show.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tintlore {

// The message with "." appended when its last character's code is above '.' (a letter, a digit or
// "?"); one ending in ".", "!", ")" or a blank, and an empty one, stay as they are.
std::u16string ErrorBoxText(std::u16string_view message);

// Runs `handler`. An error that escapes it, an EConvertError or any other std::exception (whose
// message is read as UTF-8), is caught and the error box's text for it returned (ErrorBoxText);
// nothing when the handler returned normally. Both windows show that text in their error box, and
// the companion reports it as the box the window would show.
std::optional<std::u16string> EscapedErrorText(const std::function<void()>& handler);

// How much of a text a box shows: enough for every message the program writes itself; far more only
// ever comes from a pasted text. Below MinShownChars a box never shortens further.
inline constexpr std::size_t MaxShownChars = 2000;
inline constexpr int MaxShownLines = 30;
inline constexpr std::size_t MinShownChars = 60;
inline constexpr char16_t ShortenedMark = u'\u2026'; // "…"

// Where a text of `size` code units loses its middle to keep `keep` of them: the head ends at
// `headEnd`, the tail starts at `tailStart` (the head gets the odd unit).
struct MiddleCut {
    std::size_t headEnd;
    std::size_t tailStart;
};
MiddleCut CutMiddle(std::size_t size, std::size_t keep);

// What a box shows of `text`: the text itself while it has at most `maxChars` code units and
// `maxLines` lines; otherwise the quoted text (from the first quotation mark, ' or ", to the last of
// the same kind) loses its middle to one "…", head and tail getting half the room each, so the
// result has at most `maxChars` units and `maxLines` lines and everything outside the quotation marks
// stays whole. A text without quotation marks (a path, say), or whose words outside them alone are
// over the limits, has each line longer than one cap lose its middle, the cap as high as the limit
// allows, so every line keeps its start and its end; one with too many lines for that loses its own
// middle. A line break is LF, CR LF, a lone CR, VT, FF, NEL, U+2028 or U+2029;
// a surrogate pair is never split, and a NUL, which no box can carry, shows as "␀".
std::u16string ShownBoxText(std::u16string_view text, std::size_t maxChars = MaxShownChars,
                            int maxLines = MaxShownLines);

// Width of a text in the box's font, in pixels.
using MeasureWidth = std::function<int(std::u16string_view text)>;

// How wide a box's text lines may be on a work area `workAreaWidth` pixels wide at `dpi`: half the
// work area, at most 350 pixels at 96 DPI, less the room beside the text (icon and margins), so 250
// pixels on any common screen. Narrow enough that the system's box (Wine's too, which sizes itself
// for its text wrapped at a first, narrower width) never wraps a line of this width again.
int BoxTextWidth(int workAreaWidth, int dpi = 96);

// `text` with a line break (LF) put into each word (a run without blanks or line breaks) wider than
// `width`, after the last character of each piece that fits, a surrogate pair kept whole. The rest is
// left as it is, for the box to wrap at its blanks.
std::u16string BreakLongWords(std::u16string_view text, const MeasureWidth& measure, int width);

// The text a box shows on its work area: ShownBoxText of `text`, laid out by `layOut` (line breaks
// put in where the box's width needs them), with the quoted text halved again while `fits` says the
// laid-out text would make the box overflow its work area, down to MinShownChars.
std::u16string FittedBoxText(std::u16string_view text,
                             const std::function<std::u16string(std::u16string_view shown)>& layOut,
                             const std::function<bool(std::u16string_view laidOut)>& fits);

} // namespace tintlore

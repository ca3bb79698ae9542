#include "window/box_text.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "core/notation.h"
#include "core/text.h"

namespace tintlore {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whether a line ends at `i`: CR LF counts once, at its LF.
bool IsBreakAt(std::u16string_view text, std::size_t i) {
    switch (text[i]) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029': return true;
    case u'\r': return i + 1 >= text.size() || text[i + 1] != u'\n';
    default: return false;
    }
}

std::size_t BreakCount(std::u16string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) count += IsBreakAt(text, i) ? 1 : 0;
    return count;
}

void AppendShown(std::u16string& out, std::u16string_view text) {
    const std::size_t start = out.size();
    out += text;
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), u'\0', u'\u2400');
}

} // namespace

std::u16string ErrorBoxText(std::u16string_view message) {
    std::u16string text(message);
    if (!text.empty() && text.back() > u'.') text += u'.';
    return text;
}

std::optional<std::u16string> EscapedErrorText(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const EConvertError& e) {
        return ErrorBoxText(e.Message());
    } catch (const std::exception& e) {
        return ErrorBoxText(FromUtf8(e.what()));
    }
    return std::nullopt;
}

MiddleCut CutMiddle(std::size_t size, std::size_t keep) {
    if (keep >= size) return {size, size};
    return {(keep + 1) / 2, size - keep / 2};
}

namespace {

// `text[begin, end)` with its middle replaced by "…" to keep at most `keep` units (the mark
// included) and `keepBreaks` line breaks: the head gets the odd unit and the odd break. A surrogate
// pair is never split; CR LF is never split at the head's end.
void AppendMiddleCut(std::u16string& out, std::u16string_view text, std::size_t begin, std::size_t end,
                     std::size_t keep, std::size_t keepBreaks) {
    const std::size_t room = keep > 0 ? keep - 1 : 0;
    const std::size_t headChars = (room + 1) / 2, tailChars = room / 2;
    const std::size_t headBreaks = (keepBreaks + 1) / 2, tailBreaks = keepBreaks / 2;
    std::size_t head = begin;
    for (std::size_t breaks = 0; head < end && head - begin < headChars; ++head) {
        if (IsBreakAt(text, head) && breaks++ == headBreaks) break;
    }
    if (head > begin && head < end && text[head - 1] == u'\r' && text[head] == u'\n') --head;
    if (head > begin && IsHighSurrogate(text[head - 1])) --head;
    std::size_t tail = end;
    for (std::size_t breaks = 0; tail > head && end - tail < tailChars; --tail) {
        if (IsBreakAt(text, tail - 1) && breaks++ == tailBreaks) break;
    }
    if (tail < end && IsLowSurrogate(text[tail])) ++tail;
    AppendShown(out, text.substr(begin, head - begin));
    out += ShortenedMark;
    AppendShown(out, text.substr(tail, end - tail));
}

// A text within the line limit but over `maxChars`, shortened line by line: every line longer than
// one cap loses its middle, the cap as high as the limit allows, so each line keeps its start and
// its end. False when even a cap of one character each is too much.
bool ShortenEachLine(std::u16string& out, std::u16string_view text, std::size_t maxChars) {
    struct Line {
        std::size_t begin, end; // the line's characters; its break, if any, follows up to the next begin
    };
    std::vector<Line> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsBreakAt(text, i)) continue;
        const std::size_t end = text[i] == u'\n' && i > start && text[i - 1] == u'\r' ? i - 1 : i;
        lines.push_back({start, end});
        start = i + 1;
    }
    lines.push_back({start, text.size()});
    std::size_t fixed = text.size(); // the breaks
    for (const Line& line : lines) fixed -= line.end - line.begin;
    const auto shownWith = [&](std::size_t cap) {
        std::size_t total = fixed;
        for (const Line& line : lines) total += std::min(line.end - line.begin, cap);
        return total;
    };
    if (shownWith(1) > maxChars) return false;
    std::size_t fits = 1, over = text.size();
    while (over - fits > 1) {
        const std::size_t mid = fits + (over - fits) / 2;
        (shownWith(mid) <= maxChars ? fits : over) = mid;
    }
    std::size_t next = 0;
    for (const Line& line : lines) {
        AppendShown(out, text.substr(next, line.begin - next)); // the break before it
        if (line.end - line.begin <= fits)
            AppendShown(out, text.substr(line.begin, line.end - line.begin));
        else
            AppendMiddleCut(out, text, line.begin, line.end, fits, 0);
        next = line.end;
    }
    AppendShown(out, text.substr(next));
    return true;
}

} // namespace

std::u16string ShownBoxText(std::u16string_view text, std::size_t maxChars, int maxLines) {
    const std::size_t maxBreaks = maxLines > 0 ? static_cast<std::size_t>(maxLines - 1) : 0;
    std::u16string shown;
    const std::size_t breaks = BreakCount(text);
    if (text.size() <= maxChars && breaks <= maxBreaks) {
        AppendShown(shown, text);
        return shown;
    }
    // The quoted text loses its middle, where the words around it fit by themselves.
    if (const std::size_t open = text.find_first_of(u"'\""); open != std::u16string_view::npos) {
        const std::size_t close = text.rfind(text[open]);
        if (close > open) {
            const std::size_t fixedChars = text.size() - (close - open - 1);
            const std::size_t fixedBreaks =
                BreakCount(text.substr(0, open + 1)) + BreakCount(text.substr(close));
            if (fixedChars < maxChars && fixedBreaks <= maxBreaks) {
                AppendShown(shown, text.substr(0, open + 1));
                AppendMiddleCut(shown, text, open + 1, close, maxChars - fixedChars, maxBreaks - fixedBreaks);
                AppendShown(shown, text.substr(close));
                return shown;
            }
        }
    }
    if (breaks <= maxBreaks && ShortenEachLine(shown, text, maxChars)) return shown;
    shown.clear();
    AppendMiddleCut(shown, text, 0, text.size(), maxChars, maxBreaks);
    return shown;
}

int BoxTextWidth(int workAreaWidth, int dpi) {
    const auto scaled = [dpi](int pixels) { return pixels * dpi / 96; };
    return std::max(scaled(100), std::min(workAreaWidth / 2, scaled(350)) - scaled(100));
}

std::u16string BreakLongWords(std::u16string_view text, const MeasureWidth& measure, int width) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 32);
    const auto isBlank = [&text](std::size_t i) {
        return text[i] == u' ' || text[i] == u'\t' || IsBreakAt(text, i) || text[i] == u'\r';
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (isBlank(i)) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !isBlank(end)) ++end;
        std::u16string_view word = text.substr(i, end - i);
        i = end;
        while (word.size() > 1 && measure(word) > width) {
            // The longest start that fits, one character at least, a surrogate pair kept whole.
            std::size_t fits = 1, over = word.size();
            while (over - fits > 1) {
                const std::size_t mid = fits + (over - fits) / 2;
                (measure(word.substr(0, mid)) <= width ? fits : over) = mid;
            }
            if (IsLowSurrogate(word[fits])) fits += fits > 1 ? -1 : 1;
            if (fits >= word.size()) break;
            out += word.substr(0, fits);
            out += u'\n';
            word.remove_prefix(fits);
        }
        out += word;
    }
    return out;
}

std::u16string FittedBoxText(std::u16string_view text,
                             const std::function<std::u16string(std::u16string_view shown)>& layOut,
                             const std::function<bool(std::u16string_view laidOut)>& fits) {
    std::size_t keep = MaxShownChars;
    for (;;) {
        std::u16string laidOut = layOut(ShownBoxText(text, keep));
        if (keep <= MinShownChars || fits(laidOut)) return laidOut;
        keep = std::max(keep / 2, MinShownChars);
    }
}

} // namespace tintlore

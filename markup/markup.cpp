/*
 * Parses markup in one forward scan: at each position ParseMarkup looks for the end of the open
 * anchor, a line end, an entity or a tag, and shows whatever is none of these as a plain
 * character. The matching helpers report how many code units they recognised, so the scan alone
 * moves the position. RunBuilder takes the output and decides where a new run starts.
 * MarkupToPlainText flattens those runs, while EscapeMarkup writes the same four named entities
 * that DecodeEntity reads, so these two must change together.
 */
#include "markup/markup.h"

#include "core/text.h"

#include <cstdint>
#include <optional>

namespace tintlore {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// Tags are matched in any case.
bool MatchesNoCase(std::u16string_view s, std::size_t pos, std::u16string_view word) {
    // The bound comes first because substr throws when pos is past the end.
    return pos <= s.size() && StartsWithIgnoringAsciiCase(s.substr(pos), word);
}

std::size_t FindNoCase(std::u16string_view s, std::size_t from, std::u16string_view word) {
    // Kept as a sum: with a text shorter than the word, s.size() - word.size() would wrap round to
    // a huge bound.
    for (std::size_t i = from; i + word.size() <= s.size(); ++i)
        if (MatchesNoCase(s, i, word)) return i;
    return npos;
}

bool IsTagBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Decodes the entity that starts at s[pos] == '&' into `out`; returns its length, or 0 when the
// '&' starts no entity we know (it is then shown as itself).
std::size_t DecodeEntity(std::u16string_view s, std::size_t pos, std::u16string& out) {
    static constexpr struct {
        std::u16string_view name;
        char16_t ch;
    } Named[] = {{u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}};
    // Names match only in lower case and with their semicolon, so "&AMP;" stays as typed.
    for (const auto& e : Named) {
        if (s.substr(pos, e.name.size()) == e.name) {
            out += e.ch;
            return e.name.size();
        }
    }
    if (s.substr(pos, 2) != u"&#") return 0;
    std::size_t i = pos + 2;
    std::uint32_t value = 0;
    std::size_t digits = 0;
    // Seven digits reach past the last code point; more cannot be one and could overflow.
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9' && digits < 8) {
        value = value * 10 + static_cast<std::uint32_t>(s[i] - u'0');
        ++i;
        ++digits;
    }
    // Leading zeros count as digits: "&#0000065;" has seven and gives "A", "&#00000065;" has eight
    // and stays text.
    if (digits == 0 || digits > 7 || i >= s.size() || s[i] != u';') return 0;
    // NUL, surrogate halves and values beyond Unicode are no characters: leave the text as typed.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    AppendUtf16(out, static_cast<char32_t>(value));
    return i + 1 - pos;
}

// Decoded output is not scanned again: "&amp;lt;" gives "&lt;", not "<".
std::u16string DecodeEntities(std::u16string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == u'&') {
            if (const std::size_t len = DecodeEntity(s, i, out)) {
                i += len;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

// The length runs from '<' through '>'; href views into the parsed text and still holds its
// entities undecoded.
struct AnchorOpen {
    std::size_t length;
    std::u16string_view href;
};

// <a href="...">, the names in any case, blanks allowed around '=' and before '>'.
std::optional<AnchorOpen> MatchAnchorOpen(std::u16string_view s, std::size_t pos) {
    if (!MatchesNoCase(s, pos, u"<a")) return std::nullopt;
    std::size_t i = pos + 2;
    // The blank is required, which keeps "<a>" and "<abbr" from matching.
    if (i >= s.size() || !IsTagBlank(s[i])) return std::nullopt;
    while (i < s.size() && IsTagBlank(s[i])) ++i;
    if (!MatchesNoCase(s, i, u"href")) return std::nullopt;
    i += 4;
    while (i < s.size() && IsTagBlank(s[i])) ++i;
    if (i >= s.size() || s[i] != u'=') return std::nullopt;
    ++i;
    while (i < s.size() && IsTagBlank(s[i])) ++i;
    if (i >= s.size() || s[i] != u'"') return std::nullopt;
    // The href runs to the next quote whatever lies between, even '>' or a CR; a quote inside it
    // has to be written as an entity.
    const std::size_t hrefStart = ++i;
    const std::size_t hrefEnd = s.find(u'"', hrefStart);
    if (hrefEnd == npos) return std::nullopt;
    i = hrefEnd + 1;
    while (i < s.size() && IsTagBlank(s[i])) ++i;
    if (i >= s.size() || s[i] != u'>') return std::nullopt;
    return AnchorOpen{i + 1 - pos, s.substr(hrefStart, hrefEnd - hrefStart)};
}

// Runs are created by the first text that needs them, so an anchor with no content leaves none.
// While open_ is set, the last run takes further text.
class RunBuilder {
public:
    void Append(char16_t c) { Current().text += c; }
    void Append(std::u16string_view text) { Current().text += text; }
    void LineBreak() {
        runs_.push_back({MarkupRun::Kind::LineBreak, {}, {}});
        // inAnchor_ and href_ stay set, so text after a break inside an anchor starts another
        // anchor run.
        open_ = false;
    }
    void BeginAnchor(std::u16string href) {
        href_ = std::move(href);
        inAnchor_ = true;
        open_ = false;
    }
    void EndAnchor() {
        inAnchor_ = false;
        open_ = false;
    }
    std::vector<MarkupRun> Take() { return std::move(runs_); }

private:
    MarkupRun& Current() {
        if (!open_) {
            // Text that resumes right after an anchor that showed nothing continues its text run.
            const bool resumesText =
                !inAnchor_ && !runs_.empty() && runs_.back().kind == MarkupRun::Kind::Text;
            // href_ is copied, not moved, because a later break in the same anchor needs it again.
            if (inAnchor_)
                runs_.push_back({MarkupRun::Kind::Anchor, {}, href_});
            else if (!resumesText)
                runs_.push_back({MarkupRun::Kind::Text, {}, {}});
            open_ = true;
        }
        return runs_.back();
    }

    std::vector<MarkupRun> runs_;
    std::u16string href_;
    bool inAnchor_ = false;
    bool open_ = false;
};

} // namespace

std::vector<MarkupRun> ParseMarkup(std::u16string_view s) {
    RunBuilder runs;
    bool inAnchor = false;
    std::size_t anchorClose = npos;
    // The next "</a>" at or after the scan, found once and reused, so many unclosed anchors in a
    // long text stay linear.
    std::size_t nextClose = 0;
    bool nextCloseKnown = false;

    for (std::size_t i = 0; i < s.size();) {
        // The scan cannot jump over anchorClose: entities and strong tags hold no '<' after their
        // first character, so i lands exactly on it.
        if (inAnchor && i == anchorClose) {
            runs.EndAnchor();
            inAnchor = false;
            i += 4;
            continue;
        }
        const char16_t c = s[i];
        if (c == u'\r') {
            runs.LineBreak();
            ++i;
            continue;
        }
        if (c == u'\n') {
            ++i;
            continue;
        }
        if (c == u'&') {
            std::u16string decoded;
            if (const std::size_t len = DecodeEntity(s, i, decoded)) {
                // Decoded text goes straight to the run and is never read as markup:
                // "&lt;strong&gt;" shows "<strong>", and "&#13;" adds a CR to the text, not a
                // break.
                runs.Append(decoded);
                i += len;
                continue;
            }
        }
        if (c == u'<') {
            if (MatchesNoCase(s, i, u"<strong>")) {
                i += 8;
                continue;
            }
            if (MatchesNoCase(s, i, u"</strong>")) {
                i += 9;
                continue;
            }
            // Anchors do not nest; an opening tag inside one is shown as text.
            if (!inAnchor) {
                if (const auto open = MatchAnchorOpen(s, i)) {
                    const std::size_t contentStart = i + open->length;
                    // Search again only when the known "</a>" lies before this content, for
                    // example inside the href just read. Once a search finds none, npos stays
                    // right for every later position.
                    if (!nextCloseKnown || (nextClose != npos && nextClose < contentStart)) {
                        nextClose = FindNoCase(s, contentStart, u"</a>");
                        nextCloseKnown = true;
                    }
                    // An anchor without its closing tag is no anchor: the tag shows as text.
                    if (nextClose != npos) {
                        runs.BeginAnchor(DecodeEntities(open->href));
                        inAnchor = true;
                        anchorClose = nextClose;
                        i = contentStart;
                        continue;
                    }
                }
            }
        }
        // A '&' or '<' that started nothing lands here too. Only that one character is shown and
        // the scan resumes behind it, so entities inside a rejected tag still decode.
        runs.Append(c);
        ++i;
    }
    return runs.Take();
}

std::u16string MarkupToPlainText(std::u16string_view markup) {
    std::u16string plain;
    for (const MarkupRun& run : ParseMarkup(markup)) {
        if (run.kind == MarkupRun::Kind::LineBreak)
            plain += u'\n';
        else
            plain += run.text;
    }
    return plain;
}

std::u16string EscapeMarkup(std::u16string_view text) {
    std::u16string escaped;
    escaped.reserve(text.size());
    for (char16_t c : text) {
        // '&' must be escaped as well: a typed "&lt;" becomes "&amp;lt;" and reads back as typed,
        // where it would otherwise show "<". Line ends pass through, so a CR still breaks the
        // line.
        switch (c) {
        case u'&': escaped += u"&amp;"; break;
        case u'<': escaped += u"&lt;"; break;
        case u'>': escaped += u"&gt;"; break;
        case u'"': escaped += u"&quot;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

} // namespace tintlore

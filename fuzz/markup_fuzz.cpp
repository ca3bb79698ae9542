// ParseMarkup, MarkupToPlainText and EscapeMarkup. The input (after a flag byte) is read as markup
// as it stands, and in thirds as the pieces of a message built around one anchor, with its plain
// parts escaped. Flag bit 0: the anchor's tags in upper case and with blanks.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "markup/markup.h"

namespace {

using namespace tintlore;
using namespace tintlore::fuzz;

// What plain text with no tag and no entity shows: CR breaks the line, LF is dropped.
std::u16string ShownAsPlain(std::u16string_view text) {
    std::u16string shown;
    for (char16_t c : text) {
        if (c == u'\r')
            shown += u'\n';
        else if (c != u'\n')
            shown += c;
    }
    return shown;
}

bool Contains(std::u16string_view text, char16_t c) { return text.find(c) != std::u16string_view::npos; }

std::u16string Without(std::u16string text, std::u16string_view unwanted) {
    std::erase_if(text, [unwanted](char16_t c) { return Contains(unwanted, c); });
    return text;
}

void CheckAnyMarkup(const std::u16string& markup) {
    const std::vector<MarkupRun> runs = ParseMarkup(markup);

    // The plain text is the runs, in order, with "\n" for each break.
    std::u16string joined;
    std::size_t breaks = 0;
    for (const MarkupRun& run : runs) {
        if (run.kind == MarkupRun::Kind::LineBreak) {
            TINTLORE_FUZZ_CHECK(run.text.empty() && run.href.empty());
            joined += u'\n';
            ++breaks;
            continue;
        }
        TINTLORE_FUZZ_CHECK(!run.text.empty());
        if (run.kind == MarkupRun::Kind::Text) TINTLORE_FUZZ_CHECK(run.href.empty());
        joined += run.text;
    }
    // Text next to text is one run (an anchor or a break between them ends it, a tag that shows
    // nothing does not).
    for (std::size_t k = 1; k < runs.size(); ++k) {
        TINTLORE_FUZZ_CHECK(runs[k - 1].kind != MarkupRun::Kind::Text ||
                            runs[k].kind != MarkupRun::Kind::Text);
    }
    const std::u16string plain = MarkupToPlainText(markup);
    TINTLORE_FUZZ_CHECK(plain == joined);
    // Markup only ever shrinks: tags vanish, an entity is longer than what it stands for.
    TINTLORE_FUZZ_CHECK(plain.size() <= markup.size());

    // Every break comes from a CR; only a CR inside an anchor's opening tag is not one.
    const auto crs = static_cast<std::size_t>(std::count(markup.begin(), markup.end(), u'\r'));
    TINTLORE_FUZZ_CHECK(breaks <= crs);
    if (!Contains(markup, u'<')) TINTLORE_FUZZ_CHECK(breaks == crs);

    for (const MarkupRun& run : runs) {
        if (run.kind != MarkupRun::Kind::Anchor) continue;
        // No anchor without an anchor tag in the input; without entities its href is typed there.
        TINTLORE_FUZZ_CHECK(Contains(markup, u'<'));
        if (!Contains(markup, u'&')) {
            TINTLORE_FUZZ_CHECK(markup.find(u"\"" + run.href + u"\"") != std::u16string::npos);
        }
    }
    if (!Contains(markup, u'&')) {
        for (const MarkupRun& run : runs)
            TINTLORE_FUZZ_CHECK(!Contains(run.text, u'\r') && !Contains(run.text, u'\n'));
    }

    // Text that holds no "<" and no "&" is shown exactly as typed, apart from the line ends.
    if (!Contains(markup, u'<') && !Contains(markup, u'&')) {
        TINTLORE_FUZZ_CHECK(plain == ShownAsPlain(markup));
        if (!Contains(markup, u'\r') && !Contains(markup, u'\n')) {
            TINTLORE_FUZZ_CHECK(plain == markup);
            TINTLORE_FUZZ_CHECK(markup.empty() ? runs.empty() : runs.size() == 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = Utf16FromBytes(data + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
    CheckAnyMarkup(text);

    // Any text, escaped, reads back as itself.
    const std::u16string escaped = EscapeMarkup(text);
    CheckAnyMarkup(escaped);
    TINTLORE_FUZZ_CHECK(MarkupToPlainText(escaped) == ShownAsPlain(text));

    // An escaped text, one anchor, an escaped text: the anchor comes back with its href and words.
    const std::size_t a = text.size() / 3;
    const std::size_t b = 2 * text.size() / 3;
    const std::u16string before = text.substr(0, a);
    const std::u16string href = Without(text.substr(a, b - a), u"\"&");
    const std::u16string words = EscapeMarkup(Without(text.substr(b), u"\r\n"));
    const bool shout = size > 0 && (data[0] & 1) != 0; // tags in upper case and with blanks
    const std::u16string message = EscapeMarkup(before) + (shout ? u"<A  HREF = \"" : u"<a href=\"") + href +
                                   (shout ? u"\" >" : u"\">") + words + (shout ? u"</A>" : u"</a>") +
                                   u"\r\n<strong>" + EscapeMarkup(before) + u"</strong>";
    CheckAnyMarkup(message);
    const std::u16string plainWords = MarkupToPlainText(words);
    TINTLORE_FUZZ_CHECK(MarkupToPlainText(message) ==
                        ShownAsPlain(before) + plainWords + u"\n" + ShownAsPlain(before));
    std::size_t anchors = 0;
    for (const MarkupRun& run : ParseMarkup(message)) {
        if (run.kind != MarkupRun::Kind::Anchor) continue;
        ++anchors;
        TINTLORE_FUZZ_CHECK(run.href == href && run.text == plainWords);
    }
    TINTLORE_FUZZ_CHECK(anchors == (plainWords.empty() ? 0u : 1u));
    return 0;
}

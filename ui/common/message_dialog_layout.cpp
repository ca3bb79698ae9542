/*
 * Computes the message dialog's geometry without drawing anything. LayOutText splits the runs at
 * line breaks, wraps each line to the width limit and places the pieces centred in a block; LayOut
 * takes that block's size and arranges caption, text, button band and button around it. AnchorAt
 * goes back from a point to an anchor's address through the same pieces. Piece boxes are relative
 * to the block, so Layout::text's corner has to be added for drawing and subtracted for the
 * lookup.
 */
#include "ui/common/message_dialog_layout.h"

#include <algorithm>

namespace tintlore::message_dialog {

Layout LayOut(declaration::Size textBlock, int titleWidth) {
    // A block of 300 x 26 with a title of 120 gives a dialog 300 + 2 * 24 = 348 wide and 30 + 16 +
    // 26 + 16 + 40 = 128 high. A title counts for at most 560, so a longer one doesn't widen the
    // dialog further.
    const int content = std::max({textBlock.width, std::min(titleWidth, MaxTextWidth), ButtonSize.width});
    const int width = std::max(MinWidth, content + 2 * SideMargin);
    const int height = CaptionHeight + TextMargin + textBlock.height + TextMargin + ButtonBandHeight;
    const int messageArea = height - CaptionHeight - ButtonBandHeight;
    Layout layout;
    layout.size = {width, height};
    layout.caption = {SideMargin / 2, 0, width - SideMargin, CaptionHeight};
    layout.text = {(width - textBlock.width) / 2, CaptionHeight + (messageArea - textBlock.height) / 2,
                   textBlock.width, textBlock.height};
    layout.band = {0, height - ButtonBandHeight, width, ButtonBandHeight};
    layout.button = {(width - ButtonSize.width) / 2,
                     height - ButtonBandHeight + (ButtonBandHeight - ButtonSize.height) / 2, ButtonSize.width,
                     ButtonSize.height};
    return layout;
}

namespace {

struct Span {
    std::u16string text;
    int anchor = -1;
};

// Breaks one line's spans where it is wider than maxWidth; each result is one shown line.
std::vector<std::vector<Span>> BreakLine(const std::vector<Span>& line, const MeasureText& measure,
                                         int maxWidth) {
    // Work on the line's characters with the span each belongs to.
    std::u16string all;
    // One entry per code unit, so the line can be wrapped as plain text and each unit's span found
    // again afterwards. A span without text gets no entry and yields no piece.
    std::vector<int> owner;
    for (std::size_t s = 0; s < line.size(); ++s) {
        all += line[s].text;
        owner.insert(owner.end(), line[s].text.size(), static_cast<int>(s));
    }
    std::vector<std::pair<std::size_t, std::size_t>> ranges; // [start, end) of each shown line
    std::size_t start = 0;
    while (start < all.size()) {
        // No code unit is taken as narrower than a pixel, so a line holds at most maxWidth of them;
        // this keeps a very long text to a bounded number of measurements per line.
        const std::size_t limit =
            std::min(all.size(), start + static_cast<std::size_t>(std::max(maxWidth, 1)));
        const auto width = [&](std::size_t end) {
            return measure(std::u16string_view(all).substr(start, end - start));
        };
        std::size_t end = limit;
        if (width(limit) > maxWidth) {
            // The longest prefix that fits, at least one code unit.
            std::size_t fits = start + 1;
            std::size_t tooWide = limit;
            // `tooWide` is known not to fit; `fits` either fits or is the single unit taken
            // regardless, which keeps the outer loop advancing. The search relies on a longer
            // prefix never measuring narrower.
            while (tooWide - fits > 1) {
                const std::size_t middle = fits + (tooWide - fits) / 2;
                (width(middle) > maxWidth ? tooWide : fits) = middle;
            }
            end = fits;
        }
        if (end < all.size()) {
            // Prefer to break after the last blank inside the fitting part.
            for (std::size_t b = end; b > start + 1; --b) {
                // The blank stays at the end of the upper line. With 10-pixel characters and a
                // limit of 50, "ab cdefgh" becomes "ab ", "cdefg" and "h".
                if (all[b - 1] == u' ') {
                    end = b;
                    break;
                }
            }
        }
        ranges.emplace_back(start, end);
        start = end;
    }
    std::vector<std::vector<Span>> lines;
    for (const auto& [from, to] : ranges) {
        std::vector<Span> shown;
        for (std::size_t i = from; i < to; ++i) {
            // A span broken over two lines yields a piece on each with the same anchor index, so
            // both lead to one href.
            const int anchor = line[static_cast<std::size_t>(owner[i])].anchor;
            if (shown.empty() || owner[i] != owner[i - 1] || i == from)
                shown.push_back({std::u16string(), anchor});
            shown.back().text += all[i];
        }
        lines.push_back(std::move(shown));
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

} // namespace

TextLayout LayOutText(const std::vector<MarkupRun>& runs, const MeasureText& measure, int lineHeight,
                      int maxWidth) {
    TextLayout layout;
    std::vector<std::vector<Span>> sourceLines(1);
    for (const MarkupRun& run : runs) {
        switch (run.kind) {
        case MarkupRun::Kind::LineBreak: sourceLines.emplace_back(); break;
        case MarkupRun::Kind::Text: sourceLines.back().push_back({run.text, -1}); break;
        case MarkupRun::Kind::Anchor:
            // The index is taken before the href is added, so it is that href's own position.
            sourceLines.back().push_back({run.text, static_cast<int>(layout.hrefs.size())});
            layout.hrefs.push_back(run.href);
            break;
        }
    }
    std::vector<std::vector<Span>> shownLines;
    for (const auto& line : sourceLines)
        for (auto& shown : BreakLine(line, measure, maxWidth)) shownLines.push_back(std::move(shown));

    std::vector<int> widths;
    int blockWidth = 0;
    for (const auto& line : shownLines) {
        int width = 0;
        for (const Span& span : line) width += measure(span.text);
        widths.push_back(width);
        blockWidth = std::max(blockWidth, width);
    }
    // Pieces are measured one by one, and their sum can exceed the width BreakLine measured for
    // the line as a whole; the cap keeps the block within `maxWidth`.
    blockWidth = std::min(blockWidth, maxWidth);
    for (std::size_t l = 0; l < shownLines.size(); ++l) {
        int x = (blockWidth - widths[l]) / 2;
        const int y = static_cast<int>(l) * lineHeight;
        for (const Span& span : shownLines[l]) {
            const int width = measure(span.text);
            layout.pieces.push_back({span.text, span.anchor, {x, y, width, lineHeight}});
            x += width;
        }
    }
    layout.size = {blockWidth, static_cast<int>(shownLines.size()) * lineHeight};
    return layout;
}

// Right and bottom edges are exclusive, so a point on the border of two touching boxes belongs to
// one of them. The result points into `layout.hrefs` and must not outlive it.
const std::u16string* AnchorAt(const TextLayout& layout, int x, int y) {
    for (const Piece& piece : layout.pieces) {
        const auto& b = piece.box;
        if (piece.anchor >= 0 && x >= b.left && x < b.right() && y >= b.top && y < b.top + b.height)
            return &layout.hrefs[static_cast<std::size_t>(piece.anchor)];
    }
    return nullptr;
}

} // namespace tintlore::message_dialog

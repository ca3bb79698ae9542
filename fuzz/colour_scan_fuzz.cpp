// ScanColours over arbitrary bytes: every hit is a slice of the input, found at the line and column it
// reports, in order and without overlap; numbers and names read back to the value reported; a line
// feed added at the end changes nothing; and the text fed in pieces gives the same hits.
#include "core/colour_scan.h"
#include "core/idents.h"
#include "core/notation.h"
#include "fuzz/fuzz_support.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tintlore;

struct Found {
    std::size_t offset, line, column;
    std::string_view text;
    ScanNotation notation;
    std::uint32_t value;
};

std::vector<Found> Scan(std::string_view bytes) {
    std::vector<Found> hits;
    ScanColours(bytes, [&](const ScanHit& h) {
        TINTLORE_FUZZ_CHECK(h.text.data() >= bytes.data() &&
                            h.text.data() + h.text.size() <= bytes.data() + bytes.size());
        hits.push_back({static_cast<std::size_t>(h.text.data() - bytes.data()), h.line, h.column, h.text,
                        h.Notation(), h.Bits()});
    });
    return hits;
}

bool IsDecimal(std::string_view text) {
    if (!text.empty() && text[0] == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<Found> hits = Scan(bytes);

    std::size_t line = 1, lineStart = 0, at = 0, previousEnd = 0;
    for (const Found& h : hits) {
        TINTLORE_FUZZ_CHECK(!h.text.empty());
        TINTLORE_FUZZ_CHECK(h.offset >= previousEnd);
        previousEnd = h.offset + h.text.size();
        // Lines end at LF, CR LF or a lone CR.
        for (; at < h.offset; ++at) {
            if (bytes[at] == '\n' ||
                (bytes[at] == '\r' && (at + 1 >= bytes.size() || bytes[at + 1] != '\n'))) {
                ++line;
                lineStart = at + 1;
            }
        }
        TINTLORE_FUZZ_CHECK(h.line == line);
        TINTLORE_FUZZ_CHECK(h.column == h.offset - lineStart + 1);
        TINTLORE_FUZZ_CHECK(h.text.find_first_of("\r\n") == std::string_view::npos);

        const TColor visible = h.notation == ScanNotation::Vcl
                                   ? VisibleColourOf(ScanHit{h.line, h.column, h.text, FromUnsigned(h.value)})
                                   : VisibleColourOf(ScanHit{h.line, h.column, h.text, AlphaColor{h.value}});
        if (h.notation == ScanNotation::Fmx) TINTLORE_FUZZ_CHECK(TopByteOf(visible) == 0);
        if (h.notation == ScanNotation::Vcl) TINTLORE_FUZZ_CHECK(AsUnsigned(visible) == h.value);

        // Numbers read back through the program's own integer reader; table names through its lookup.
        if (h.text[0] == '$' || IsDecimal(h.text)) {
            const std::u16string wide(h.text.begin(), h.text.end());
            // A TColor, or in a unit that uses FMX units a TAlphaColor: the same bits either way.
            TINTLORE_FUZZ_CHECK(static_cast<std::uint32_t>(TextToInt64(wide)) == h.value);
        } else if (h.notation == ScanNotation::Vcl) {
            const std::optional<TColor> ident = IdentToColor(std::u16string(h.text.begin(), h.text.end()));
            if (ident) TINTLORE_FUZZ_CHECK(AsUnsigned(*ident) == h.value);
        }
    }

    // Every construct ends at a line feed or before it, so one more at the end finds the same.
    const std::string extended = std::string(bytes) + "\n";
    const std::vector<Found> again = Scan(extended);
    TINTLORE_FUZZ_CHECK(again.size() == hits.size());
    for (std::size_t i = 0; i < hits.size() && i < again.size(); ++i) {
        TINTLORE_FUZZ_CHECK(again[i].offset == hits[i].offset && again[i].text == hits[i].text);
        TINTLORE_FUZZ_CHECK(again[i].value == hits[i].value && again[i].notation == hits[i].notation);
    }

    // Fed in pieces, as files are read, the text gives the same hits at the same places.
    const std::size_t pieceSize = 1 + (size > 0 ? data[0] % 17 : 0);
    std::vector<Found> pieced;
    ColourScanner scanner([&](const ScanHit& h) {
        pieced.push_back({0, h.line, h.column, {}, h.Notation(), h.Bits()});
        pieced.back().offset = h.text.size();
    });
    std::string pending;
    for (std::size_t start = 0; start < size || start == 0; start += pieceSize) {
        pending.append(bytes.substr(std::min(start, size), pieceSize));
        const bool last = start + pieceSize >= size;
        pending.erase(0, scanner.Feed(pending, last));
        if (last) break;
    }
    TINTLORE_FUZZ_CHECK(pieced.size() == hits.size());
    for (std::size_t i = 0; i < hits.size() && i < pieced.size(); ++i) {
        TINTLORE_FUZZ_CHECK(pieced[i].line == hits[i].line && pieced[i].column == hits[i].column);
        TINTLORE_FUZZ_CHECK(pieced[i].offset == hits[i].text.size());
        TINTLORE_FUZZ_CHECK(pieced[i].value == hits[i].value && pieced[i].notation == hits[i].notation);
    }
    return 0;
}

/*
 * Keeps a text together with a table of its line starts, and uses the table to turn line and
 * character positions into byte offsets and back. The constructor, SetText and Replace each
 * rebuild the table before returning, so an offset worked out before an edit must not be used
 * after it. Input past the end is pulled back to the end instead of failing.
 */
#include "cli/lsp/document.h"

#include <algorithm>

namespace tintlore::cli::lsp {

namespace {

// Only A to Z change, so the bytes of other UTF-8 characters pass through and no locale plays a
// part.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// UTF-16 code units of the character a UTF-8 lead byte begins: four-byte sequences are a surrogate
// pair; a stray byte counts as one, as its U+FFFD replacement would.
std::size_t Utf16Units(unsigned char lead) { return lead >= 0xF0 ? 2 : 1; }

} // namespace

DocumentKind KindOf(std::string_view uri, std::string_view languageId) {
    // The path's extension; a query or fragment never follows a file URI's path in practice.
    const std::string_view name = uri.substr(uri.find_last_of('/') + 1);
    const auto dot = name.find_last_of('.');
    const std::string extension = dot == std::string_view::npos ? std::string() : Lower(name.substr(dot));
    if (extension == ".pas" || extension == ".pp" || extension == ".dpr" || extension == ".lpr" ||
        extension == ".inc")
        return DocumentKind::Source;
    if (extension == ".dfm") return DocumentKind::Vcl;
    if (extension == ".lfm") return DocumentKind::Lazarus;
    if (extension == ".fmx") return DocumentKind::Fmx;
    // An unsaved buffer the editor calls Pascal.
    const std::string language = Lower(languageId);
    if (language == "pascal" || language == "objectpascal" || language == "delphi")
        return DocumentKind::Source;
    return DocumentKind::Other;
}

Document::Document(DocumentKind kind, std::string text) : kind_(kind), text_(std::move(text)) {
    IndexLines();
}

void Document::SetText(std::string text) {
    text_ = std::move(text);
    IndexLines();
}

void Document::Replace(std::size_t from, std::size_t to, std::string_view text) {
    // to - from is unsigned: a reversed pair would wrap to a huge count and cut off the rest of
    // the text.
    text_.replace(from, to - from, text);
    IndexLines();
}

void Document::IndexLines() {
    lineStarts_.assign(1, 0);
    const std::size_t size = text_.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text_[i];
        // The CR of a CR LF is passed over and its LF opens the line, so the pair counts once:
        // "a\r\nb\rc" gives starts 0, 3 and 5.
        if (c == '\n' || (c == '\r' && (i + 1 >= size || text_[i + 1] != '\n'))) lineStarts_.push_back(i + 1);
    }
}

std::size_t Document::LineEnd(std::size_t line) const {
    if (line + 1 >= lineStarts_.size()) return text_.size();
    std::size_t end = lineStarts_[line + 1] - 1; // the LF or lone CR
    if (text_[end] == '\n' && end > lineStarts_[line] && text_[end - 1] == '\r') --end;
    return end;
}

std::size_t Document::OffsetOf(Position position, PositionEncoding encoding) const {
    if (position.line >= lineStarts_.size()) return text_.size();
    const std::size_t start = lineStarts_[position.line], end = LineEnd(position.line);
    std::size_t at = start;
    if (encoding == PositionEncoding::Utf8) {
        // Clamped before it is added, so a huge character cannot wrap around.
        at = start + std::min(position.character, end - start);
        while (at > start && at < end && IsContinuation(static_cast<unsigned char>(text_[at]))) --at;
        return at;
    }
    std::size_t units = 0;
    while (at < end) {
        const auto lead = static_cast<unsigned char>(text_[at]);
        const std::size_t width = Utf16Units(lead);
        // After 'a' and a two-byte letter, units is 2 and at is 3. If a four-byte character
        // follows, character 3 would split its pair: 2 + 2 > 3 stops at byte 3, where it begins.
        if (units + width > position.character) break;
        units += width;
        ++at;
        while (at < end && IsContinuation(static_cast<unsigned char>(text_[at]))) ++at;
    }
    return at;
}

Position Document::PositionOf(std::size_t offset, PositionEncoding encoding) const {
    offset = std::min(offset, text_.size());
    const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const std::size_t line = static_cast<std::size_t>(next - lineStarts_.begin()) - 1;
    const std::size_t start = lineStarts_[line];
    if (encoding == PositionEncoding::Utf8) return {line, offset - start};
    std::size_t units = 0;
    for (std::size_t i = start; i < offset; ++i) {
        const auto c = static_cast<unsigned char>(text_[i]);
        if (!IsContinuation(c)) units += Utf16Units(c);
    }
    return {line, units};
}

} // namespace tintlore::cli::lsp

#pragma once
// An open editor document: its text in UTF-8, as the protocol sends it, and the translation between
// byte offsets and the protocol's line and character positions (UTF-16 code units, or bytes when
// the client and server agreed on UTF-8).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tintlore::cli::lsp {

enum class PositionEncoding { Utf16, Utf8 };

struct Position {
    std::size_t line = 0, character = 0;
    bool operator==(const Position&) const = default;
};

struct Range {
    Position start, end;
};

// What the file's extension (or the editor's language) says it holds.
enum class DocumentKind {
    Other,   // not ours: every answer is empty
    Source,  // .pas .pp .dpr .lpr .inc
    Vcl,     // .dfm
    Lazarus, // .lfm
    Fmx      // .fmx
};

DocumentKind KindOf(std::string_view uri, std::string_view languageId);
inline bool IsForm(DocumentKind kind) {
    return kind == DocumentKind::Vcl || kind == DocumentKind::Lazarus || kind == DocumentKind::Fmx;
}

class Document {
public:
    Document(DocumentKind kind, std::string text);

    DocumentKind Kind() const { return kind_; }
    const std::string& Text() const { return text_; }
    std::size_t LineCount() const { return lineStarts_.size(); }

    // A position past the end of its line means the line's end, and a line past the last means the
    // end of the text, as the protocol asks; a position inside a character means its start.
    std::size_t OffsetOf(Position position, PositionEncoding encoding) const;
    Position PositionOf(std::size_t offset, PositionEncoding encoding) const;

    void SetText(std::string text);
    // Replaces [from, to) (byte offsets, to >= from, both within the text).
    void Replace(std::size_t from, std::size_t to, std::string_view text);

private:
    void IndexLines();
    std::size_t LineEnd(std::size_t line) const; // the offset of the line's end, before its line break

    DocumentKind kind_;
    std::string text_;
    std::vector<std::size_t> lineStarts_; // offsets; a line begins after LF, CR LF or a lone CR
};

} // namespace tintlore::cli::lsp

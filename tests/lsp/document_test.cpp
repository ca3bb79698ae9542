// Protocol positions against the bytes of a document: UTF-16 code units or bytes, the three line
// ends, positions past a line's or the text's end, and edits that go through them.
#include "cli/lsp/document.h"

#include <gtest/gtest.h>

namespace {

using namespace tintlore::cli::lsp;

TEST(LspDocument, PositionsCountUtf16UnitsOrBytes) {
    // "😀" is four bytes and two UTF-16 units, "é" two bytes and one unit.
    const Document d(DocumentKind::Source, "a😀é$1\r\nb\rc\nd");
    struct Case {
        std::size_t offset;
        Position utf16, utf8;
    } cases[] = {
        {0, {0, 0}, {0, 0}}, {1, {0, 1}, {0, 1}},  {5, {0, 3}, {0, 5}},  {7, {0, 4}, {0, 7}},
        {9, {0, 6}, {0, 9}}, {11, {1, 0}, {1, 0}}, {13, {2, 0}, {2, 0}}, {15, {3, 0}, {3, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d.PositionOf(c.offset, PositionEncoding::Utf16), c.utf16) << c.offset;
        EXPECT_EQ(d.PositionOf(c.offset, PositionEncoding::Utf8), c.utf8) << c.offset;
        EXPECT_EQ(d.OffsetOf(c.utf16, PositionEncoding::Utf16), c.offset) << c.offset;
        EXPECT_EQ(d.OffsetOf(c.utf8, PositionEncoding::Utf8), c.offset) << c.offset;
    }
}

TEST(LspDocument, OutOfRangeAndSplitCharactersClamp) {
    const Document d(DocumentKind::Source, "a😀b\r\nxy");
    // Past the line's end: before its CR LF; past the last line: the end of the text.
    EXPECT_EQ(d.OffsetOf({0, 99}, PositionEncoding::Utf16), 6u);
    EXPECT_EQ(d.OffsetOf({0, 99}, PositionEncoding::Utf8), 6u);
    EXPECT_EQ(d.OffsetOf({7, 0}, PositionEncoding::Utf16), 10u);
    // Inside the surrogate pair or the UTF-8 sequence: the character's start.
    EXPECT_EQ(d.OffsetOf({0, 2}, PositionEncoding::Utf16), 1u);
    EXPECT_EQ(d.OffsetOf({0, 3}, PositionEncoding::Utf8), 1u);
    EXPECT_EQ(d.LineCount(), 2u);
}

TEST(LspDocument, EditsKeepTheLinesRight) {
    Document d(DocumentKind::Vcl, "one\ntwo\nthree");
    d.Replace(d.OffsetOf({0, 3}, PositionEncoding::Utf16), d.OffsetOf({1, 0}, PositionEncoding::Utf16),
              "\r\n1\r");
    EXPECT_EQ(d.Text(), "one\r\n1\rtwo\nthree");
    EXPECT_EQ(d.LineCount(), 4u);
    EXPECT_EQ(d.OffsetOf({2, 1}, PositionEncoding::Utf16), 8u);
    d.SetText("");
    EXPECT_EQ(d.LineCount(), 1u);
    EXPECT_EQ(d.OffsetOf({3, 3}, PositionEncoding::Utf16), 0u);
}

TEST(LspDocument, KindFromTheExtensionOrTheLanguage) {
    EXPECT_EQ(KindOf("file:///p/Main.PAS", ""), DocumentKind::Source);
    EXPECT_EQ(KindOf("file:///p/project.lpr", ""), DocumentKind::Source);
    EXPECT_EQ(KindOf("file:///p/unit1.pp", ""), DocumentKind::Source);
    EXPECT_EQ(KindOf("file:///p/main.dfm", ""), DocumentKind::Vcl);
    EXPECT_EQ(KindOf("file:///p/main.lfm", ""), DocumentKind::Lazarus);
    EXPECT_EQ(KindOf("file:///p/main.fmx", ""), DocumentKind::Fmx);
    EXPECT_EQ(KindOf("untitled:Untitled-1", "pascal"), DocumentKind::Source);
    EXPECT_EQ(KindOf("file:///p/notes.txt", "plaintext"), DocumentKind::Other);
    EXPECT_EQ(KindOf("file:///p.pas/readme", ""), DocumentKind::Other);
}

} // namespace

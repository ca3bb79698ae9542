#include "core/colour_scan.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tintlore {
namespace {

struct Hit {
    std::size_t line, column;
    std::string text;
    ScanNotation notation;
    std::uint32_t value;
    bool operator==(const Hit&) const = default;
};

void PrintTo(const Hit& h, std::ostream* os) {
    *os << h.line << ":" << h.column << " '" << h.text << "' "
        << (h.notation == ScanNotation::Vcl ? "Vcl" : "Fmx") << " $" << std::hex << h.value << std::dec;
}

std::vector<Hit> Scan(std::string_view bytes) {
    std::vector<Hit> hits;
    ScanColours(bytes, [&](const ScanHit& h) {
        hits.push_back({h.line, h.column, std::string(h.text), h.notation, h.value});
    });
    return hits;
}

std::vector<std::string> Texts(std::string_view bytes) {
    std::vector<std::string> texts;
    for (const Hit& h : Scan(bytes)) texts.push_back(h.text);
    return texts;
}

constexpr auto Vcl = ScanNotation::Vcl;
constexpr auto Fmx = ScanNotation::Fmx;

TEST(ColourScanTest, VclForm) {
    const char* dfm = "object Form1: TForm1\r\n"
                      "  Caption = 'clRed in a caption'\r\n"
                      "  Color = clBtnFace\r\n"
                      "  Font.Color = clWindowText\r\n"
                      "  Font.Height = -11\r\n"
                      "  object Panel1: TPanel\r\n"
                      "    Color = $00F0CAA6\r\n"
                      "    BevelColor = 15794160\r\n"
                      "    Brush.Color = clWebAliceBlue\r\n"
                      "    Pen.Color = -16777201\r\n"
                      "    Picture.Data = {\r\n"
                      "      07544269746D6170 436F6C6F72}\r\n"
                      "    Color = clNone\r\n"
                      "  end\r\n"
                      "end\r\n";
    EXPECT_EQ(Scan(dfm), (std::vector<Hit>{
                             {3, 11, "clBtnFace", Vcl, 0xFF00000F},
                             {4, 16, "clWindowText", Vcl, 0xFF000008},
                             {7, 13, "$00F0CAA6", Vcl, 0x00F0CAA6},
                             {8, 18, "15794160", Vcl, 15794160},
                             {9, 19, "clWebAliceBlue", Vcl, 0x00FFF8F0},
                             {10, 17, "-16777201", Vcl, 0xFF00000F},
                             {13, 13, "clNone", Vcl, 0x1FFFFFFF},
                         }));
}

TEST(ColourScanTest, FmxForm) {
    const char* fmx = "object Form2: TForm2\n"
                      "  Fill.Color = claWhitesmoke\n"
                      "  object Rectangle1: TRectangle\n"
                      "    Fill.Color = xFF1E90FF\n"
                      "    Stroke.Color = claNull\n"
                      "    TextSettings.FontColor = x7F000000\n"
                      "  end\n"
                      "end\n";
    EXPECT_EQ(Scan(fmx), (std::vector<Hit>{
                             {2, 16, "claWhitesmoke", Fmx, 0xFFF5F5F5},
                             {4, 18, "xFF1E90FF", Fmx, 0xFF1E90FF},
                             {5, 20, "claNull", Fmx, 0x00000000},
                             {6, 30, "x7F000000", Fmx, 0x7F000000},
                         }));
}

TEST(ColourScanTest, PascalSource) {
    const char* pas = "unit Colours;\n"
                      "{ clRed in a comment is no colour of the program }\n"
                      "interface\n"
                      "const\n"
                      "  BrandColor = $00FF8000;\n"
                      "  Accent: TColor = TColor($0000FF);\n"
                      "var x: Integer; // clBlue in a line comment\n"
                      "begin\n"
                      "  Canvas.Brush.Color := CLRED;\n"
                      "  Fill := TAlphaColorRec.Red or TAlphaColors.Aliceblue or TAlphaColors.NotAColour;\n"
                      "  S := 'clNavy';\n"
                      "  (* clLime\n"
                      "     clMaroon *) Color := clMaroonish; Other := clMoneyGreen;\n"
                      "end;\n";
    EXPECT_EQ(Scan(pas), (std::vector<Hit>{
                             {5, 16, "$00FF8000", Vcl, 0x00FF8000},
                             {6, 20, "TColor($0000FF)", Vcl, 0x000000FF},
                             {9, 25, "CLRED", Vcl, 0x000000FF},
                             {10, 11, "TAlphaColorRec.Red", Fmx, 0xFFFF0000},
                             {10, 33, "TAlphaColors.Aliceblue", Fmx, 0xFFF0F8FF},
                             {13, 49, "clMoneyGreen", Vcl, 0x00C0DCC0},
                         }));
}

struct Case {
    const char* text;
    std::vector<std::string> hits;
};

TEST(ColourScanTest, WordsNumbersAndCasts) {
    const Case cases[] = {
        // Whole words, any case; bytes from $80 up belong to the word.
        {"clred CLRED ClRed", {"clred", "CLRED", "ClRed"}},
        {"xclRed clRed_ clRed2 clRed\xC3\x84 \xC3\x84"
         "clRed",
         {}},
        {"Vcl.Graphics.clRed", {"clRed"}},
        {"clWebLightgrey clWebLightGray claAliceBlue clWebFuchsia", {"clWebLightgrey", "claAliceBlue"}},
        // Property values: 32 bits at most, a number and nothing stuck to it, '=' or ':='.
        {"Color = $000000000FF", {"$000000000FF"}},
        {"Color = $1FFFFFFFF", {}},
        {"Color = 4294967295", {"4294967295"}},
        {"Color = 4294967296", {}},
        {"Color = -2147483648", {"-2147483648"}},
        {"Color = -2147483649", {}},
        {"Color = 1.5", {}},
        {"Color = $12GG", {}},
        {"Color = 12px", {}},
        {"Color = -$FF", {}},
        {"Color >= 5; Color <= 5; Color := 5", {"5"}},
        {"Color =\n  5", {}},
        {"Color = xFF00FF", {}},
        {"Color = xFF00FF00FF", {}},
        {"Colour = 5; Colors = 5", {}},
        // Casts and members.
        {"TColor ( $FF )", {"TColor ( $FF )"}},
        {"TColor(clRed)", {"clRed"}},
        {"TColor(255", {}},
        {"TAlphaColor($80FF0000)", {"TAlphaColor($80FF0000)"}},
        {"TAlphaColors . Red", {"TAlphaColors . Red"}},
        {"TAlphaColorRec.claRed", {"claRed"}},
        {"talphacolors.DKGRAY", {"talphacolors.DKGRAY"}},
        {"TAlphaColors.", {}},
        // Strings end at their line; comments hide what is in them, even unclosed.
        {"'unterminated clRed\nclBlue", {"clBlue"}},
        {"S := '''\r\n  clRed\r\n  ''' + clBlue", {"clBlue"}},
        {"S := 'It''s' + '''' + clBlue", {"clBlue"}},
        {"{ unclosed clRed", {}},
        {"(* unclosed clRed", {}},
        {"// clRed", {}},
        {"a/b clRed (clBlue)", {"clRed", "clBlue"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Texts(c.text), c.hits) << c.text;
}

TEST(ColourScanTest, ColumnsCountBytesAndLinesEndAtLineFeeds) {
    const auto hits = Scan("\xC3\x84 clRed\r\n{ two\nlines } clBlue\n'''\nclLime\n''' clNavy");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].line, 1u);
    EXPECT_EQ(hits[0].column, 4u);
    EXPECT_EQ(hits[1].line, 3u);
    EXPECT_EQ(hits[1].column, 9u);
    EXPECT_EQ(hits[2].line, 6u);
    EXPECT_EQ(hits[2].column, 5u);
}

TEST(ColourScanTest, VisibleColour) {
    EXPECT_EQ(VisibleColourOf({1, 1, "x", Fmx, 0x80FF1020}), 0x002010FF);
    EXPECT_EQ(VisibleColourOf({1, 1, "x", Vcl, 0xFF00000F}), static_cast<TColor>(0xFF00000F));
    EXPECT_EQ(VisibleColourOf({1, 1, "x", Vcl, 0x00F0CAA6}), 0x00F0CAA6);
}

TEST(ColourScanTest, BinaryForm) {
    EXPECT_TRUE(IsBinaryForm("TPF0\x0bTForm1"));
    EXPECT_FALSE(IsBinaryForm("object Form1: TForm1"));
    EXPECT_FALSE(IsBinaryForm("TPF"));
    EXPECT_FALSE(IsBinaryForm(""));
}

} // namespace
} // namespace tintlore

/*
 * Checks which colours the scanner finds in form text and Pascal source, where it finds them, and
 * with which notation and value. Two helpers run ScanColours over a whole text: one keeps complete
 * hits, the other just their texts, and most tests compare these with a hand-written list. Another
 * test drives ColourScanner itself, feeding it pieces and returning the bytes it did not consume,
 * and must get the same hits as the whole text gives. Lines and columns count from 1, columns in
 * bytes. The last tests cover the conversion of a hit to a visible colour and the check for binary
 * forms.
 */
#include "core/colour_scan.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tintlore {
namespace {

// Holds its own copy of the text, so a hit stays comparable after the pieces test has erased the
// buffer it was found in.
struct Hit {
    std::size_t line, column;
    std::string text;
    ScanNotation notation;
    std::uint32_t value;
    // Comparing whole vectors of hits therefore checks position, spelling, notation, value and the
    // order of reporting at once.
    bool operator==(const Hit&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Hit. The
// stream goes back to decimal at the end because a vector prints its hits on one stream, and the
// next line number would otherwise come out in hex.
void PrintTo(const Hit& h, std::ostream* os) {
    *os << h.line << ":" << h.column << " '" << h.text << "' "
        << (h.notation == ScanNotation::Vcl ? "Vcl" : "Fmx") << " $" << std::hex << h.value << std::dec;
}

// Collects hits in the order the callback receives them. Notation() and Bits() are stored as plain
// values, so an expected hit can be written as a literal whichever kind of colour it is.
std::vector<Hit> Scan(std::string_view bytes) {
    std::vector<Hit> hits;
    ScanColours(bytes, [&](const ScanHit& h) {
        hits.push_back({h.line, h.column, std::string(h.text), h.Notation(), h.Bits()});
    });
    return hits;
}

// For tests where it matters just what is recognised, and not its place or value.
std::vector<std::string> Texts(std::string_view bytes) {
    std::vector<std::string> texts;
    for (const Hit& h : Scan(bytes)) texts.push_back(h.text);
    return texts;
}

constexpr auto Vcl = ScanNotation::Vcl;
constexpr auto Fmx = ScanNotation::Fmx;

// A property counts when its name ends in Color, so Font.Height = -11 gives nothing, and neither
// does the colour name inside the caption string. The negative decimal is the signed reading of a
// system colour: -16777201 has the bits 0xFF00000F, the same as clBtnFace.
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

// Here a number is an x with eight hex digits, alpha first. claNull has the value 0 and must still
// be reported: zero is a colour, not a sign of failure.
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

// The type name in "Accent: TColor" is no hit, while the cast after it is taken whole, from its
// name to the closing bracket. Unknown names such as clMaroonish and NotAColour yield nothing, not
// even their known beginning.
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
    // Red shows the two byte orders: CLRED is 0x000000FF with red lowest, TAlphaColorRec.Red is
    // 0xFFFF0000 with red in the third byte under a full alpha. The text keeps the spelling of the
    // source.
    EXPECT_EQ(Scan(pas), (std::vector<Hit>{
                             {5, 16, "$00FF8000", Vcl, 0x00FF8000},
                             {6, 20, "TColor($0000FF)", Vcl, 0x000000FF},
                             {9, 25, "CLRED", Vcl, 0x000000FF},
                             {10, 11, "TAlphaColorRec.Red", Fmx, 0xFFFF0000},
                             {10, 33, "TAlphaColors.Aliceblue", Fmx, 0xFFF0F8FF},
                             {13, 49, "clMoneyGreen", Vcl, 0x00C0DCC0},
                         }));
}

// An empty list means that nothing in the text may be reported.
struct Case {
    const char* text;
    std::vector<std::string> hits;
};

TEST(ColourScanTest, WordsNumbersAndCasts) {
    // Numbers are limited by value, not by length: $000000000FF has eleven digits and passes,
    // $1FFFFFFFF has nine and does not fit 32 bits. Decimals run from -2147483648 to 4294967295,
    // as both signed and unsigned readings occur. A cast takes a number alone, so TColor(clRed)
    // yields the inner clRed. One literal is split after \x84 because a hex escape would swallow
    // the c of clRed as another digit.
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
        // The VCL's constants outside the identifier table, and the TColors / TColorRec records.
        {"clDkGray clLtGray", {"clDkGray", "clLtGray"}},
        {"TColors.Red TColorRec.SysBtnFace TColors . AliceBlue TColorRec.LegacySkyBlue TColors.BtnFace",
         {"TColors.Red", "TColorRec.SysBtnFace", "TColors . AliceBlue", "TColorRec.LegacySkyBlue"}},
        // Bare CR line ends: a line comment ends there too.
        {"// clRed\rclBlue\r'x\rclLime", {"clBlue", "clLime"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Texts(c.text), c.hits) << c.text;
}

// The two bytes of the first letter and the space put clRed at column 4. The brace comment and the
// triple-quoted string each span lines, so the text after them must carry the line on and restart
// its column at the last line end inside them.
TEST(ColourScanTest, ColumnsCountBytesAndLinesEndAtLineFeeds) {
    const auto hits = Scan("\xC3\x84 clRed\r\n{ two\nlines } clBlue\n'''\nclLime\n''' clNavy");
    // Fatal, since the checks below index three hits.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].line, 1u);
    EXPECT_EQ(hits[0].column, 4u);
    EXPECT_EQ(hits[1].line, 3u);
    EXPECT_EQ(hits[1].column, 9u);
    EXPECT_EQ(hits[2].line, 6u);
    EXPECT_EQ(hits[2].column, 5u);
}

// SkyBlue and LegacySkyBlue are different colours, so the prefix must not simply be dropped. A Sys
// member keeps its system colour value with the top byte 0xFF.
TEST(ColourScanTest, VclRecordMembersAndConstantsHaveTheirValues) {
    EXPECT_EQ(Scan("TColors.DkGray clLtGray TColorRec.SysBtnFace TColors.SkyBlue TColors.LegacySkyBlue"),
              (std::vector<Hit>{{1, 1, "TColors.DkGray", Vcl, 0x00808080},
                                {1, 16, "clLtGray", Vcl, 0x00C0C0C0},
                                {1, 25, "TColorRec.SysBtnFace", Vcl, 0xFF00000F},
                                {1, 46, "TColors.SkyBlue", Vcl, 0x00EBCE87},
                                {1, 62, "TColors.LegacySkyBlue", Vcl, 0x00F0CAA6}}));
}

// Breaks fall in code, after a line comment, inside a brace comment, inside a multi-line string
// and on an empty line. Counting CR LF twice, or passing over a lone CR, would shift the numbers
// in at least one of these.
TEST(ColourScanTest, EveryLineEndCountsOnce) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const std::string e = end;
        const auto hits = Scan("a := clRed;" + e + "// note" + e + "{ two" + e + "lines } clBlue" + e +
                               "S := '''" + e + "clNavy" + e + "''' + clLime;" + e + e + "  Color = 5");
        ASSERT_EQ(hits.size(), 4u) << "line end " << e.size();
        EXPECT_EQ(hits[0].line, 1u);
        EXPECT_EQ(hits[1].line, 4u);
        EXPECT_EQ(hits[1].column, 9u);
        EXPECT_EQ(hits[2].line, 7u);
        EXPECT_EQ(hits[2].column, 7u);
        EXPECT_EQ(hits[3].line, 9u);
        EXPECT_EQ(hits[3].column, 11u);
    }
}

// A bare number does not show whether it is a TColor or an alpha colour, so the unit's uses clause
// decides, in any letter case. The decimal 4282549748 is 0xFF4285F4 again.
TEST(ColourScanTest, AUnitThatUsesFmxUnitsHasAlphaColourNumbers) {
    struct NotationCase {
        const char* text;
        ScanNotation notation;
    };
    const NotationCase cases[] = {
        {"uses System.SysUtils, FMX.Graphics;\nLPaint.Color := $FF4285F4;", Fmx},
        {"uses\n  Fmx.Types;\nX.Color := 4282549748;", Fmx},
        {"uses Vcl.Graphics;\nBrush.Color := $00F48542;", Vcl},
        // Only a uses clause counts.
        {"const S = FMX.X; Brush.Color := $00F48542;", Vcl},
        // A cast says its own type.
        {"uses FMX.Types; C := TColor($00F48542);", Vcl},
    };
    for (const NotationCase& c : cases) {
        const auto hits = Scan(c.text);
        ASSERT_EQ(hits.size(), 1u) << c.text;
        EXPECT_EQ(hits[0].notation, c.notation) << c.text;
    }
    // The bits are reported as written, with neither alpha removed nor channels swapped.
    EXPECT_EQ(Scan("uses FMX.Graphics; C.Color := $FF4285F4;")[0].value, 0xFF4285F4u);
}

// Text fed in pieces of any size is read exactly as when whole: the scanner takes a construct cut by
// a piece's end again with the next piece, and carries comments and strings across.
TEST(ColourScanTest, PiecesOfAnySizeGiveTheSameHitsAsTheWhole) {
    // Mixes all three line ends with constructs a cut can split: a cast with spaces, a member
    // name, a doubled quote, a triple-quoted string and both kinds of block comment.
    const std::string text =
        "uses FMX.Types;\r\nobject F: TForm\r  Color = clBtnFace\r\n"
        "  Picture.Data = {\n 0A0B clRed\r\n 0C}\n  (* clLime\r *) X.Color := $FF102030;\n"
        "  S := '''\r\nclNavy\r\n''' + TAlphaColors.Red // clRed\r"
        "  TColors.AliceBlue; 'It''s' TColor( $FF )\r\n  Y.FontColor = xFF00FF00\n";
    // A word cut after "uses" is not the start of a uses clause: here FMX. must not make the unit
    // an FMX one, whatever piece ends inside "usesCount".
    const std::string cutWord = "N := usesCount + FMX.Scale;\nX.Color := $00F48542;\n";
    // Pins the counts first, so that whole and pieces cannot agree merely by both finding nothing.
    ASSERT_EQ(Scan(text).size(), 6u);
    ASSERT_EQ(Scan(cutWord).size(), 1u);
    ASSERT_EQ(Scan(cutWord)[0].notation, Vcl);
    for (const std::string& t : {text, cutWord}) {
        const auto whole = Scan(t);
        // From single bytes up to the whole text in one call.
        for (std::size_t size = 1; size <= t.size(); ++size) {
            std::vector<Hit> hits;
            // A new scanner for each size, because it carries its state from one Feed to the next.
            ColourScanner scanner([&](const ScanHit& h) {
                hits.push_back({h.line, h.column, std::string(h.text), h.Notation(), h.Bits()});
            });
            // Bytes the scanner has not consumed yet, with the next piece appended behind them.
            std::string pending;
            for (std::size_t at = 0; at < t.size(); at += size) {
                pending += t.substr(at, size);
                // Tells the scanner that no more text follows, so it must settle what it was
                // holding back. With 10 bytes in pieces of 4, the calls start at 0, 4 and 8, and
                // the one at 8 is the last.
                const bool last = at + size >= t.size();
                // Feed returns how many leading bytes it is done with. Keeping the rest is the
                // caller's duty: dropping it would lose a construct cut in two, keeping too much
                // would report hits twice.
                pending.erase(0, scanner.Feed(pending, last));
            }
            EXPECT_EQ(hits, whole) << "pieces of " << size << " of " << t;
        }
    }
}

// Long text is passed over a block at a time; whichever byte of a block a construct begins or ends
// at, it is found, and a word that runs across blocks is taken whole.
TEST(ColourScanTest, ConstructsAtEveryPlaceOfABlockAreFound) {
    // Hides the outer Case, since columns are needed here too.
    struct Case {
        const char* text;
        std::vector<std::pair<std::size_t, std::string>> hits; // column, text
    };
    const Case cases[] = {
        {"Panel1.BackgroundColor = $00FF00FF;", {{26, "$00FF00FF"}}},
        {"$ABcolor = 5; 1color = 6; _Xcolor = 7; xColorx = 8", {{37, "7"}}},
        {"{ clRed } (* clRed *) // clRed", {}},
        {"'clRed' clLime", {{9, "clLime"}}},
        {"xclRed clRedx $clRed $0clRed TColors.Red TCanvas clNavy", {{30, "TColors.Red"}, {50, "clNavy"}}},
        {"uses Foo, FMX.Types; C.Color := $FF102030", {{33, "$FF102030"}}},
        {"AVeryLongIdentifierThatRunsAcrossBlocksAndEndsInColor = 12", {{57, "12"}}},
        {"TAlphaColor($FF00FF00) TColor ( 255 ) Color = xFF00FF00",
         {{1, "TAlphaColor($FF00FF00)"}, {24, "TColor ( 255 )"}, {47, "xFF00FF00"}}},
        {"a:=b/c; (x) $12 'It''s' clRedclRed", {}},
        {"x := y + z * 2 - w div 3 mod 4; $clRed; $0clRed; x := y + z", {}},
        // Only whole "Color" endings in any case, and the first two letters of names, in any case.
        {"FontCOLOR = 5; Dolor = 6; XColour = 7; coloR = 8", {{13, "5"}, {48, "8"}}},
        {"Tag := clBlack; tc := CLWHITE; Cl := TAlphaColorRec.Red; tA := talphacolors.Blue",
         {{8, "clBlack"}, {23, "CLWHITE"}, {38, "TAlphaColorRec.Red"}, {64, "talphacolors.Blue"}}},
        {"unit U; uses fmx.Types, Fmxx; until usesCount; C.Color := $FF102030", {{59, "$FF102030"}}},
    };
    // Has words, brackets, a slash and a number but no colour, so it adds no hits of its own,
    // wherever it is cut.
    const std::string filler = "ab (x) / Y_9 $1F, ";
    for (const Case& c : cases) {
        // One byte more each time moves the case through 81 successive offsets, which covers each
        // position in a block of up to that size.
        for (std::size_t length = 0; length <= 80; ++length) {
            std::string prefix;
            while (prefix.size() < length) prefix += filler;
            // Cuts the overshoot: for length 20 the loop builds 36 bytes.
            prefix.resize(length);
            // Followed by more text, and at the end, where the last bytes are read one by one.
            for (const std::string& suffix : {"\n" + filler + filler + filler, std::string()}) {
                std::vector<std::pair<std::size_t, std::string>> found;
                for (const Hit& hit : Scan(prefix + "\n" + c.text + suffix)) {
                    EXPECT_EQ(hit.line, 2u);
                    found.emplace_back(hit.column, hit.text);
                }
                EXPECT_EQ(found, c.hits) << c.text << " after " << length << " bytes";
            }
        }
    }
}

// An alpha colour loses its alpha and has red and blue exchanged: 0x80FF1020 becomes 0x002010FF. A
// TColor passes through unchanged, and a system colour is not resolved to the RGB it stands for.
TEST(ColourScanTest, VisibleColour) {
    EXPECT_EQ(VisibleColourOf({1, 1, "x", AlphaColor{0x80FF1020}}), 0x002010FF);
    EXPECT_EQ(VisibleColourOf({1, 1, "x", FromUnsigned(0xFF00000F)}), static_cast<TColor>(0xFF00000F));
    EXPECT_EQ(VisibleColourOf({1, 1, "x", TColor{0x00F0CAA6}}), 0x00F0CAA6);
}

// The four-byte signature at the start decides. Input shorter than it, empty included, is answered
// with no.
TEST(ColourScanTest, BinaryForm) {
    EXPECT_TRUE(IsBinaryForm("TPF0\x0bTForm1"));
    EXPECT_FALSE(IsBinaryForm("object Form1: TForm1"));
    EXPECT_FALSE(IsBinaryForm("TPF"));
    EXPECT_FALSE(IsBinaryForm(""));
}

} // namespace
} // namespace tintlore

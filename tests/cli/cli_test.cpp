// convert, find, nearest, the options and the exit status, run in-process.

#include "cli/output.h"
#include "cli_support.h"
#include "json_check.h"

#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tintlore::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// ---- convert

struct ConvertCase {
    // The whole command line after the program name, so a case can place options before or after
    // the colour text.
    std::vector<std::string> args;
    // The one expected record, without its newline. Its tab-separated fields are the result (name,
    // number, number in hex), the blue-first value, that value in decimal, the CSS form, the alpha
    // form, the kind of match and the names. A prefix such as "2:" is the catalogue of a name;
    // names from catalogue 0 have none. After a nearest name comes its distance.
    std::string line;
};

// To work out a new case, follow the bytes: $123456 is red 12, green 34, blue 56, so the value is
// $00563412, which is 86*65536 + 52*256 + 18 = 5649426. A number such as 0x1F is read as
// $0000001F, blue 31, and gives $001F0000 = 2031616. With --source 1 the typed text is already
// blue-first, so $0000FF is red there and blue without the option.
class ConvertLine : public ::testing::TestWithParam<ConvertCase> {};

// The output is compared whole, so a second record or a missing newline fails too. The empty
// stderr check comes on top of the status, because a message could accompany a success.
TEST_P(ConvertLine, PrintsGoResultValuesAndNames) {
    const CliRun run = RunTool(GetParam().args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, GetParam().line + "\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertLine,
    ::testing::Values(
        // RGB order without alpha: the result line shows the typed number, the value is blue.
        ConvertCase{{"convert", "$0000FF"},
                    "clBlue 255 ($000000FF)\t$00FF0000\t16711680\t#0000FF\t$FF0000FF\texact\t"
                    "clBlue, 1:Blue, 2:clWebBlue, 3:Blue, 4:claBlue"},
        // A decimal number is an alpha colour number: 255 is $000000FF, blue.
        ConvertCase{{"convert", "255"},
                    "clBlue 255 ($000000FF)\t$00FF0000\t16711680\t#0000FF\t$FF0000FF\texact\t"
                    "clBlue, 1:Blue, 2:clWebBlue, 3:Blue, 4:claBlue"},
        ConvertCase{{"convert", "-1"},
                    "clWhite 4294967295 ($FFFFFFFF)\t$00FFFFFF\t16777215\t#FFFFFF\t$FFFFFFFF\texact\t"
                    "clWhite, 1:White, 2:clWebWhite, 3:White, 4:claWhite"},
        // A system colour is named, not measured.
        ConvertCase{{"convert", "-16777201"},
                    "clBtnFace 4278190095 ($FF00000F)\t$FF00000F\t4278190095\t-\t-\tunmeasurable\tclBtnFace"},
        ConvertCase{{"convert", "$1FFFFFFF"},
                    "clNone 536870911 ($1FFFFFFF)\t$1FFFFFFF\t536870911\t-\t-\tunmeasurable\tclNone"},
        ConvertCase{{"convert", "--alpha", "$1FFFFFFF"},
                    "clWhite 536870911 ($1FFFFFFF)\t$00FFFFFF\t16777215\t#FFFFFF\t$FFFFFFFF\texact\t"
                    "clWhite, 1:White, 2:clWebWhite, 3:White, 4:claWhite"},
        // The panel shows the table colour of the name, so the value follows the name here.
        ConvertCase{{"convert", "$F0CAA6"},
                    "clSkyBlue 15780518 ($00F0CAA6)\t$00F0CAA6\t15780518\t#A6CAF0\t$FFA6CAF0\texact\t"
                    "clSkyBlue, 1:Sky Blue"},
        ConvertCase{{"convert", "$123456", "-n", "2"},
                    "$00123456 1193046 ($00123456)\t$00563412\t5649426\t#123456\t$FF123456\tnearest\t"
                    "2:clWebMidnightBlue 11.77, 3:Midnightblue 11.77"},
        // A VCL catalogue source flips the byte order first and keeps the catalogue's name.
        ConvertCase{{"convert", "--source", "2", "$FFF8F0"},
                    "clWebAliceBlue 16775408 ($00FFF8F0)\t$00FFF8F0\t16775408\t#F0F8FF\t$FFF0F8FF\texact\t"
                    "2:clWebAliceBlue, 3:Aliceblue, 4:claAliceblue"},
        ConvertCase{{"convert", "--source=1", "$0000FF,Red"},
                    "Red 255 ($000000FF)\t$000000FF\t255\t#FF0000\t$FFFF0000\texact\t"
                    "clRed, 1:Red, 2:clWebRed, 3:Red, 4:claRed"},
        // A nine-character value from an FMX catalogue ticks Use Alpha, as the copy-down does.
        ConvertCase{{"convert", "--source", "3", "$FFF0F8FF"},
                    "Aliceblue 4293982463 ($FFF0F8FF)\t$00FFF8F0\t16775408\t#F0F8FF\t$FFF0F8FF\texact\t"
                    "2:clWebAliceBlue, 3:Aliceblue, 4:claAliceblue"},
        ConvertCase{{"convert", "--catalogue", "4", "0x1F"},
                    "$0000001F 31 ($0000001F)\t$001F0000\t2031616\t#00001F\t$FF00001F\tnearest\t"
                    "4:claBlack 13.35, 4:claMidnightblue 16.39, 4:claNavy 19.21"}));
// clang-format on

TEST(Convert, RefusedTextsShowTheWindowsMessagesAndTheOthersStillRun) {
    // Two of the seven texts convert, and the status is still 1, so one refusal decides the status
    // of the run. The five refused texts give seven messages: "$GG0000" and "12$34" give two each,
    // the other three one each. ElementsAre fixes their number and order.
    const CliRun run = RunTool({"convert", "$GG0000", "$FF0000", "", "rouge", "12$34", "$FF00", "255"});
    EXPECT_EQ(run.status, 1);
    const auto out = Lines(run.out);
    // The size is asserted, not just expected, because the next lines index into the vector.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_THAT(out[0], StartsWith("clRed 16711680 ($00FF0000)\t$000000FF\t"));
    EXPECT_THAT(out[1], StartsWith("clBlue 255 ($000000FF)\t"));
    EXPECT_THAT(
        Lines(run.err),
        ElementsAre("tintlore-cli: \"$GG0000\": Error! An error occured at HexToDelphi. The error was ... "
                    "'$GG' is not a valid integer value",
                    "tintlore-cli: \"$GG0000\": '$GG0000' is not a valid integer value.",
                    "tintlore-cli: empty text: give $RRGGBB, #RRGGBB, a number or a name",
                    "tintlore-cli: \"rouge\": 'rouge' is not a valid integer value.",
                    "tintlore-cli: \"12$34\": Problem! Invalid color hex!",
                    "tintlore-cli: \"12$34\": '12$34' is not a valid integer value.",
                    "tintlore-cli: \"$FF00\": Problem! Invalid color hex!"));
}

// The same six digits convert to clRed without --alpha, as the test above shows. With it the text
// is two digits short, and the tool has to put into words what the window tells by a sound.
TEST(Convert, TooShortAlphaTextOnlyBeepsInTheWindowAndIsRefusedHere) {
    const CliRun run = RunTool({"convert", "--alpha", "$FF0000"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tintlore-cli: \"$FF0000\": (beep) with Use Alpha the text needs \"$\" and eight hex digits\n");
}

TEST(Convert, ReadsOneTextALineFromStandardInputWindowsLineEndsIncluded) {
    // The four input lines cover CR LF, a plain LF, a line holding one blank, and a last line
    // without a line end. A CR left on the first text, or a last line dropped for lack of its
    // newline, would show in the three records below.
    const CliRun run = RunTool({"convert", "-"}, "$0000FF\r\n255\n \n$FFFFFF");
    EXPECT_EQ(run.status, 0); // the blank line is skipped
    const auto out = Lines(run.out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_THAT(out[0], StartsWith("clBlue 255 ($000000FF)\t"));
    EXPECT_THAT(out[1], StartsWith("clBlue 255 ($000000FF)\t"));
    EXPECT_THAT(out[2], StartsWith("clWhite 16777215 ($00FFFFFF)\t"));
    EXPECT_EQ(run.err, "");
}

// Names of recent colours are kept for reuse; more colours than the keeper holds, met again in the
// other order (some still kept, some long dropped), must get the very names they got the first time.
TEST(Convert, AColourMetAgainGetsTheSameNamesWhetherKeptOrDropped) {
    // This has to stay larger than the number of colours the keeper holds; otherwise nothing is
    // dropped and the second pass proves nothing about names that are worked out again.
    constexpr int Count = 6000;
    std::vector<std::string> texts;
    for (int i = 0; i < Count; ++i) {
        // Exactly "$", six digits and the terminating zero; the mask below keeps the number within
        // six digits.
        char text[8];
        // The multiplier is odd, so the products are distinct modulo 2^24 and no colour repeats
        // among the 6000. The unsigned product may wrap at 2^32 without harm, since the mask keeps
        // just the low 24 bits. For i = 0 the text is $003039, for i = 1 it is $2ADAE4.
        std::snprintf(text, sizeof text, "$%06X", (static_cast<unsigned>(i) * 2796203u + 12345u) & 0xFFFFFFu);
        texts.push_back(text);
    }
    // The first pass runs forwards and the second backwards, so the colours met last come back at
    // once, while the first ones come back after all the others have passed through.
    std::string input;
    for (const std::string& text : texts) input += text + "\n";
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) input += *it + "\n";
    const CliRun run = RunTool({"convert", "-"}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto out = Lines(run.out);
    ASSERT_EQ(out.size(), 2u * Count);
    for (int i = 0; i < Count; ++i)
        ASSERT_EQ(out[static_cast<std::size_t>(2 * Count - 1 - i)], out[static_cast<std::size_t>(i)])
            << texts[static_cast<std::size_t>(i)];
    // And the names are the colour's own, as a run with that one text gives them.
    for (int i = 0; i < Count; i += 500)
        EXPECT_EQ(RunTool({"convert", texts[static_cast<std::size_t>(i)]}).out,
                  out[static_cast<std::size_t>(i)] + "\n");
}

// Blank lines between texts are skipped with status 0, but a stream that holds no text at all has
// to be reported, or an empty pipe would pass for a successful conversion.
TEST(Convert, EmptyStandardInputIsAFailure) {
    const CliRun run = RunTool({"convert", "-"}, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tintlore-cli: no texts on standard input\n");
}

TEST(Convert, JsonLinesHaveTheDocumentedFields) {
    // The three texts give the three kinds of match: exact, unmeasurable and nearest. The negative
    // number must be taken as a text although it starts with "-", and -n is accepted after the
    // texts.
    const CliRun run = RunTool({"--json", "convert", "$0000FF", "-16777201", "$123456", "-n", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    // One list serves all three records: a field that does not apply stays in the record as null
    // instead of being left out, so a reader can count on the same keys.
    const std::vector<std::string> keys{"input",   "result", "name", "number", "tcolor",
                                        "decimal", "rgb",    "fmx",  "kind",   "names"};
    for (const std::string& line : lines) {
        const auto json = ParseJson(line);
        // Stops the test here when a line does not parse, since the result is dereferenced right
        // below.
        ASSERT_TRUE(json) << line;
        EXPECT_EQ(json->Keys(), keys) << line;
        for (const JsonValue& name : json->Member("names")->items)
            EXPECT_EQ(name.Keys(),
                      (std::vector<std::string>{"catalogue", "position", "name", "value", "de00"}));
    }
    // Compared as raw text to fix the field order and the four decimals of de00, which parsing
    // would hide. All five exact names appear in spite of -n 1, so the limit does not cut exact
    // matches. The value of a name keeps its catalogue's own notation: blue is $FF0000 in
    // catalogues 1 and 2 and $FF0000FF in 3 and 4.
    EXPECT_EQ(lines[0],
              R"j({"input":"$0000FF","result":"clBlue 255 ($000000FF)","name":"clBlue","number":255,)j"
              R"j("tcolor":"$00FF0000","decimal":16711680,"rgb":"#0000FF","fmx":"$FF0000FF","kind":"exact",)j"
              R"j("names":[{"catalogue":0,"position":13,"name":"clBlue","value":"$00FF0000","de00":0.0000},)j"
              R"j({"catalogue":1,"position":13,"name":"Blue","value":"$FF0000","de00":0.0000},)j"
              R"j({"catalogue":2,"position":9,"name":"clWebBlue","value":"$FF0000","de00":0.0000},)j"
              R"j({"catalogue":3,"position":10,"name":"Blue","value":"$FF0000FF","de00":0.0000},)j"
              R"j({"catalogue":4,"position":10,"name":"claBlue","value":"$FF0000FF","de00":0.0000}]})j");
    // What the text form prints as "-" is a JSON null here, for the colour and for the distance
    // alike.
    const auto system = ParseJson(lines[1]);
    EXPECT_EQ(system->Member("rgb")->type, JsonValue::Type::Null);
    EXPECT_EQ(system->Member("kind")->text, "unmeasurable");
    EXPECT_EQ(system->Member("names")->items.at(0).Member("de00")->type, JsonValue::Type::Null);
    // The distance is checked by its first digits, leaving the remaining decimals open.
    const auto near = ParseJson(lines[2]);
    EXPECT_EQ(near->Member("kind")->text, "nearest");
    EXPECT_THAT(near->Member("names")->items.at(0).Member("de00")->text, StartsWith("11.77"));
}

TEST(Convert, JsonEscapesWhatItEchoes) {
    // The blanks around the number do not stop the conversion, but the echoed input must keep
    // them. A raw tab is not allowed inside a JSON string, so parsing the line and getting the
    // same text back shows that it was escaped.
    const CliRun run = RunTool({"--json", "convert", "\t255 "});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = ParseJson(Lines(run.out).at(0));
    ASSERT_TRUE(json) << run.out;
    EXPECT_EQ(json->Member("input")->text, "\t255 ");
}

// ---- find

TEST(Find, UsesTheSearchBoxRuleInCatalogueOrder) {
    // The search ignores case and matches inside a name: "aliceB" finds clWebAliceBlue as well as
    // Aliceblue. A result is the catalogue number, a tab and the item as "value,name".
    const CliRun run = RunTool({"find", "aliceB"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "2\t$FFF8F0,clWebAliceBlue\n3\t$FFF0F8FF,Aliceblue\n4\t$FFF0F8FF,claAliceblue\n");
}

TEST(Find, MatchesValuesToo) {
    // The "$" takes part in the match and ties it to the start of a value: $800000 and $800080
    // contain "$8000", while a value such as $008000 does not.
    const CliRun run = RunTool({"find", "$8000", "--catalogue", "1"});
    EXPECT_EQ(run.out, "1\t$800000,Navy Blue\n1\t$800080,Purple\n");
}

// The two bytes C4 B1 are one UTF-8 character, so upper-casing plain ASCII letters alone would
// leave them as they are and "LIME" would not be found.
TEST(Find, UpperCasesTheTypedTextFully) {
    // Dotless i upper-cases to I, as the search box's own upper-casing does.
    EXPECT_EQ(RunTool({"find", "l\xC4\xB1me", "--catalogue", "1"}).out, "1\t$00FF00,Lime Green\n");
}

TEST(Find, EmptyTextListsEverything) {
    const CliRun run = RunTool({"find", ""});
    // One line for each item, 462 in total, written as a sum of the four catalogue sizes. Adding
    // or removing an item means changing its term here. An empty text is a valid query, unlike a
    // missing one, which is a usage error.
    EXPECT_EQ(Lines(run.out).size(), 21u + 138u + 155u + 148u);
}

// As with grep, an empty result is told by the status alone. Status 2 is kept for a wrong command
// line, so a script can tell the two apart.
TEST(Find, NothingFoundIsStatusOneWithNothingSaid) {
    const CliRun run = RunTool({"find", "no such colour"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

// The item appears whole and also split at its comma into value and name, so a reader of the JSON
// need not take it apart.
TEST(Find, Json) {
    const CliRun run = RunTool({"find", "maroon", "--catalogue", "1", "--json"});
    EXPECT_EQ(run.out,
              R"j({"catalogue":1,"position":2,"item":"$000080,Maroon","value":"$000080","name":"Maroon"})j"
              "\n");
}

// ---- nearest

TEST(Nearest, ExactColourGivesOnlyExactNames) {
    // One colour, two notations: catalogue 2 stores it blue-first as $4763FF, catalogues 3 and 4
    // store it with alpha as $FFFF6347. All three must come out at distance 0.00, and no near
    // colours may follow.
    const CliRun run = RunTool({"nearest", "#FF6347"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "2\tclWebTomato\t$4763FF\t0.00\n3\tTomato\t$FFFF6347\t0.00\n4\tclaTomato\t$FFFF6347\t0.00\n");
}

TEST(Nearest, AHairAwayGivesTheKNearestTiesInCatalogueOrder) {
    // The blue byte is one less than Tomato's, 46 instead of 47, so nothing matches exactly and -n
    // takes effect. Three names share the same distance and must keep the order of their
    // catalogues. The fourth line is counted but not compared, as it is simply the next best
    // colour.
    const CliRun run = RunTool({"nearest", "#FF6346", "-n", "4"});
    EXPECT_EQ(run.status, 0);
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0], StartsWith("2\tclWebTomato\t$4763FF\t0.2"));
    EXPECT_THAT(lines[1], StartsWith("3\tTomato\t$FFFF6347\t0.2"));
    EXPECT_THAT(lines[2], StartsWith("4\tclaTomato\t$FFFF6347\t0.2"));
}

TEST(Nearest, ReadsGoTextsAndOneCatalogue) {
    // A "$" text is read red-first here too, so $FF6347 is the same colour as #FF6347. With the
    // search limited to catalogue 4 its one exact name remains.
    const CliRun run = RunTool({"nearest", "$FF6347", "--catalogue", "4", "-n", "1", "--json"});
    EXPECT_EQ(run.out,
              R"j({"query":"$FF6347","kind":"exact","catalogue":4,"position":140,"name":"claTomato",)j"
              R"j("value":"$FFFF6347","de00":0.0000})j"
              "\n");
}

// -16777201 is $FF00000F in 32 bits, the number of clBtnFace, so the row has "-" for its distance.
// -16777000 is $FF0000D8, which has no name; it is read as an alpha colour with blue D8 (216), and
// the nearest name is the blue CD (205).
TEST(Nearest, SystemColourIsNamedNotMeasured) {
    const CliRun run = RunTool({"nearest", "-16777201"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "0\tclBtnFace\t$FF00000F\t-\n");
    // A system colour number that the table does not name is converted as GO converts it: measured.
    EXPECT_THAT(RunTool({"nearest", "-16777000", "-n", "1"}).out,
                StartsWith("2\tclWebMediumBlue\t$CD0000\t1.41\n"));
}

TEST(Nearest, RefusedColourIsReportedLikeConvert) {
    const CliRun run = RunTool({"nearest", "#GG0000"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tintlore-cli: \"#GG0000\": #RRGGBB needs six hex digits\n");
}

// ---- options, usage and swatches

struct UsageCase {
    std::vector<std::string> args;
    // The text between the program name and the closing help hint; the test adds both.
    std::string message;
};

class Usage : public ::testing::TestWithParam<UsageCase> {};

// The command line has to be judged before any work is done: a case such as "convert 1 --source 0"
// holds a text that could be converted, yet stdout must stay empty. Status 2 sets this apart from
// a refused colour, which gives 1.
TEST_P(Usage, IsStatusTwoWithOneLineAndAHint) {
    const CliRun run = RunTool(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tintlore-cli: " + GetParam().message + " (see 'tintlore-cli --help')\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, Usage,
    ::testing::Values(
        UsageCase{{}, "no command given"}, UsageCase{{"paint"}, "unknown command 'paint'"},
        UsageCase{{"convert", "--bogus", "1"}, "unknown option '--bogus'"},
        UsageCase{{"convert"}, "convert needs TEXT... | -"}, UsageCase{{"find"}, "find needs one TEXT"},
        UsageCase{{"nearest", "#000000", "#FFFFFF"}, "nearest needs one COLOUR"},
        UsageCase{{"scan"}, "scan needs PATH... | -"},
        UsageCase{{"find", "red", "--alpha"}, "--alpha does not apply to find"},
        UsageCase{{"scan", ".", "--source", "1"}, "--source does not apply to scan"},
        UsageCase{{"convert", "1", "--source", "0"}, "option '--source' needs a number from 1 to 4, not '0'"},
        UsageCase{{"nearest", "1", "--hidden"}, "--hidden does not apply to nearest"},
        UsageCase{{"find", "red", "-n", "2"}, "-n does not apply to find"},
        UsageCase{{"nearest", "#000000", "-n", "0"}, "option '-n' needs a number from 1 to 1000, not '0'"},
        UsageCase{{"find", "red", "--catalogue", "5"},
                  "option '--catalogue' needs a number from 1 to 4, not '5'"},
        UsageCase{{"convert", "1", "--source"}, "option '--source' needs a number from 1 to 4"},
        UsageCase{{"convert", "1", "--color=sometimes"}, "option '--color' needs auto, always or never"},
        UsageCase{{"convert", "1", "--json=yes"}, "option '--json' takes no value"}));
// clang-format on

TEST(Options, HelpAndVersion) {
    // Help that was asked for goes to stdout with status 0, so it can be piped; a usage error
    // writes to stderr instead.
    const CliRun help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, StartsWith("Usage: tintlore-cli"));
    EXPECT_LE(Lines(help.out).size(), 24u); // short enough to read at once
    // The command has no text, which alone would be a usage error, so --version must be acted on
    // before the operands are checked.
    const CliRun version = RunTool({"convert", "--version"});
    EXPECT_EQ(version.status, 0);
    // TINTLORE_VERSION must be defined as a string literal, because it is joined to its neighbours
    // at compile time.
    EXPECT_EQ(version.out, "tintlore-cli " TINTLORE_VERSION "\n");
}

// Status 1 with a silent stderr is the result of a search without a match, so "--x" was taken as
// the text. Read as an option it would give status 2 and a message.
TEST(Options, DoubleDashEndsOptions) {
    const CliRun run = RunTool({"find", "--", "--x"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
}

struct SwatchCase {
    bool terminal;
    bool noColor;
    bool dumb;
    // Options added after "convert $0000FF".
    std::vector<std::string> extra;
    // Whether the record is expected to start with a coloured block.
    bool swatch;
};

class Swatches : public ::testing::TestWithParam<SwatchCase> {};

TEST_P(Swatches, OnlyOnATerminalOrWhenAskedAndNeverWithNoColor) {
    std::vector<std::string> args{"convert", "$0000FF"};
    args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
    // The three flags are passed by position, so their order must follow the members of
    // cli::Terminal.
    const CliRun run =
        RunTool(args, "", cli::Terminal{GetParam().terminal, GetParam().noColor, GetParam().dumb});
    // The first sequence sets a 24-bit background, red 0, green 0, blue 255. Two spaces show it,
    // the second sequence resets it, and one more space parts the block from the record.
    const std::string block = "\x1b[48;2;0;0;255m  \x1b[0m clBlue 255";
    EXPECT_EQ(run.out.starts_with(block), GetParam().swatch) << run.out;
    // Checking that the block is missing would not be enough: a stray reset or another colour
    // could still be printed, so the output is searched for the escape character itself.
    if (!GetParam().swatch) {
        EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Swatches,
                         ::testing::Values(SwatchCase{false, false, false, {}, false},
                                           SwatchCase{true, false, false, {}, true},
                                           SwatchCase{true, true, false, {}, false},
                                           SwatchCase{true, false, true, {}, false},
                                           SwatchCase{true, false, false, {"--color=never"}, false},
                                           SwatchCase{false, false, false, {"--color=always"}, true},
                                           // An explicit option outranks NO_COLOR and TERM=dumb.
                                           SwatchCase{false, true, false, {"--color=always"}, true},
                                           SwatchCase{true, true, true, {"--colour=always"}, true},
                                           // A bare --color is auto, as in grep.
                                           SwatchCase{true, false, false, {"--color"}, true},
                                           SwatchCase{true, true, false, {"--color"}, false},
                                           SwatchCase{false, false, false, {"--color"}, false},
                                           SwatchCase{true, false, false, {"--json"}, false}));
// clang-format on

TEST(Swatches, SystemColoursGetBlanksSoColumnsStayAligned) {
    // This item has no colour to show. Its three leading spaces stand for the two of the block and
    // the one behind it, so the catalogue number lines up with that of the coloured rows.
    const CliRun run = RunTool({"find", "Represents", "--color=always"});
    EXPECT_EQ(run.out, "   1\t$1FFFFFFF,Represents no colors (black)\n");
}

// ---- texts the window would misread, and texts in other forms

struct RefusalCase {
    std::vector<std::string> args;
    // Without the program name and the newline, which the test adds.
    std::string err; // the one line on stderr
};

class Refused : public ::testing::TestWithParam<RefusalCase> {};

// These texts are refused one by one at conversion, hence status 1 and not the 2 of a usage error.
// Comparing stderr whole makes sure that a refusal gives a single message and that nothing
// unescaped gets through.
TEST_P(Refused, IsOneLineThatSaysWhyAndNoRecord) {
    const CliRun run = RunTool(GetParam().args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tintlore-cli: " + GetParam().err + "\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(
        // GO would drop digits: the number would say $00FF6340 and the colour #00FF63.
        RefusalCase{{"convert", "$00FF6340"},
                    "\"$00FF6340\": 8 hex digits; GO reads $RRGGBB, six (--alpha for $AARRGGBB), and would drop the rest"},
        RefusalCase{{"convert", "--alpha", "$0000FF6340"},
                    "\"$0000FF6340\": 10 hex digits; GO reads $AARRGGBB, eight, and would drop the rest"},
        // GO would wrap: clBlack for 2^32, clWhite for the largest 64-bit number.
        RefusalCase{{"convert", "4294967296"},
                    "\"4294967296\": out of range: a colour number has 32 bits (-2147483648 to 4294967295)"},
        RefusalCase{{"convert", "9223372036854775807"},
                    "\"9223372036854775807\": out of range: a colour number has 32 bits (-2147483648 to 4294967295)"},
        RefusalCase{{"nearest", "-2147483649"},
                    "\"-2147483649\": out of range: a colour number has 32 bits (-2147483648 to 4294967295)"},
        RefusalCase{{"convert", "x100000000"},
                    "\"x100000000\": out of range: a colour number has 32 bits (-2147483648 to 4294967295)"},
        // A source names a catalogue; what is not in it is no copy-down.
        RefusalCase{{"convert", "--source", "3", "$FF0000"},
                    "\"$FF0000\": not an item or value of catalogue 3 ('tintlore-cli find' lists them)"},
        RefusalCase{{"convert", "--source", "2", "$FFF8F0,clWrongName"},
                    "\"$FFF8F0,clWrongName\": not an item or value of catalogue 2 ('tintlore-cli find' lists them)"},
        RefusalCase{{"convert", "#12345"}, "\"#12345\": #RRGGBB needs six hex digits"},
        RefusalCase{{"convert", ""}, "empty text: give $RRGGBB, #RRGGBB, a number or a name"},
        RefusalCase{{"convert", " \t "}, "empty text: give $RRGGBB, #RRGGBB, a number or a name"},
        // What is echoed is short and escaped: no CR to overwrite the line, no ESC, no NUL.
        RefusalCase{{"convert", std::string("\x1b[2J\r12\0", 8)},
                    "\"\\x1B[2J\\r12\\x00\": '\\x1B[2J 12\\x00' is not a valid integer value."},
        RefusalCase{{"convert", std::string(100000, '7')},
                    "\"77777777777777777777...77777777777777777777\": too long for a colour text (100000 bytes)"},
        // Its ends are cut between characters, never inside one.
        RefusalCase{{"convert", [] { std::string e; for (int i = 0; i < 50000; ++i) e += "\u00e9"; return e; }()},
                    "\"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9...\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\": too long for a colour text (100000 bytes)"}));
// clang-format on

TEST(Convert, OneRuleForBlanksAndCssColoursAsInNearest) {
    const std::string blue = RunTool({"convert", "$0000FF"}).out;
    // If this run printed nothing, the comparisons below could succeed by matching empty output
    // with empty output.
    ASSERT_FALSE(blue.empty());
    for (const std::string text : {" $0000FF", "$0000FF ", "\t$0000FF\t", "#0000FF", " #0000ff "}) {
        const CliRun run = RunTool({"convert", text});
        EXPECT_EQ(run.status, 0) << text << ": " << run.err;
        EXPECT_EQ(run.out, blue) << text;
    }
    // A CSS colour is RGB whatever Use Alpha says.
    EXPECT_EQ(RunTool({"convert", "--alpha", "#0000FF"}).out, blue);
    // Both spellings of the colour go through nearest as well, since the rule has to be the same
    // in both commands. Only the outputs are compared, as the JSON form would echo the differing
    // texts.
    EXPECT_EQ(RunTool({"nearest", "#0000FF", "-n", "1"}).out, RunTool({"nearest", "$0000FF", "-n", "1"}).out);
}

TEST(Convert, StandardInputErrorsNameTheirLine) {
    const CliRun run = RunTool({"convert", "-"}, "\n$0000FF\n\n  \n4294967296\r\nrouge\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.out).size(), 1u);
    EXPECT_THAT(
        Lines(run.err),
        ElementsAre("tintlore-cli: <stdin>:5: \"4294967296\": out of range: a colour number has 32 bits "
                    "(-2147483648 to 4294967295)",
                    "tintlore-cli: <stdin>:6: \"rouge\": 'rouge' is not a valid integer value."));
}

TEST(Convert, StandardInputThatIsAFolderIsSaidSo) {
    cli::Terminal terminal;
    // A string stream cannot be a folder, so the state is passed in through the terminal settings.
    // The input is empty as well, and the folder message must win over the one for missing texts.
    terminal.stdinIsFolder = true;
    for (const char* command : {"convert", "scan"}) {
        const CliRun run = RunTool({command, "-"}, "", terminal);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "tintlore-cli: <stdin>: standard input is a folder\n");
    }
}

TEST(Convert, AWholeNumberNameKeepsItsRecordTrue) {
    // Eight digits without Use Alpha: the conversion drops two, but the name comes from the whole
    // number, and the panel shows that name's colour.
    const CliRun run = RunTool({"convert", "$1FFFFFFF"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The eight digits are accepted here, while $00FF6340, just as long, is among the refused
    // texts above. The value field repeats the whole number, so no digit is lost in the record.
    EXPECT_THAT(run.out, StartsWith("clNone 536870911 ($1FFFFFFF)\t$1FFFFFFF\t"));
}

TEST(Options, EachCommandHasItsOwnHelpWithItsLimits) {
    const CliRun all = RunTool({"--help"});
    EXPECT_THAT(all.out, HasSubstr("-n K"));
    EXPECT_THAT(all.out, HasSubstr("(1 to 1000)"));
    EXPECT_THAT(all.out, HasSubstr("(1 to 4)"));
    // The commands are listed by hand; a new one has to be added here to have its help checked.
    for (const char* command : {"convert", "find", "nearest", "scan", "palette", "audit"}) {
        const CliRun run = RunTool({command, "--help"});
        EXPECT_EQ(run.status, 0);
        // The blank after "[OPTIONS]" is part of the check: something must follow it on the usage
        // line.
        EXPECT_THAT(run.out, StartsWith(std::string("Usage: tintlore-cli ") + command + " [OPTIONS] "));
        EXPECT_LE(Lines(run.out).size(), 24u);
    }
    // The help has to agree with what the parser accepts: the usage cases above refuse --hidden
    // for nearest and -n for find.
    EXPECT_THAT(RunTool({"scan", "--help"}).out, HasSubstr("--hidden"));
    EXPECT_THAT(RunTool({"find", "--help"}).out, Not(HasSubstr("-n K")));
}

// ---- escapes

struct EscapeCase {
    std::string bytes, escaped;
};

// The literal for the C1 case is split because a hex escape takes in all hex digits that follow,
// so "2" would become part of it. That character is well-formed UTF-8 and is still escaped, byte
// by byte, as terminals may act on it. A backslash is doubled except on Windows, where it
// separates folders.
TEST(Escapes, ControlCharactersAndBrokenUtf8BecomeVisibleAndTheRestStays) {
    // clang-format off
    const EscapeCase cases[] = {
        {"plain/name.pas", "plain/name.pas"},
        {"tab\there", "tab\\there"},
        {"new\nline\rCR", "new\\nline\\rCR"},
        {"\x1b[2J", "\\x1B[2J"},
        {std::string("nul\0", 4), "nul\\x00"},
        {"del\x7f", "del\\x7F"},
        {"\xc2\x9b" "2J", "\\xC2\\x9B2J"},           // C1 CSI
        {"\xc3\x84rger.pas", "\xc3\x84rger.pas"},    // UTF-8 stays
        {"latin1 \xc4.pas", "latin1 \\xC4.pas"},     // not UTF-8
#ifndef _WIN32
        {"back\\slash", "back\\\\slash"},
#endif
    };
    // clang-format on
    for (const EscapeCase& c : cases) EXPECT_EQ(cli::Escaped(c.bytes), c.escaped) << c.escaped;
}

TEST(Escapes, JsonGivesTheExactBytesOfANameThatIsNotUtf8) {
    std::string out;
    cli::AppendJsonPath(out, "caf\xe9.pas");
    // JSON strings cannot carry arbitrary bytes, so such a name becomes an object holding base64.
    // A reader can tell the two forms apart by type. The eight bytes make twelve characters, the
    // last one padding.
    EXPECT_EQ(out, R"({"bytes":"Y2Fm6S5wYXM="})");
    // The function appends, so the first result has to be cleared away.
    out.clear();
    cli::AppendJsonPath(out, "caf\xc3\xa9\t.pas");
    EXPECT_EQ(out, "\"caf\xc3\xa9\\t.pas\"");
    // Lengths of 0 to 4 bytes cover a full group of three and both kinds of padding: one byte left
    // over gives "==", two give "=". The last input also needs "/", which fixes the standard
    // alphabet rather than the one for URLs.
    for (const auto& [bytes, base64] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xff\xfe\xfd\xfc", "//79/A=="}}) {
        std::string text;
        cli::AppendBase64(text, bytes);
        EXPECT_EQ(text, base64);
    }
}

TEST(Convert, ColourNamesAreReadWhereAColourIsAsked) {
    struct Case {
        std::vector<std::string> args;
        // Most rows stop after a few fields, as the point is which name and number the text led
        // to.
        std::string start; // of the first line
    };
    // The number in a result is in the notation of the catalogue that the name came from.
    // clWebTomato gives 4678655 ($004763FF) and Tomato gives 4294927175 ($FFFF6347), yet both have
    // the value $004763FF. Case is ignored in the typed name, and the record shows the table's
    // spelling.
    const Case cases[] = {
        {{"convert", "clRed"}, "clRed 16711680 ($00FF0000)\t$000000FF\t255\t#FF0000\t"},
        {{"convert", "CLRED"}, "clRed 16711680 ($00FF0000)\t$000000FF\t"},
        {{"convert", "clBtnFace"},
         "clBtnFace 4278190095 ($FF00000F)\t$FF00000F\t4278190095\t-\t-\tunmeasurable"},
        {{"convert", "clNone"}, "clNone 536870911 ($1FFFFFFF)\t$1FFFFFFF\t"},
        {{"convert", "Navy Blue"}, "Navy Blue 8388608 ($00800000)\t$00800000\t"},     // catalogue 1
        {{"convert", "clWebTomato"}, "clWebTomato 4678655 ($004763FF)\t$004763FF\t"}, // catalogue 2
        {{"convert", "tomato"}, "Tomato 4294927175 ($FFFF6347)\t$004763FF\t"},        // CSS: catalogue 3
        {{"convert", "claTomato"}, "claTomato 4294927175 ($FFFF6347)\t$004763FF\t"},  // catalogue 4
        {{"convert", "--source", "2", "clwebtomato"}, "clWebTomato 4678655 ($004763FF)\t"},
        {{"nearest", "clBtnFace"}, "0\tclBtnFace\t$FF00000F\t-"},
        {{"nearest", "tomato", "-n", "1"}, "2\tclWebTomato\t$4763FF\t0.00"},
        {{"nearest", "clRed", "--catalogue", "1"}, "1\tRed\t$0000FF\t0.00"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunTool(c.args);
        // The second argument labels a failure, so a row needs at least two.
        EXPECT_EQ(run.status, 0) << c.args[1] << ": " << run.err;
        EXPECT_THAT(run.out, StartsWith(c.start)) << c.args[1];
    }
    // A name of another catalogue than --source's is refused as before.
    EXPECT_EQ(RunTool({"convert", "--source", "1", "tomato"}).status, 1);
}

TEST(Convert, StandardInputLinesEndAtLfCrLfOrALoneCr) {
    // Just the stdout of this run is kept. The refused third text adds no record to it, and its
    // message differs between the two ways of input, because lines from standard input are
    // reported with their number.
    const std::string expected = RunTool({"convert", "255", "clRed", "$GG0000"}).out;
    // The last input mixes the styles: CR LF ends the first line, the lone CR is a blank line, LF
    // ends "clRed", and another lone CR is a second blank line. Taking LF CR as one line end would
    // give the same records but a wrong line count.
    for (const std::string input : {"255\nclRed\n$GG0000\n", "255\r\nclRed\r\n$GG0000",
                                    "255\rclRed\r$GG0000\r", "255\r\n\rclRed\n\r$GG0000"}) {
        const CliRun run = RunTool({"convert", "-"}, input);
        EXPECT_EQ(run.out, expected);
        // The line number is left open, since it is 3 in the first three inputs and 5 in the last
        // one.
        EXPECT_THAT(run.err, HasSubstr("\"$GG0000\"")) << run.err;
    }
    // Lines are counted as an editor counts them.
    EXPECT_THAT(RunTool({"convert", "-"}, "255\r\rzz\r").err, StartsWith("tintlore-cli: <stdin>:3: \"zz\""));
}

TEST(Options, ColorTakesItsValueAfterABlankToo) {
    // A terminal is needed here: without one, "auto" and "never" would both print plain text, and
    // a mix-up between them would go unnoticed.
    const cli::Terminal terminal{true, false, false, false};
    for (const std::string when : {"always", "never", "auto"}) {
        // The word after --color must be taken as its value and not as the command. In the last
        // check the next word is "convert", which has to be left alone, or the run would have no
        // command.
        const CliRun spaced = RunTool({"--color", when, "convert", "255"}, "", terminal);
        EXPECT_EQ(spaced.status, 0) << when << spaced.err;
        EXPECT_EQ(spaced.out, RunTool({"--color=" + when, "convert", "255"}, "", terminal).out) << when;
    }
    // A bare --color before the command is still auto.
    EXPECT_EQ(RunTool({"--color", "convert", "255"}, "", terminal).status, 0);
}

} // namespace
} // namespace tintlore::testing

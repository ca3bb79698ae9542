// scan over the fixture files and over folders made for each test: output, the binary form notice,
// unreadable paths, link loops, and that nothing is written.

#include "cli/output.h"
#include "cli_support.h"
#include "json_check.h"
#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <set>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace tintlore::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string Fixtures = TINTLORE_CLI_FIXTURES;

// Maps the path of each regular file below the folder to its bytes, so two snapshots compared with
// == differ when a file was added, removed, renamed or changed in content. Times, permissions and
// empty folders are not part of it.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // is_regular_file follows a link, so a link to a file would pass it; is_symlink then
        // leaves the link out.
        if (!entry.is_regular_file() || entry.is_symlink()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

TEST(Scan, TextFormsAndSourcesGiveOneLineAColour) {
    const CliRun run = RunTool({"scan", Fixtures + "/main.dfm"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Between the tabs stand location, text as written, value in its own notation, TColor value,
    // kind and names. A system colour has $FF in its top byte and no fixed RGB, hence
    // unmeasurable. A decimal number comes out in hex: 15794160 is 240 * 65536 + 65520, which is
    // $00F0FFF0.
    EXPECT_THAT(
        Lines(run.out),
        ElementsAre(
            Fixtures + "/main.dfm:5:11\tclBtnFace\t$FF00000F\t$FF00000F\tunmeasurable\tclBtnFace",
            Fixtures + "/main.dfm:6:16\tclWindowText\t$FF000008\t$FF000008\tunmeasurable\tclWindowText",
            Fixtures + "/main.dfm:8:13\t$00F0CAA6\t$00F0CAA6\t$00F0CAA6\texact\tclSkyBlue, 1:Sky Blue",
            Fixtures + "/main.dfm:12:18\t15794160\t$00F0FFF0\t$00F0FFF0\texact\t"
                       "2:clWebHoneydew, 3:Honeydew, 4:claHoneydew"));
}

TEST(Scan, SourceConstantsAndCastsWithFmxValuesShownInTheirOwnNotation) {
    const CliRun run = RunTool({"scan", Fixtures + "/colours.pas"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The first and third records share these names because they come to one colour: the alpha
    // colour $FFFF6347 is red FF, green 63, blue 47, and a TColor holds these the other way round,
    // as $004763FF.
    const std::string names = "exact\t2:clWebTomato, 3:Tomato, 4:claTomato";
    EXPECT_THAT(
        Lines(run.out),
        ElementsAre(Fixtures + "/colours.pas:8:13\tclWebTomato\t$004763FF\t$004763FF\t" + names,
                    Fixtures + "/colours.pas:9:10\tTColor($00F0CAA6)\t$00F0CAA6\t$00F0CAA6\texact\t"
                               "clSkyBlue, 1:Sky Blue",
                    Fixtures + "/colours.pas:10:12\tTAlphaColors.Tomato\t$FFFF6347\t$004763FF\t" + names));
}

TEST(Scan, FmxValuesKeepTheirNotationAndAreNamedByTheirColour) {
    const CliRun run = RunTool({"scan", Fixtures + "/main.fmx", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_FALSE(lines.empty());
    const auto first = ParseJson(lines[0]);
    ASSERT_TRUE(first) << lines[0];
    EXPECT_EQ(first->Keys(), (std::vector<std::string>{"path", "line", "column", "text", "notation", "value",
                                                       "tcolor", "kind", "names"}));
    EXPECT_EQ(first->Member("text")->text, "claAliceblue");
    EXPECT_EQ(first->Member("notation")->text, "fmx");
    EXPECT_EQ(first->Member("value")->text, "$FFF0F8FF");
    // The alpha byte is dropped and red and blue change places: F0 F8 FF becomes FF F8 F0.
    EXPECT_EQ(first->Member("tcolor")->text, "$00FFF8F0");
    EXPECT_EQ(first->Member("kind")->text, "exact");
    for (const std::string& line : lines) EXPECT_TRUE(ParseJson(line)) << line;
    // claNull is transparent: named by the catalogues' own transparent items only, never as black.
    const auto last = ParseJson(lines.back());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Member("text")->text, "claNull");
    EXPECT_EQ(last->Member("kind")->text, "transparent");
    ASSERT_EQ(last->Member("names")->items.size(), 2u);
    EXPECT_EQ(last->Member("names")->items[1].Member("name")->text, "claNull");
    EXPECT_EQ(last->Member("names")->items[1].Member("de00")->type, JsonValue::Type::Null);
}

TEST(Scan, FolderIsWalkedForSourceFilesOnlyAndABinaryFormIsOneClearLine) {
    // A walked file is named as the folder given plus the platform's separator and its name.
    const std::string in = Fixtures + static_cast<char>(std::filesystem::path::preferred_separator);
    const auto before = Snapshot(Fixtures);
    const CliRun run = RunTool({"scan", Fixtures});
    EXPECT_EQ(run.status, 1); // the binary form is not scanned
    EXPECT_EQ(
        run.err,
        "tintlore-cli: " + in +
            "binary.dfm: binary form file (it begins with TPF0); save it as text (Text DFM) to scan it\n");
    std::set<std::string> files;
    // A file with several colours gives several records, so the paths go into a set. Its equality
    // shows that the .lfm below forms was reached and that binary.dfm gave no record besides its
    // notice.
    for (const std::string& line : Lines(run.out)) files.insert(line.substr(0, line.find(':')));
    EXPECT_EQ(files, (std::set<std::string>{
                         in + "colours.pas", in + "main.dfm", in + "main.fmx",
                         in + "forms" + static_cast<char>(std::filesystem::path::preferred_separator) +
                             "checkgroupeditordlg.lfm"}));
    EXPECT_EQ(Snapshot(Fixtures), before);
}

// A walk picks files by extension; a path given as an argument skips that choice. Columns count
// from 1: two blanks, Color, a blank, = and a blank put clRed at 11.
TEST(Scan, ANamedFileIsScannedWhateverItsExtension) {
    TempFolder folder;
    folder.Write("notes.txt", "  Color = clRed\n");
    const CliRun run = RunTool({"scan", (folder.path() / "notes.txt").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("notes.txt:1:11\tclRed\t$000000FF\t$000000FF\texact\tclRed, 1:Red"));
}

TEST(Scan, UnreadablePathsGiveTheOperatingSystemsWordsAndTheRestStillRuns) {
    TempFolder folder;
    folder.Write("a.pas", "x := clRed;\n");
    const std::string missing = (folder.path() / "missing.pas").string();
    // A regular file stands where a folder is needed, which POSIX systems report as ENOTDIR, a
    // different error from that of a missing name.
    const std::string notAFolder = (folder.path() / "a.pas" / "b.pas").string();
    const CliRun run = RunTool({"scan", missing, notAFolder, (folder.path() / "a.pas").string()});
    EXPECT_EQ(run.status, 1);
    const auto err = Lines(run.err);
    ASSERT_EQ(err.size(), 2u) << run.err;
    EXPECT_EQ(err[0], "tintlore-cli: " + missing + ": No such file or directory");
#ifndef _WIN32
    EXPECT_EQ(err[1], "tintlore-cli: " + notAFolder + ": Not a directory");
#endif
    EXPECT_THAT(run.out, HasSubstr("a.pas:1:6\tclRed"));
}

TEST(Scan, LinkLoopsAreWalkedOnce) {
    TempFolder folder;
    folder.Write("src/unit1.pas", "c := clLime;\n");
    std::error_code code;
    // Points back at the root, so a walk that kept no record of visited folders would go on
    // through up/src/up/src. The overload with an error code lets a system that refuses links skip
    // the test instead of throwing.
    fs::create_directory_symlink(folder.path(), folder.path() / "src" / "up", code);
    if (code) GTEST_SKIP() << "no symbolic links here: " << code.message(); // Windows without the privilege
    fs::create_directory_symlink(folder.path() / "src", folder.path() / "src" / "self");
    const CliRun run = RunTool({"scan", folder.path().string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out).size(), 1u) << run.out;
}

TEST(Scan, AnEmptyFileAndAFileWithNoColourPrintNothingAndGiveStatusOne) {
    TempFolder folder;
    folder.Write("empty.pas", "");
    folder.Write("plain.pas", "unit Plain; interface implementation end.\n");
    const CliRun run = RunTool({"scan", folder.path().string()});
    EXPECT_EQ(run.status, 1); // nothing found, as grep says it
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

// ---- what a real tree holds

// The same small form in every encoding and line end a Delphi tree may hold: each reads the same
// lines and columns (a byte-order mark is not counted).
TEST(Scan, EncodingsAndLineEndsGiveTheSameLinesAndColumns) {
    // The colours stand on the second and fourth lines, at columns 11 and 16. A reader that took
    // CR LF for two line ends, or missed a lone CR, would give other line numbers.
    const std::string utf8 =
        "object F: TForm\n  Color = clBtnFace\n  // note\n  Font.Color = $00FF0000\nend\n";
    // Without a byte-order mark UTF-16 is told by its NUL bytes (what a few editors save).
    auto utf16 = [&](bool bigEndian, const std::string& lineEnd, bool mark = true) {
        std::string out = !mark ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char c : utf8) {
            // The line end is put in before widening, so in little endian CR LF becomes 0D 00 0A
            // 00, two whole units.
            const std::string units = c == '\n' ? lineEnd : std::string(1, c);
            // Adding a zero byte makes a UTF-16 unit of an ASCII char: c is 00 63 in big endian
            // and 63 00 in little. The braces build a string of two chars; the literal "\0" would
            // count as empty and add nothing.
            for (char u : units) out += bigEndian ? std::string{'\0', u} : std::string{u, '\0'};
        }
        return out;
    };
    auto withLineEnd = [&](const std::string& lineEnd) {
        std::string out;
        for (char c : utf8) out += c == '\n' ? lineEnd : std::string(1, c);
        return out;
    };
    TempFolder folder;
    const std::vector<std::pair<std::string, std::string>> files{
        {"lf.dfm", utf8},
        {"crlf.dfm", withLineEnd("\r\n")},
        {"cr.dfm", withLineEnd("\r")},
        {"bom.dfm", "\xEF\xBB\xBF" + utf8},
        {"le.dfm", utf16(false, "\r\n")},
        {"be.dfm", utf16(true, "\n")},
        {"le-cr.dfm", utf16(false, "\r")},
        {"le-nomark.dfm", utf16(false, "\r\n", false)},
        {"be-nomark.dfm", utf16(true, "\n", false)},
    };
    for (const auto& [name, bytes] : files) {
        folder.Write(name, bytes);
        const CliRun run = RunTool({"scan", (folder.path() / name).string()});
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        std::vector<std::string> locations;
        // Cuts out what lies between the file name and the first tab, so lf.dfm:2:11 leaves :2:11.
        // Starting from the name keeps a ':' in the folder's path out of the result.
        for (const std::string& line : Lines(run.out))
            locations.push_back(
                line.substr(line.find(name) + name.size(), line.find('\t') - line.find(name) - name.size()));
        EXPECT_THAT(locations, ElementsAre(":2:11", ":4:16")) << name;
    }
}

TEST(Scan, LinksAreFollowedOnceAndADanglingLinkIsPassedOverInSilence) {
    TempFolder folder;
    folder.Write("sub/a.pas", "x := clRed;\n");
    folder.Write("B.PAS", "y := clBlue;\n");
    std::error_code code;
    fs::create_symlink("nowhere.pas", folder.path() / "dangling.pas", code);
    if (code) GTEST_SKIP() << "no symbolic links here: " << code.message();
    // A relative target is resolved from the folder that holds the link, so this leads to
    // sub/a.pas whatever the current directory is.
    fs::create_symlink(fs::path("sub") / "a.pas", folder.path() / "link.pas");
    fs::create_directory_symlink("sub", folder.path() / "linkdir");
    // Given with a separator at its end, the folder's text is kept as typed and no second one added.
    const std::string root = folder.Path() + static_cast<char>(fs::path::preferred_separator);
    const CliRun run = RunTool({"scan", root});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> files;
    for (const std::string& line : Lines(run.out)) files.push_back(line.substr(0, line.find(':')));
    // Name order; sub/a.pas was met first through link.pas, so neither linkdir nor sub gives it again.
    EXPECT_EQ(files, (std::vector<std::string>{root + "B.PAS", root + "link.pas"}));
}

TEST(Scan, EachFileOnceHoweverItIsNamed) {
    TempFolder folder;
    folder.Write("src/a.pas", "x := clRed;\n");
    const std::string file = (folder.path() / "src" / "a.pas").string();
    // Names one file four ways: directly, through its folder, a second time, and by way of "..".
    // One record means that repeats are told by the file reached, not by the path as typed.
    const CliRun run = RunTool({"scan", file, (folder.path() / "src").string(), file,
                                (folder.path() / "src" / ".." / "src" / "a.pas").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out).size(), 1u) << run.out;
}

TEST(Scan, HiddenAndBackupFoldersOnlyWithHidden) {
    TempFolder folder;
    for (const char* name :
         {"a.pas", ".git/b.pas", "__history/a.pas.~1~.pas", "__recovery/c.pas", ".d.pas", "sub/e.pas"})
        folder.Write(name, "x := clRed;\n");
    // These are a.pas and sub/e.pas, one colour each. The dot names and the two folders that begin
    // with __ are left out, and this goes for the hidden file .d.pas too.
    EXPECT_EQ(Lines(RunTool({"scan", folder.path().string()}).out).size(), 2u);
    EXPECT_EQ(Lines(RunTool({"scan", "--hidden", folder.path().string()}).out).size(), 6u);
    // A hidden file or folder named on the command line is scanned.
    EXPECT_EQ(Lines(RunTool({"scan", (folder.path() / ".git").string()}).out).size(), 1u);
}

TEST(Scan, StandardInputIsDash) {
    // The length 20 is needed because the literal holds zero bytes: ten characters of two bytes
    // each, little endian. Without it the string would end after its first byte. Column 6 counts
    // characters, not bytes, and leaves out the mark.
    const CliRun run = RunTool({"scan", "-"}, "\xFF\xFE" + std::string("c\0 \0:\0=\0 \0c\0l\0R\0e\0d\0", 20));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, ::testing::StartsWith("<stdin>:1:6\tclRed\t"));
}

TEST(Scan, OnATerminalTheLocationComesFirstThenTheSwatch) {
    TempFolder folder;
    folder.Write("a.pas", "x := clRed;\n");
    const CliRun run = RunTool({"scan", "--color=always", (folder.path() / "a.pas").string()});
    // The escape sequence paints two blanks with a 24-bit background and then resets. clRed is
    // $000000FF with red in the lowest byte, hence 255;0;0.
    EXPECT_THAT(run.out, HasSubstr("a.pas:1:6\t\x1b[48;2;255;0;0m  \x1b[0m clRed\t"));
}

// Files are scanned in parallel; records still come in walk order, also when one file's records are
// more than are held back for it.
// Files with megabytes of records, first and in the middle, write them as they go once their turn
// comes; the small ones between finish first and wait.
TEST(Scan, RecordsComeInWalkOrderWhateverTheCoresDo) {
    TempFolder folder;
    std::string many;
    // Two colours a line, so 30000 lines give the 60000 records expected below for a00.pas and
    // a20.pas.
    for (int i = 0; i < 30000; ++i) many += "x := clRed; y.Color := $00123456;\n";
    std::vector<std::string> expected;
    for (int n = 0; n < 40; ++n) {
        // Two digits with a leading zero make name order the same as number order: 7 gives
        // a07.pas, while a7.pas would sort after a39.pas.
        const std::string name =
            std::string("a") + static_cast<char>('0' + n / 10) + static_cast<char>('0' + n % 10) + ".pas";
        if (n % 20 == 0) {
            folder.Write(name, many);
            expected.insert(expected.end(), 60000, name);
            continue;
        }
        std::string text;
        for (int i = 0; i < n; ++i) text += "c := clLime;\n";
        folder.Write(name, text);
        expected.insert(expected.end(), static_cast<std::size_t>(n), name);
    }
    const CliRun run = RunTool({"scan", folder.path().string()});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> files;
    for (const std::string& line : Lines(run.out)) {
        const std::string path = line.substr(0, line.find(".pas:") + 4); // Windows paths hold a ':'
        files.push_back(path.substr(path.size() - 7));
    }
    // Compared inside EXPECT_TRUE, so a failure reports the count instead of two lists of 120760
    // names (2 * 60000 from the large files, 760 from the small ones).
    EXPECT_TRUE(files == expected) << files.size() << " records";
}

#ifndef _WIN32
TEST(Scan, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    TempFolder folder;
    const fs::path fifo = folder.path() / "pipe.pas";
    // A plain open of a FIFO for reading blocks until a writer comes, and here none does. A tool
    // that opened it before asking what it is would hang this test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    folder.Write("a.pas", "x := clRed;\n");
    // In a folder a FIFO is passed over; named, it is refused, and so is a device.
    const CliRun walked = RunTool({"scan", folder.path().string()});
    EXPECT_EQ(walked.status, 0) << walked.err;
    const CliRun run = RunTool({"scan", fifo.string(), "/dev/null"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(Lines(run.err), ElementsAre("tintlore-cli: " + fifo.string() + ": a FIFO, not a regular file",
                                            "tintlore-cli: /dev/null: a device, not a regular file"));
}

TEST(Scan, NamesWithControlCharactersAreEscapedAndJsonKeepsTheirBytes) {
    TempFolder folder;
    // Holds the sequence that clears a terminal, a tab, a line feed and the lone byte E9, which is
    // not valid UTF-8. A raw line feed in the output would split the record in two.
    const std::string name = "we\x1b[2Jird\tna\nme\xe9.pas";
    folder.Write(name, "x := clRed;\n");
    const CliRun text = RunTool({"scan", (folder.path() / name).string()});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_THAT(text.out, HasSubstr("we\\x1B[2Jird\\tna\\nme\\xE9.pas:1:6\tclRed\t"));
    EXPECT_EQ(Lines(text.out).size(), 1u);
    const CliRun json = RunTool({"--json", "scan", (folder.path() / name).string()});
    const auto record = ParseJson(Lines(json.out).at(0));
    ASSERT_TRUE(record) << json.out;
    const JsonValue* path = record->Member("path");
    // A JSON string holds Unicode text and can't carry the byte E9 as it is, so the path becomes
    // an object whose bytes member is the base64 of the whole path, folder included.
    ASSERT_EQ(path->type, JsonValue::Type::Object) << json.out;
    std::string base64;
    cli::AppendBase64(base64, (folder.path() / name).string());
    EXPECT_EQ(path->Member("bytes")->text, base64);
}
#endif

TEST(Scan, WhatTheIssueFoundInRealTrees) {
    TempFolder folder;
    // Free Pascal units (.pp) and Lazarus programs (.lpr) are walked like .pas and .dpr.
    folder.Write("unit1.pp", "x := clRed;\n");
    folder.Write("project1.lpr", "Application.Color := clNavy;\n");
    // In an .fmx form a colour number is an alpha colour, as audit reads it.
    folder.Write("main.fmx", "object F: TForm\n  Fill.Color = $FFFF0000\n  Stroke.Color = 4294901760\n"
                             "  Color = -16711936\nend\n");
    // A binary form in the resource header older Delphi versions saved: no colours read from bytes.
    folder.Write("old.dfm", std::string("\xFF\x0A\x00\x46\x4F\x52\x4D\x31\x00\x30\x10\x00\x00\x00TPF0\x06"
                                        "TForm1\x05"
                                        "Form1\x05"
                                        "Color\x04\xFF\x00\x00\x00",
                                        39));
    const CliRun run = RunTool({"scan", folder.Path()});
    EXPECT_EQ(run.status, 1);
    const std::string in = folder.Path() + static_cast<char>(std::filesystem::path::preferred_separator);
    EXPECT_EQ(run.err,
              "tintlore-cli: " + in +
                  "old.dfm: binary form file (it begins with TPF0); save it as text (Text DFM) to scan it\n");
    std::vector<std::string> fields;
    // Keeps location, text and value. The nested searches end at the third tab, and in.size() is
    // taken off because the copy starts after the folder's text.
    for (const std::string& line : Lines(run.out))
        fields.push_back(
            line.substr(in.size(), line.find("\t", line.find("\t", line.find("\t") + 1) + 1) - in.size()));
    // The numbers in the .fmx are read as 32-bit alpha colours: 4294901760 is $FFFF0000, and
    // -16711936 wraps to 4294967296 - 16711936 = 4278255360, which is $FF00FF00. The names in the
    // Pascal sources give TColor values.
    EXPECT_THAT(fields,
                ElementsAre("main.fmx:2:16\t$FFFF0000\t$FFFF0000", "main.fmx:3:18\t4294901760\t$FFFF0000",
                            "main.fmx:4:11\t-16711936\t$FF00FF00", "project1.lpr:1:22\tclNavy\t$00800000",
                            "unit1.pp:1:6\tclRed\t$000000FF"));
}

} // namespace
} // namespace tintlore::testing

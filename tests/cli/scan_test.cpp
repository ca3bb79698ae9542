// scan over the fixture files and over folders made for each test: output, the binary form notice,
// unreadable paths, link loops, and that nothing is written.

#include "cli_support.h"
#include "json_check.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace tintlore::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string Fixtures = TINTLORE_CLI_FIXTURES;

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        path_ = fs::temp_directory_path() /
                ("tintlore-cli-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }
    void Write(const std::string& name, const std::string& bytes) const {
        fs::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    fs::path path_;
};

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.is_symlink()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

TEST(Scan, TextFormsAndSourcesGiveOneLineAColour) {
    const CliRun run = RunTool({"scan", Fixtures + "/main.dfm"});
    EXPECT_EQ(run.status, 0) << run.err;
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
    for (const std::string& line : Lines(run.out)) files.insert(line.substr(0, line.find(':')));
    EXPECT_EQ(files, (std::set<std::string>{in + "colours.pas", in + "main.dfm", in + "main.fmx"}));
    EXPECT_EQ(Snapshot(Fixtures), before);
}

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

} // namespace
} // namespace tintlore::testing

// audit through the whole tool: records, the forms it cannot read, inherited forms found in the tree,
// the options, and a real Lazarus form.

#include "cli_support.h"
#include "json_check.h"
#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace tintlore::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs the tool's audit command on small forms written to a temporary folder and compares its exit
// status and both output streams as text. Standard output has one tab-separated line per failing
// control; the error stream has warnings, forms that could not be read and, last, the totals.
// Status 0 means that no control failed, 1 covers failures and a run without forms, and 2 a wrong
// use of the options. Most expectations give line and column, so changing the text of a form moves
// them.
const std::string Fixtures = TINTLORE_CLI_FIXTURES;

using Folder = TempFolder;

// Three controls with text, one of which passes; the form's own caption is not counted.
// Font.Height -11 is 8.25 pt (11 * 72 / 96) and -24 is 18 pt. Several tests expect Panel1 at 4:3
// and Hint1 at 7:5, so a line added here has to be followed there.
const std::string Faint = "object Form1: TForm1\n"
                          "  Caption = 'Main'\n"
                          "  Font.Height = -11\n"
                          "  object Panel1: TPanel\n"
                          "    Caption = 'Panel'\n"
                          "    Color = clNavy\n"
                          "    object Hint1: TLabel\n"
                          "      Caption = 'Hint'\n"
                          "      Font.Color = clGrayText\n"
                          "    end\n"
                          "  end\n"
                          "  object Big: TLabel\n"
                          "    Caption = 'Large'\n"
                          "    Font.Color = clGray\n"
                          "    Font.Height = -24\n"
                          "  end\n"
                          "end\n";

TEST(Audit, EachFailureIsOneLineWithBothColoursRatioAndThreshold) {
    Folder folder;
    const std::string path = folder.Write("main.dfm", Faint);
    const CliRun run = RunTool({"audit", path});
    // Failing controls alone make the status 1, though the form itself was read without trouble.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tintlore-cli: audit: 1 form, 3 controls with text: 3 checked (1 passed, 2 failed), 0 "
                       "unchecked\n");
    // The panel's black default text on navy fails; the grey label on the button face passes at
    // 18 pt (3.4:1 against 3:1) and the panel's label does not.
    EXPECT_THAT(
        Lines(run.out),
        ElementsAre(path + ":4:3\tPanel1\tTPanel\tclWindowText (default of Form1)\t#000000\tclNavy\t#000080"
                           "\t1.31\t4.50\t8.25pt\t-",
                    path + ":7:5\tHint1\tTLabel\tclGrayText\t#6D6D6D\tclNavy (Panel1)\t#000080\t3.09\t4.50"
                           "\t8.25pt\t-"));
}

TEST(Audit, JsonRecords) {
    Folder folder;
    const std::string path = folder.Write("main.dfm", Faint);
    const CliRun run = RunTool({"audit", "--json", path});
    EXPECT_EQ(run.status, 1);
    const auto lines = Lines(run.out);
    // Two failures and the totals. The assertion stops the test before lines[1] and lines[2] are
    // read from a shorter list.
    ASSERT_EQ(lines.size(), 3u);
    // The totals come last, as a record of their own.
    const auto totals = ParseJson(lines[2]);
    ASSERT_TRUE(totals) << lines[2];
    // Comparing the key list pins the names and their order, so adding, renaming or moving a field
    // fails here on purpose.
    EXPECT_EQ(totals->Keys(),
              (std::vector<std::string>{"summary", "forms", "unread", "checked", "passed", "failed",
                                        "unchecked", "unknown_colour", "unknown_class", "style_background",
                                        "ancestor_not_found"}));
    EXPECT_EQ(totals->Member("checked")->text, "3");
    EXPECT_EQ(totals->Member("failed")->text, "2");
    // The second record is Hint1, the control with colours and a background source set in the
    // form, so the fields below have values that are not defaults.
    const auto record = ParseJson(lines[1]);
    ASSERT_TRUE(record) << lines[1];
    EXPECT_EQ(record->Keys(), (std::vector<std::string>{"path",
                                                        "line",
                                                        "column",
                                                        "name",
                                                        "class",
                                                        "text",
                                                        "text_from",
                                                        "text_default",
                                                        "text_tcolor",
                                                        "text_rgb",
                                                        "background",
                                                        "background_from",
                                                        "background_default",
                                                        "background_tcolor",
                                                        "background_rgb",
                                                        "ratio",
                                                        "threshold",
                                                        "points",
                                                        "bold",
                                                        "large",
                                                        "note"}));
    EXPECT_EQ(record->Member("path")->text, path);
    EXPECT_EQ(record->Member("line")->text, "7");
    EXPECT_EQ(record->Member("text")->text, "clGrayText");
    // A TColor is written as $00BBGGRR and the rgb fields as #RRGGBB; this grey has three equal
    // parts and reads alike in both.
    EXPECT_EQ(record->Member("text_tcolor")->text, "$006D6D6D");
    EXPECT_EQ(record->Member("background_from")->text, "Panel1");
    EXPECT_EQ(record->Member("background_rgb")->text, "#000080");
    EXPECT_EQ(record->Member("ratio")->text, "3.09");
    // At 8.25 pt the text is not large, which is why 3.09 is held against 4.5 and not against 3.
    EXPECT_EQ(record->Member("large")->text, "false");
    // Where the text output prints "-" for no note, JSON has a null.
    EXPECT_EQ(record->Member("note")->type, JsonValue::Type::Null);
}

TEST(Audit, AFormThatDoesNotParseIsReportedAndTheOthersStillRun) {
    Folder folder;
    folder.Write("a_broken.dfm", "object Form1: TForm1\n  Caption = 'open\nend\n");
    // The start of a binary form: four signature bytes, a length byte of 6 and the six letters of
    // TForm1, 11 bytes in all.
    folder.Write("b_binary.dfm", std::string("TPF0\x06TForm1", 11));
    folder.Write("c_main.lfm", Faint);
    folder.Write("d_unit.pas", "unit d_unit;\n"); // not a form: not read
    const CliRun run = RunTool({"audit", folder.Path()});
    EXPECT_EQ(run.status, 1);
    // Messages show the path as the folder, the platform's separator and the file name, so the
    // prefix is built in the same way.
    const std::string in = folder.Path() + static_cast<char>(fs::path::preferred_separator);
    // Forms that cannot be read are left out of the form count and given in brackets: one form
    // audited, two not read.
    EXPECT_EQ(run.err,
              "tintlore-cli: " + in +
                  "a_broken.dfm:2:13: not a text form: the string has no closing quote\n"
                  "tintlore-cli: " +
                  in +
                  "b_binary.dfm: binary form file (it begins with TPF0); save it as text (Text DFM) to "
                  "audit it\n"
                  "tintlore-cli: audit: 1 form (2 not read), 3 controls with text: 3 checked (1 passed, 2 "
                  "failed), 0 unchecked\n");
    // Both failures of the good form still come out, so the two unreadable files before it did not
    // end the run.
    EXPECT_EQ(Lines(run.out).size(), 2u);
    EXPECT_THAT(run.out, HasSubstr(in + "c_main.lfm:7:5\tHint1"));
}

TEST(Audit, ExitZeroWhenAllPassAndMinRatioRaisesTheBar) {
    Folder folder;
    const std::string path =
        folder.Write("ok.dfm", "object Form1: TForm1\n  object L: TLabel\n    Caption = 'x'\n"
                               "    Font.Color = clGrayText\n  end\nend\n");
    CliRun run = RunTool({"audit", path});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Controls that pass are not listed, so a run without failures leaves standard output empty.
    EXPECT_EQ(run.out, "");
    // #6D6D6D on #F0F0F0 is 4.54:1.
    run = RunTool({"audit", "--min-ratio", "7", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, HasSubstr("\t4.54\t7.00\t8pt\t-"));
    // The option also takes its value after an equals sign. The ratio of 4.54 lies just above 4.5,
    // so the form passes again.
    run = RunTool({"audit", "--min-ratio=4.5", path});
    EXPECT_EQ(run.status, 0);
    // Below 1, above 21, not a number, a dot without digits, a minus sign and an exponent.
    // Contrast ratios run from 1, equal colours, to 21, black on white.
    for (const char* bad : {"0.5", "22", "abc", "4.", "-3", "1e1"}) {
        run = RunTool({"audit", "--min-ratio", bad, path});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_THAT(run.err, HasSubstr("needs a ratio from 1 to 21")) << bad;
    }
    // An option that another command has no use for is refused, not ignored.
    run = RunTool({"scan", "--min-ratio", "7", path});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("--min-ratio does not apply to scan"));
    // Without a path there is nothing to audit, which counts as wrong use and not as an empty
    // pass.
    run = RunTool({"audit"});
    EXPECT_EQ(run.status, 2);
}

TEST(Audit, InheritedFormTakesItsAncestorFromTheTree) {
    Folder folder;
    folder.Write(
        "Base.dfm",
        "object BaseForm: TBaseForm\n  Caption = 'Base'\n  object Panel1: TPanel\n"
        "    Caption = 'Panel'\n    Color = clWhite\n    object Label1: TLabel\n      Caption = 'On white'\n"
        "    end\n  end\nend\n");
    // The form file does not name its ancestor; the class declaration in the unit beside it does.
    // Here that name carries its unit, Base.TBaseForm, with a blank before the bracket, and must
    // still be matched.
    folder.Write("Child.pas",
                 "unit Child;\ninterface\nuses Base;\ntype\n  TChildForm = class (Base.TBaseForm)\n"
                 "  end;\nimplementation\n{$R *.dfm}\nend.\n");
    // Only the colour is written here. The caption that makes the panel a control with text comes
    // from Base.dfm.
    const std::string child =
        folder.Write("Child.dfm", "inherited ChildForm: TChildForm\n  Caption = 'Child'\n"
                                  "  inherited Panel1: TPanel\n    Color = clBlack\n"
                                  "  end\nend\n");
    // No Orphan.pas is written, so nothing says what TOrphan descends from. The label is still
    // judged, against the default form colour, and the record's note gives the reason.
    const std::string orphan =
        folder.Write("Orphan.dfm", "inherited Orphan: TOrphan\n  object Label2: TLabel\n"
                                   "    Caption = 'x'\n    Font.Color = clSilver\n  end\nend\n");
    // Here the declaration is found, but no form in the folder belongs to TMissing, which leads to
    // a different note from Orphan's.
    folder.Write("Lost.pas", "unit Lost;\ninterface\ntype\n  TLost = class(TMissing)\n  end;\nend.\n");
    const std::string lost =
        folder.Write("Lost.dfm", "inherited Lost: TLost\n  object Label3: TLabel\n"
                                 "    Caption = 'x'\n    Font.Color = clSilver\n  end\nend\n");
    const CliRun run = RunTool({"audit", folder.Path()});
    EXPECT_EQ(run.status, 1);
    // The ancestor alone passes; the child's override makes the panel's caption black on black.
    // The label stays the ancestor's business: the child does not write it.
    EXPECT_THAT(
        Lines(run.out),
        ElementsAre(child + ":3:3\tPanel1\tTPanel\tclWindowText (default of ChildForm)\t#000000\tclBlack"
                            "\t#000000\t1.00\t4.50\t8pt\t-",
                    lost + ":2:3\tLabel3\tTLabel\tclSilver\t#C0C0C0\tclBtnFace (default of Lost)\t#F0F0F0"
                           "\t1.60\t4.50\t8pt\tancestor form of TMissing not found; its properties are "
                           "class defaults",
                    orphan + ":2:3\tLabel2\tTLabel\tclSilver\t#C0C0C0\tclBtnFace (default of Orphan)"
                             "\t#F0F0F0\t1.60\t4.50\t8pt\tno class declaration of TOrphan beside the "
                             "form; ancestor not used"));
}

// Forms are audited on every core; records, warnings and causes still come in walk order, and the
// ancestor that many of them share is read for all of them alike.
TEST(Audit, RecordsAndMessagesComeInWalkOrderWhateverTheCoresDo) {
    Folder folder;
    // Black on white passes and adds no line of output, but this form still counts as one more in
    // the totals.
    folder.Write("Base.dfm", "object BaseForm: TBaseForm\n  object Panel1: TPanel\n    Caption = 'Panel'\n"
                             "    Color = clWhite\n  end\nend\n");
    const std::string in = folder.Path() + static_cast<char>(fs::path::preferred_separator);
    // The expected lines are collected in the loop that writes the files, in name order, so they
    // are already in the order the tool must give.
    std::vector<std::string> out, err;
    for (int n = 0; n < 60; ++n) {
        // Two digits, f00 to f59, make name order equal to number order; without the zero, f10
        // would come before f2.
        const std::string name =
            std::string("f") + static_cast<char>('0' + n / 10) + static_cast<char>('0' + n % 10);
        const std::string form = in + name + ".dfm";
        switch (n % 3) {
        case 0: // fails, with text after its end
            folder.Write(name + ".dfm",
                         "object Form1: TForm1\n  object Panel1: TPanel\n    Caption = 'Panel'\n"
                         "    Color = clNavy\n  end\nend\njunk\n");
            err.push_back("tintlore-cli: " + form + ":7:1: text after the form's last 'end' ignored");
            out.push_back(form + ":2:3\tPanel1\tTPanel\tclWindowText (default of Form1)\t#000000\tclNavy"
                                 "\t#000080\t1.31\t4.50\t8pt\t-");
            break;
        case 1: // cannot be read
            folder.Write(name + ".dfm", "object Form1: TForm1\n  Caption = 'open\nend\n");
            err.push_back("tintlore-cli: " + form +
                          ":2:13: not a text form: the string has no closing quote");
            break;
        default: // inherits the base, and makes its panel black
            // Each of these forms has a class of its own, but all descend from TBaseForm, so the
            // one Base.dfm is needed by twenty forms that may be handled at the same time.
            folder.Write(name + ".pas", "unit " + name + ";\ninterface\ntype\n  T" + name +
                                            " = class(TBaseForm)\n  end;\nend.\n");
            folder.Write(name + ".dfm",
                         "inherited " + name + ": T" + name +
                             "\n  inherited Panel1: TPanel\n    Color = clBlack\n  end\nend\n");
            out.push_back(form + ":2:3\tPanel1\tTPanel\tclWindowText (default of " + name +
                          ")\t#000000\tclBlack\t#000000\t1.00\t4.50\t8pt\t-");
        }
    }
    // Sixty files in three equal groups plus the base: 61 less the 20 that cannot be read is 41.
    // The twenty navy and twenty black panels fail, and the base's white one is the single pass.
    err.push_back("tintlore-cli: audit: 41 forms (20 not read), 41 controls with text: 41 checked (1 passed, "
                  "40 failed), 0 unchecked");
    const CliRun run = RunTool({"audit", folder.Path()});
    EXPECT_EQ(run.status, 1);
    // Whole lists are compared, so a line out of place fails just like a missing one. The two
    // streams are checked apart; their order relative to each other is not tested.
    EXPECT_EQ(Lines(run.out), out);
    EXPECT_EQ(Lines(run.err), err);
}

TEST(Audit, Utf16FormsAreRead) {
    Folder folder;
    // FF FE is the byte order mark of little-endian UTF-16. Following each byte with a zero is a
    // correct encoding only because Faint is plain ASCII.
    std::string utf16 = "\xFF\xFE";
    for (char c : Faint) {
        utf16.push_back(c);
        utf16.push_back('\0');
    }
    const std::string path = folder.Write("wide.dfm", utf16);
    const CliRun run = RunTool({"audit", path});
    EXPECT_EQ(run.status, 1);
    // The same two failures as in the 8-bit form, so the text was decoded and not merely accepted.
    EXPECT_EQ(Lines(run.out).size(), 2u);
}

TEST(Audit, ARealLazarusForm) {
    const std::string path = Fixtures + "/forms/checkgroupeditordlg.lfm";
    const CliRun run = RunTool({"audit", path});
    EXPECT_EQ(run.status, 1);
    // clHighlight (#0078D7) text on the button face: 3.95:1.
    EXPECT_THAT(Lines(run.out),
                ElementsAre(path + ":168:5\tLabelDisable\tTLabel\tclHighlight\t#0078D7\t"
                                   "clBtnFace (default of CheckGroupEditorDlg)\t#F0F0F0\t3.95\t4.50"
                                   "\t8pt\t-"));
}

TEST(Audit, TotalsSayWhatWasLeftUncheckedAndWhy) {
    struct Case {
        const char* what;
        // One case may need several files, such as a form and the unit that declares its class.
        std::vector<std::pair<std::string, std::string>> files; // name, text
        int status;
        std::vector<std::string> err; // after "tintlore-cli: "; {} for the folder
    };
    // The cases up to the last have status 0 although some controls stay unchecked; the totals
    // line is what tells that apart from a full pass. In the FMX case the label is white on the
    // rectangle's navy and passes, while the edit is counted as unchecked because its background
    // comes from a style. The last case has no form at all and ends with status 1.
    const Case cases[] = {
        {"an inherited label whose ancestor is not in the run: no silent pass",
         {{"Desc.pas", "unit Desc;\ntype\n  TDescForm = class(TBaseDlg)\n  end;\nend.\n"},
          {"Desc.dfm", "inherited DescForm: TDescForm\n  inherited Title: TLabel\n    Font.Color = clBlack\n"
                       "  end\nend\n"}},
         0,
         {"{}Desc.dfm: ancestor form of TBaseDlg not found; its properties are class defaults",
          "audit: 1 form, 1 control with text: 0 checked (0 passed, 0 failed), 1 unchecked (1 ancestor not "
          "found)"}},
        {"a constant of the project's own and a class not known here",
         {{"a.lfm", "object F: TF\n  object L: TLabel\n    Caption = 'x'\n    Font.Color = clBrand\n  end\n"
                    "  object B: TToolButton\n    Left = 2\n    Caption = 'Open'\n  end\nend\n"}},
         0,
         {"audit: 1 form, 2 controls with text: 0 checked (0 passed, 0 failed), 2 unchecked (1 unknown "
          "colour, 1 unknown class)"}},
        {"FMX Single values with a suffix, and a styled edit on a filled rectangle",
         {{"f.fmx",
           "object F: TForm\n  Sizes = (450s 646s)\n  object R: TRectangle\n    Fill.Color = xFF000080\n"
           "    object L: TLabel\n      Position.X = 8s\n      StyledSettings = []\n"
           "      TextSettings.FontColor = claWhite\n    end\n    object E: TEdit\n"
           "      StyledSettings = []\n      TextSettings.FontColor = claWhite\n    end\n  end\nend\n"}},
         0,
         {"audit: 1 form, 2 controls with text: 1 checked (1 passed, 0 failed), 1 unchecked (1 style "
          "background not resolved)"}},
        {"text after the root's end is noted and the form audited",
         {{"t.lfm", "object F: TF\n  object L: TLabel\n    Caption = 'x'\n  end\nend\nobject\n"}},
         0,
         {"{}t.lfm:6:1: text after the form's last 'end' ignored",
          "audit: 1 form, 1 control with text: 1 checked (1 passed, 0 failed), 0 unchecked"}},
        {"no forms at all is not a pass", {{"u.pas", "unit u;\n"}}, 1, {"no forms found (.dfm, .lfm, .fmx)"}},
    };
    for (const Case& c : cases) {
        // Made inside the loop, so that no case finds the files of the one before it.
        Folder folder;
        for (const auto& [name, text] : c.files) folder.Write(name, text);
        const CliRun run = RunTool({"audit", folder.Path()});
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
        // None of the cases has a failing control, so whatever the tool has to say is on the error
        // stream.
        EXPECT_EQ(run.out, "") << c.what;
        const std::string in = folder.Path() + static_cast<char>(fs::path::preferred_separator);
        std::vector<std::string> expected;
        for (std::string line : c.err) {
            // The folder is known only at run time, so {} stands for it: "{}Desc.dfm" loses its
            // two braces and gets the folder and separator in front. The loop copies each line
            // because it is changed here.
            if (line.starts_with("{}")) line = in + line.substr(2);
            expected.push_back("tintlore-cli: " + line);
        }
        EXPECT_EQ(Lines(run.err), expected) << c.what;
    }
}

TEST(Audit, AnInlineFrameIsJudgedAgainstItsOwnFormsColour) {
    Folder folder;
    // No unit is written for this frame, so the host's inline TFrame1 can only be matched through
    // the class named on this first line.
    folder.Write("frame1.lfm",
                 "object Frame1: TFrame1\n  Color = clNavy\n  ParentColor = False\n"
                 "  object Note: TLabel\n    Caption = 'x'\n    Font.Color = clWhite\n  end\nend\n");
    // The host gives the label a new caption but no colours, so the white text and the navy ground
    // both have to come from the frame's form.
    const std::string host =
        folder.Write("host.lfm", "object Host: THost\n  Color = clBlack\n  inline Frame1a: TFrame1\n"
                                 "    inherited Note: TLabel\n      Caption = 'y'\n    end\n  end\nend\n");
    const CliRun run = RunTool({"audit", folder.Path()});
    // White on the frame's navy passes; the host's black is not behind the frame's label.
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "");
    // The label counts twice, once in the frame's own form and once where the host places it.
    EXPECT_THAT(run.err, HasSubstr("2 forms, 2 controls with text: 2 checked (2 passed, 0 failed)"));
    // Without the frame's form the host's colour and the default font are all there is: black on black.
    fs::remove(folder.path() / "frame1.lfm");
    // Only the host is named, and the frame's file is gone from the folder, so it cannot be found
    // beside the host either.
    const CliRun alone = RunTool({"audit", host});
    EXPECT_EQ(alone.status, 1);
    EXPECT_THAT(
        alone.out,
        HasSubstr("\tNote\tTLabel\tclWindowText (default of Host)\t#000000\tclBlack (Host)\t#000000\t1.00"));
}

TEST(Audit, StandardInputIsOneForm) {
    // The second argument of RunTool becomes the tool's standard input, and "-" asks the tool to
    // read it. With no file name to show, records and messages say <stdin>.
    const CliRun run = RunTool({"audit", "-"}, Faint);
    EXPECT_EQ(run.status, 1);
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::StartsWith("<stdin>:4:3\tPanel1\tTPanel\t"));
    EXPECT_EQ(
        RunTool({"audit", "-"}, "object F: TF\n  Left = \n").err,
        "tintlore-cli: <stdin>:3:1: not a text form: the text ends where a value was expected\n"
        "tintlore-cli: audit: 0 forms (1 not read), 0 controls with text: 0 checked (0 passed, 0 failed), 0 "
        "unchecked\n");
}

} // namespace
} // namespace tintlore::testing

// The form text parser: every value kind, object headers, locations, and the errors it reports.

#include "core/form_text.h"

#include <gtest/gtest.h>

namespace tintlore {
namespace {

// The value of the root's one property `P`, from "object F: TF\n  P = <text>\nend".
FormValue ValueOf(const std::string& text, std::string& keep) {
    // The text is built in the caller's string because the returned value refers to it. Each
    // further call with the same `keep` overwrites that text, so an earlier value must not be read
    // after it.
    keep = "object F: TF\n  P = " + text + "\nend\n";
    const FormParse parse = ParseForm(keep);
    EXPECT_FALSE(parse.error) << text << ": " << (parse.error ? parse.error->cause : "");
    // Also catches a value that was split into more than one property or swallowed the line after
    // it: exactly one property may result.
    if (!parse.root || parse.root->properties.size() != 1) {
        // ADD_FAILURE and not ASSERT, since the ASSERT macros return without a value and cannot be
        // used in a function that returns one. The caller then gets an empty value and fails its
        // own checks.
        ADD_FAILURE() << text;
        return {};
    }
    // Returned as a copy, since the parse and its tree end with this function; what still has to
    // live is the text in `keep`.
    return parse.root->properties[0].value;
}

TEST(FormText, Numbers) {
    // `kind` decides which of the two numbers is compared; the other is a filler and is not
    // checked.
    struct Case {
        std::string text;
        FormValueKind kind;
        std::int64_t integer;
        double number;
    };
    // Hexadecimal values stay unsigned in 64 bits: $FF00000F is 4278190095 and not -16777201,
    // although both name the same 32-bit colour. A suffix letter, in either case, makes a whole
    // number a Float and does not scale it, so 12.75c stays 12.75.
    const Case cases[] = {
        {"12", FormValueKind::Integer, 12, 0},
        {"-16777201", FormValueKind::Integer, -16777201, 0},
        {"$00FF8000", FormValueKind::Integer, 0xFF8000, 0},
        {"$FF00000F", FormValueKind::Integer, 0xFF00000F, 0},
        {"1.5", FormValueKind::Float, 0, 1.5},
        {"-2.25E-2", FormValueKind::Float, 0, -0.0225},
        {"100.000000000000000000", FormValueKind::Float, 0, 100},
        {"1.5s", FormValueKind::Float, 0, 1.5},     // single
        {"12.75c", FormValueKind::Float, 0, 12.75}, // currency
        // FMX writes whole Single values with the suffix too (Sizes = (450s 646s)).
        {"450s", FormValueKind::Float, 0, 450},
        {"-3d", FormValueKind::Float, 0, -3},
        {"7C", FormValueKind::Float, 0, 7},
    };
    for (const Case& c : cases) {
        std::string keep;
        const FormValue value = ValueOf(c.text, keep);
        EXPECT_EQ(value.kind, c.kind) << c.text;
        // The source spelling is kept in full, including the `$`, the suffix and trailing zeros.
        EXPECT_EQ(value.text, c.text);
        if (c.kind == FormValueKind::Integer) {
            EXPECT_EQ(value.integer, c.integer) << c.text;
        } else {
            EXPECT_DOUBLE_EQ(value.number, c.number) << c.text;
        }
    }
}

TEST(FormText, Strings) {
    struct Case {
        std::string text, characters;
    };
    // #233 is the code point U+00E9 and comes out as the two bytes C3 A9. #55357#56832 is D83D
    // DE00, which must be joined into U+1F600 before encoding; encoding each half alone would give
    // invalid UTF-8. A `+` continues the string over a line break of either kind, and a doubled
    // quote stands for one.
    const Case cases[] = {
        {"'Hello'", "Hello"},
        {"''", ""},
        {"'It''s'", "It's"},
        {"'Line 1'#13#10'Line 2'", "Line 1\r\nLine 2"},
        {"#65#66", "AB"},
        {"#$41'x'", "Ax"},
        {"'caf'#233", "caf\xC3\xA9"},
        {"#55357#56832", "\xF0\x9F\x98\x80"}, // a surrogate pair, as Delphi writes characters beyond U+FFFF
        {"'first ' +\n    'second'", "first second"},
        {"'a' + #9 +\r\n  'b'", "a\tb"},
        {"'caf\xC3\xA9'", "caf\xC3\xA9"}, // UTF-8 as it stands
    };
    for (const Case& c : cases) {
        std::string keep;
        const FormValue value = ValueOf(c.text, keep);
        EXPECT_EQ(value.kind, FormValueKind::String) << c.text;
        // Characters() does the decoding, so the comparison is with the finished text and not with
        // the quoted source.
        EXPECT_EQ(value.Characters(), c.characters) << c.text;
    }
}

TEST(FormText, IdentifiersSetsListsCollectionsBinary) {
    std::string keep;
    FormValue value = ValueOf("clBtnFace", keep);
    EXPECT_EQ(value.kind, FormValueKind::Identifier);
    EXPECT_EQ(value.text, "clBtnFace");

    // A dotted name is one identifier and is not split at the dot.
    value = ValueOf("DataModule1.Table1", keep);
    EXPECT_EQ(value.kind, FormValueKind::Identifier);
    EXPECT_EQ(value.text, "DataModule1.Table1");

    value = ValueOf("[fsBold, fsItalic]", keep);
    ASSERT_EQ(value.kind, FormValueKind::Set);
    // Members come without the comma and the space after it.
    EXPECT_EQ(value.Members(), (std::vector<std::string_view>{"fsBold", "fsItalic"}));
    // An empty set is still a Set, with no members; it must not yield one empty member.
    value = ValueOf("[]", keep);
    EXPECT_EQ(value.kind, FormValueKind::Set);
    EXPECT_TRUE(value.Members().empty());

    // List items are separated by white space alone, so the `+` is what makes 'two' and ' more'
    // one item: three items, not four. Items may be of different kinds.
    value = ValueOf("(\n    'one'\n    'two' +\n    ' more'\n    3)", keep);
    ASSERT_EQ(value.kind, FormValueKind::List);
    ASSERT_EQ(value.Items().size(), 3u);
    EXPECT_EQ(value.Items()[1].Characters(), "two more");
    EXPECT_EQ(value.Items()[2].integer, 3);

    // Each item becomes a list of its properties in the order written. The index in `item [1]` is
    // accepted and does not count as a property.
    value = ValueOf(
        "<\n    item\n      Caption = 'A'\n      Width = 50\n    end\n    item [1]\n      Caption = 'B'\n"
        "    end>",
        keep);
    ASSERT_EQ(value.kind, FormValueKind::Collection);
    ASSERT_EQ(value.Collection().size(), 2u);
    ASSERT_EQ(value.Collection()[0].size(), 2u);
    EXPECT_EQ(value.Collection()[0][1].name, "Width");
    EXPECT_EQ(value.Collection()[1][0].value.Characters(), "B");

    value = ValueOf("<>", keep);
    EXPECT_EQ(value.kind, FormValueKind::Collection);

    // Binary data is kept as written, with braces, line breaks and indentation; the hex digits are
    // not decoded here.
    value = ValueOf("{\n    0A1B2C3D\n    4E5F}", keep);
    EXPECT_EQ(value.kind, FormValueKind::Binary);
    EXPECT_EQ(value.text, "{\n    0A1B2C3D\n    4E5F}");
}

TEST(FormText, ObjectsAndLocations) {
    const std::string text = "\xEF\xBB\xBFinherited Form2: TForm2\r\n"
                             "  Font.Color = clRed\r\n"
                             "  object Panel1: TPanel\r\n"
                             "    object TMenuItem\r\n"
                             "    end\r\n"
                             "  end\r\n"
                             "\tinline Frame1: Vcl.Forms.TFrame1 [3]\r\n"
                             "  end\r\n"
                             "end\r\n";
    // The byte-order mark is the reader's business; here the parser sees the text after it.
    const FormParse parse = ParseForm(std::string_view(text).substr(3));
    // The message reads parse.error only when the check fails, and that is when there is an error
    // to read.
    ASSERT_FALSE(parse.error) << parse.error->cause;
    const FormObject& root = *parse.root;
    EXPECT_EQ(root.kind, FormObjectKind::Inherited);
    EXPECT_EQ(root.name, "Form2");
    EXPECT_EQ(root.className, "TForm2");
    // Property names are found without regard to case, as Pascal treats identifiers. The null
    // check is an ASSERT because the next line follows the pointer.
    ASSERT_NE(root.Find("font.color"), nullptr);
    EXPECT_EQ(root.Find("Font.Color")->value.text, "clRed");
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].line, 3u);
    EXPECT_EQ(root.children[0].column, 3u);
    ASSERT_EQ(root.children[0].children.size(), 1u);
    // With no colon the single word is the class, and the name stays empty.
    EXPECT_EQ(root.children[0].children[0].name, "");
    EXPECT_EQ(root.children[0].children[0].className, "TMenuItem");
    EXPECT_EQ(root.children[0].children[0].column, 5u);
    const FormObject& frame = root.children[1];
    EXPECT_EQ(frame.kind, FormObjectKind::Inline);
    EXPECT_EQ(frame.className, "Vcl.Forms.TFrame1");
    // The number in brackets after the class is the object's position among its siblings as
    // written, not its place in `children`, which is 1 here.
    EXPECT_EQ(frame.index, 3);
    EXPECT_EQ(frame.line, 7u);
    EXPECT_EQ(frame.column, 2u); // after a tab: columns count bytes
}

TEST(FormText, LoneCarriageReturnsEndLines) {
    // The last `end` has no line break after it, so the end of the text must close the root as
    // well.
    const FormParse parse = ParseForm("object A: TA\r  object B: TB\r  end\rend");
    ASSERT_FALSE(parse.error);
    EXPECT_EQ(parse.root->children[0].line, 2u);
}

TEST(FormText, Errors) {
    struct Case {
        std::string text;
        // Counted from 1, with columns in bytes.
        std::size_t line, column;
        std::string cause;
    };
    const Case cases[] = {
        {"object F: TF\n  Caption = 'open\nend\n", 2, 13, "the string has no closing quote"},
        {"object F: TF\n  Left 10\nend\n", 2, 8, "'=' expected after property Left"},
        {"object F: TF\n  object B: TB\n  end\n", 4, 1, "the text ends inside object F: 'end' missing"},
        {"objects F: TF\nend\n", 1, 1, "'object', 'inherited' or 'inline' expected"},
        {"object F: TF\n  Font.Style = [fsBold\n  Left = 3\nend\n", 3, 3, "',' or ']' expected in the set"},
        {"object F: TF\n  Data = {\n  0A1\n", 2, 10, "the binary data has no '}'"},
        {"object F: TF\n  Items = <\n    item\n      Left = 1\n", 2, 11,
         "the collection's item has no 'end'"},
        {"object F: TF\n  Left = 12px\nend\n", 2, 12, "a number runs into 'p'"},
        {"object F: TF\n  Left = \n", 3, 1, "the text ends where a value was expected"},
        {"object F: TF\n  Left = ;\nend\n", 2, 10, "a value expected, not ';'"},
        {"object F: TF\n  ?\nend\n", 2, 3, "a property, an object or 'end' expected, not '?'"},
        {"object F: TF\n  Caption = 'a' +\nend\n", 3, 1, "a string expected after '+'"},
        {"", 1, 1, "'object', 'inherited' or 'inline' expected"},
        {"object F: TF\n  Left = 450x\nend\n", 2, 13, "a number runs into 'x'"},
        // A name's bytes that are not UTF-8 are written as \xHH, so the message stays printable.
        {"object F: TF\n  Ab\x9B"
         "2J\xFF 10\nend\n",
         2, 10, "'=' expected after property Ab\\x9B2J\\xFF"},
        {"object F: TF\n  \xC3\xA4x 10\nend\n", 2, 7, "'=' expected after property \xC3\xA4x"}, // UTF-8 kept
    };
    for (const Case& c : cases) {
        const FormParse parse = ParseForm(c.text);
        // Must be an ASSERT: the three checks after it dereference the error.
        ASSERT_TRUE(parse.error) << c.text;
        EXPECT_EQ(parse.error->cause, c.cause) << c.text;
        EXPECT_EQ(parse.error->line, c.line) << c.text;
        EXPECT_EQ(parse.error->column, c.column) << c.text;
    }
}

TEST(FormText, TextAfterTheRootsEndIsNotedAndTheRootKept) {
    // As lazreport's lr_e_txt_params.lfm ends: the IDE's reader stops at the root's end.
    const FormParse parse = ParseForm("object F: TF\n  Left = 1\nend\n\nobject G: TG\nend\n");
    // Text after the root is not an error: the tree stays usable, and `trailing` records where the
    // extra text begins.
    ASSERT_TRUE(parse.root);
    EXPECT_FALSE(parse.error);
    EXPECT_EQ(parse.root->name, "F");
    ASSERT_TRUE(parse.trailing);
    EXPECT_EQ(parse.trailing->line, 5u);
    EXPECT_EQ(parse.trailing->column, 1u);
    // Spaces, tabs and line ends after the root do not count as trailing text.
    EXPECT_FALSE(ParseForm("object F: TF\nend\n \r\n\t").trailing);
}

TEST(FormText, DeepNestingIsRefusedNotFollowedOffTheStack) {
    std::string text;
    // None of these objects is closed, so a parser without a depth limit would go 100000 levels
    // down and then complain of a missing 'end'. The cause checked below shows that it stops at
    // the limit and never gets that far.
    for (int i = 0; i < 100000; ++i) text += "object A: TA\n";
    const FormParse parse = ParseForm(text);
    ASSERT_TRUE(parse.error);
    EXPECT_EQ(parse.error->cause, "objects nested too deep");
}

} // namespace
} // namespace tintlore

// Colour resolution of text forms and WCAG contrast: a table per rule, each case a small form.

#include "core/form_audit.h"
#include "core/system_colours.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace tintlore {
namespace {

// Plain copies of what a ContrastCheck reports, without its object pointer, so a test can read
// them after AuditText has returned and its local parse is gone. `threshold` is the ratio the
// control has to reach, not the ratio it has.
struct Seen {
    TColor text, back;
    double points;
    bool large;
    double threshold;
};

// Audits one form given as text, which must parse; `each` sees every control measured.
void AuditText(const std::string& text, const AuditSettings& settings,
               const std::function<void(const ContrastCheck&)>& each) {
    // The parse is a local of this function, so the callback must copy what it wants to keep; both
    // helpers below turn the control's name into a std::string for that reason.
    const FormParse parse = ParseForm(text);
    // EXPECT and not ASSERT: a form that fails to parse marks the test as failed, but the function
    // goes on, so the next line has to check the root before using it. Without a root the callback
    // is not called and the caller's map stays empty.
    EXPECT_FALSE(parse.error) << (parse.error ? parse.error->cause : "");
    if (parse.root) AuditForm(*parse.root, settings, each);
}

// Results are keyed by control name, so the controls of a test form need distinct names: a second
// one of the same name would overwrite the first. A control that was left out has no entry, which
// the tests check with count() or the map's size; at() on it throws and so fails the test. Leaving
// minRatio at nullopt keeps the two thresholds of 4.5 and 3.0, while a number replaces both.
std::map<std::string, Seen> Audit(const std::string& text, FormDialect dialect = FormDialect::Vcl,
                                  std::optional<double> minRatio = std::nullopt) {
    std::map<std::string, Seen> seen;
    AuditSettings settings;
    settings.dialect = dialect;
    settings.minRatio = minRatio;
    AuditText(text, settings, [&](const ContrastCheck& check) {
        seen[std::string(check.object->name)] = {check.text.rgb, check.background.rgb, check.points,
                                                 check.large, check.threshold};
    });
    return seen;
}

// The controls that show text but are not measured, and why.
std::map<std::string, UncheckedReason> Unchecked(const std::string& text,
                                                 FormDialect dialect = FormDialect::Vcl) {
    // The counterpart of Audit: the reasons arrive through the `unchecked` callback in the
    // settings, not through the one for measured controls. That callback holds a reference to this
    // local map, so the settings must not be used after the function ends.
    std::map<std::string, UncheckedReason> unchecked;
    AuditSettings settings;
    settings.dialect = dialect;
    settings.unchecked = [&](const FormObject& object, UncheckedReason reason) {
        unchecked[std::string(object.name)] = reason;
    };
    // Measured controls are dropped here; a test that cares about both sides runs Audit on the
    // same text as well.
    AuditText(text, settings, [](const ContrastCheck&) {});
    return unchecked;
}

// Lets the tables write colours as RRGGBB although a TColor keeps red in its lowest byte. For
// 0x336699 the shifts and casts give 0x33, 0x66 and 0x99, and FromRgb makes 0x996633 of them.
// Comparing a bare 0xRRGGBB literal with a TColor would swap red and blue.
constexpr TColor Rgb(std::uint32_t rrggbb) {
    return FromRgb(static_cast<std::uint8_t>(rrggbb >> 16), static_cast<std::uint8_t>(rrggbb >> 8),
                   static_cast<std::uint8_t>(rrggbb));
}

// The ratio is (lighter + 0.05) / (darker + 0.05) over the relative luminances. White has 1 and
// black 0, so the largest value is 1.05 / 0.05 = 21.
TEST(Contrast, WcagFigures) {
    EXPECT_DOUBLE_EQ(ContrastRatio(Rgb(0x000000), Rgb(0xFFFFFF)), 21.0);
    // Swapping text and background gives the same figure: the function has to find the lighter
    // colour itself and must not rely on the argument order.
    EXPECT_DOUBLE_EQ(ContrastRatio(Rgb(0xFFFFFF), Rgb(0x000000)), 21.0);
    // Equal colours give the lower bound of 1, not 0.
    EXPECT_DOUBLE_EQ(ContrastRatio(Rgb(0x336699), Rgb(0x336699)), 1.0);
    // #777777 on white is the classic just-too-light grey: 4.48.
    EXPECT_NEAR(ContrastRatio(Rgb(0x777777), Rgb(0xFFFFFF)), 4.478, 0.001);
    // Channels below the 0.04045 knee are linear: 10/255/12.92.
    EXPECT_NEAR(RelativeLuminance(Rgb(0x0A0000)), 0.2126 * (10 / 255.0) / 12.92, 1e-12);
    // Green weighs most, blue least: the TColor's byte order is not RGB's.
    EXPECT_NEAR(RelativeLuminance(FromRgb(0, 255, 0)), 0.7152, 1e-12);
    // The weights of green and blue differ by a factor of about ten, so a mix-up of the byte order
    // shows here at once, whereas greys such as 0x777777 would not reveal it.
    EXPECT_NEAR(RelativeLuminance(FromRgb(0, 0, 255)), 0.0722, 1e-12);
}

// The lookup takes system colour values, not RGB, and answers with an optional: a colour of the
// fixed light theme, or nullopt when the argument is no system colour it knows. The figures do not
// depend on the theme of the machine that runs the test.
TEST(SystemColours, DefaultLightTheme) {
    EXPECT_EQ(DefaultLightSystemColour(clBtnFace), Rgb(0xF0F0F0));
    EXPECT_EQ(DefaultLightSystemColour(clWindow), Rgb(0xFFFFFF));
    EXPECT_EQ(DefaultLightSystemColour(clHighlight), Rgb(0x0078D7));
    EXPECT_EQ(DefaultLightSystemColour(clGrayText), Rgb(0x6D6D6D));
    EXPECT_EQ(DefaultLightSystemColour(clInfoBk), Rgb(0xFFFFE1));
    EXPECT_EQ(DefaultLightSystemColour(clHotLight), Rgb(0x0066CC));
    EXPECT_EQ(DefaultLightSystemColour(clMenuBar), Rgb(0xF0F0F0));
    // Windows numbers its system colours from 0 to 30, clMenuBar being the last, so 31 is the
    // first index past the end and must give nullopt, not a neighbouring entry.
    EXPECT_EQ(DefaultLightSystemColour(SystemColour(31)), std::nullopt);
    // The same RGB as clBtnFace shows, but without the marker of a system colour in the top byte.
    // An ordinary colour is not looked up, so the caller has to use it as it is.
    EXPECT_EQ(DefaultLightSystemColour(Rgb(0xF0F0F0)), std::nullopt);
}

// Each case: a form, a control, the text and background colours the control shows.
TEST(Resolution, VclInheritance) {
    // `text` and `back` are the resolved colours expected for `control`; `what` names the rule and
    // is printed with a failure, since the loop below gives no other hint of which row broke.
    struct Case {
        const char* what;
        std::string form;
        std::string control;
        TColor text, back;
    };
    // Opens the form and leaves it open: each row adds its own properties and controls and has to
    // supply the form's closing `end`. Form properties must come before the first child, so rows
    // that colour the form put those lines directly after the head.
    const std::string head = "object Form1: TForm1\n  Caption = 'F'\n";
    // Properties act in the order written. In the clTeal row, Color = clYellow detaches the label
    // from its parent, then ParentColor = True attaches it again, so it ends on 008080 and not
    // FFFF00. In the row with numbers, -16777201 is FF00000F in 32 bits, system colour 15, which
    // is clBtnFace and shows as F0F0F0; $000000FF has its set byte lowest and is therefore red.
    const Case cases[] = {
        {"a label on a plain form", head + "  object L: TLabel\n    Caption = 'x'\n  end\nend\n", "L",
         Rgb(0x000000), Rgb(0xF0F0F0)},
        {"the form's colour and font reach the label",
         head +
             "  Color = clNavy\n  Font.Color = clYellow\n  object L: TLabel\n    Caption = 'x'\n  end\nend\n",
         "L", Rgb(0xFFFF00), Rgb(0x000080)},
        {"ParentColor: a label shows its panel's colour",
         head +
             "  object P: TPanel\n    Color = clMaroon\n    object L: TLabel\n      Caption = 'x'\n    end\n"
             "  end\nend\n",
         "L", Rgb(0x000000), Rgb(0x800000)},
        {"a label's own colour turns ParentColor off",
         head +
             "  object L: TLabel\n    Caption = 'x'\n    Color = clYellow\n    ParentColor = False\n  end\nend\n",
         "L", Rgb(0x000000), Rgb(0xFFFF00)},
        {"ParentColor = True after Color wins, as streaming order has it",
         head + "  Color = clTeal\n  object L: TLabel\n    Caption = 'x'\n    Color = clYellow\n"
                "    ParentColor = True\n  end\nend\n",
         "L", Rgb(0x000000), Rgb(0x008080)},
        {"a transparent label on a coloured panel shows the panel",
         head + "  object P: TPanel\n    Color = clGreen\n    object L: TLabel\n      Caption = 'x'\n"
                "      Color = clWhite\n      Transparent = True\n    end\n  end\nend\n",
         "L", Rgb(0x000000), Rgb(0x008000)},
        {"nested panels: the inner one paints clBtnFace, not the outer colour",
         head + "  object P1: TPanel\n    Color = clNavy\n    object P2: TPanel\n      object L: TLabel\n"
                "        Caption = 'x'\n      end\n    end\n  end\nend\n",
         "L", Rgb(0x000000), Rgb(0xF0F0F0)},
        {"nested panels: an inner ParentColor panel passes the outer colour on",
         head + "  object P1: TPanel\n    Color = clNavy\n    object P2: TPanel\n      ParentColor = True\n"
                "      object L: TLabel\n        Caption = 'x'\n      end\n    end\n  end\nend\n",
         "L", Rgb(0x000000), Rgb(0x000080)},
        {"ParentFont: a font property changes only itself; the rest stays the parent's",
         head + "  Font.Color = clMaroon\n  object P: TPanel\n    Font.Height = -24\n    ParentFont = False\n"
                "    object L: TLabel\n      Caption = 'x'\n    end\n  end\nend\n",
         "L", Rgb(0x800000), Rgb(0xF0F0F0)},
        {"ParentFont = True after font properties takes the parent's font again",
         head + "  Font.Color = clNavy\n  object L: TLabel\n    Caption = 'x'\n    Font.Color = clRed\n"
                "    ParentFont = True\n  end\nend\n",
         "L", Rgb(0x000080), Rgb(0xF0F0F0)},
        {"ParentFont = False alone keeps the font it had from its parent",
         head + "  Font.Color = clNavy\n  object L: TLabel\n    Caption = 'x'\n    ParentFont = False\n"
                "  end\nend\n",
         "L", Rgb(0x000080), Rgb(0xF0F0F0)},
        {"an edit paints clWindow whatever its parent",
         head + "  Color = clBlack\n  Font.Color = clWhite\n  object E: TEdit\n    Font.Color = clGrayText\n"
                "    ParentFont = False\n  end\nend\n",
         "E", Rgb(0x6D6D6D), Rgb(0xFFFFFF)},
        {"numbers: a negative system colour and $00BBGGRR",
         head + "  object E: TMemo\n    Color = -16777201\n    Font.Color = $000000FF\n  end\nend\n", "E",
         Rgb(0xFF0000), Rgb(0xF0F0F0)},
        {"clWeb and TColors names",
         head + "  object B: TButton\n    Caption = 'x'\n    Font.Color = clWebTomato\n  end\nend\n", "B",
         Rgb(0xFF6347), Rgb(0xF0F0F0)},
        {"clNone and clDefault are the class's default",
         head + "  Color = clBlack\n  object E: TListBox\n    Color = clNone\n    Font.Color = clDefault\n"
                "  end\nend\n",
         "E", Rgb(0x000000), Rgb(0xFFFFFF)},
        {"a container of a class not known here passes on its colour",
         head + "  object S: TScrollBox\n    Color = clInfoBk\n    object L: TLabel\n      Caption = 'x'\n"
                "      Font.Color = clInfoText\n    end\n  end\nend\n",
         "L", Rgb(0x000000), Rgb(0xFFFFE1)},
    };
    // Each row is audited by itself, so a wrong rule in one form cannot affect the result of
    // another.
    for (const Case& c : cases) {
        const auto seen = Audit(c.form);
        // A missing control ends the whole test here, before at() could throw, and the message
        // says which row it was. The colour checks are EXPECTs, so a wrong text colour does not
        // hide a wrong background.
        ASSERT_TRUE(seen.count(c.control)) << c.what;
        EXPECT_EQ(seen.at(c.control).text, c.text) << c.what;
        EXPECT_EQ(seen.at(c.control).back, c.back) << c.what;
    }
}

// Unknown is a state of its own that is inherited like a colour: it must not fall back to a
// default, or the audit would report a ratio for colours the form does not show.
TEST(Resolution, ColoursThatCannotBeReadLeaveTheControlOut) {
    // A project's own colour constant: neither the panel's caption nor what lies on it can be judged,
    // unless a child paints its own colour.
    const auto seen =
        Audit("object Form1: TForm1\n  object P: TPanel\n    Caption = 'p'\n    Color = BrandColour\n"
              "    object OnIt: TLabel\n      Caption = 'x'\n    end\n"
              "    object Own: TEdit\n    end\n  end\n"
              "  object Ink: TLabel\n    Caption = 'x'\n    Font.Color = InkColour\n  end\n"
              "  object Fixed: TLabel\n    Caption = 'x'\n    Font.Color = InkColour\n"
              "    Font.Color = clRed\n  end\nend\n");
    // The exact count is what proves that P, OnIt and Ink are left out. OnIt names no colour of
    // its own and takes the unreadable one from P, while Own stays because an edit paints
    // clWindow.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen.count("Own"));
    // The later Font.Color = clRed replaces InkColour, so what counts is the last value written;
    // an unreadable one earlier in the list does no lasting harm.
    EXPECT_TRUE(seen.count("Fixed"));
}

// Whether a control shows text depends on its class and on what the form writes for it: a panel
// needs a caption, an edit is measured without any text, and a radio group counts through its item
// strings alone.
TEST(Resolution, OnlyControlsThatShowText) {
    const auto seen = Audit("object Form1: TForm1\n  Caption = 'F'\n"
                            "  object Empty: TPanel\n  end\n"
                            "  object Titled: TPanel\n    Caption = 'Hi'\n  end\n"
                            "  object Glyph: TSpeedButton\n  end\n"
                            "  object Menu: TMenuItem\n    Caption = 'File'\n  end\n"
                            "  object Edit: TEdit\n  end\n"
                            "  object Group: TRadioGroup\n    Items.Strings = (\n      'a')\n  end\n"
                            "end\n");
    // Three of the six: Empty and Glyph have no caption, and Menu has one but is not a control on
    // the form. The form's own Caption does not make Form1 an entry either.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen.count("Titled"));
    EXPECT_TRUE(seen.count("Edit"));
    EXPECT_TRUE(seen.count("Group"));
}

// Clear and Painted differ just in the line Transparent = False, so their different backgrounds
// can come from nothing else. E and F cover two colour names whose meaning the dialect has to
// supply: clDefault, which depends on the class, and clForm.
TEST(Resolution, Lazarus) {
    const std::string form = "object Form1: TForm1\n  Color = clDefault\n  DesignTimePPI = 96\n"
                             "  object P: TPanel\n    Color = clNavy\n    ParentColor = False\n"
                             "    object Clear: TLabel\n      Caption = 'x'\n      Color = clRed\n    end\n"
                             "    object Painted: TLabel\n      Caption = 'x'\n      Color = clRed\n"
                             "      Transparent = False\n    end\n  end\n"
                             "  object E: TEdit\n    Color = clDefault\n    Font.Color = clDefault\n  end\n"
                             "  object F: TLabel\n    Caption = 'x'\n    Font.Color = clForm\n  end\nend\n";
    const auto seen = Audit(form, FormDialect::Lazarus);
    // The LCL's labels are transparent unless told otherwise.
    EXPECT_EQ(seen.at("Clear").back, Rgb(0x000080));
    // Painted has the same red as Clear but is told not to be transparent, so its own colour hides
    // the navy panel.
    EXPECT_EQ(seen.at("Painted").back, Rgb(0xFF0000));
    // clDefault on an edit means the edit's own default, the white window colour with black text,
    // and not the colour of the form around it.
    EXPECT_EQ(seen.at("E").back, Rgb(0xFFFFFF));
    EXPECT_EQ(seen.at("E").text, Rgb(0x000000));
    // clForm serves as a text colour here, which shows that the name is resolved wherever a colour
    // is read and not just for backgrounds.
    EXPECT_EQ(seen.at("F").text, Rgb(0xF0F0F0));
    // The same form read as a VCL form: labels paint their own colour.
    EXPECT_EQ(Audit(form).at("Clear").back, Rgb(0xFF0000));
}

// MergeInherited lays the descendant over its ancestor, matching objects by their place and name,
// and the merged tree is then audited like any other form. Inherited values still count for the
// colours, but controls the descendant does not mention are left out of the results.
TEST(Resolution, InheritedFormOverridesOneProperty) {
    const std::string ancestorText =
        "object Base: TBase\n  Caption = 'B'\n  object Panel1: TPanel\n    Color = clWhite\n"
        "    Caption = 'P'\n    object Label1: TLabel\n      Caption = 'x'\n"
        "      Font.Color = clGray\n    end\n  end\n  object Untouched: TLabel\n"
        "    Caption = 'y'\n  end\nend\n";
    const std::string descendantText =
        "inherited Child: TChild\n  inherited Panel1: TPanel\n    Color = clBlack\n"
        "    inherited Label1: TLabel\n    end\n  end\n  object Added: TLabel\n"
        "    Caption = 'z'\n  end\nend\n";
    // Both texts are named variables because the parsed objects refer to them; parsing a temporary
    // string would leave names pointing at freed memory.
    const FormParse ancestor = ParseForm(ancestorText), descendant = ParseForm(descendantText);
    ASSERT_TRUE(ancestor.root && descendant.root);
    // The ancestor comes first, the descendant second. The result is kept in a variable because
    // the checks stored below hold object pointers that are still followed after the loop.
    const FormObject merged = MergeInherited(*ancestor.root, *descendant.root);
    std::map<std::string, ContrastCheck> seen;
    // This form of AuditForm returns the checks instead of calling back. The map keeps whole
    // ContrastChecks, not Seen copies, because the test also needs the object's line.
    for (const ContrastCheck& check : AuditForm(merged, {}))
        seen.emplace(std::string(check.object->name), check);
    // Listed: what the descendant writes; the ancestor's untouched label is its own form's business.
    ASSERT_EQ(seen.size(), 3u);
    // Label1 writes no background of its own; it takes Panel1's, so an override on the parent has
    // to reach a child that came from the ancestor.
    EXPECT_EQ(seen.at("Label1").background.rgb, Rgb(0x000000)); // the override
    EXPECT_EQ(seen.at("Label1").text.rgb, Rgb(0x808080));       // kept from the ancestor
    EXPECT_EQ(seen.at("Label1").object->line, 4u);              // where the descendant has it
    // Panel1 is measured although the descendant gives it no caption: the 'P' comes from the
    // ancestor, and without it the panel would show no text.
    EXPECT_EQ(seen.at("Panel1").background.rgb, Rgb(0x000000));
    EXPECT_TRUE(seen.count("Added"));
    // Name and location follow the descendant, properties come from both.
    EXPECT_EQ(merged.name, "Child");
}

// Text counts as large from 18 pt, or from 14 pt when bold, and then needs a ratio of 3.0 instead
// of 4.5. The rows stand on both sides of each limit.
TEST(Resolution, LargeTextThresholds) {
    struct Case {
        // One or more complete font lines, indented and ended with a line break, since they are
        // pasted into the label between its caption and its `end`.
        std::string font;
        double points;
        bool large;
    };
    // A Font.Height is in pixels and becomes points as height * 72 / 96 when the form names no
    // other resolution: 24 gives 18, 23 gives 17.25 and so just misses, 19 gives 14.25, which is
    // large only because it is bold. The sign does not matter for the size. Italic does not lower
    // the limit, as the 14 pt row shows.
    const Case cases[] = {
        {"", 8, false},
        {"    Font.Size = 18\n", 18, true},
        {"    Font.Size = 17\n", 17, false},
        {"    Font.Size = 14\n    Font.Style = [fsBold]\n", 14, true},
        {"    Font.Size = 14\n    Font.Style = [fsItalic]\n", 14, false},
        {"    Font.Size = 13\n    Font.Style = [fsBold, fsItalic]\n", 13, false},
        {"    Font.Height = -24\n", 18, true},
        {"    Font.Height = -23\n", 17.25, false},
        {"    Font.Height = -19\n    Font.Style = [fsBold]\n", 14.25, true},
        {"    Font.Height = -11\n", 8.25, false},
        {"    Font.Height = 24\n", 18, true}, // a cell height: taken as the character height
    };
    for (const Case& c : cases) {
        // A fresh form for each row, with the label as its single control, so at("L") finds the
        // right check.
        const auto seen =
            Audit("object Form1: TForm1\n  object L: TLabel\n    Caption = 'x'\n" + c.font + "  end\nend\n");
        EXPECT_DOUBLE_EQ(seen.at("L").points, c.points) << c.font;
        EXPECT_EQ(seen.at("L").large, c.large) << c.font;
        // Exact comparison is fine here: 3.0 and 4.5 are passed through and not computed, and both
        // are exact in binary.
        EXPECT_EQ(seen.at("L").threshold, c.large ? 3.0 : 4.5) << c.font;
    }
    // At 120 pixels an inch, -30 is 18 pt.
    const auto scaled =
        Audit("object Form1: TForm1\n  PixelsPerInch = 120\n  object L: TLabel\n    Caption = 'x'\n"
              "    Font.Height = -30\n  end\nend\n");
    // 30 * 72 / 120 = 18. With the usual 96 it would be 22.5, which is large too, so the points
    // are what tells whether PixelsPerInch was used.
    EXPECT_DOUBLE_EQ(scaled.at("L").points, 18);
    // One bar for all text.
    const auto bar = Audit("object Form1: TForm1\n  object L: TLabel\n    Caption = 'x'\n    Font.Size = 30\n"
                           "  end\nend\n",
                           FormDialect::Vcl, 7.0);
    // At 30 pt the text is large and would otherwise need 3.0; the ratio set by the caller
    // overrides that relief as well.
    EXPECT_EQ(bar.at("L").threshold, 7.0);
}

// In FMX the style decides most colours, so a control is measured when the form itself settles
// both sides: a font colour that StyledSettings does not hand to the style, and a shape behind it
// whose fill is known.
TEST(Resolution, FmxExplicitPairsOnly) {
    const auto seen =
        Audit("object Form1: TForm1\n  object R: TRectangle\n    Fill.Color = xFF000080\n"
              "    object OnNavy: TLabel\n      StyledSettings = [Family, Size, Style]\n"
              "      TextSettings.FontColor = claWhite\n      TextSettings.Font.Size = 24\n"
              "    end\n    object Styled: TLabel\n      StyledSettings = [Family, Size, Style, FontColor]\n"
              "      TextSettings.FontColor = claRed\n    end\n    object Unset: TLabel\n"
              "    end\n  end\n  object R2: TRoundRect\n    object OnGrey: TText\n"
              "      TextSettings.FontColor = xFFFFFFFF\n    end\n  end\n"
              "  object NoFill: TLabel\n    TextSettings.FontColor = claBlack\n  end\nend\n",
              FormDialect::Fmx);
    // Just OnNavy and OnGrey qualify. Styled lists FontColor among its StyledSettings, so its
    // claRed has no effect; Unset writes no colour; NoFill has no shape behind it, so its
    // background is unknown.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.at("OnNavy").text, Rgb(0xFFFFFF));
    // FMX colours are written xAARRGGBB. In xFF000080 the first byte is opacity and the rest is
    // plain RGB, so red and blue are not swapped as they are in $00BBGGRR.
    EXPECT_EQ(seen.at("OnNavy").back, Rgb(0x000080));
    // Pixels of this kind are 1/96 inch, so 24 * 72 / 96 = 18 points, without regard to any
    // PixelsPerInch.
    EXPECT_DOUBLE_EQ(seen.at("OnNavy").points, 18);   // 24 device-independent pixels
    EXPECT_EQ(seen.at("OnGrey").back, Rgb(0xE0E0E0)); // a shape's default brush
}

// The two dialects have to disagree on identical text here, so a change to the class defaults of
// one must not leak into the other.
TEST(Resolution, LclContainersShowTheirParentsColour) {
    // The LCL's constructors of these classes leave ParentColor True (TControl's default); the VCL's
    // set clBtnFace. A label on such a container on a navy form stands on navy in the LCL.
    for (const char* container :
         {"TPanel", "TGroupBox", "TCheckBox", "TRadioButton", "TRadioGroup", "TStaticText"}) {
        // C leaves ParentColor unsaid and holds a label, which tests what the container passes on;
        // Own says ParentColor = False and names no colour, which tests the fallback. Both lie
        // directly on the navy form.
        const std::string form = std::string("object Form1: TForm1\n  Color = clNavy\n  object C: ") +
                                 container +
                                 "\n    Caption = 'c'\n    object L: TLabel\n      Caption = 'x'\n    end\n"
                                 "  end\n  object Own: " +
                                 container + "\n    Caption = 'c'\n    ParentColor = False\n  end\nend\n";
        const auto lcl = Audit(form, FormDialect::Lazarus);
        EXPECT_EQ(lcl.at("C").back, Rgb(0x000080)) << container;
        EXPECT_EQ(lcl.at("L").back, Rgb(0x000080)) << container;
        EXPECT_EQ(lcl.at("Own").back, Rgb(0xF0F0F0)) << container; // its own default once told
        const auto vcl = Audit(form);
        // In the VCL navy stops at C: it paints clBtnFace itself, and L then takes that from C and
        // not the form's colour.
        EXPECT_EQ(vcl.at("C").back, Rgb(0xF0F0F0)) << container;
        EXPECT_EQ(vcl.at("L").back, Rgb(0xF0F0F0)) << container;
    }
    // Buttons and edits set ParentColor False in the LCL too.
    const auto lcl = Audit("object Form1: TForm1\n  Color = clNavy\n  object B: TButton\n    Caption = 'b'\n"
                           "  end\n  object E: TEdit\n  end\nend\n",
                           FormDialect::Lazarus);
    // Despite the navy form both keep their class colours, so the LCL rule above must not be
    // widened to all classes.
    EXPECT_EQ(lcl.at("B").back, Rgb(0xF0F0F0));
    EXPECT_EQ(lcl.at("E").back, Rgb(0xFFFFFF));
}

// The colour is used as the witness: the form's font is red and the LCL's default shows black, so
// the text colour alone tells which font was the base.
TEST(Resolution, LclFontWrittenInPartKeepsTheDefaultFontForTheRest) {
    // The LCL does not copy the parent's font while loading: a streamed font property makes the
    // control's own default font (clDefault, shown as the window text) the base; ParentFont = True
    // after it takes the parent's at the end. The VCL copies the parent's font first.
    struct Case {
        // Pasted after six spaces of indent, so the first line carries none and further lines
        // bring their own; a non-empty entry has to end with a line break to keep the following
        // `end` apart.
        const char* properties;
        TColor lcl, vcl;
    };
    // Order decides again. In the third row ParentFont = True comes first and the later Font.Style
    // detaches the label, which leaves the LCL's black; in the fourth row it comes last and
    // discards the blue for the parent's red. The VCL column is red throughout, because the label
    // starts from the parent's font and no row ends with another colour in force.
    const Case cases[] = {
        {"ParentFont = False\n      Font.Height = -16\n", Rgb(0x000000), Rgb(0xFF0000)},
        {"Font.Style = [fsBold]\n", Rgb(0x000000), Rgb(0xFF0000)},
        {"ParentFont = True\n      Font.Style = [fsBold]\n", Rgb(0x000000), Rgb(0xFF0000)},
        {"Font.Color = clBlue\n      ParentFont = True\n", Rgb(0xFF0000), Rgb(0xFF0000)},
        {"ParentFont = False\n", Rgb(0x000000), Rgb(0xFF0000)},
        {"", Rgb(0xFF0000), Rgb(0xFF0000)},
    };
    for (const Case& c : cases) {
        // The panel sets no font, so the form's red has to pass through it to reach the label.
        const std::string form =
            std::string("object Form1: TForm1\n  Font.Color = clRed\n  object P: TPanel\n"
                        "    object L: TLabel\n      Caption = 'x'\n      ") +
            c.properties + "    end\n  end\nend\n";
        EXPECT_EQ(Audit(form, FormDialect::Lazarus).at("L").text, c.lcl) << c.properties;
        EXPECT_EQ(Audit(form).at("L").text, c.vcl) << c.properties;
    }
}

// A control that shows text but cannot be judged must be reported, not dropped, and the reason
// separates an unreadable colour, an unknown class and a background that belongs to the style.
TEST(Resolution, WhatCannotBeMeasuredIsReportedWithItsReason) {
    struct Case {
        // Must match the object's name inside `form`, as the checks look the control up by it.
        const char* name;
        std::string form;
        FormDialect dialect;
        UncheckedReason reason;
    };
    // $123456789 needs 33 bits; cut to 32 it would pass for 23456789. -2147483649 is one below the
    // smallest 32-bit integer and would wrap to 7FFFFFFF. Both must be refused before they are
    // narrowed.
    const Case cases[] = {
        // Beyond 32 bits a colour would wrap into another: unknown, not judged.
        {"Wide",
         "object F: TF\n  object Wide: TLabel\n    Caption = 'x'\n    Font.Color = $123456789\n  end\nend\n",
         FormDialect::Vcl, UncheckedReason::UnknownColour},
        {"Low",
         "object F: TF\n  object Low: TPanel\n    Caption = 'x'\n    Color = -2147483649\n  end\nend\n",
         FormDialect::Vcl, UncheckedReason::UnknownColour},
        {"Own",
         "object F: TF\n  object Own: TLabel\n    Caption = 'x'\n    Font.Color = BrandInk\n  end\nend\n",
         FormDialect::Lazarus, UncheckedReason::UnknownColour},
        {"Tool", "object F: TF\n  object Tool: TToolButton\n    Left = 1\n    Caption = 'Open'\n  end\nend\n",
         FormDialect::Lazarus, UncheckedReason::UnknownClass},
        // FMX: an edit's field and a button's face are the style's, not the rectangle's.
        {"Field",
         "object F: TForm\n  object R: TRectangle\n    Fill.Color = xFF000080\n    object Field: TEdit\n"
         "      StyledSettings = []\n      TextSettings.FontColor = claWhite\n    end\n  end\nend\n",
         FormDialect::Fmx, UncheckedReason::StyleBackground},
        {"Bare",
         "object F: TForm\n  object Bare: TLabel\n    TextSettings.FontColor = claBlack\n  end\nend\n",
         FormDialect::Fmx, UncheckedReason::StyleBackground},
    };
    for (const Case& c : cases) {
        const auto unchecked = Unchecked(c.form, c.dialect);
        // Exactly one entry: neither the root nor the rectangle around Field may be reported. It
        // is an ASSERT because begin() below must not be followed on an empty map.
        ASSERT_EQ(unchecked.size(), 1u) << c.name;
        EXPECT_EQ(unchecked.begin()->first, c.name);
        EXPECT_EQ(unchecked.begin()->second, c.reason) << c.name;
        // The same form audited again: a control reported as unchecked must not turn up among the
        // measured ones.
        EXPECT_FALSE(Audit(c.form, c.dialect).count(c.name)) << c.name;
    }
    // Menu items and actions write captions but are not controls on the form.
    EXPECT_TRUE(Unchecked("object F: TF\n  object M: TMenuItem\n    Caption = 'File'\n  end\n"
                          "  object A: TAction\n    Caption = 'Open'\n  end\nend\n")
                    .empty());
}

} // namespace
} // namespace tintlore

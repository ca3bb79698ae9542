// Bad input on the Win32 window: every failure gives its exact message, in order, as on Linux; an
// escaped error shows in the error box as plain text, however long or odd; the window works on.

#include "tests/win32/window_fixture.h"

#include <algorithm>

#include "core/text.h"
#include "markup/markup.h"
#include "ui/win32/error_box.h"
#include "window/box_text.h"

namespace tintlore::testing {
namespace {

std::u16string Folder(std::u16string path) { return path.substr(0, path.find_last_of(u'\\') + 1); }

SeenBox Message(const char* title, std::u16string_view markup) {
    // The message dialog shows the text without its markup.
    return {U16(title), AsShown(MarkupToPlainText(markup))};
}
SeenBox ErrorBox(std::u16string_view text) { return {ApplicationTitle(), std::u16string(text)}; }

TEST_F(WindowTest, BadInputTourGivesEachExactMessageInOrder) {
    Go(u"   ", false);
    Go(u"$FF0000", true); // too short with alpha: a beep only
    EXPECT_EQ(Text(Name::RealColorLbl), u"clBlack 16711680 ($00FF0000)");
    Go(u"$FF00", false);
    Go(u"$GG0000", false);
    Go(u" $FF0000", false);
    EXPECT_EQ(Text(Name::RealColorLbl), u"clBlack 16711680 ($00FF0000)");
    Go(u"red", false);
    Go(u"12$34", false);

    // The clipboard before GO: a copied-down bare name is not a processed line.
    SetBoxText(1, L"$000080,Maroon");
    Click(Name::CopyDownBtn1);
    PickFromResultLineMenu(0);
    SetBoxText(1, L"$008080,Olive Green");
    Click(Name::CopyDownBtn1);
    PickFromResultLineMenu(2);

    Click(Name::jcpickerBtn);
    Click(Name::EULAbtn);

    const std::u16string exe = window->platform().ExeName();
    const std::u16string folder = Folder(exe);
    const std::u16string licence = exe.substr(0, exe.rfind(u'.')) + u" End User License Agreement.txt";
    const std::u16string hexError = u"An error occured at HexToDelphi.\r\nThe error was ...\r\n\r\n";
    const std::vector<SeenBox> expected{
        Message("Problem!", u"\"Try This\" cannot be empty when processing GO!"),
        Message("Problem!", u"Invalid color hex!"),
        Message("Error!", hexError + u"'$GG' is not a valid integer value"),
        ErrorBox(u"'$GG0000' is not a valid integer value."),
        Message("Error!", hexError + u"'$$F' is not a valid integer value"),
        ErrorBox(u"'red' is not a valid integer value."),
        Message("Problem!", u"Invalid color hex!"),
        ErrorBox(u"'12$34' is not a valid integer value."),
        Message("Problem!", u"You must process with GO before you can do this!"),
        Message("Problem!", u"You must process with GO before you can do this!"),
        Message(
            "Third party file needed!",
            u"jcpicker.exe was not found in current folder.\r\n(" + folder +
                u")\r\n\r\nYou can find the <strong> Just Color Picker</strong> download at \r\n"
                u"<a href=\"annystudio.com/software/colorpicker/\">annystudio.com/software/colorpicker</a>"),
        SeenBox{u"Warning", licence + u"End User License Agreement was not found !\r\n" + licence},
    };
    // A system box breaks a word too wide for its lines (a long folder path) with a lone LF; the words
    // are the same.
    std::vector<SeenBox> seen = modals->seen;
    for (SeenBox& box : seen) {
        if (box.caption != u"Warning" && box.caption != ApplicationTitle()) continue;
        std::u16string joined;
        for (std::size_t i = 0; i < box.text.size(); ++i)
            if (box.text[i] != u'\n' || (i > 0 && box.text[i - 1] == u'\r')) joined += box.text[i];
        box.text = joined;
    }
    EXPECT_EQ(seen, expected);

    // And a valid GO still works.
    TypeTryThis(u"$0000FF");
    SetUseAlpha(false);
    Click(Name::GoBtn);
    EXPECT_EQ(Text(Name::RealColorLbl), u"clBlue 255 ($000000FF)");
    EXPECT_EQ(modals->seen.size(), expected.size());
}

struct HostileText {
    const char* what;
    std::u16string text;
};

std::u16string Repeated(std::u16string_view unit, std::size_t count) {
    std::u16string s;
    for (std::size_t i = 0; i < count; ++i) s += unit;
    return s;
}

class ErrorBoxTest : public WindowTest, public ::testing::WithParamInterface<HostileText> {};

TEST_P(ErrorBoxTest, ShowsTheTextPlainAndCutAndTheWindowWorksOn) {
    const std::u16string& text = GetParam().text;
    Go(text, false);
    ASSERT_EQ(modals->seen.size(), 1u);
    const SeenBox& box = modals->seen[0];
    EXPECT_EQ(box.caption, ApplicationTitle());
    const std::u16string message = u"'" + text + u"' is not a valid integer value";
    // Shortened in the middle of the quoted text and broken into lines that fit: the reason shows.
    std::u16string joined = box.text;
    std::replace(joined.begin(), joined.end(), u'\n', u' ');
    EXPECT_TRUE(joined.ends_with(u"' is not a valid integer value.")) << ToUtf8(box.text.substr(0, 200));
    EXPECT_TRUE(joined.starts_with(u"'" + text.substr(0, 1)));
    EXPECT_LE(box.text.size(), MaxShownChars + 100);

    Go(u"$00FF00", false);
    EXPECT_EQ(Text(Name::RealColorLbl), u"clLime 65280 ($0000FF00)");
    EXPECT_EQ(modals->seen.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorBoxTest,
    ::testing::Values(HostileText{"markup", u"<b>bold</b><a href=\"file:///c:/x\">x</a>&amp;"},
                      HostileText{"control", std::u16string(u"a\x01\x07\tb\r\nc\x1b") + u"\u202e"},
                      HostileText{"lines", Repeated(u"x\r\n", 100)},
                      HostileText{"long", Repeated(u"9z", 50000)}),
    [](const ::testing::TestParamInfo<HostileText>& info) { return std::string(info.param.what); });

} // namespace
} // namespace tintlore::testing

// Outside launches: the picker, the links, the licence text, and the rules behind them.

#include "tests/window/fake_platform.h"
#include "window/launch_rules.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tintlore::testing {
namespace {

// The tests check what the form starts outside itself and with which parameter: the picker beside
// the executable, web links in the browser, and the licence text in Notepad. Paths derive from the
// fake platform's executable name, and the handlers look for a file among its listed files before
// starting it. Launches, dialogs and warnings are recorded by the fakes, so nothing really starts.
// Tables for the path and placeholder rules stand beside tests that click the buttons. This
// constant is the program expected for web links.
const std::u16string Edge = u"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe";

struct ExpandCase {
    const char16_t* text;
    const char16_t* expanded;
};

// The placeholder matches in any letter case, needs both percent signs, and becomes the folder
// with its closing separator. Backslash pairs are then halved in one pass from left to right:
// three become two, because the third has no partner, and four also become two.
TEST(ExpandEnvStrings, PlaceholderAndBackslashPairs) {
    FakeView view;
    FakePlatform platform(view);
    platform.exeName = u"/opt/tint/Tintlore";
    TMainFrm form(view, platform);
    const ExpandCase cases[] = {
        {u"%AppPath%", u"/opt/tint/"},
        {u"%apppath%", u"/opt/tint/"},
        {u"%APPPATH%jcpicker.exe", u"/opt/tint/jcpicker.exe"},
        {u"a%AppPath%b%aPpPaTh%c", u"a/opt/tint/b/opt/tint/c"},
        {u"%AppPath", u"%AppPath"},
        {u"%%AppPath%%", u"%/opt/tint/%"},
        {u"a\\b", u"a\\b"},
        {u"a\\\\b", u"a\\b"},
        {u"a\\\\\\b", u"a\\\\b"},
        {u"a\\\\\\\\b", u"a\\\\b"},
        {u"\\\\server\\share", u"\\server\\share"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        // The input text is printed on failure, since the rows have no labels.
        EXPECT_EQ(form.ExpandEnvStrings(c.text), c.expanded) << Narrow(c.text);
    }
}

// Calls the free function, so the folder can be given directly with a doubled backslash instead of
// being derived from an executable name.
TEST(ExpandEnvStrings, FolderBackslashesAreCollapsedToo) {
    // The pass over backslash pairs runs on the whole expanded text, the folder included.
    EXPECT_EQ(ExpandAppPath(u"%AppPath%x", u"C:\\\\Apps\\"), u"C:\\Apps\\x");
}

struct FolderCase {
    // Decides which characters end the folder: backslash, slash and colon for Windows, the slash
    // alone for Posix.
    PathStyle style;
    const char16_t* exe;
    // Keeps its closing separator, so a file name can be appended directly; it is empty when the
    // executable has no folder.
    const char16_t* folder;
    // The executable's name without its last extension, followed by the fixed licence title.
    // Tint.lore.v2.exe gives Tint.lore.v2, and on Posix Tint.lore gives Tint. Dots in folder names
    // do not count.
    const char16_t* licence;
};

TEST(ExecutableFolder, PerPlatformSeparators) {
    // The Posix rows near the end pin the move to share/tintlore: the last folder must be named
    // bin in full, so sbin and bin.d keep the licence beside the executable.
    const FolderCase cases[] = {
        {PathStyle::Windows, u"C:\\Apps\\Tintlore.exe", u"C:\\Apps\\",
         u"C:\\Apps\\Tintlore End User License Agreement.txt"},
        {PathStyle::Windows, u"C:/Apps/Tintlore.exe", u"C:/Apps/",
         u"C:/Apps/Tintlore End User License Agreement.txt"},
        {PathStyle::Windows, u"C:Tintlore.exe", u"C:", u"C:Tintlore End User License Agreement.txt"},
        {PathStyle::Windows, u"\\\\srv\\share\\my.app\\Tint.lore.v2.exe", u"\\\\srv\\share\\my.app\\",
         u"\\\\srv\\share\\my.app\\Tint.lore.v2 End User License Agreement.txt"},
        {PathStyle::Posix, u"/opt/my.app/Tint.lore.exe", u"/opt/my.app/",
         u"/opt/my.app/Tint.lore End User License Agreement.txt"},
        {PathStyle::Posix, u"/opt/a\\b:c/Tintlore", u"/opt/a\\b:c/",
         u"/opt/a\\b:c/Tintlore End User License Agreement.txt"},
        {PathStyle::Posix, u"Tintlore", u"", u"Tintlore End User License Agreement.txt"},
        // Installed into a prefix on Linux: the licence is in the prefix's share/tintlore, while
        // Windows keeps it beside the executable whatever the folder is called.
        {PathStyle::Posix, u"/usr/bin/Tintlore", u"/usr/bin/",
         u"/usr/share/tintlore/Tintlore End User License Agreement.txt"},
        {PathStyle::Posix, u"/home/ann/.local/bin/Tint.lore", u"/home/ann/.local/bin/",
         u"/home/ann/.local/share/tintlore/Tint End User License Agreement.txt"},
        {PathStyle::Posix, u"/bin/Tintlore", u"/bin/",
         u"/share/tintlore/Tintlore End User License Agreement.txt"},
        {PathStyle::Posix, u"bin/Tintlore", u"bin/",
         u"share/tintlore/Tintlore End User License Agreement.txt"},
        {PathStyle::Posix, u"/opt/sbin/Tintlore", u"/opt/sbin/",
         u"/opt/sbin/Tintlore End User License Agreement.txt"},
        {PathStyle::Posix, u"/opt/bin.d/Tintlore", u"/opt/bin.d/",
         u"/opt/bin.d/Tintlore End User License Agreement.txt"},
        {PathStyle::Windows, u"C:\\Tools\\bin\\Tintlore.exe", u"C:\\Tools\\bin\\",
         u"C:\\Tools\\bin\\Tintlore End User License Agreement.txt"},
        {PathStyle::Windows, u"C:/Tools/bin/Tintlore.exe", u"C:/Tools/bin/",
         u"C:/Tools/bin/Tintlore End User License Agreement.txt"},
    };
    for (const auto& c : cases) {
        // Names the executable in any failure of this round, as both checks would otherwise look
        // alike from row to row.
        SCOPED_TRACE(Narrow(c.exe));
        EXPECT_EQ(ExecutableFolder(c.exe, c.style), c.folder);
        EXPECT_EQ(LicencePath(c.exe, c.style), c.licence);
    }
}

#ifdef _WIN32
// The handlers with the folders a Windows executable really lives in: separators '\\', '/' and the
// drive's ':', network shares and a drive root, and names beyond ASCII.
struct WindowsFolderCase {
    const char16_t* exe;
    const char16_t* picker;  // what the picker button looks for and starts
    const char16_t* noticed; // the folder between the parentheses when the picker is missing
    // Expected as Notepad's parameter, and listed as an existing file so that the licence button
    // gets as far as launching.
    const char16_t* licence;
};

// A row is run with two separate forms: one whose platform has both files, and one whose platform
// has neither.
TEST(WindowsFolders, PickerNoticeAndLicencePaths) {
    const WindowsFolderCase cases[] = {
        {u"C:\\Program Files\\Tintlore\\Tintlore.exe", u"C:\\Program Files\\Tintlore\\jcpicker.exe",
         u"C:\\Program Files\\Tintlore\\",
         u"C:\\Program Files\\Tintlore\\Tintlore End User License Agreement.txt"},
        // The backslash pass of ExpandEnvStrings also halves the two that open a network path; the
        // licence path does not go through it.
        {u"\\\\server\\share\\Tintlore\\Tintlore.exe", u"\\server\\share\\Tintlore\\jcpicker.exe",
         u"\\server\\share\\Tintlore\\",
         u"\\\\server\\share\\Tintlore\\Tintlore End User License Agreement.txt"},
        {u"C:\\Tintlore.exe", u"C:\\jcpicker.exe", u"C:\\", u"C:\\Tintlore End User License Agreement.txt"},
        {u"C:/Apps/Tint.lore.exe", u"C:/Apps/jcpicker.exe", u"C:/Apps/",
         u"C:/Apps/Tint.lore End User License Agreement.txt"},
        {u"D:Tintlore.exe", u"D:jcpicker.exe", u"D:", u"D:Tintlore End User License Agreement.txt"},
        {u"C:\\Users\\Zo\u00EB\\F\u00E4rg \U0001F3A8\\Tintlore.exe",
         u"C:\\Users\\Zo\u00EB\\F\u00E4rg \U0001F3A8\\jcpicker.exe",
         u"C:\\Users\\Zo\u00EB\\F\u00E4rg \U0001F3A8\\",
         u"C:\\Users\\Zo\u00EB\\F\u00E4rg \U0001F3A8\\Tintlore End User License Agreement.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.exe));
        FakeView view;
        FakePlatform platform(view);
        platform.exeName = c.exe;
        // These are the sole files the fake knows, so a handler that builds a slightly different
        // path finds nothing and the launch count below fails.
        platform.existingFiles = {c.picker, c.licence};
        TMainFrm form(view, platform);
        form.jcpickerBtnClick();
        form.EULAbtnClick();
        // Stops here if a launch is missing, because the lines below index both entries. Their
        // order follows the two clicks.
        ASSERT_EQ(platform.launches.size(), 2u);
        EXPECT_EQ(platform.launches[0].first, c.picker);
        EXPECT_EQ(platform.launches[0].second, u"");
        EXPECT_EQ(platform.launches[1].first, u"Notepad.exe");
        EXPECT_EQ(platform.launches[1].second, c.licence);

        // A new view and platform, so the dialog count starts at zero and no file is listed.
        FakeView missing;
        FakePlatform nothing(missing);
        nothing.exeName = c.exe;
        TMainFrm bare(missing, nothing);
        bare.jcpickerBtnClick();
        ASSERT_EQ(missing.dialogs.size(), 1u);
        // The parentheses and line breaks are part of the search text, so a folder with anything
        // extra before or after it does not match.
        EXPECT_NE(missing.dialogs[0].second.find(u"folder.\r\n(" + std::u16string(c.noticed) + u")\r\n"),
                  std::u16string::npos);
    }
}
#endif

TEST(Picker, StartsWhenPresent) {
    FakeView view;
    FakePlatform platform(view);
    platform.exeName = u"/opt/tint/Tintlore";
    platform.existingFiles = {u"/opt/tint/jcpicker.exe"};
    TMainFrm form(view, platform);
    form.jcpickerBtnClick();
    // The log entry puts the parameter after the bar; the picker gets none, hence the trailing
    // blank.
    EXPECT_EQ(view.log, (std::vector<std::string>{"ShellOpen /opt/tint/jcpicker.exe | "}));
    ASSERT_EQ(platform.launches.size(), 1u);
    EXPECT_EQ(platform.launches[0].second, u"");
}

// The fake's FileExists answers false for everything not listed, which is also how a folder named
// jcpicker.exe answers.
TEST(Picker, MissingShowsTheNotice) {
    FakeView view;
    FakePlatform platform(view);
    platform.exeName = u"/opt/tint/Tintlore";
    TMainFrm form(view, platform);
    form.jcpickerBtnClick();
    EXPECT_TRUE(platform.launches.empty());
    ASSERT_EQ(view.dialogs.size(), 1u);
    // A dialog entry is a pair of title and text.
    EXPECT_EQ(view.dialogs[0].first, u"Third party file needed!");
    EXPECT_EQ(view.dialogs[0].second,
              u"jcpicker.exe was not found in current folder.\r\n(/opt/tint/)\r\n\r\n"
              u"You can find the <strong> Just Color Picker</strong> download at \r\n"
              u"<a href=\"annystudio.com/software/colorpicker/\">annystudio.com/software/colorpicker</a>");
}

TEST(Picker, MarkupInTheFolderIsEscaped) {
    FakeView view;
    FakePlatform platform(view);
    // The folder runs to the last slash, so the slash inside the closing tag stays part of it.
    platform.exeName = u"/opt/a&b<i>\"<a href=\"file:x\">y</a>/Tintlore";
    TMainFrm form(view, platform);
    form.jcpickerBtnClick();
    ASSERT_EQ(view.dialogs.size(), 1u);
    const std::u16string& text = view.dialogs[0].second;
    // The ampersand of the folder appears as &amp; but those of the other entities are not escaped
    // again, so an escape in steps has to treat the ampersand first.
    EXPECT_NE(text.find(u"(/opt/a&amp;b&lt;i&gt;&quot;&lt;a href=&quot;file:x&quot;&gt;y&lt;/a&gt;/)"),
              std::u16string::npos);
    // Only our own anchor and the strong pair are markup.
    std::size_t tags = 0;
    for (char16_t c : text) {
        tags += c == u'<';
    }
    // Two opening and two closing tags; an unescaped bracket from the folder would raise the
    // count.
    EXPECT_EQ(tags, 4u);
    // The first and the last position agree when there is no second anchor.
    EXPECT_EQ(text.find(u"<a "), text.rfind(u"<a "));
}

struct AnchorCase {
    const char16_t* link;
    const char16_t* opened; // nullptr: nothing launched
};

TEST(WebLinks, OnlyWebAddressesReachTheBrowser) {
    const AnchorCase cases[] = {
        {u"https://docwiki.embarcadero.com/RADStudio/Sydney/en/Colors_in_the_VCL",
         u"https://docwiki.embarcadero.com/RADStudio/Sydney/en/Colors_in_the_VCL"},
        {u"HTTP://example.com/a", u"HTTP://example.com/a"},
        {u"hTtPs://example.com", u"hTtPs://example.com"},
        {u"annystudio.com/software/colorpicker/", u"https://annystudio.com/software/colorpicker/"},
        {u"localhost", u"https://localhost"},
        {u"https://x.example/a b\"c d\"", u"https://x.example/a b\"c d\""},
        {u"file:///etc/passwd", nullptr},
        {u"javascript:alert(1)", nullptr},
        {u"ftp://example.com/", nullptr},
        {u"https:example.com", nullptr},
        {u"C:\\x.exe", nullptr},
        {u"/usr/bin/x", nullptr},
        {u"\\\\srv\\share\\x.exe", nullptr},
        {u"-flag", nullptr},
        {u" https://example.com", nullptr},
        {u"", nullptr},
    };
    using Handler = void (TMainFrm::*)(std::u16string_view);
    // The three handlers share one signature, so member pointers let the 16 rows run through all
    // of them, 48 rounds in total. A rule changed in one handler alone would show up here.
    const Handler handlers[] = {&TMainFrm::LinkLabel1LinkClick, &TMainFrm::LinkLabel2LinkClick,
                                &TMainFrm::AdvSmoothMessageDialog1AnchorClick};
    for (const auto& c : cases) {
        for (Handler handler : handlers) {
            SCOPED_TRACE(Narrow(c.link));
            // Built anew for every round, so launches of an earlier link cannot count towards this
            // one.
            FakeView view;
            FakePlatform platform(view);
            TMainFrm form(view, platform);
            (form.*handler)(c.link);
            if (c.opened == nullptr) {
                // A refused link is dropped silently; the dialog check below holds for it too.
                EXPECT_TRUE(platform.launches.empty());
            } else {
                ASSERT_EQ(platform.launches.size(), 1u);
                // The browser is the program started and the link is its parameter, so the link
                // itself is not what the shell opens.
                EXPECT_EQ(platform.launches[0].first, Edge);
                EXPECT_EQ(platform.launches[0].second, c.opened) << "one parameter, unchanged";
            }
            EXPECT_TRUE(view.dialogs.empty());
        }
    }
}

TEST(Licence, OpensInNotepadAsOneParameter) {
    FakeView view;
    FakePlatform platform(view);
    // The blanks and quotes must reach the parameter unchanged, and only the last extension, .bin,
    // is dropped from the name.
    platform.exeName = u"/opt/my \"odd\" app/Tint.lore.bin";
    const std::u16string path = u"/opt/my \"odd\" app/Tint.lore End User License Agreement.txt";
    platform.existingFiles = {path};
    TMainFrm form(view, platform);
    form.EULAbtnClick();
    ASSERT_EQ(platform.launches.size(), 1u);
    EXPECT_EQ(platform.launches[0].first, u"Notepad.exe");
    EXPECT_EQ(platform.launches[0].second, path);
    // The missing-file and launch-error messages both go to warnings, so an empty list rules out
    // either.
    EXPECT_TRUE(platform.warnings.empty());
}

TEST(Licence, MissingWarnsWithThePathTwice) {
    FakeView view;
    FakePlatform platform(view);
    platform.exeName = u"/opt/tint/Tintlore";
    TMainFrm form(view, platform);
    form.EULAbtnClick();
    EXPECT_TRUE(platform.launches.empty());
    // Comparing the whole list also fixes the number of warnings at one.
    EXPECT_EQ(
        platform.warnings,
        std::vector<std::u16string>{
            u"/opt/tint/Tintlore End User License Agreement.txtEnd User License Agreement was not found !\r\n"
            u"/opt/tint/Tintlore End User License Agreement.txt"});
}

TEST(Licence, LaunchErrorIsCaughtAndWarned) {
    FakeView view;
    FakePlatform platform(view);
    platform.exeName = u"/opt/tint/Tintlore";
    // The file has to exist, or the handler would stop at the not-found warning and not reach the
    // launch that throws.
    platform.existingFiles = {u"/opt/tint/Tintlore End User License Agreement.txt"};
    platform.shellOpenThrows = true;
    TMainFrm form(view, platform);
    // The handler must catch the error itself; the fake lets it out of the launch call.
    EXPECT_NO_THROW(form.EULAbtnClick());
    // The text differs from the not-found warning, so the two failures can be told apart.
    EXPECT_EQ(platform.warnings,
              std::vector<std::u16string>{u"Error opening End User License Agreement!\r\n"
                                          u"/opt/tint/Tintlore End User License Agreement.txt"});
}

} // namespace
} // namespace tintlore::testing

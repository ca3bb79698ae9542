// The Win32 side of start-up and launches: the show request a launcher passes, and the exact
// ShellExecuteW call behind every outside launch.

#include "ui/shell/shell.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tintlore::testing {
namespace {

struct ShowCase {
    bool given;
    unsigned command;
    ShowRequest expected;
};

TEST(ShowRequestFor, OnlyThreeAndSevenChangeTheFirstShow) {
    const ShowCase cases[] = {
        {true, SW_SHOWMAXIMIZED, ShowRequest::Maximized},
        {true, SW_SHOWMINNOACTIVE, ShowRequest::Minimized},
        {true, SW_SHOWNORMAL, ShowRequest::Normal},
        {true, SW_SHOWMINIMIZED, ShowRequest::Normal},
        {true, SW_MINIMIZE, ShowRequest::Normal},
        {true, SW_HIDE, ShowRequest::Normal},
        {true, SW_SHOWDEFAULT, ShowRequest::Normal},
        // Without STARTF_USESHOWWINDOW the command field means nothing.
        {false, SW_SHOWMAXIMIZED, ShowRequest::Normal},
        {false, SW_SHOWMINNOACTIVE, ShowRequest::Normal},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShowRequestFor(c.given, c.command), c.expected) << c.given << " " << c.command;
    }
}

// Starts this test program again the way a shortcut set to run maximised or minimised would, and
// reads the request the child found in its own start-up information.
int ChildShowRequest(bool given, WORD command) {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    EXPECT_GT(length, 0u);
    EXPECT_LT(length, static_cast<DWORD>(MAX_PATH));
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" --report-show-request";

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (given) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = command;
    }
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        ADD_FAILURE() << "CreateProcessW failed: " << GetLastError();
        return -1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

TEST(LauncherShowRequest, ReadsWhatTheLauncherPassed) {
    EXPECT_EQ(ChildShowRequest(true, SW_SHOWMAXIMIZED), static_cast<int>(ShowRequest::Maximized));
    EXPECT_EQ(ChildShowRequest(true, SW_SHOWMINNOACTIVE), static_cast<int>(ShowRequest::Minimized));
    EXPECT_EQ(ChildShowRequest(true, SW_SHOWMINIMIZED), static_cast<int>(ShowRequest::Normal));
    EXPECT_EQ(ChildShowRequest(false, 0), static_cast<int>(ShowRequest::Normal));
}

TEST(ToWide, CopiesUtf16CodeUnitsUnchanged) {
    EXPECT_EQ(ToWide(u""), L"");
    EXPECT_EQ(ToWide(u"C:\\Program Files\\Tintlore\\"), L"C:\\Program Files\\Tintlore\\");
    // Beyond ASCII and beyond the basic plane: a surrogate pair stays two units.
    const std::wstring wide = ToWide(u"Zo\u00EB \U0001F3A8");
    EXPECT_EQ(wide, L"Zo\u00EB \U0001F3A8");
    ASSERT_EQ(wide.size(), 6u);
    EXPECT_EQ(wide[4], 0xD83C);
    EXPECT_EQ(wide[5], 0xDFA8);
}

// What one ShellExecuteW call was given; pointers compared as "null" or as the text they point to.
struct RecordedCall {
    HWND owner;
    std::wstring verb, file;
    bool hasParameters;
    std::wstring parameters;
    bool hasDirectory;
    INT show;
};
std::vector<RecordedCall> recorded;

HINSTANCE WINAPI RecordShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                    LPCWSTR directory, INT show) {
    recorded.push_back({owner, verb ? verb : L"(null)", file ? file : L"(null)", parameters != nullptr,
                        parameters ? parameters : L"", directory != nullptr, show});
    // A failure result, which the caller must not look at.
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_FNF));
}

struct LaunchCase {
    const char16_t* file;
    const char16_t* parameters;
    const wchar_t* wideFile;
    const wchar_t* wideParameters; // nullptr: the call gets no parameter string
};

TEST(ShellExecuteOpen, OpenVerbOwnerUnquotedParametersNoFolderShowNormal) {
    const LaunchCase cases[] = {
        {u"C:\\Program Files\\Tintlore\\jcpicker.exe", u"", L"C:\\Program Files\\Tintlore\\jcpicker.exe",
         nullptr},
        {u"Notepad.exe", u"C:\\Program Files\\Tintlore\\Tintlore End User License Agreement.txt",
         L"Notepad.exe", L"C:\\Program Files\\Tintlore\\Tintlore End User License Agreement.txt"},
        {u"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe",
         u"https://x.example/a b\"c\" \u00E4\U0001F3A8",
         L"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe",
         L"https://x.example/a b\"c\" \u00E4\U0001F3A8"},
        {u"\\\\server\\share\\Zo\u00EB\\jcpicker.exe", u"", L"\\\\server\\share\\Zo\u00EB\\jcpicker.exe",
         nullptr},
    };
    const HWND owner = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
    for (const auto& c : cases) {
        recorded.clear();
        ShellExecuteOpen(owner, c.file, c.parameters, RecordShellExecute);
        ASSERT_EQ(recorded.size(), 1u);
        const RecordedCall& call = recorded[0];
        EXPECT_EQ(call.owner, owner);
        EXPECT_EQ(call.verb, L"open");
        EXPECT_EQ(call.file, c.wideFile);
        EXPECT_EQ(call.hasParameters, c.wideParameters != nullptr);
        EXPECT_EQ(call.parameters, c.wideParameters ? c.wideParameters : L"");
        EXPECT_FALSE(call.hasDirectory);
        EXPECT_EQ(call.show, SW_SHOWNORMAL);
    }
}

// <windows.h> is in; it must have left std::min and std::max alone.
static_assert(std::max(1, 2) == 2 && std::min(1, 2) == 1);

} // namespace
} // namespace tintlore::testing

// Start-up time to the first paint, printed (not a test): `first_paint_timing.exe` starts the real
// window, `first_paint_timing.exe minimal` a window holding one EDIT, both measured the same way: from
// the process's creation (GetProcessTimes) to the moment the window's first WM_PAINT has been handled
// and the controls' paints queued behind it have run. Each run prints milliseconds and exits.

#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "ui/win32/app.h"

namespace {

void ReportAndQuit() {
    FILETIME creation{};
    FILETIME exitTime{};
    FILETIME kernel{};
    FILETIME user{};
    GetProcessTimes(GetCurrentProcess(), &creation, &exitTime, &kernel, &user);
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    auto ticks = [](FILETIME t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    std::printf("%.1f\n", static_cast<double>(ticks(now) - ticks(creation)) / 10000.0);
    std::fflush(stdout);
    PostQuitMessage(0);
}

LRESULT CALLBACK MinimalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        static bool reported = false;
        if (!reported) {
            reported = true;
            PostMessageW(window, WM_APP, 0, 0);
        }
        return 0;
    }
    case WM_APP: ReportAndQuit(); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

int RunMinimal(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = MinimalProc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"MinimalWindow";
    RegisterClassExW(&wc);
    HWND window = CreateWindowExW(0, L"MinimalWindow", L"Minimal", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 713, 500, nullptr, nullptr, instance, nullptr);
    CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10, 163, 26, window, nullptr,
                    instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DestroyWindow(window);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (argc > 1 && std::wcscmp(argv[1], L"minimal") == 0) return RunMinimal(instance);
    return tintlore::RunApplication(instance, ReportAndQuit);
}

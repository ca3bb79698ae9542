#include "ui/win32/error_box.h"

#include <algorithm>
#include <string>

#include "ui/common/app_title.h"
#include "ui/win32/dpi.h"
#include "ui/win32/wide_text.h"
#include "window/box_text.h"

namespace tintlore {
namespace {

// Room a message box takes beside its text's lines, at 96 DPI: caption, margins and the button row.
constexpr int BoxChromeHeight = 150;

} // namespace

int ShowSystemBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    // The box lays its text out in the system's message font.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC dc = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, font);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    TEXTMETRICW textMetrics{};
    GetTextMetricsW(dc, &textMetrics);
    const int lineHeight = textMetrics.tmHeight + textMetrics.tmExternalLeading;
    const MeasureWidth measure = [dc](std::u16string_view line) {
        RECT r{0, 0, 0, 0};
        DrawTextW(dc, reinterpret_cast<const wchar_t*>(line.data()), static_cast<int>(line.size()), &r,
                  DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
        return static_cast<int>(r.right - r.left);
    };
    const int lineWidth = BoxTextWidth(work.right - work.left, dpi);
    const int room = (work.bottom - work.top) - Scale(BoxChromeHeight, dpi);
    // The box wraps at blanks by itself, at a width no narrower than this; only the words it cannot
    // wrap are broken here. The lines it will take are counted at this width, so at worst too many.
    const auto linesAtWidth = [&](std::u16string_view laidOut) {
        std::size_t lines = 0;
        for (std::size_t start = 0; start <= laidOut.size();) {
            std::size_t end = laidOut.find(u'\n', start);
            if (end == std::u16string_view::npos) end = laidOut.size();
            const int width = measure(laidOut.substr(start, end - start));
            lines += static_cast<std::size_t>(std::max(1, (width + lineWidth - 1) / lineWidth));
            start = end + 1;
        }
        return lines;
    };
    const std::u16string shown = FittedBoxText(
        text, [&](std::u16string_view s) { return BreakLongWords(s, measure, lineWidth); },
        [&](std::u16string_view laidOut) {
            return static_cast<int>(linesAtWidth(laidOut)) * lineHeight <= room;
        });
    SelectObject(dc, oldFont);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    const std::u16string c(caption);
    // MessageBoxW shows its text as it is: no markup, and no "&" prefixes in a box's text.
    return MessageBoxW(owner, reinterpret_cast<const wchar_t*>(shown.c_str()),
                       reinterpret_cast<const wchar_t*>(c.c_str()), type);
}

std::u16string ApplicationTitle() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return ApplicationTitleFor(ToU16(path));
}

void RunGuarded(const std::function<void()>& handler) {
    if (const auto text = EscapedErrorText(handler))
        ShowSystemBox(GetActiveWindow(), *text, ApplicationTitle(), MB_OK | MB_ICONERROR);
}

} // namespace tintlore

// Per-key time in a search box: types a word into a box holding the largest catalogue, key by key,
// and prints the time each key takes until its list has painted (the filter, the list's placement
// and its paint). Not a test; run under Wine with a display: search_box_timing.exe [rounds]

#include "ui/win32/controls/search_box.h"

#include "win32_test_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace tintlore::win32;

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    test::TestWindow window;
    if (!window.hwnd()) {
        std::fprintf(stderr, "search_box_timing: no display\n");
        return 1;
    }
    int largest = 1;
    for (int n = 2; n <= 4; ++n)
        if (test::CatalogueItems(n).size() > test::CatalogueItems(largest).size()) largest = n;
    SearchBoxArgs args;
    args.parent = window.hwnd();
    args.rect = {201, 27, 521, 54};
    args.items = test::CatalogueItems(largest);
    SearchBox box(args);
    SetFocus(box.editHwnd());
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> perKey;
    std::vector<double> perKeyFilter; // without the list's paint
    const std::wstring word = L"lightgr";
    for (int round = 0; round < rounds; ++round) {
        box.setText(L"");
        box.closeList();
        for (wchar_t c : word) {
            LARGE_INTEGER start, typed, end;
            QueryPerformanceCounter(&start);
            test::TypeText(box.editHwnd(), std::wstring(1, c));
            QueryPerformanceCounter(&typed);
            if (box.listHwnd()) UpdateWindow(box.listHwnd()); // the list's paint belongs to the key
            QueryPerformanceCounter(&end);
            perKey.push_back(1e6 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart));
            perKeyFilter.push_back(1e6 * double(typed.QuadPart - start.QuadPart) /
                                   double(frequency.QuadPart));
        }
        test::Pump();
    }
    std::sort(perKey.begin(), perKey.end());
    std::sort(perKeyFilter.begin(), perKeyFilter.end());
    std::printf("key handling without the paint: median %.0f us, 90th percentile %.0f us\n",
                perKeyFilter[perKeyFilter.size() / 2], perKeyFilter[perKeyFilter.size() * 9 / 10]);
    std::printf("catalogue %d (%zu rows), %zu keys: median %.0f us, 90th percentile %.0f us, max %.0f us\n",
                largest, args.items.size(), perKey.size(), perKey[perKey.size() / 2],
                perKey[perKey.size() * 9 / 10], perKey.back());
    return 0;
}

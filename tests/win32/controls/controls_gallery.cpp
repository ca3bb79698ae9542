// Every control kind on a panel coloured like the window's, for looking at (not a test):
// controls_gallery.exe [seconds] shows them, with the second search box's list open on "red",
// the GO button hot and the second copy-down button down, then quits.

#include "ui/win32/controls/flat_button.h"
#include "ui/win32/controls/glow_button.h"
#include "ui/win32/controls/gradient_button.h"
#include "ui/win32/controls/search_box.h"
#include "ui/win32/controls/speed_button.h"

#include "win32_test_support.h"

#include <cstdlib>
#include <memory>
#include <vector>

using namespace tintlore;
using namespace tintlore::win32;

// Builds the controls as children of one test window, puts a few of them into the states worth
// seeing, pumps messages for the given time and then takes everything down. A single list owns the
// controls, and plain pointers or handles are kept for those needed again later. The order in
// which controls join the list matters, as one is later found by its index. The controls must go
// before the fonts and the window they use.
int main(int argc, char** argv) {
    // Text that is not a number gives 0, and the window then goes away almost at once.
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    test::TestWindow window(697, 461);
    if (!window.hwnd()) return 1;
    HWND parent = window.hwnd();
    HFONT windowFont = CreatePixelFont(L"Tahoma", 11, 96);
    HFONT inputFont = CreatePixelFont(L"Tahoma", 16, 96);
    const auto rect = [](int left, int top, int width, int height) {
        return RECT{left, top, left + width, top + height};
    };
    std::vector<std::unique_ptr<Control>> controls;
    // Borrowed pointers into the list above, valid until it is cleared.
    std::vector<SearchBox*> boxes;
    // For each row the top of the search box and of its copy-down button, before the 40 added
    // below: the first row lands at 67 and 70.
    const int rows[4][2] = {{27, 30}, {65, 70}, {102, 105}, {140, 143}};
    for (int i = 0; i < 4; ++i) {
        SearchBoxArgs a;
        a.parent = parent;
        a.rect = rect(201, 40 + rows[i][0], 320, 27);
        a.font = inputFont;
        a.items = test::CatalogueItems(i + 1);
        auto box = std::make_unique<SearchBox>(a);
        // Taken before the move, which leaves box empty.
        boxes.push_back(box.get());
        controls.push_back(std::move(box));
        FlatButtonArgs f;
        f.parent = parent;
        f.rect = rect(523, 40 + rows[i][1], 23, 22);
        f.glyph = Glyph::CopyDown;
        // The same group for all four rows, so at most one copy-down button is down.
        f.groupIndex = 52;
        controls.push_back(std::make_unique<FlatButton>(f));
    }
    FlatButtonArgs picker;
    picker.parent = parent;
    picker.rect = rect(8, 7, 28, 28);
    picker.glyph = Glyph::Picker;
    controls.push_back(std::make_unique<FlatButton>(picker));
    for (auto [left, glyph] : {std::pair{618, Glyph::Collapse}, std::pair{651, Glyph::Expand}}) {
        GradientButtonArgs g;
        g.parent = parent;
        g.rect = rect(left, 7, 25, 22);
        g.glyph = glyph;
        controls.push_back(std::make_unique<GradientButton>(g));
    }
    for (auto [r, glyph] : {std::pair{rect(556, 127, 24, 24), Glyph::Eraser},
                            std::pair{rect(8, 216, 38, 38), Glyph::Swatches}}) {
        SpeedButtonArgs s;
        s.parent = parent;
        s.rect = r;
        s.glyph = glyph;
        controls.push_back(std::make_unique<SpeedButton>(s));
    }
    FlatButtonArgs flip;
    flip.parent = parent;
    flip.rect = rect(366, 230, 26, 26);
    flip.glyph = Glyph::Flip;
    controls.push_back(std::make_unique<FlatButton>(flip));
    GlowButtonArgs go;
    go.parent = parent;
    go.rect = rect(519, 228, 30, 28);
    go.picture = Glyph::Go;
    auto goButton = std::make_unique<GlowButton>(go);
    HWND goHwnd = goButton->hwnd();
    controls.push_back(std::move(goButton));
    GlowButtonArgs eula;
    eula.parent = parent;
    eula.rect = rect(508, 393, 183, 29);
    eula.picture = Glyph::Eula;
    eula.text = L"End User License Agreement";
    eula.font = windowFont;
    controls.push_back(std::make_unique<GlowButton>(eula));

    // Each row added a search box and then its button, so index 3 is the second row's button. The
    // cast is unchecked and holds only while that order does.
    static_cast<FlatButton*>(controls[3].get())->setDown(true);
    // Makes the button hot without the real pointer being over it.
    SendMessageW(goHwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SetFocus(boxes[1]->editHwnd());
    test::TypeText(boxes[1]->editHwnd(), L"red");
    test::Pump(seconds * 1000);
    // The controls are destroyed while their fonts and parent window still exist.
    controls.clear();
    DeleteObject(windowFont);
    DeleteObject(inputFont);
    return 0;
}

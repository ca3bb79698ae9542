// The Win32 window as the user meets it: start-up state, the geometry of every control at 96 and
// 144 DPI, the typical request end to end, the keyboard, hints, menu, height modes and the colour
// dialog round trip.

#include "tests/win32/window_fixture.h"

#include "core/catalogues.h"
#include "ui/win32/app.h"
#include "ui/win32/dpi.h"

namespace tintlore::testing {
namespace {

// Where the user finds each control: parent-relative rectangles at 96 DPI. At other scales the edges
// scale (so controls that meet keep meeting).
struct Place {
    Name name;
    // Width and height are stored, but the test scales left + width and top + height. TopPanel
    // ends at 0 + 40 and MainPanel starts at 40, so both edges come out at 60 at 144 DPI. Values
    // are signed: ColourPanel starts at -5, left of its parent's client area.
    int left, top, width, height;
};
// clang-format off
constexpr Place FixedPlaces[] = {
    {Name::TopPanel, 0, 0, 697, 40},          {Name::MainPanel, 0, 40, 697, 421},
    {Name::jcpickerBtn, 8, 7, 28, 28},         {Name::CollapseToRibbonBtn, 618, 7, 25, 22},
    {Name::ExpandWindow, 651, 7, 25, 22},      {Name::Label6, 201, 8, 179, 13},
    {Name::ComboBox1, 201, 27, 320, 27},       {Name::ComboBox2, 201, 65, 320, 27},
    {Name::ComboBox3, 201, 102, 320, 27},      {Name::ComboBox4, 201, 140, 320, 27},
    {Name::CopyDownBtn1, 523, 30, 23, 22},     {Name::CopyDownBtn2, 523, 70, 23, 22},
    {Name::CopyDownBtn3, 523, 105, 23, 22},    {Name::CopyDownBtn4, 523, 143, 23, 22},
    {Name::ClearInputsBtn, 556, 87, 24, 24},   {Name::OpenColorChartBtn, 8, 176, 38, 38},
    {Name::CurrentSourceIDlbl, 168, 192, 28, 13}, {Name::Edit1, 201, 188, 163, 26},
    {Name::FlipBytesBtn, 366, 190, 26, 26},    {Name::UseAlphaCb, 400, 193, 97, 17},
    {Name::GoBtn, 519, 188, 30, 28},           {Name::RealColorLbl, 203, 216, 346, 15},
    {Name::ColourPanel, -5, 244, 699, 92},     {Name::EULAbtn, 508, 353, 183, 29},
};
// clang-format on
// Labels sized to their text keep their right edge.
struct RightEdge {
    Name name;
    int right, top, height;
};
// No left edge is given, since it depends on how wide the font draws the text. Labels of one row
// share a top: Label1 ends at 171 and IDlabel1 at 196, both at 34.
constexpr RightEdge RightAlignedPlaces[] = {
    {Name::Label1, 171, 34, 13},   {Name::IDlabel1, 196, 34, 13},  {Name::Label2, 171, 73, 13},
    {Name::IDlabel2, 196, 73, 13}, {Name::Label4, 171, 108, 13},   {Name::IDlabel3, 196, 108, 13},
    {Name::Label3, 171, 146, 13},  {Name::IDlabel4, 196, 146, 13}, {Name::Label5, 168, 192, 13},
};

// The result line's menu as it opens.
const std::vector<std::u16string> ResultLineMenuCaptions{u"Copy Color Name to Clipboard",
                                                         u"Copy Color Number to Clipboard",
                                                         u"Copy Color Hex (Delphi) to Clipboard"};

// The window as if moved to a monitor of `dpi`: the system suggests the outer size that keeps the
// client area 697 x 461 at 96 DPI, scaled.
class ScaledWindowTest : public WindowTest, public ::testing::WithParamInterface<int> {
protected:
    // Plays the system's part in a move between monitors: it works out the outer size for the new
    // scale, keeps the window's top-left corner and sends the message by hand. Tests can so run at
    // 144 DPI on a machine whose monitor has another scale.
    void MoveToDpi(int dpi) {
        // A window that already has this scale gets no message, so such a run checks the layout as
        // it was first made and not one redone after a change.
        if (dpi == window->Dpi()) return;
        RECT outer{};
        GetWindowRect(window->handle(), &outer);
        // The client size must be turned into an outer size, because the message suggests a window
        // rectangle. At 144 DPI 461 becomes 691.5, so the rounding is left to Scale, which the
        // tests also use for their expected values.
        const SIZE size = OuterSizeFor({Scale(697, dpi), Scale(461, dpi)}, WS_CAPTION | WS_SYSMENU, 0, dpi);
        RECT suggested{outer.left, outer.top, outer.left + size.cx, outer.top + size.cy};
        // The low word holds the horizontal and the high word the vertical DPI, which are equal
        // here. The message is sent and not posted, so the pointer to the local rectangle stays
        // valid until the window has dealt with it.
        SendMessageW(window->handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        Pump();
    }
};

// The empty subclass gives this test a suite name of its own, so that it and HeightTest can share
// MoveToDpi and still be instantiated separately.
class GeometryTest : public ScaledWindowTest {};

TEST_P(GeometryTest, EveryControlSitsWhereDeclaredAtTheMonitorsScale) {
    const int dpi = GetParam();
    MoveToDpi(dpi);
    // Everything below is compared with scaled numbers, so a window still at another scale ends
    // the test here instead of failing at one control after another.
    ASSERT_EQ(window->Dpi(), dpi);
    auto s = [dpi](int v) { return Scale(v, dpi); };

    RECT client{};
    GetClientRect(window->handle(), &client);
    EXPECT_EQ(client.right, s(697));
    EXPECT_EQ(client.bottom, s(461));

    for (const Place& p : FixedPlaces) {
        const RECT r = RectInParent(C(p.name));
        EXPECT_EQ(r.left, s(p.left)) << p.name;
        EXPECT_EQ(r.top, s(p.top)) << p.name;
        // The sum is scaled, not the width. ExpandWindow runs from 651 to 676, which gives a right
        // edge of exactly 1014 at 144 DPI; 976.5 and 37.5 rounded up separately would add up to
        // 1015.
        EXPECT_EQ(r.right, s(p.left + p.width)) << p.name;
        EXPECT_EQ(r.bottom, s(p.top + p.height)) << p.name;
    }
    for (const RightEdge& p : RightAlignedPlaces) {
        const RECT r = RectInParent(C(p.name));
        EXPECT_EQ(r.right, s(p.right)) << p.name;
        EXPECT_EQ(r.top, s(p.top)) << p.name;
        EXPECT_EQ(r.bottom, s(p.top + p.height)) << p.name;
        // The edge checks alone would also pass for a label that had shrunk to no width at all.
        EXPECT_GT(r.right - r.left, 0) << p.name;
    }
    // The title is centred in the bar; the links are as wide as their text, as high as declared.
    const RECT title = RectInParent(C(Name::ActionLabel));
    // Left plus right is twice the centre, so it is compared with the full width and nothing is
    // halved. One pixel is allowed for an odd remainder: a title 100 wide in a bar of 697 can run
    // from 298 to 398, a sum of 696.
    EXPECT_LE(std::abs((title.left + title.right) - s(697)), 1);
    EXPECT_EQ(title.top, s(10));
    for (auto [name, top] : {std::pair{Name::LinkLabel1, 342}, std::pair{Name::LinkLabel2, 361}}) {
        const RECT r = RectInParent(C(name));
        EXPECT_EQ(r.left, s(8)) << name;
        EXPECT_EQ(r.top, s(top)) << name;
        EXPECT_EQ(r.bottom, s(top + 17)) << name;
        // The width follows the text and has no exact value here; the lower bound still catches a
        // link that is cut short or empty.
        EXPECT_GT(r.right - r.left, s(100)) << name;
    }
    // Fonts scale with the window: pixel heights as declared, times the scale.
    struct FontPlace {
        Name name;
        int height;
        const wchar_t* face;
        int weight;
    };
    const FontPlace fonts[] = {
        {Name::Label1, 11, L"Tahoma", FW_NORMAL},
        {Name::ActionLabel, 16, L"Arial", FW_BOLD},
        {Name::ComboBox1, 16, L"Tahoma", FW_NORMAL},
        {Name::Edit1, 16, L"Arial", FW_NORMAL},
        {Name::UseAlphaCb, 16, L"Tahoma", FW_NORMAL},
        {Name::CurrentSourceIDlbl, 11, L"Tahoma", FW_BOLD},
        {Name::RealColorLbl, 11, L"Lucida Sans Typewriter", FW_NORMAL},
        {Name::EULAbtn, 11, L"Segoe UI", FW_NORMAL},
    };
    for (const FontPlace& f : fonts) {
        const LOGFONTW font = FontOf(C(f.name));
        // A negative lfHeight asks GDI for a character height without the internal leading. The
        // minus sign is applied after scaling, so rounding works on the positive number: 16 gives
        // -16 at 96 DPI and -24 at 144.
        EXPECT_EQ(font.lfHeight, -s(f.height)) << f.name;
        EXPECT_EQ(std::wstring_view(font.lfFaceName), f.face) << f.name;
        EXPECT_EQ(font.lfWeight, f.weight) << f.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, GeometryTest, ::testing::Values(96, 144));

TEST_F(WindowTest, StartsInTheDeclaredState) {
    EXPECT_EQ(WindowTextOf(window->handle()), u"Orvane");
    const LONG style = GetWindowLongW(window->handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    const LONG exStyle = GetWindowLongW(window->handle(), GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    // The call fails for a layered window whose attributes were never set through
    // SetLayeredWindowAttributes. Opacity is therefore checked just where the system can report
    // it.
    if (GetLayeredWindowAttributes(window->handle(), nullptr, &alpha, &flags)) {
        EXPECT_EQ(alpha, 255);
    }
    EXPECT_NE(SendMessageW(window->handle(), WM_GETICON, ICON_SMALL, 0), 0);

    EXPECT_EQ(GetFocus(), C(Name::CollapseToRibbonBtn));
    for (Name box : {Name::ComboBox1, Name::ComboBox2, Name::ComboBox3, Name::ComboBox4, Name::Edit1,
                     Name::RealColorLbl})
        EXPECT_EQ(Text(box), u"") << box;
    for (int n = 1; n <= 4; ++n) {
        win32::SearchBox* box = Box(n);
        // Opening without a filter shows the whole catalogue, so the row count proves that the box
        // was filled from the right one. The list is closed again before the next box has its
        // turn.
        box->openListUnfiltered();
        EXPECT_EQ(box->visibleRows().size(), Catalogue(n).size()) << n;
        box->closeList();
        EXPECT_FALSE(Down(n)) << n;
    }
    EXPECT_EQ(SendMessageW(C(Name::UseAlphaCb), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_FALSE(IsWindowVisible(C(Name::CurrentSourceIDlbl)));
    EXPECT_EQ(Text(Name::ColourPanel), u"Colour Panel");
    EXPECT_EQ(Text(Name::ActionLabel), u"Tintlore");
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(FontOf(C(declaration::SourceLabelOf(n))).lfWeight, FW_NORMAL) << n;
    }
    // The panel paints the button face at start, its caption centred in window-text ink.
    const Picture panel = Paint(C(Name::ColourPanel));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The point lies near the lower left, away from the centred caption. A COLORREF keeps red in
    // its lowest byte while the picture's pixels have it in the highest, so the channels are put
    // together again before comparing.
    EXPECT_EQ(panel.At(20, panel.height - 10),
              static_cast<std::uint32_t>((GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face)));
    // Centred on the monitor.
    RECT outer{};
    GetWindowRect(window->handle(), &outer);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(window->handle(), MONITOR_DEFAULTTONEAREST), &info);
    // Twice the centre is compared again, with one pixel to spare. The whole monitor is the
    // measure, not its work area, so a taskbar does not shift the expected place.
    EXPECT_LE(std::abs((outer.left + outer.right) - (info.rcMonitor.left + info.rcMonitor.right)), 1);
    EXPECT_LE(std::abs((outer.top + outer.bottom) - (info.rcMonitor.top + info.rcMonitor.bottom)), 1);
}

TEST_F(WindowTest, TypicalRequestFromSearchToClipboard) {
    // Type aliceb in box 2; the list narrows to the one item, which the user chooses.
    win32::test::TypeText(SearchField(2), L"aliceb");
    Pump();
    win32::SearchBox* box = Box(2);
    // The arrow and Enter keys below choose a row only in an open list, so the test stops here if
    // typing did not open it.
    ASSERT_TRUE(box->isListOpen());
    // The filter finds the typed text in the middle of an item and regardless of case: "aliceb"
    // matches inside "clWebAliceBlue".
    ASSERT_EQ(box->visibleRows(), std::vector<std::wstring>{L"$FFF8F0,clWebAliceBlue"});
    win32::test::PressKey(SearchField(2), VK_DOWN);
    win32::test::PressKey(SearchField(2), VK_RETURN);
    Pump();
    EXPECT_EQ(Text(Name::ComboBox2), u"$FFF8F0,clWebAliceBlue");
    EXPECT_FALSE(box->isListOpen());

    // The item is split at its comma: the number before it goes to Try This and the name after it
    // to the result line. The colour is not worked out until GO is pressed.
    Click(Name::CopyDownBtn2);
    EXPECT_EQ(Text(Name::Edit1), u"$FFF8F0");
    EXPECT_EQ(Text(Name::RealColorLbl), u"clWebAliceBlue");
    EXPECT_EQ(SendMessageW(C(Name::UseAlphaCb), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(FontOf(C(Name::IDlabel2)).lfWeight, FW_BOLD);
    EXPECT_TRUE(IsWindowVisible(C(Name::CurrentSourceIDlbl)));
    EXPECT_EQ(Text(Name::CurrentSourceIDlbl), u"2>>");
    EXPECT_TRUE(Down(2));

    Click(Name::GoBtn);
    // The line joins name, decimal value and eight-digit hex. $FFF8F0 is 255 * 65536 + 248 * 256 +
    // 240 = 16775408.
    EXPECT_EQ(Text(Name::RealColorLbl), u"clWebAliceBlue 16775408 ($00FFF8F0)");
    EXPECT_EQ(Text(Name::ColourPanel), u"clWebAliceBlue");
    const Picture panel = Paint(C(Name::ColourPanel));
    // Red and blue change places for this clWeb colour: the value $FFF8F0 is painted as red F0,
    // green F8, blue FF. The point, a quarter across and 8 pixels above the bottom, keeps clear of
    // the centred caption.
    EXPECT_EQ(panel.At(panel.width / 4, panel.height - 8), 0xF0F8FFu);

    // The items are picked one after another without resetting the clipboard. Their texts differ,
    // so a pick that copied nothing would leave the previous text and fail.
    PickFromResultLineMenu(2);
    EXPECT_EQ(ClipboardText(), u"$00FFF8F0");
    PickFromResultLineMenu(0);
    EXPECT_EQ(ClipboardText(), u"clWebAliceBlue");
    PickFromResultLineMenu(1);
    EXPECT_EQ(ClipboardText(), u"16775408");
    EXPECT_TRUE(modals->seen.empty());
}

TEST_F(WindowTest, TheBoldSourceLabelInksMoreThanTheRegularOne) {
    auto ink = [this](Name name) {
        const Picture p = Paint(C(name));
        int count = 0;
        // Ink is whatever differs from the panel's background colour; the comparison counts as 0
        // or 1. Bold strokes are thicker and so cover more pixels, which shows that the font is
        // really drawn and not just set.
        for (std::uint32_t px : p.pixels) count += px != 0xD5E4F2u;
        return count;
    };
    const int regular = ink(Name::IDlabel1);
    // A label painted blank would give zero, and then a single stray pixel would be enough to pass
    // as bold.
    ASSERT_GT(regular, 0);
    SetBoxText(1, L"$000080,Maroon");
    Click(Name::CopyDownBtn1);
    EXPECT_GT(ink(Name::IDlabel1), regular);
    // Another source: label 1 goes back to regular type, the group's other button comes up.
    SetBoxText(3, L"$FFF0F8FF,Aliceblue");
    Click(Name::CopyDownBtn3);
    // The count must match exactly, because the same text in the same font paints the same pixels.
    EXPECT_EQ(ink(Name::IDlabel1), regular);
    EXPECT_FALSE(Down(1));
    EXPECT_TRUE(Down(3));
    // Typing in Try This drops the source.
    Type(C(Name::Edit1), u"x");
    EXPECT_FALSE(Down(3));
    EXPECT_FALSE(IsWindowVisible(C(Name::CurrentSourceIDlbl)));
}

TEST_F(WindowTest, CheckBoxAndLinksShowThePanelBehindThem) {
    // Painted in turn, twice: a control painted later must not lose the panel's brush to one
    // painted earlier.
    for (int round = 0; round < 2; ++round) {
        for (Name name : {Name::LinkLabel1, Name::LinkLabel2, Name::UseAlphaCb}) {
            const Picture p = Paint(C(name));
            ASSERT_GT(p.width, 2) << name;
            EXPECT_EQ(p.At(p.width - 1, 0), 0xD5E4F2u) << name << " round " << round;
            EXPECT_EQ(p.At(p.width - 1, p.height - 1), 0xD5E4F2u) << name << " round " << round;
        }
    }
}

TEST_F(WindowTest, TabCyclesThroughTheDeclaredControls) {
    // Focus starts on CollapseToRibbonBtn, which is also the last entry, so the eighth Tab proves
    // that the order wraps round. For the search boxes the focus belongs to the field inside, not
    // to the outer control.
    const HWND expected[] = {
        C(Name::ExpandWindow), SearchField(1), SearchField(2),      SearchField(3),
        SearchField(4),        C(Name::Edit1), C(Name::UseAlphaCb), C(Name::CollapseToRibbonBtn)};
    SetFocus(C(Name::CollapseToRibbonBtn));
    for (HWND next : expected) {
        UserKeys({VK_TAB});
        EXPECT_EQ(GetFocus(), next);
    }
}

TEST_F(WindowTest, HintsAndTheirTimings) {
    HWND tip = window->Tooltip();
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 15000);
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), 0);
    const std::pair<Name, const wchar_t*> hints[] = {
        {Name::jcpickerBtn, L"Just Color Picker (jcPicker)"},
        {Name::CollapseToRibbonBtn, L"Collapse window to Ribbon height"},
        {Name::ExpandWindow, L"Expand window to normal height"},
        {Name::CopyDownBtn1, L"Copy lookup content to Try This"},
        {Name::CopyDownBtn4, L"Copy lookup content to Try This"},
        {Name::ClearInputsBtn, L"Clear input boxes"},
        {Name::OpenColorChartBtn, L"Opens a color dialogue so you can check the produced color fill"},
        {Name::FlipBytesBtn,
         L"Flip Try This RGB/BGR\r\nOften needed for VCL Web Colors which are stored in the "
         L"Windows COLORREF byte-order $00BBGGRR (Delphi) "},
        {Name::UseAlphaCb,
         L"Decides whether the Alpha byte (if applicable) is used when calculating the colour."},
        {Name::GoBtn, L"Process your selections and fill the colour area."},
        {Name::RealColorLbl, L"RightClick for clipboard options"},
        {Name::EULAbtn, L"Open End User License Agreement with Notepad"},
    };
    for (auto [name, hint] : hints) {
        // The buffer is cleared for each control, so one without a hint reads as empty and cannot
        // pass with the text of the control before it.
        wchar_t text[512]{};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = window->handle();
        // The tooltip looks a tool up by owner window and id together; here the id is the
        // control's own handle.
        tool.uId = reinterpret_cast<UINT_PTR>(C(name));
        tool.lpszText = text;
        SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
        EXPECT_EQ(std::wstring_view(text), hint) << name;
    }
    // The table above has twelve entries and leaves out CopyDownBtn2 and CopyDownBtn3. A tool
    // added or lost changes this total even when the table does not name it.
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 14);
}

TEST_F(WindowTest, AKeyPressClosesTheHintThatIsUp) {
    HWND tip = window->Tooltip();
    RECT go{};
    GetWindowRect(C(Name::GoBtn), &go);
    SetCursorPos((go.left + go.right) / 2, (go.top + go.bottom) / 2);
    // The mouse comes to rest on GO; its hint opens after the initial pause.
    SendMessageW(C(Name::GoBtn), WM_MOUSEMOVE, 0,
                 MAKELPARAM((go.right - go.left) / 2, (go.bottom - go.top) / 2));
    // The wait ends as soon as the hint shows and gives up after 3000 ms, well beyond the initial
    // pause of 500 ms. Messages must be pumped in between, since the tooltip opens on a timer
    // message.
    for (int waited = 0; waited < 3000 && !IsWindowVisible(tip); waited += 20) {
        Sleep(20);
        Pump();
    }
    // Without this, a hint that never opened would satisfy the last check.
    ASSERT_TRUE(IsWindowVisible(tip));
    // The key reaches the message loop as the keyboard would deliver it.
    PostMessageW(C(Name::Edit1), WM_KEYDOWN, 'A', 1);
    // The quit message is handed out after the posted messages already waiting, so the loop
    // handles the key first and then returns instead of waiting for more input.
    PostQuitMessage(0);
    RunMessageLoop(window->handle(), [tip] { return tip; });
    EXPECT_FALSE(IsWindowVisible(tip));
}

struct MenuPick {
    int item;
    const char16_t* clipboard;
};

class ResultLineMenuTest : public WindowTest, public ::testing::WithParamInterface<MenuPick> {};

TEST_P(ResultLineMenuTest, ARightClickOnTheLineOpensItsMenuWhoseItemCopiesItsField) {
    Go(u"$0000FF", false);
    ASSERT_EQ(Text(Name::RealColorLbl), u"clBlue 255 ($000000FF)");
    // A known text is put on the clipboard first, so an item that copies nothing is told apart
    // from one that copies its field.
    SetClipboard(u"before");
    EXPECT_EQ(PickFromResultLineMenu(GetParam().item), ResultLineMenuCaptions);
    EXPECT_EQ(ClipboardText(), GetParam().clipboard);
    EXPECT_TRUE(modals->seen.empty());
}

INSTANTIATE_TEST_SUITE_P(Items, ResultLineMenuTest,
                         ::testing::Values(MenuPick{0, u"clBlue"}, MenuPick{1, u"255"},
                                           MenuPick{2, u"$000000FF"}));

TEST_F(WindowTest, TheMenuOpensWhereTheEmptyResultLineIsClickedAndItsItemsDoNothing) {
    SetClipboard(u"before");
    RECT line{};
    GetWindowRect(C(Name::RealColorLbl), &line);
    RECT menuAt{};
    std::vector<std::u16string> shown;
    // The callback runs while the menu is open, the one time its captions and rectangle can be
    // read. It then posts Down and Enter to choose the first item, which also closes the menu and
    // lets the click return.
    UserClickAt(C(Name::RealColorLbl), VK_RBUTTON, {10, 5}, [&](HWND menu) {
        GetWindowRect(menu, &menuAt);
        shown = MenuCaptions(menu);
        PostKeys({VK_DOWN});
        PostKeys({VK_RETURN});
    });
    EXPECT_EQ(shown, ResultLineMenuCaptions);
    // The click is given relative to the line, the menu's rectangle in screen coordinates; hence
    // the line's corner plus 10 and 5.
    EXPECT_EQ(menuAt.left, line.left + 10);
    EXPECT_EQ(menuAt.top, line.top + 5);
    EXPECT_EQ(ClipboardText(), u"before");
    EXPECT_TRUE(modals->seen.empty());
    // A right-click elsewhere (the colour panel) opens nothing.
    bool opened = false;
    UserClick(Name::ColourPanel, VK_RBUTTON, [&](HWND) { opened = true; });
    EXPECT_FALSE(opened);
}

// Enter and Escape produce a character in Try This, so they drop the source as any typed key does.
// The user replaces a copied-down value without typing (the box's own menu: Select All, then Paste,
// which keep the source), presses the key, and GO names the colour from its value, not from box 3.
class TryThisKeyTest : public WindowTest, public ::testing::WithParamInterface<UINT> {
protected:
    // The letter is posted as a key code once the menu is up. Capital letters have the same value
    // as their virtual keys, so the mnemonic must be upper case; a lower-case letter would be
    // another key.
    void FromTheBoxMenu(char mnemonic) {
        UserClick(Name::Edit1, VK_RBUTTON, [mnemonic](HWND) { PostKeys({static_cast<UINT>(mnemonic)}); });
    }
};

TEST_P(TryThisKeyTest, EnterAndEscapeDropTheSourceBeforeGo) {
    SetClipboard(u"255");
    SetBoxText(3, L"$FFFF0000,Red");
    UserClick(Name::CopyDownBtn3);
    ASSERT_EQ(Text(Name::Edit1), u"$FFFF0000");
    ASSERT_TRUE(Down(3));
    UserClick(Name::Edit1);
    ASSERT_EQ(GetFocus(), C(Name::Edit1));
    // Select All has to come before Paste, or the clipboard text would be inserted beside
    // "$FFFF0000" instead of replacing it.
    FromTheBoxMenu('A');
    FromTheBoxMenu('P');
    ASSERT_EQ(Text(Name::Edit1), u"255");
    ASSERT_TRUE(IsWindowVisible(C(Name::CurrentSourceIDlbl))) << "pasting keeps the source";

    UserKeys({GetParam()});
    EXPECT_EQ(Text(Name::Edit1), u"255");
    EXPECT_FALSE(IsWindowVisible(C(Name::CurrentSourceIDlbl)));
    EXPECT_FALSE(Down(3));
    EXPECT_EQ(GetFocus(), C(Name::Edit1));

    UserClick(Name::GoBtn);
    // 255 is $0000FF and so gets the name clBlue. Had box 3 still been the source, its name "Red"
    // would have stood beside the new value.
    EXPECT_EQ(Text(Name::RealColorLbl), u"clBlue 255 ($000000FF)");
    const Picture panel = Paint(C(Name::ColourPanel));
    EXPECT_EQ(panel.At(panel.width / 4, panel.height - 8), 0x0000FFu);
    EXPECT_TRUE(modals->seen.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, TryThisKeyTest, ::testing::Values(UINT{VK_RETURN}, UINT{VK_ESCAPE}));

// Alt+Down opens a search box's list whichever key the user lets go first; letting go of Alt first
// must not count as Alt pressed alone, which opens the window's menu and so closes the list.
class AltDownTest : public WindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AltDownTest, AltDownOpensASearchListAndAltUpClosesIt) {
    const bool altLetGoFirst = GetParam();
    UserClickAt(SearchField(2));
    ASSERT_EQ(GetFocus(), SearchField(2));
    // In a stroke, true means that the key is let go. This branch releases Alt while Down is still
    // held.
    if (altLetGoFirst)
        PostStrokes({{VK_MENU, false}, {VK_DOWN, false}, {VK_MENU, true}, {VK_DOWN, true}});
    else
        PostKeys({VK_MENU, VK_DOWN});
    RunProgramLoop();
    win32::SearchBox* box = Box(2);
    ASSERT_TRUE(box->isListOpen());
    EXPECT_TRUE(IsWindowVisible(box->listHwnd()));
    EXPECT_EQ(box->visibleRows().size(), Catalogue(2).size());
    // Opening the list selects nothing, so -1 is expected, and the first Down then lands on row 0.
    EXPECT_EQ(box->selectedRow(), -1);
    UserKeys({VK_DOWN});
    EXPECT_EQ(box->selectedRow(), 0);
    UserKeys({VK_MENU, VK_UP});
    EXPECT_FALSE(box->isListOpen());
    EXPECT_FALSE(IsWindowVisible(box->listHwnd()));
    // Row 0 was selected when Alt+Up closed the list, yet the box stays empty: closing this way
    // does not take the selected row.
    EXPECT_EQ(Text(Name::ComboBox2), u"");
    EXPECT_EQ(GetFocus(), SearchField(2));
}

INSTANTIATE_TEST_SUITE_P(LetGo, AltDownTest, ::testing::Values(false, true));

TEST_F(WindowTest, TheArrowClosesTheListItOpenedHoweverQuickTheSecondClick) {
    win32::SearchBox* box = Box(1);
    RECT r{};
    GetClientRect(C(Name::ComboBox1), &r);
    // Six pixels in from the right edge at half height is on the arrow, not in the text field.
    const POINT arrow{r.right - 6, r.bottom / 2};
    // The first press opens the list and the second, which Windows may deliver as a double-click
    // message, has to close it. The single click afterwards shows that the arrow still opens the
    // list.
    UserDoubleClickAt(C(Name::ComboBox1), arrow);
    EXPECT_FALSE(box->isListOpen());
    EXPECT_FALSE(IsWindowVisible(box->listHwnd()));
    UserClickAt(C(Name::ComboBox1), VK_LBUTTON, arrow);
    EXPECT_TRUE(box->isListOpen());
    EXPECT_TRUE(IsWindowVisible(box->listHwnd()));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), SearchField(1));
}

class HeightTest : public ScaledWindowTest {};

// Heights are outer heights, the frame as the system draws it included (under Wine the window is
// layered and Wine draws its frame, so the window rectangle is also the X window a user sees).
TEST_P(HeightTest, CollapseAndExpandSetTheOuterHeightWithTheFrameAsDrawn) {
    const int dpi = GetParam();
    MoveToDpi(dpi);
    auto outer = [this] {
        RECT r{};
        GetWindowRect(window->handle(), &r);
        return r;
    };
    auto client = [this] {
        RECT r{};
        GetClientRect(window->handle(), &r);
        return r;
    };
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window->handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    // The window manager answers each move a moment later (placing the new window among them);
    // what the user then sees is where the window has settled.
    auto settle = [&outer] {
        RECT last = outer();
        // The window counts as settled after five equal readings in a row, 20 ms apart; a changed
        // rectangle sets the count back to zero. After 2000 ms the wait ends anyway, so a window
        // that keeps moving cannot hang the test.
        for (int still = 0, waited = 0; still < 100 && waited < 2000; waited += 20) {
            win32::test::Pump(20);
            const RECT now = outer();
            still = EqualRect(&now, &last) ? still + 20 : 0;
            last = now;
        }
    };
    // The left edge is remembered only once the first placement is over; otherwise a late move by
    // the window manager would look like one caused by the buttons.
    settle();
    const int left = outer().left;

    UserClick(Name::CollapseToRibbonBtn);
    settle();
    EXPECT_EQ(outer().bottom - outer().top, Scale(75, dpi));
    // The gap of 5 pixels is not scaled: it is the same at 96 and at 144 DPI, unlike the height.
    EXPECT_EQ(outer().top, monitor.rcMonitor.top + 5);
    EXPECT_EQ(outer().left, left);
    EXPECT_EQ(client().right, Scale(697, dpi));
    // The frame's thickness depends on the system, so the client height gets a lower bound and not
    // an exact value. What the frame leaves of the outer 75 must still hold the bar's 40.
    EXPECT_GE(client().bottom, Scale(40, dpi)) << "the whole top bar shows";

    UserClick(Name::ExpandWindow);
    settle();
    EXPECT_EQ(outer().bottom - outer().top, Scale(490, dpi));
    if (dpi == 96) {
        const RECT& m = monitor.rcMonitor;
        // Expanding centres the window vertically on the monitor: at a height of 1080 the top is
        // (1080 - 490) / 2 = 295 below the monitor's own top.
        EXPECT_EQ(outer().top, m.top + (m.bottom - m.top - 490) / 2);
    }
    EXPECT_EQ(outer().left, left);
    EXPECT_EQ(client().right, Scale(697, dpi));
}

INSTANTIATE_TEST_SUITE_P(Dpi, HeightTest, ::testing::Values(96, 144));

struct ColourPick {
    int red, green, blue;
    const char16_t* tryThis;
    const char16_t* resultLine;
};

class ColourDialogTest : public WindowTest, public ::testing::WithParamInterface<ColourPick> {};

TEST_P(ColourDialogTest, PickedColourRunsThroughGo) {
    const ColourPick pick = GetParam();
    // Both callbacks must be in place before the click, because the click runs the colour dialog
    // and then the confirmation and returns after they have closed. This one types the three
    // components into the dialog's number fields.
    modals->onColourDialog = [pick](HWND dialog) {
        SetDlgItemInt(dialog, ColourDialogRed, static_cast<UINT>(pick.red), FALSE);
        SetDlgItemInt(dialog, ColourDialogGreen, static_cast<UINT>(pick.green), FALSE);
        SetDlgItemInt(dialog, ColourDialogBlue, static_cast<UINT>(pick.blue), FALSE);
    };
    modals->answer = [](const SeenBox&) { return IDYES; };
    Click(Name::OpenColorChartBtn);
    EXPECT_EQ(modals->colourDialogs, 1);
    ASSERT_EQ(modals->seen.size(), 1u);
    EXPECT_EQ(modals->seen[0], (SeenBox{u"Please confirm.", u"Use colour choice ?"}));
    EXPECT_EQ(Text(Name::Edit1), pick.tryThis);
    EXPECT_EQ(Text(Name::RealColorLbl), pick.resultLine);
    EXPECT_EQ(SendMessageW(C(Name::UseAlphaCb), BM_GETCHECK, 0, 0), BST_CHECKED);
    const Picture panel = Paint(C(Name::ColourPanel));
    // Red takes the high byte here, with no exchange of red and blue: 0x56, 0x34, 0x12 gives
    // 0x563412, which is the 5649426 of the result line.
    EXPECT_EQ(panel.At(panel.width / 4, panel.height - 8),
              static_cast<std::uint32_t>(pick.red << 16 | pick.green << 8 | pick.blue));
}

// The first pick has a name. The second has none, so its hex value stands in the name's place, and
// its three different components would show up any channels that were swapped.
INSTANTIATE_TEST_SUITE_P(Picks, ColourDialogTest,
                         ::testing::Values(ColourPick{255, 0, 0, u"$00FF0000", u"clRed 16711680 ($00FF0000)"},
                                           ColourPick{0x56, 0x34, 0x12, u"$00563412",
                                                      u"$00563412 5649426 ($00563412)"}));

TEST_F(WindowTest, AnsweringNoLeavesTheWindowAsItWas) {
    Go(u"$0000FF", false);
    modals->answer = [](const SeenBox&) { return IDNO; };
    Click(Name::OpenColorChartBtn);
    // The dialog must really have opened; otherwise the unchanged texts below would say nothing
    // about the answer No.
    EXPECT_EQ(modals->colourDialogs, 1);
    EXPECT_EQ(Text(Name::Edit1), u"$0000FF");
    EXPECT_EQ(Text(Name::RealColorLbl), u"clBlue 255 ($000000FF)");
    EXPECT_EQ(SendMessageW(C(Name::UseAlphaCb), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

} // namespace
} // namespace tintlore::testing

// The glow, gradient, flat and speed buttons: when they click, what they look like in each state,
// the copy-down group, and that only the gradient button takes the focus.

#include "ui/win32/controls/flat_button.h"
#include "ui/win32/controls/glow_button.h"
#include "ui/win32/controls/gradient_button.h"
#include "ui/win32/controls/speed_button.h"

#include "ui/win32/controls/faces.h"
#include "win32_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace tintlore::win32 {
namespace {

using namespace test;

// Drives the four button kinds with mouse, key and window messages and checks them by click
// counts, by the state they report and by pixels read back from their windows. The tests make
// their buttons as children of one panel window kept by the fixture, with arguments filled in by a
// shared helper, so a pixel equal to the panel's colour means the button drew nothing there. The
// buttons are locals of a test and the panel belongs to the fixture, so the parent outlives its
// children. Without a display, the set-up skips the test before its body runs.
class ButtonsTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from here and keeps the test body from running, so the bodies use the
    // window without checking it again.
    void SetUp() override {
        if (!window_.hwnd()) GTEST_SKIP() << "no display: the window tests need an X server for Wine";
    }
    // Callers think in sizes while a RECT holds edges: 519, 228, 30, 28 becomes {519, 228, 549,
    // 256}. Args must be named at the call, as it cannot be deduced from the parameters.
    template <class Args> Args args(int left, int top, int width, int height, int id = 1) {
        Args a;
        a.parent = window_.hwnd();
        a.id = id;
        a.rect = {left, top, left + width, top + height};
        return a;
    }
    // Constructed with the fixture, before SetUp, which is why SetUp can already ask for its
    // handle.
    TestWindow window_;
};

// A release over the button after a press on it clicks; a release elsewhere does not.
TEST_F(ButtonsTest, EveryKindClicksOnAReleaseInsideOnly) {
    // Declared before the buttons, so it is destroyed after them and the handlers' references to
    // it stay valid.
    int clicks = 0;
    auto glowArgs = args<GlowButtonArgs>(519, 228, 30, 28);
    glowArgs.picture = Glyph::Go;
    GlowButton glow(glowArgs);
    GradientButton gradient(args<GradientButtonArgs>(618, 7, 25, 22));
    FlatButton flat(args<FlatButtonArgs>(8, 7, 28, 28));
    SpeedButton speed(args<SpeedButtonArgs>(556, 127, 24, 24));
    // Pointers to the common base let one sequence run on all four kinds. The array owns nothing;
    // the locals above do.
    const std::array<ButtonControl*, 4> buttons = {&glow, &gradient, &flat, &speed};
    for (ButtonControl* button : buttons) {
        // The expected counts are totals for one button, so each button starts from zero: 1 after
        // the plain click, still 1 after the drag off, 2 after the drag back.
        clicks = 0;
        button->onClick = [&] { ++clicks; };
        HWND h = button->hwnd();
        Click(h, 5, 5);
        EXPECT_EQ(clicks, 1);
        MouseDown(h, 5, 5);
        EXPECT_TRUE(button->isPressed());
        // (200, 200) lies outside every button here, the largest being 30 by 28.
        MouseMove(h, 200, 200); // dragged off: no longer pressed
        EXPECT_FALSE(button->isPressed());
        MouseUp(h, 200, 200);
        EXPECT_EQ(clicks, 1);
        MouseDown(h, 5, 5);
        MouseMove(h, 200, 200);
        MouseMove(h, 6, 6); // and back on: pressed again, and the release clicks
        EXPECT_TRUE(button->isPressed());
        MouseUp(h, 6, 6);
        EXPECT_EQ(clicks, 2);
        // The release before this one must have ended the press; if the button still thought
        // itself pressed, the count would go to 3.
        MouseUp(h, 6, 6); // a release without a press
        EXPECT_EQ(clicks, 2);
    }
}

TEST_F(ButtonsTest, OnlyTheGradientButtonIsATabStopAndTakesTheFocusOnAClick) {
    GlowButton glow(args<GlowButtonArgs>(519, 228, 30, 28));
    GradientButton gradient(args<GradientButtonArgs>(618, 7, 25, 22));
    FlatButton flat(args<FlatButtonArgs>(8, 7, 28, 28));
    SpeedButton speed(args<SpeedButtonArgs>(556, 127, 24, 24));
    // Gives the focus a known place, so that a button taking it shows as a change. The gradient
    // button comes last because its click moves the focus away from here.
    SetFocus(window_.hwnd());
    for (HWND h : {glow.hwnd(), flat.hwnd(), speed.hwnd()}) {
        // Without WS_TABSTOP, Tab passes over the control in dialog navigation.
        EXPECT_FALSE(GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP);
        Click(h, 5, 5);
        EXPECT_EQ(GetFocus(), window_.hwnd());
    }
    EXPECT_TRUE(GetWindowLongW(gradient.hwnd(), GWL_STYLE) & WS_TABSTOP);
    Click(gradient.hwnd(), 5, 5);
    EXPECT_EQ(GetFocus(), gradient.hwnd());
}

// Colours at the face's top, bottom and border in each state, after the fade has had its time.
TEST_F(ButtonsTest, GlowButtonShowsEachStatesColoursAndFadesBetweenThem) {
    auto a = args<GlowButtonArgs>(519, 228, 30, 28);
    a.picture = Glyph::Go;
    GlowButton go(a);
    const int w = 30, h = 28;
    struct Expect {
        const char* state;
        GlowColours colours;
    };
    // Checks one settled state, both by the colours the button reports and by the pixels it drew;
    // the state's name goes into each failure message.
    auto check = [&](const Expect& e) {
        // Pixels read during the fade would be a mix of the old and the new state's colours.
        Pump(250); // the fade takes about 100 ms
        const Pixels p = Pixels::Of(go.hwnd());
        EXPECT_EQ(go.currentColours(), e.colours) << e.state;
        EXPECT_EQ(p.at(w / 2, 0), ToColorRef(e.colours.border)) << e.state;
        // The face is two gradients, one above the other. With h = 28, rows 1 and 13 are the ends
        // of the upper one and rows 14 and 26 the ends of the lower. The border is compared
        // exactly, but these samples may differ a little, as a gradient's colour changes from row
        // to row.
        EXPECT_LE(ColourDistance(p.at(2, 1), ToColorRef(e.colours.upperTop)), 12) << e.state;
        EXPECT_LE(ColourDistance(p.at(2, h / 2 - 1), ToColorRef(e.colours.upperMiddle)), 12) << e.state;
        EXPECT_LE(ColourDistance(p.at(2, h / 2), ToColorRef(e.colours.lowerMiddle)), 12) << e.state;
        EXPECT_LE(ColourDistance(p.at(2, h - 2), ToColorRef(e.colours.lowerBottom)), 12) << e.state;
        EXPECT_EQ(p.at(0, 0), PanelColour) << e.state; // the rounded corner shows the parent
    };
    check({"normal", GlowButton::ColoursFor(GlowState::Normal)});
    MouseMove(go.hwnd(), 10, 10);
    // The target is read before any messages are pumped: it changes with the mouse move itself,
    // while the current colours are only compared once the fade is over.
    EXPECT_EQ(go.targetColours(), GlowButton::ColoursFor(GlowState::Hot));
    check({"hot", GlowButton::ColoursFor(GlowState::Hot)});
    MouseDown(go.hwnd(), 10, 10);
    check({"down", GlowButton::ColoursFor(GlowState::Down)});
    // The pointer has not left, so the release leads back to hot and not to normal.
    MouseUp(go.hwnd(), 10, 10);
    check({"hot after the click", GlowButton::ColoursFor(GlowState::Hot)});
    // Sent directly, so the test does not depend on the system noticing that the pointer has gone.
    SendMessageW(go.hwnd(), WM_MOUSELEAVE, 0, 0);
    check({"normal after leaving", GlowButton::ColoursFor(GlowState::Normal)});
}

TEST_F(ButtonsTest, GlowButtonDrawsItsPictureAndCaptionSideBySide) {
    auto a = args<GlowButtonArgs>(508, 393, 183, 29);
    a.picture = Glyph::Eula;
    a.text = L"End User License Agreement";
    HFONT tahoma = CreatePixelFont(L"Tahoma", 11, 96);
    a.font = tahoma;
    GlowButton eula(a);
    const Pixels p = Pixels::Of(eula.hwnd());
    // Ink of the caption right of the 16-px image, none left of the group.
    EXPECT_GT(p.inkIn({40, 4, 175, 25}), 40);
    // Picture and caption stand as one group with room to its left, so ink in this strip would
    // mean the group starts too near the edge.
    EXPECT_EQ(p.inkIn({2, 4, 10, 25}), 0);
    // Zeroed first, so a failed read compares as an empty string. The caption's 26 characters and
    // the terminator fit easily in 64.
    wchar_t text[64] = {};
    GetWindowTextW(eula.hwnd(), text, 64);
    EXPECT_STREQ(text, L"End User License Agreement");
    DeleteObject(tahoma);
}

TEST_F(ButtonsTest, GradientButtonBevelIsLightAboveAndSwapsWhilePressedButNotOnHover) {
    int clicks = 0;
    auto a = args<GradientButtonArgs>(618, 7, 25, 22);
    a.glyph = Glyph::Collapse;
    GradientButton button(a);
    button.onClick = [&] { ++clicks; };
    const int w = 25, h = 22;
    // Kept as the reference for the hover comparison and for the glyph checks at the end, so it
    // must be taken before any mouse message.
    const Pixels up = Pixels::Of(button.hwnd());
    // Row 0 is the outline and row 1 the bevel inside it; likewise h - 2 is the bevel row above
    // the bottom outline.
    EXPECT_EQ(up.at(w / 2, 1), ToColorRef(button.colours().light));
    EXPECT_EQ(up.at(w / 2, h - 2), ToColorRef(button.colours().dark));
    EXPECT_EQ(up.at(w / 2, 0), ToColorRef(button.colours().outline));
    EXPECT_EQ(up.at(0, 0), PanelColour); // rounded corner
    // The face between: a gradient from #D5E4F2 to #C0DEFE.
    EXPECT_LE(ColourDistance(up.at(3, 3), RGB(0xD5, 0xE4, 0xF2)), 6);
    EXPECT_LE(ColourDistance(up.at(3, h - 4), RGB(0xC0, 0xDE, 0xFE)), 6);

    MouseMove(button.hwnd(), 5, 5);
    const Pixels hover = Pixels::Of(button.hwnd());
    // Hovering must change nothing at all, so all 25 x 22 = 550 pixels are compared. ASSERT stops
    // at the first difference instead of reporting hundreds.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(hover.at(x, y), up.at(x, y)) << x << "," << y;

    MouseDown(button.hwnd(), 5, 5);
    const Pixels pressed = Pixels::Of(button.hwnd());
    EXPECT_EQ(pressed.at(w / 2, 1), ToColorRef(button.colours().dark));
    EXPECT_EQ(pressed.at(w / 2, h - 2), ToColorRef(button.colours().light));
    MouseUp(button.hwnd(), 5, 5);
    EXPECT_EQ(clicks, 1);
    // The glyph: a black triangle in the upper part, its top 3 px below the edge.
    EXPECT_GT(up.inkIn({4, 3, w - 4, 19}, 60), 10);
    EXPECT_EQ(up.inkIn({0, 0, w, 3}, 60), 0);
}

TEST_F(ButtonsTest, GradientButtonClicksOnEnterAndOnSpaceReleasedWithoutAFocusMark) {
    int clicks = 0;
    GradientButton button(args<GradientButtonArgs>(618, 7, 25, 22));
    button.onClick = [&] { ++clicks; };
    SetFocus(button.hwnd());
    const Pixels unfocused = Pixels::Of(button.hwnd());
    HWND h = button.hwnd();
    // Sent and not posted, so the button has handled the key by the time the next line reads the
    // count.
    SendMessageW(h, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(clicks, 1);
    // Bit 30 of lParam says the key was already down before this message, which tells a repeat
    // from a fresh press.
    SendMessageW(h, WM_KEYDOWN, VK_RETURN, 1 | (1 << 30)); // auto-repeat clicks no more
    SendMessageW(h, WM_KEYUP, VK_RETURN, 1);
    EXPECT_EQ(clicks, 1);
    SendMessageW(h, WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(clicks, 1); // Space clicks on release
    EXPECT_TRUE(button.isPressed());
    SendMessageW(h, WM_KEYUP, VK_SPACE, 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button.isPressed());
    // A dialog's message loop asks this question with the key message in lParam. The answer
    // DLGC_WANTMESSAGE makes it pass Enter on to this button instead of using it for the default
    // button.
    MSG enter{h, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
    EXPECT_EQ(SendMessageW(h, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)), DLGC_WANTMESSAGE);
    // Focused or not, it looks the same.
    SetFocus(window_.hwnd());
    // The earlier picture was taken while the button had the focus, this one after the focus went
    // to the panel, so a focus mark in either would break the comparison.
    const Pixels focused = Pixels::Of(button.hwnd());
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 25; ++x) ASSERT_EQ(focused.at(x, y), unfocused.at(x, y)) << x << "," << y;
}

// The copy-down group: a table of steps with the down states after each.
TEST_F(ButtonsTest, FlatButtonGroupKeepsOneMemberDownAndTheHandlerSeesTheNewState) {
    std::array<std::unique_ptr<FlatButton>, 4> group;
    std::vector<std::string> events;
    for (int i = 0; i < 4; ++i) {
        auto a = args<FlatButtonArgs>(523, 30 + 38 * i, 23, 22, 10 + i);
        a.groupIndex = 52;
        group[i] = std::make_unique<FlatButton>(a);
        // Takes i by value, as the loop variable changes, and the group by reference, as later
        // members do not exist yet. It records all four states at the moment of the call, so
        // "3:uuDu" proves the group had switched before the handler ran.
        group[i]->onClick = [&, i] {
            std::string state;
            for (auto& b : group) state += b->isDown() ? 'D' : 'u';
            events.push_back(std::to_string(i + 1) + ":" + state);
        };
    }
    // No group index is set here, so this button shows how one outside any group behaves.
    auto picker = args<FlatButtonArgs>(8, 7, 28, 28, 20);
    picker.glyph = Glyph::Picker;
    FlatButton ungrouped(picker);

    struct Step {
        const char* action;
        int button;
        const char* downAfter;
    };
    // Each row starts from the state the row before left, so the order matters: from Duuu a click
    // on the third gives uuDu, and setting the second down gives uDuu.
    const Step steps[] = {
        {"click", 0, "Duuu"},  {"click", 0, "Duuu"}, // a click on the pressed one keeps it pressed
        {"click", 2, "uuDu"},  {"set down", 1, "uDuu"}, {"set up", 1, "uuuu"}, // all up from the program
        {"set up", 3, "uuuu"}, {"click", 3, "uuuD"},
    };
    for (const Step& s : steps) {
        FlatButton& b = *group[static_cast<size_t>(s.button)];
        if (std::string(s.action) == "click")
            Click(b.hwnd(), 5, 5);
        else
            b.setDown(std::string(s.action) == "set down");
        std::string state;
        for (auto& m : group) state += m->isDown() ? 'D' : 'u';
        EXPECT_EQ(state, s.downAfter) << s.action << " " << s.button + 1;
    }
    // Seven steps but four events: setDown raises none, while a click on the member already down
    // still raises one.
    EXPECT_EQ(events, (std::vector<std::string>{"1:Duuu", "1:Duuu", "3:uuDu", "4:uuuD"}));

    Click(ungrouped.hwnd(), 5, 5);
    EXPECT_FALSE(ungrouped.isDown()); // group 0: never down
    ungrouped.setDown(true);
    EXPECT_FALSE(ungrouped.isDown());
    // The ungrouped button's click and setDown must not have lifted the group's member, still down
    // from the last step.
    EXPECT_TRUE(group[3]->isDown());
}

TEST_F(ButtonsTest, FlatButtonIsTransparentAtRestAndShowsAnEdgeWhenHotOrDown) {
    auto a = args<FlatButtonArgs>(523, 30, 23, 22);
    a.groupIndex = 52;
    FlatButton button(a);
    const Pixels rest = Pixels::Of(button.hwnd());
    EXPECT_EQ(rest.at(0, 0), PanelColour);
    EXPECT_EQ(rest.at(22, 21), PanelColour);
    // Counts the pixels of the inner part that stand out clearly from the panel; each comparison
    // adds 0 or 1.
    int glyph = 0; // the blue arrow
    for (int y = 3; y < 19; ++y)
        for (int x = 3; x < 20; ++x) glyph += ColourDistance(rest.at(x, y), PanelColour) > 60;
    EXPECT_GT(glyph, 10);
    // The corner pixel serves as the sign of an edge: panel colour at rest, something else when
    // hot or down.
    MouseMove(button.hwnd(), 5, 5);
    EXPECT_NE(Pixels::Of(button.hwnd()).at(0, 0), PanelColour);
    SendMessageW(button.hwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Pixels::Of(button.hwnd()).at(0, 0), PanelColour);
    // The leave message has already ended the hot state, so the edge seen now comes from being
    // down alone.
    button.setDown(true);
    EXPECT_NE(Pixels::Of(button.hwnd()).at(0, 0), PanelColour);
}

TEST_F(ButtonsTest, SpeedButtonShowsAPushButtonFaceThatChangesWhilePressed) {
    auto a = args<SpeedButtonArgs>(556, 127, 24, 24);
    a.glyph = Glyph::Eraser;
    SpeedButton button(a);
    const Pixels rest = Pixels::Of(button.hwnd());
    EXPECT_NE(rest.at(1, 1), PanelColour); // a face, not the parent's background
    MouseDown(button.hwnd(), 5, 5);
    const Pixels pressed = Pixels::Of(button.hwnd());
    // Asks only that the press can be seen, in more than 20 of 576 pixels, without fixing how the
    // pressed face looks.
    int differing = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) differing += pressed.at(x, y) != rest.at(x, y);
    EXPECT_GT(differing, 20);
    MouseUp(button.hwnd(), 5, 5);
}

// Told a new DPI (after its owner resized it), a button draws the image made for that DPI.
TEST_F(ButtonsTest, AtOneAndAHalfTimesTheDpiTheGlyphIsOneAndAHalfTimesAsLarge) {
    auto a = args<FlatButtonArgs>(366, 190, 26, 26);
    a.glyph = Glyph::Flip;
    FlatButton button(a);
    // Measures from the leftmost to the rightmost column with ink. If nothing is drawn, the start
    // values give -1 - 26 + 1 = -26, which fails the check for more than 10 instead of passing as
    // a width.
    const auto inkWidth = [&] {
        const Pixels p = Pixels::Of(button.hwnd());
        int left = p.width(), right = -1;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                if (ColourDistance(p.at(x, y), PanelColour) > 40) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left + 1;
    };
    const int at96 = inkWidth();
    // The test plays the owner's part: position and size times 1.5, so 366, 190, 26 become 549,
    // 285, 39. Only then is the button told its DPI.
    SetWindowPos(button.hwnd(), nullptr, 549, 285, 39, 39, SWP_NOZORDER | SWP_NOACTIVATE);
    button.setDpi(144, nullptr);
    const int at144 = inkWidth();
    EXPECT_GT(at96, 10);
    // Multiplies before dividing, so an odd width loses only half a pixel. An ink width of 20 may
    // become 28 to 32, as the larger image has edges of its own.
    EXPECT_NEAR(at144, at96 * 3 / 2, 2);
}

} // namespace
} // namespace tintlore::win32

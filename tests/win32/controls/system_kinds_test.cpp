// The surface and the kinds built on the system's controls (check box, link label, edit box): what
// they paint, and that their notifications come back to them through the panel they sit on.

#include "ui/win32/controls/check_box.h"
#include "ui/win32/controls/edit_box.h"
#include "ui/win32/controls/link_label.h"
#include "ui/win32/controls/surface.h"

#include "win32_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tintlore::win32 {
namespace {

using namespace test;

// Not the test window's colour: what shows must come from the control's own answer.
constexpr COLORREF Back = RGB(0x30, 0x90, 0x50);

// Puts check boxes, link labels, edit boxes and surfaces on a coloured panel and checks their
// callbacks and painted pixels. SetUp builds the panel inside the test window, and on() fills in
// the arguments the kinds share, with the panel as parent, so a click's notification has to pass
// through the panel to reach the control's own callback. The tests then set what is special to a
// kind, build it, act on it and read its state or its pixels.
class SystemKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window_.hwnd()) GTEST_SKIP() << "no display: the window tests need an X server for Wine";
        SurfaceArgs panelArgs;
        panelArgs.parent = window_.hwnd();
        panelArgs.rect = {0, 0, 600, 300};
        panelArgs.back = Back;
        panelArgs.container = true;
        panel_ = std::make_unique<Surface>(panelArgs);
        // Shows the window without activating it, after the panel exists, so that the panel is
        // part of what is first shown.
        ShowWindow(window_.hwnd(), SW_SHOWNA);
        Pump();
    }
    // Works for any argument struct that has these five fields. It turns width and height into the
    // right and bottom edges and gives each control of a test its own id, counting from 1, so that
    // notifications sent to the shared parent can be told apart.
    template <class Args> Args on(int left, int top, int width, int height, const wchar_t* text) {
        Args a;
        a.parent = panel_->hwnd();
        a.id = ++id_;
        a.rect = {left, top, left + width, top + height};
        a.text = text;
        a.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        return a;
    }
    TestWindow window_;
    // Declared after the window so that it is destroyed first, while its parent still exists.
    std::unique_ptr<Surface> panel_;
    int id_ = 0;
};

TEST_F(SystemKindsTest, ACheckBoxOnAPanelChecksOnAClickAndShowsItsBackground) {
    auto args = on<CheckBoxArgs>(10, 10, 120, 17, L"Use alpha");
    args.background = Back;
    CheckBox box(args);
    int clicks = 0;
    box.onClick = [&] { ++clicks; };
    // The click lands near the left end, on the check mark's square. The control must flip its own
    // state as well as call onClick, which is why both are checked after each click.
    Click(box.hwnd(), 6, 8);
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(box.isChecked());
    Click(box.hwnd(), 6, 8);
    Pump();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(box.isChecked());
    box.setChecked(true);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(clicks, 2) << "setting the check is no click";
    const Pixels p = Pixels::Of(box.hwnd());
    // The right-hand corners lie beyond the caption, so they show the background alone.
    EXPECT_EQ(p.at(p.width() - 1, 0), Back);
    EXPECT_EQ(p.at(p.width() - 1, p.height() - 1), Back);
}

TEST_F(SystemKindsTest, ALinkLabelReportsTheAnchorClickedWithItsAddress) {
    auto args = on<LinkLabelArgs>(10, 40, 300, 17, L"<a href=\"https://example.org/x\">example</a>");
    args.background = Back;
    LinkLabel link(args);
    std::wstring clicked;
    link.onClick = [&](const std::wstring& href) { clicked = href; };
    // The label is 300 wide but its text is short, so the ideal width must come from the text and
    // not from the control's size or the 600 offered.
    EXPECT_GT(link.idealWidth(600), 10);
    EXPECT_LT(link.idealWidth(600), 300);
    Click(link.hwnd(), 8, 8);
    Pump();
    EXPECT_EQ(clicked, L"https://example.org/x");
    for (int round = 0; round < 2; ++round) { // the brush survives the control's use of it
        const Pixels p = Pixels::Of(link.hwnd());
        EXPECT_EQ(p.at(p.width() - 1, p.height() - 1), Back) << round;
    }
}

TEST_F(SystemKindsTest, AnEditBoxReportsEachCharacterAndMayKeepEnterAndEscape) {
    for (bool keeps : {false, true}) {
        auto args = on<EditBoxArgs>(10, 70, 160, 26, L"");
        args.typesEnterAndEscape = keeps;
        EditBox box(args);
        std::wstring seen;
        box.onChar = [&](wchar_t c) { seen += c; };
        TypeText(box.hwnd(), L"red");
        // Enter is sent with its character. onChar has to report the "\r", but the single-line
        // field must not take it into its text, which stays "red".
        PressKey(box.hwnd(), VK_RETURN, L'\r');
        EXPECT_EQ(seen, L"red\r");
        EXPECT_EQ(box.text(), L"red");
        // What the dialog keys ask before they take Enter or Escape from the focused control.
        for (UINT vk : {UINT{VK_RETURN}, UINT{VK_ESCAPE}}) {
            MSG key{box.hwnd(), WM_KEYDOWN, vk, 0, 0, {}};
            // WM_GETDLGCODE carries the key in wParam and the pending message in lParam.
            // DLGC_WANTMESSAGE in the answer claims that message for the control, so it must be
            // set exactly when typesEnterAndEscape is; otherwise Enter and Escape stay with the
            // dialog.
            const LRESULT code = SendMessageW(box.hwnd(), WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(&key));
            EXPECT_EQ((code & DLGC_WANTMESSAGE) != 0, keeps) << vk;
        }
        const std::wstring longText(40000, L'x'); // beyond the default limit of 32767
        box.setText(longText);
        EXPECT_EQ(box.text(), longText) << "no length limit";
    }
}

TEST_F(SystemKindsTest, SurfacesPaintTheirColourTextAndBevel) {
    auto labelArgs = on<SurfaceArgs>(10, 110, 100, 13, L"Try This");
    labelArgs.back = RGB(0xD5, 0xE4, 0xF2);
    labelArgs.ink = RGB(0, 0, 0xFF);
    Surface label(labelArgs);
    const Pixels text = Pixels::Of(label.hwnd());
    // Counts the pixels close to pure blue. The tolerance of 60 lets slightly blended edge pixels
    // count, and more than ten are asked for so that a stray one does not pass for text.
    int ink = 0;
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x) ink += ColourDistance(text.at(x, y), RGB(0, 0, 0xFF)) < 60;
    EXPECT_GT(ink, 10) << "the text in its ink";
    EXPECT_EQ(text.at(text.width() - 1, 0), RGB(0xD5, 0xE4, 0xF2));

    auto panelArgs = on<SurfaceArgs>(10, 130, 200, 60, L"");
    panelArgs.back = RGB(0xF0, 0xF0, 0xF0);
    panelArgs.bevel = true;
    Surface colourPanel(panelArgs);
    // The colour is changed after the window was created, so the red read below shows that setBack
    // reaches the painting and is not just stored.
    colourPanel.setBack(RGB(0xFF, 0, 0));
    const Pixels p = Pixels::Of(colourPanel.hwnd());
    EXPECT_EQ(p.at(100, 30), RGB(0xFF, 0, 0));
    // Both edges are read at half height, away from the corners where the light and dark sides of
    // the bevel meet.
    EXPECT_NE(p.at(0, 30), RGB(0xFF, 0, 0)) << "the bevel's light edge";
    EXPECT_NE(p.at(p.width() - 1, 30), RGB(0xFF, 0, 0)) << "the bevel's dark edge";
}

} // namespace
} // namespace tintlore::win32

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ui/common/app_title.h"
#include "ui/common/button_faces.h"
#include "ui/common/flat_button_group.h"
#include "ui/common/show_request.h"
#include "ui/common/window_metrics.h"

namespace tintlore {
namespace {

TEST(FlatButtonGroup, ClickPressesOneAndRaisesTheRestOfItsGroup) {
    std::array<FlatButtonState, 5> b{{{52, false}, {52, true}, {52, false}, {52, false}, {0, false}}};
    std::array<FlatButtonState*, 5> all{&b[0], &b[1], &b[2], &b[3], &b[4]};
    ClickFlatButton(all, b[2]);
    EXPECT_FALSE(b[1].down);
    EXPECT_TRUE(b[2].down);
    ClickFlatButton(all, b[2]); // all up is not allowed: the pressed one stays down
    EXPECT_TRUE(b[2].down);
    ClickFlatButton(all, b[4]); // in no group: never down
    EXPECT_FALSE(b[4].down);
    EXPECT_TRUE(b[2].down);
}

TEST(FlatButtonGroup, TheProgramMayRaiseAnyMember) {
    std::array<FlatButtonState, 3> b{{{52, false}, {52, false}, {7, true}}};
    std::array<FlatButtonState*, 3> all{&b[0], &b[1], &b[2]};
    SetFlatButtonDown(all, b[0], true);
    SetFlatButtonDown(all, b[1], true);
    EXPECT_FALSE(b[0].down);
    EXPECT_TRUE(b[1].down);
    EXPECT_TRUE(b[2].down); // another group keeps its member
    SetFlatButtonDown(all, b[1], false);
    EXPECT_FALSE(b[0].down || b[1].down);
}

TEST(WindowMetrics, HeightsFromTheFrameAsRead) {
    // Windows 10's caption and fixed border, 29 pixels: the declared client area at the normal height.
    EXPECT_EQ(ClientHeightForOuter(TMainFrm::NormalHeight, 29), declaration::MainWindow().client.height);
    EXPECT_EQ(ClientHeightForOuter(TMainFrm::RibbonHeight, 29), 46);
    // Wine's own frame, 25 pixels: more client, the same outer heights.
    EXPECT_EQ(ClientHeightForOuter(TMainFrm::NormalHeight, 25), 465);
    EXPECT_EQ(ClientHeightForOuter(TMainFrm::RibbonHeight, 25), 50);
    EXPECT_EQ(ClientHeightForOuter(75, 37), 38); // a taller frame leaves less client
    EXPECT_EQ(ClientHeightForOuter(10, 29), 0);
    EXPECT_EQ(OuterHeightForClient(declaration::MainWindow().client.height, 29), 490);
}

TEST(WindowMetrics, CentredOnTheMonitorTruncatingTowardZero) {
    using declaration::Rect;
    EXPECT_EQ(CentredOn({713, 490}, Rect{0, 0, 1920, 1080}), (Rect{603, 295, 713, 490}));
    EXPECT_EQ(CentredOn({713, 490}, Rect{-1920, -200, 1920, 1080}), (Rect{-1317, 95, 713, 490}));
    EXPECT_EQ(CentredOn({713, 490}, Rect{0, 0, 640, 479}), (Rect{-36, -5, 713, 490}));
}

TEST(WindowMetrics, TheMessageDialogGoesOverItsShownOwnerElseOnTheWorkArea) {
    using declaration::Rect;
    // A taskbar of 40 pixels at the bottom of a 1280 x 1024 screen.
    const Rect work{0, 0, 1280, 984};
    const Rect owner{100, 50, 713, 490};
    const Rect strip{100, 50, 713, 75}; // the collapsed window
    EXPECT_EQ(MessageDialogPlace({300, 150}, &owner, work), (Rect{306, 220, 300, 150}));
    EXPECT_EQ(MessageDialogPlace({300, 150}, &strip, work), (Rect{306, 13, 300, 150}));
    // No shown owner: the work area, not the whole screen (which would give top 437).
    EXPECT_EQ(MessageDialogPlace({300, 150}, nullptr, work), (Rect{490, 417, 300, 150}));
}

TEST(GlowButton, StateColoursAndFade) {
    const TColor caption = 0x123456;
    EXPECT_EQ(GlowColoursFor(GlowState::Normal, caption).upperTop, FromRgb(0xC8, 0xDB, 0xEE));
    EXPECT_EQ(GlowColoursFor(GlowState::Normal, caption).caption, caption);
    EXPECT_EQ(GlowColoursFor(GlowState::Hot, caption).border, FromRgb(0xDB, 0xCE, 0x99));
    EXPECT_EQ(GlowColoursFor(GlowState::Down, caption).lowerMiddle, FromRgb(0xF1, 0x72, 0x0E));
    EXPECT_EQ(GlowStateFor(true, false), GlowState::Hot);
    EXPECT_EQ(GlowStateFor(true, true), GlowState::Down);
    EXPECT_EQ(GlowStateFor(false, false), GlowState::Normal);

    const GlowFade fade{GlowColoursFor(GlowState::Normal, caption), GlowColoursFor(GlowState::Hot, caption),
                        1000};
    EXPECT_EQ(fade.at(1000), fade.from);
    EXPECT_EQ(fade.at(1100), fade.to);
    EXPECT_EQ(fade.at(5000), fade.to);
    EXPECT_TRUE(fade.finishedAt(1100));
    EXPECT_FALSE(fade.finishedAt(1099));
    // Half way, each channel half way: border #9BB9E0 to #DBCE99.
    EXPECT_EQ(fade.at(1050).border, FromRgb(0xBB, 0xC4, 0xBD));
}

TEST(GradientButton, BevelAndOutlineOfTheDeclaredFace) {
    const GradientColours c = GradientColoursFor(15918293, 16703168);
    EXPECT_EQ(c.light, FromRgb(0xFF, 0xFF, 0xFF)); // past full brightness: toward white
    EXPECT_EQ(c.dark, FromRgb(0x94, 0xAB, 0xC3));
    EXPECT_EQ(c.outline, FromRgb(0x71, 0x83, 0x95));
}

TEST(ApplicationTitle, FileNameBeforeTheFirstDotFirstLetterKept) {
    struct Case {
        std::u16string_view path;
        std::u16string_view title;
    };
    const Case cases[] = {
        {u"C:\\Tools\\TINTLORE.EXE", u"Tintlore"},
        {u"/opt/tintlore/Tintlore", u"Tintlore"},
        {u"/a.b/my.Tool.exe", u"my"},
        {u"C:\\x\\\u00C9CRAN.exe", u"\u00C9cran"},
        {u"\u0414\u0418\u0412.exe", u"\u0414\u0438\u0432"},
        {u"x", u"x"},
        {u"", u""},
        {u"C:\\dir\\.hidden", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(ApplicationTitleFor(c.path), c.title);
}

TEST(ShowRequest, OnlyMaximisedAndMinimisedWithoutActivationDiffer) {
    EXPECT_EQ(ShowRequestFor(true, 3), ShowRequest::Maximized);
    EXPECT_EQ(ShowRequestFor(true, 7), ShowRequest::Minimized);
    EXPECT_EQ(ShowRequestFor(true, 1), ShowRequest::Normal);
    EXPECT_EQ(ShowRequestFor(true, 6), ShowRequest::Normal); // SW_MINIMIZE is not honoured
    EXPECT_EQ(ShowRequestFor(false, 3), ShowRequest::Normal);
}

} // namespace
} // namespace tintlore

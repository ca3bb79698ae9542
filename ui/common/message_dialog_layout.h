#pragma once
// The message dialog's looks and layout: its colours and sizes, where the caption strip, the text
// block and the OK button go, and how the marked-up text breaks into lines and where each of its
// pieces (anchors included) lies. Text is measured through a callback, so each front end measures
// with its own fonts.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour.h"
#include "markup/markup.h"
#include "ui/common/main_frm_declaration.h"

namespace tintlore::message_dialog {

// The Windows Vista scheme with the program's settings, as colour values ($00BBGGRR).
inline constexpr TColor BodyTop = 0xFDF8F1;
inline constexpr TColor BodyBottom = 0xFCEFD5;
inline constexpr TColor ButtonFace = 16378322; // $F9E9D2, also the hover colour
inline constexpr TColor ButtonFocused = 0xC0C0C0;
inline constexpr TColor ButtonPressed = 0x808080;
inline constexpr TColor AnchorColour = 0xFF0000;
inline constexpr TColor TextColour = 0x000000;
inline constexpr int SheenOpacity = 100; // of 255: the caption strip's and the button band's white

inline constexpr int TitlePixels = 13;
inline constexpr int TextPixels = 11;
inline constexpr int CaptionHeight = 30;
inline constexpr int ButtonBandHeight = 40;
inline constexpr int SideMargin = 24;
inline constexpr int TextMargin = 16;
inline constexpr int MinWidth = 260;
inline constexpr int MaxTextWidth = 560;
inline constexpr declaration::Size ButtonSize{75, 23};
inline constexpr int CornerRadius = 5;
inline constexpr int ButtonCornerRadius = 4;

struct Layout {
    declaration::Size size;    // the whole dialog
    declaration::Rect caption; // where the title is drawn, centred (elided to this width)
    declaration::Rect text;    // the text block, centred in the message area
    declaration::Rect button;  // the OK button, centred in the button band
    declaration::Rect band;    // the button band at the bottom
};

// The dialog sized to its caption (`titleWidth` as measured), its text block (`textBlock` as laid
// out, at most MaxTextWidth wide) and its button row.
Layout LayOut(declaration::Size textBlock, int titleWidth);

// Width of `text` in the text font (anchors are measured in the same font, underlined).
using MeasureText = std::function<int(std::u16string_view text)>;

// One piece of laid-out text: a stretch of one run on one line.
struct Piece {
    std::u16string text;
    int anchor = -1;       // index of the anchor (0-based, in text order) it belongs to; -1 for plain text
    declaration::Rect box; // within the text block
};

struct TextLayout {
    declaration::Size size; // of the text block
    std::vector<Piece> pieces;
    std::vector<std::u16string> hrefs; // by anchor index
};

// Lays out `runs` in lines of `lineHeight`, each line centred in the block; a line wider than
// `maxWidth` breaks after a blank where one fits, otherwise anywhere. An empty line keeps its height.
TextLayout LayOutText(const std::vector<MarkupRun>& runs, const MeasureText& measure, int lineHeight,
                      int maxWidth = MaxTextWidth);

// The href of the anchor whose piece holds `point` (block coordinates), or null.
const std::u16string* AnchorAt(const TextLayout& layout, int x, int y);

} // namespace tintlore::message_dialog

#pragma once
// When a hint opens and closes, on both windows: a hint opens `pause` ms after the mouse comes to
// rest on a control that has one and stays up `hidePause` ms; while one is up, moving onto another
// hinted control opens its hint after `shortPause` ms (0: at once). Leaving the hinted controls, a
// click or a key press closes the hint. Each front end hands these figures to its platform's tooltip,
// which keeps the one timer and the tooltip window.

namespace tintlore {

struct HintTiming {
    int pause = 500;
    int hidePause = 15000; // the platform's default of 2500 ms is replaced at start-up
    int shortPause = 0;
};

// The program's timing.
inline constexpr HintTiming ApplicationHintTiming{500, 15000, 0};

} // namespace tintlore

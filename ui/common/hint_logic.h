#pragma once
// When a hint opens and closes. A hint opens `pause` ms after the mouse comes to rest on a control
// that has one and stays up `hidePause` ms; while one is up, moving onto another hinted control opens
// its hint after `shortPause` ms (0: at once). Leaving the hinted controls, a click or a key press
// closes the hint. The front end owns the one timer and the tooltip window; this decides.

#include <cstdint>

namespace tintlore {

struct HintTiming {
    int pause = 500;
    int hidePause = 15000; // the platform's default of 2500 ms is replaced at start-up
    int shortPause = 0;
};

// The program's timing.
inline constexpr HintTiming ApplicationHintTiming{500, 15000, 0};

// A control, as the front end names it (a handle or pointer value); 0 is none.
using HintTarget = std::uintptr_t;

struct HintEffects {
    bool stopTimer = false;
    int startTimerMs = -1;  // >= 0: (re)start the one timer with this interval
    HintTarget showFor = 0; // non-zero: show this control's hint below the pointer now
    bool hide = false;      // close the hint that is up
};

class HintLogic {
public:
    explicit HintLogic(HintTiming timing = ApplicationHintTiming) : m_timing(timing) {}

    // The mouse is now over `target`, which has a hint when `hasHint` (0 or no hint: over nothing hinted).
    HintEffects mouseOver(HintTarget target, bool hasHint);
    HintEffects timerFired();
    HintEffects keyOrClick();

    HintTarget shown() const { return m_shown; }
    const HintTiming& timing() const { return m_timing; }

private:
    enum class Waiting { Nothing, ToOpen, ToClose };
    HintTiming m_timing;
    HintTarget m_over = 0;
    HintTarget m_shown = 0;
    Waiting m_waiting = Waiting::Nothing;
};

} // namespace tintlore

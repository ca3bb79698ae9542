/*
 * Turns mouse, timer and key events into orders for the caller, and remembers which control the
 * mouse is on, which hint is up and what the one timer is waiting for. The caller has to carry out
 * each result before the next event, stopping the timer before starting it, or that state drifts
 * from the screen.
 */
#include "ui/common/hint_logic.h"

namespace tintlore {

HintEffects HintLogic::mouseOver(HintTarget target, bool hasHint) {
    if (!hasHint) target = 0;
    // Further moves on one control must not restart the pause, nor reopen a hint that timed out or
    // was dismissed there.
    if (target == m_over) return {};
    m_over = target;
    HintEffects out;
    const bool wasShown = m_shown != 0;
    if (wasShown) {
        out.hide = true;
        m_shown = 0;
    }
    out.stopTimer = true;
    m_waiting = Waiting::Nothing;
    if (target == 0) return out;
    const int delay = wasShown ? m_timing.shortPause : m_timing.pause;
    if (delay <= 0) {
        m_shown = target;
        out.showFor = target;
        out.startTimerMs = m_timing.hidePause;
        m_waiting = Waiting::ToClose;
        return out;
    }
    out.startTimerMs = delay;
    m_waiting = Waiting::ToOpen;
    return out;
}

HintEffects HintLogic::timerFired() {
    HintEffects out;
    out.stopTimer = true;
    switch (m_waiting) {
    case Waiting::Nothing: break;
    case Waiting::ToOpen:
        if (m_over != 0) {
            m_shown = m_over;
            out.showFor = m_over;
            out.startTimerMs = m_timing.hidePause;
            m_waiting = Waiting::ToClose;
            return out;
        }
        break;
    case Waiting::ToClose:
        out.hide = true;
        m_shown = 0;
        break;
    }
    m_waiting = Waiting::Nothing;
    return out;
}

HintEffects HintLogic::keyOrClick() {
    HintEffects out;
    out.stopTimer = true;
    if (m_shown != 0) out.hide = true;
    m_shown = 0;
    m_waiting = Waiting::Nothing;
    return out;
}

} // namespace tintlore

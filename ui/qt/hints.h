#pragma once
// The application's hints on Qt's tooltips: a hint opens `pause` ms after the mouse rests on a
// control that has one, shows the control's whole hint just below the pointer, and stays up for
// `hidePause` ms. While a hint is up, moving onto another control with a hint opens its hint after
// `shortPause` ms instead. A click or a key press closes the hint that is up (the rules of
// hint_timing.h, carried out through Qt's own tooltip timers).

#include "ui/common/hint_timing.h"

class QApplication;

namespace tintlore {

// Installs the timing on the application; what it installs lives as long as the application.
void InstallHints(QApplication& app, HintTiming timing);

} // namespace tintlore

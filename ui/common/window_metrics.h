#pragma once
// The arithmetic between the window's outer size (frame and title bar included), which the height
// modes set, and its client size, which the declaration gives; and the centring at start-up.

#include "ui/common/main_frm_declaration.h"
#include "window/t_main_frm.h"

namespace tintlore {

// The client height that gives `outerHeight` with a frame of `frameHeight` (top plus bottom) as the
// platform reports it now: each front end reads its frame, which differs between systems, window
// managers and Wine; never negative.
int ClientHeightForOuter(int outerHeight, int frameHeight);
// The other way round.
int OuterHeightForClient(int clientHeight, int frameHeight);

// Where the message dialog of `size` goes: centred over its owner's outer rectangle while the owner
// is shown (`shownOwner`; the collapsed strip too), else on the work area of the owner's monitor,
// the screen less the taskbar and panels.
declaration::Rect MessageDialogPlace(declaration::Size size, const declaration::Rect* shownOwner,
                                     const declaration::Rect& workArea);

// The top-left corner that centres a window of `outer` size on `monitor`, halves truncated toward
// zero (a window larger than its monitor gets a negative offset).
declaration::Rect CentredOn(declaration::Size outer, const declaration::Rect& monitor);

} // namespace tintlore

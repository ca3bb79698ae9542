#pragma once
// How each declared kind of control is made on Windows: a table from kind to factory. A factory turns
// a declaration into its kind's creation arguments and binds the kind's events to the TMainFrm
// handler the declaration names.

#include <windows.h>

#include <memory>

#include "ui/win32/controls/control.h"

namespace tintlore {

class TMainFrm;

namespace declaration {
struct Control;
} // namespace declaration

// Where a control is made, besides what its declaration says.
struct ControlSite {
    win32::ControlArgs args;   // parent, id, place, font, text, DPI, visibility and tab stop, worked out
    COLORREF windowColour = 0; // what shows behind a control that has no colour of its own
    TMainFrm* frm = nullptr;   // what the control's events call
};

// The control of the declaration's kind, created on `site`, its events bound.
std::unique_ptr<win32::Control> MakeControl(const declaration::Control& declared, const ControlSite& site);

} // namespace tintlore

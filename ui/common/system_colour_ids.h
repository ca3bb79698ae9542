#pragma once
// The system colours the window declares or paints with (top byte $FF, the system colour index in
// the low byte); each front end resolves them through its platform's colours. Their one home is
// core/system_colours.h, which also knows their default light-theme values for the command line.

#include "core/system_colours.h"

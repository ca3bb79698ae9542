#pragma once
// How the launching program asked the main window to appear.

namespace tintlore {

enum class ShowRequest { Normal, Maximized, Minimized };

// Show command 3 (SW_SHOWMAXIMIZED) opens maximised and 7 (SW_SHOWMINNOACTIVE) minimised; any other
// command, or none given (`commandGiven` false: no STARTF_USESHOWWINDOW), shows the window normally.
ShowRequest ShowRequestFor(bool commandGiven, unsigned showCommand);

} // namespace tintlore

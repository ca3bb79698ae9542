/*
 * Maps the launcher's numeric show command to a way of showing the window, with the two codes
 * defined locally.
 */
#include "ui/common/show_request.h"

namespace tintlore {

namespace {
constexpr unsigned ShowMaximized = 3;     // SW_SHOWMAXIMIZED
constexpr unsigned ShowMinNoActivate = 7; // SW_SHOWMINNOACTIVE
} // namespace

ShowRequest ShowRequestFor(bool commandGiven, unsigned showCommand) {
    // Without the flag the number carries no meaning, so even a 3 is ignored.
    if (!commandGiven) return ShowRequest::Normal;
    switch (showCommand) {
    case ShowMaximized: return ShowRequest::Maximized;
    case ShowMinNoActivate: return ShowRequest::Minimized;
    default: return ShowRequest::Normal;
    }
}

} // namespace tintlore

/*
 * Converts between outer and client heights and centres rectangles, all in plain integer
 * arithmetic without asking the platform.
 */
#include "ui/common/window_metrics.h"

#include <algorithm>

namespace tintlore {

// A frame of 40 in an outer height of 30 gives 0, and converting back then gives 40.
int ClientHeightForOuter(int outerHeight, int frameHeight) { return std::max(0, outerHeight - frameHeight); }

int OuterHeightForClient(int clientHeight, int frameHeight) { return clientHeight + frameHeight; }

declaration::Rect CentredOn(declaration::Size outer, const declaration::Rect& monitor) {
    // The monitor's own offset is added, so a window 800 wide on a monitor at left 1920 and 1920
    // wide starts at 2480.
    return {monitor.left + (monitor.width - outer.width) / 2,
            monitor.top + (monitor.height - outer.height) / 2, outer.width, outer.height};
}

} // namespace tintlore

namespace tintlore {

declaration::Rect MessageDialogPlace(declaration::Size size, const declaration::Rect* shownOwner,
                                     const declaration::Rect& workArea) {
    return CentredOn(size, shownOwner ? *shownOwner : workArea);
}

} // namespace tintlore

// GoogleTest main for the window tests: per-monitor DPI as the program sets it, before any window.

#include <gtest/gtest.h>

#include "ui/win32/dpi.h"

int main(int argc, char** argv) {
    tintlore::EnablePerMonitorDpi();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

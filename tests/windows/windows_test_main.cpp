// GoogleTest main that can also play the child of the start-up test: started with
// --report-show-request, it exits with the show request it found, as a number.

#include "ui/shell/shell.h"

#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--report-show-request") == 0) {
        return static_cast<int>(tintlore::LauncherShowRequest());
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// End-to-end tests run the real window on the offscreen platform, with HOME and the XDG folders
// pointed at an empty folder of their own, so a test can prove that nothing was written there.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "tests/app/app_fixture.h"
#include "ui/qt/app.h"

int main(int argc, char** argv) {
    char pattern[] = "/tmp/tintlore-home-XXXXXX";
    const char* home = mkdtemp(pattern);
    if (!home) return 2;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        setenv(name, home, 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    tintlore::testing::SetEmptyHome(home);

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ConfigureApplication(app);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}

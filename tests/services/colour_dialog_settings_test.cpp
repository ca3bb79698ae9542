// Qt's colour dialog stores its custom colours in the user's settings; ours must leave no file
// behind and must not pick up what such a file holds. The run under test is a child process of this
// binary, so that its whole life (start, dialog, exit) happens with HOME and the XDG folders
// pointing at a scratch folder.
#include "ui/qt/services/platform_services.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace tintlore {
namespace {

constexpr char ChildFlag[] = "TINTLORE_COLOUR_DIALOG_CHILD";

// The child: a run that defines a custom colour in the dialog and ends.
TEST(ColourDialogChild, DefinesACustomColourAndEnds) {
    if (qEnvironmentVariableIsEmpty(ChildFlag)) GTEST_SKIP() << "runs only as the child of the test below";
    PlatformServices services(nullptr);
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        ASSERT_EQ(QColorDialog::customColor(i), QColor(Qt::white))
            << "slot " << i << " came from the settings";
    services.setColorDialogHookForTesting([](QColorDialog& d) {
        QColorDialog::setCustomColor(0, QColor(1, 2, 3));
        d.accept();
    });
    services.ExecuteColorDialog(0);
    services.ExecuteColorDialog(0);
}

QStringList EverythingIn(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) entries << it.next();
    entries.sort();
    return entries;
}

// Runs the child with HOME and the XDG folders inside `home`; true when it ran and passed.
void RunChild(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(ChildFlag, "1");
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_STATE_HOME", home + "/.local/state");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ColourDialogChild.DefinesACustomColourAndEnds"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    EXPECT_FALSE(output.contains("SKIPPED")) << output.toStdString();
}

TEST(ColourDialogSettingsTest, EmptyHomeStaysEmpty) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    RunChild(home.path());
    EXPECT_EQ(EverythingIn(home.path()), QStringList());
}

TEST(ColourDialogSettingsTest, StoredCustomColoursAreNeitherReadNorRewritten) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir().mkpath(home.path() + "/.config"));
    const QString stored = home.path() + "/.config/QtProject.conf";
    const QByteArray contents = "[Qt]\ncustomColors\\0=4294901760\ncustomColors\\5=4278255360\n";
    {
        QFile f(stored);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    const QStringList before = EverythingIn(home.path());
    RunChild(home.path()); // the child checks that every slot starts unset
    EXPECT_EQ(EverythingIn(home.path()), before);
    QFile f(stored);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), contents);
}

} // namespace
} // namespace tintlore

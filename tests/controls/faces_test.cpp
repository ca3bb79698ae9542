/*
 * Checks how a wanted font family is turned into one that can be used, with Qt's substitution
 * table as the input. Each case registers what it needs, asks InstalledFamily, and removes its
 * entries again. The table is shared by the whole process, so a leftover entry would reach the
 * later cases.
 */
#include "ui/qt/controls/faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

namespace tintlore {
namespace {

// A family every test machine has (the window's own fonts are not assumed here).
QString SomeInstalledFamily() {
    const QStringList families = QFontDatabase::families();
    return families.isEmpty() ? QString() : families.first();
}

TEST(InstalledFamily, AnInstalledFamilyIsAskedForItself) {
    const QString family = SomeInstalledFamily();
    ASSERT_FALSE(family.isEmpty());
    // A decoy: the substitute must be ignored as long as the family itself is installed.
    QFont::insertSubstitution(family, QStringLiteral("No Such Face Either"));
    EXPECT_EQ(InstalledFamily(family), family);
    QFont::removeSubstitutions(family);
}

TEST(InstalledFamily, AMissingFamilyGivesItsFirstInstalledSubstitute) {
    const QString installed = SomeInstalledFamily();
    ASSERT_FALSE(installed.isEmpty());
    const QString missing = QStringLiteral("Tintlore Missing Face");
    // The first substitute is missing too, so the answer has to come from the second.
    QFont::insertSubstitutions(missing, {QStringLiteral("Another Missing Face"), installed});
    EXPECT_EQ(InstalledFamily(missing), installed);
    QFont::removeSubstitutions(missing);
}

TEST(InstalledFamily, AMissingFamilyWithoutInstalledSubstitutesStaysAsItIs) {
    const QString missing = QStringLiteral("Tintlore Missing Face");
    EXPECT_EQ(InstalledFamily(missing), missing);
    QFont::insertSubstitution(missing, QStringLiteral("Another Missing Face"));
    EXPECT_EQ(InstalledFamily(missing), missing);
    QFont::removeSubstitutions(missing);
}

} // namespace
} // namespace tintlore

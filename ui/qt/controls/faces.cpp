/*
 * Picks a font family that is really installed, trying the wanted one first and then its
 * registered substitutes in order, and builds pixel-sized fonts from the result. The installed
 * list is fetched anew on each lookup.
 */
#include "ui/qt/controls/faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace tintlore {

QString InstalledFamily(const QString& family) {
    const QStringList installed = QFontDatabase::families();
    // Qt keeps substitutes in lower case; the installed list has the family's own spelling.
    auto spelling = [&installed](const QString& f) {
        for (const QString& i : installed)
            if (i.compare(f, Qt::CaseInsensitive) == 0) return i;
        return QString();
    };
    if (!spelling(family).isEmpty()) return family;
    // The comparison ignores case, and the result carries the installed spelling, not the
    // substitute's.
    for (const QString& standIn : QFont::substitutes(family))
        if (const QString found = spelling(standIn); !found.isEmpty()) return found;
    return family;
}

QFont PixelFont(const QString& family, int pixels, bool bold) {
    QFont font(InstalledFamily(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace tintlore

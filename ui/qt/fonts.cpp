#include "fonts.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace tintlore {

void RegisterFontSubstitutes() {
    const QStringList families = QFontDatabase::families();
    auto has = [&families](const QString& family) { return families.contains(family, Qt::CaseInsensitive); };

    // Wine's Tahoma is made to Tahoma's metrics; Debian ships it outside fontconfig's folders.
    // Only the regular face: Wine's bold file has regular-weight strokes at the small sizes the
    // window uses, so bold text would not look bold. Without it Qt emboldens the regular face,
    // which also keeps the advances, so a label turned bold keeps its width.
    if (!has(QStringLiteral("Tahoma"))) {
        const QString regular = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
        if (QFile::exists(regular)) QFontDatabase::addApplicationFont(regular);
    }
    struct Substitute {
        const char* face;
        const char* standIns[3];
    };
    const Substitute substitutes[] = {
        {"Tahoma", {"DejaVu Sans", "Liberation Sans", nullptr}},
        {"Arial", {"Liberation Sans", "DejaVu Sans", nullptr}},
        {"Lucida Sans Typewriter", {"Liberation Mono", "DejaVu Sans Mono", nullptr}},
        {"Segoe UI", {"Open Sans", "Liberation Sans", "DejaVu Sans"}},
    };
    for (const Substitute& s : substitutes) {
        const QString face = QString::fromLatin1(s.face);
        if (has(face)) continue;
        QStringList standIns;
        for (const char* standIn : s.standIns)
            if (standIn) standIns << QString::fromLatin1(standIn);
        QFont::insertSubstitutions(face, standIns);
    }
}

void SetApplicationFont(const QFont& font) {
    const QFont system = QApplication::font();
    QApplication::setFont(font); // first: it clears the fonts set per kind of widget
    for (const char* kind : {"QMenu", "QTipLabel", "QDialog"}) QApplication::setFont(system, kind);
}

} // namespace tintlore

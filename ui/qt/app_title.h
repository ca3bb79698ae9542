#pragma once
// The application title: the executable's file name without its folder, cut before its first ".",
// first character unchanged and every later letter in lower case.

#include <QFileInfo>
#include <QString>

namespace tintlore {

inline QString ApplicationTitleFor(const QString& exePath) {
    QString name = QFileInfo(exePath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) name.truncate(dot);
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return name;
}

} // namespace tintlore

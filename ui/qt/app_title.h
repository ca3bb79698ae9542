#pragma once
// The application title from the executable's path, by the shared rule (ui/common/app_title.h).

#include <QString>

#include "ui/common/app_title.h"

namespace tintlore {

inline QString ApplicationTitleFor(const QString& exePath) {
    return QString::fromStdU16String(ApplicationTitleFor(exePath.toStdU16String()));
}

} // namespace tintlore

#pragma once
// A catalogue's items as the window hands them to a search box.

#include "core/catalogues.h"

#include <QStringList>

namespace tintlore {

inline QStringList CatalogueRows(int number) {
    QStringList rows;
    for (std::u16string_view item : Catalogue(number))
        rows.append(QString::fromUtf16(item.data(), static_cast<qsizetype>(item.size())));
    return rows;
}

} // namespace tintlore

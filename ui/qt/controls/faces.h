#pragma once

#include <QFont>
#include <QString>

namespace tintlore {

// The family to ask for in place of `family`: the family itself when it is installed, otherwise the
// first of its registered substitutes that is (QFont::insertSubstitutions), otherwise the family.
// Asking for the stand-in directly draws the same face Qt's own substitution would pick, but spares
// Qt the system's fallback list for the missing family, which costs more than the face itself.
QString InstalledFamily(const QString& family);

// `family` (through InstalledFamily) at a size in pixels, so text keeps its size at any screen density.
QFont PixelFont(const QString& family, int pixels, bool bold = false);

} // namespace tintlore

#pragma once
// UTF-16 texts of the core and window layers to and from QString, without re-encoding.

#include <QString>

#include <string>
#include <string_view>

namespace tintlore {

inline QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text) { return text.toStdU16String(); }

} // namespace tintlore

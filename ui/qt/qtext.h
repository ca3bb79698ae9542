#pragma once
// UTF-16 texts of the core and window layers to and from QString, without re-encoding.

#include <QString>
#include <QStringList>

#include <span>
#include <string>
#include <string_view>

namespace tintlore {

inline QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text) { return text.toStdU16String(); }

// A list of texts (a catalogue's items, say) as the rows of a search box.
inline QStringList ToQStringList(std::span<const std::u16string_view> texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (std::u16string_view text : texts) list.append(ToQString(text));
    return list;
}

} // namespace tintlore

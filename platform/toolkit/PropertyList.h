#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace qlr {

// Property lists (XML or binary) to and from QVariant:
// dictionary ↔ QVariantMap, array ↔ QVariantList, string ↔ QString, integer ↔ qint64,
// real ↔ double, boolean ↔ bool, date ↔ QDateTime (UTC; XML keeps whole seconds, binary
// microseconds), data ↔ QByteArray.
class PropertyList {
public:
    enum class Format { Xml, Binary };

    // Parses XML or binary (told apart by the "bplist00" magic). An invalid QVariant and a message in
    // *error when the bytes are no property list.
    static QVariant fromData(const QByteArray& bytes, QString* error = nullptr);
    static QVariant readFile(const QString& path, QString* error = nullptr);

    // Null when the value holds a type a property list cannot carry (the message says which).
    static QByteArray toData(const QVariant& value, Format format = Format::Xml, QString* error = nullptr);
    // Written to a temporary file beside the destination, flushed, then renamed into place.
    static bool writeFile(const QString& path, const QVariant& value, Format format = Format::Xml,
                          QString* error = nullptr);
};

} // namespace qlr

/*
 * Converts between libplist node trees and QVariant, and reads and writes the encoded bytes.
 * Decoding parses the bytes into a tree, copies it recursively into variants and frees it;
 * encoding builds a tree from the variant, serialises it and copies the output into a QByteArray.
 * An invalid variant or an empty array signals failure, so callers test for those before using the
 * result.
 */
#include "PropertyList.h"

#include "AtomicFile.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <plist/plist.h>

#include <memory>

namespace qlr {
namespace {

// Property-list dates count seconds from 2001-01-01 UTC.
constexpr qint64 kPlistEpochOffset = 978307200;

// Lets unique_ptr free a whole tree through its root on every return path. It must hold roots
// only, as children belong to their parent.
struct NodeDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// Copies a node and everything below it. The result shares no memory with the tree, so the caller
// may free the tree afterwards.
QVariant toVariant(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t v = 0;
        plist_get_bool_val(node, &v);
        return QVariant(v != 0);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        // The same 64 bits are read as signed: 18446744073709551615 becomes -1, the counterpart of
        // the cast in fromVariant.
        return QVariant(static_cast<qint64>(v));
    }
    case PLIST_REAL: {
        double v = 0;
        plist_get_real_val(node, &v);
        return QVariant(v);
    }
    case PLIST_STRING: {
        uint64_t len = 0;
        const char* p = plist_get_string_ptr(node, &len);
        // The pointer belongs to the node and is not freed here; fromUtf8 makes the copy.
        return QVariant(QString::fromUtf8(p, static_cast<qsizetype>(len)));
    }
    case PLIST_DATA: {
        uint64_t len = 0;
        const char* p = plist_get_data_ptr(node, &len);
        return QVariant(QByteArray(p, static_cast<qsizetype>(len)));
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        // Widened to 64 bits before the arithmetic. With sec 0 and usec 500000 the result is
        // 978307200500 ms; anything finer than a millisecond is dropped.
        const qint64 ms = (static_cast<qint64>(sec) + kPlistEpochOffset) * 1000 + usec / 1000;
        return QVariant(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()));
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t n = plist_array_get_size(node);
        list.reserve(n);
        for (uint32_t i = 0; i < n; ++i)
            list.append(toVariant(plist_array_get_item(node, i)));
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            // A null value marks the end of the dictionary.
            if (!value) {
                free(key);
                break;
            }
            map.insert(QString::fromUtf8(key), toVariant(value));
            // The iterator hands out each key as an allocated copy, which must be freed once it is
            // in the map.
            free(key);
        }
        free(it);
        return map;
    }
    // Becomes a plain integer, so writing the variant back gives an integer node and not a UID.
    case PLIST_UID: {
        uint64_t v = 0;
        plist_get_uid_val(node, &v);
        return QVariant(static_cast<qint64>(v));
    }
    default:
        return {};
    }
}

// Returns a new tree that the caller must free or attach to a parent. A single unsupported value
// at any depth makes the whole conversion return null, with its type named in error.
plist_t fromVariant(const QVariant& value, QString* error) {
    const int type = value.typeId();
    switch (type) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // libplist keeps one 64-bit integer; negative values round-trip through the cast.
        return plist_new_uint(static_cast<uint64_t>(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QString:
        return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        return plist_new_data(b.constData(), static_cast<uint64_t>(b.size()));
    }
    case QMetaType::QDateTime: {
        const qint64 ms = value.toDateTime().toMSecsSinceEpoch();
        const qint64 rel = ms - kPlistEpochOffset * 1000;
        qint64 sec = rel / 1000;
        qint64 msRem = rel % 1000;
        // Division rounds towards zero, but the fraction must not be negative. For -1500 ms, sec
        // -1 and remainder -500 become sec -2 and remainder 500, which is the same instant.
        if (msRem < 0) {
            msRem += 1000;
            --sec;
        }
        return plist_new_date(static_cast<int32_t>(sec), static_cast<int32_t>(msRem * 1000));
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t array = plist_new_array();
        for (const QVariant& item : value.toList()) {
            plist_t child = fromVariant(item, error);
            if (!child) {
                // Children already appended belong to the array and are freed with it.
                plist_free(array);
                return nullptr;
            }
            plist_array_append_item(array, child);
        }
        return array;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        plist_t dict = plist_new_dict();
        // toMap also turns a hash into a map, so entries are written in key order.
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            plist_t child = fromVariant(it.value(), error);
            if (!child) {
                plist_free(dict);
                return nullptr;
            }
            plist_dict_set_item(dict, it.key().toUtf8().constData(), child);
        }
        return dict;
    }
    default:
        if (error)
            *error = QStringLiteral("a property list cannot hold a value of type %1")
                         .arg(QString::fromLatin1(value.typeName() ? value.typeName() : "invalid"));
        return nullptr;
    }
}

} // namespace

QVariant PropertyList::fromData(const QByteArray& bytes, QString* error) {
    // The upper limit keeps the size within the uint32_t that libplist takes.
    if (bytes.isEmpty() || bytes.size() > 0x7fffffff) {
        if (error)
            *error = QStringLiteral("empty or oversized property list");
        return {};
    }
    plist_t root = nullptr;
    if (bytes.startsWith("bplist00"))
        plist_from_bin(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    else
        plist_from_xml(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) {
        if (error)
            *error = QStringLiteral("not a valid property list");
        return {};
    }
    // Frees the tree after toVariant has built its independent result.
    Node guard(root);
    return toVariant(root);
}

QVariant PropertyList::readFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return {};
    }
    return fromData(f.readAll(), error);
}

QByteArray PropertyList::toData(const QVariant& value, Format format, QString* error) {
    plist_t root = fromVariant(value, error);
    if (!root)
        return {};
    Node guard(root);
    char* out = nullptr;
    uint32_t len = 0;
    QByteArray result;
    // libplist allocates the output buffer; it is copied into result and then released with the
    // function that matches the encoder.
    if (format == Format::Binary) {
        plist_to_bin(root, &out, &len);
        if (out)
            result = QByteArray(out, static_cast<qsizetype>(len));
        plist_to_bin_free(out);
    } else {
        plist_to_xml(root, &out, &len);
        if (out)
            result = QByteArray(out, static_cast<qsizetype>(len));
        plist_to_xml_free(out);
    }
    // Conversion errors returned earlier with their own message, so this one covers failed
    // serialising.
    if (result.isEmpty() && error)
        *error = QStringLiteral("the property list could not be encoded");
    return result;
}

bool PropertyList::writeFile(const QString& path, const QVariant& value, Format format, QString* error) {
    const QByteArray bytes = toData(value, format, error);
    // Stops before the destination is touched when there is nothing to write; toData has already
    // filled in error.
    if (bytes.isEmpty())
        return false;
    return writeFileAtomically(path, bytes, error);
}

} // namespace qlr

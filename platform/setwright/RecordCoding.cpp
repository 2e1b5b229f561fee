/*
 * Converts the preference records to property-list values and back. Encoders write one key per
 * field; decoders overwrite a field only when its key holds a usable value, so the caller passes
 * in a record that already has its defaults. A printer record nests push-scan and one-click
 * actions, each of which carries a ScanInfo stored as raw bytes. The application record instead
 * runs through a table of keys and offsets shared by both directions. Counts and indexes that
 * could lead outside an array are limited after reading.
 */
#include "RecordCoding.h"

#include <QVariantList>

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

namespace qlr::RecordCoding {
namespace {

// Widens to double or qint64, so the stored numbers have just two types whatever the width of the
// field; take narrows them again.
template <typename T> QVariant num(T v) {
    if constexpr (std::is_floating_point_v<T>)
        return QVariant(static_cast<double>(v));
    else
        return QVariant(static_cast<qint64>(v));
}

// Reads an integer or real into v when the value converts and fits; otherwise v keeps its value.
template <typename T> void take(const QVariantMap& m, const char* key, T& v) {
    // A missing key leaves v alone, which is how fields absent from a file keep their defaults.
    const auto it = m.constFind(QLatin1String(key));
    if (it == m.constEnd())
        return;
    bool ok = false;
    if constexpr (std::is_floating_point_v<T>) {
        const double d = it->toDouble(&ok);
        if (ok)
            v = static_cast<T>(d);
    } else {
        // The limits come from the field's own type: for a uint8_t, 255 is taken while 256 and -1
        // leave v as it was, instead of wrapping to 0 and 255.
        const qint64 n = it->toLongLong(&ok);
        if (ok && n >= static_cast<qint64>(std::numeric_limits<T>::min()) &&
            n <= static_cast<qint64>(std::numeric_limits<T>::max()))
            v = static_cast<T>(n);
    }
}

QVariant str(const Str255& s) {
    return s.toQString();
}
void take(const QVariantMap& m, const char* key, Str255& s) {
    const auto it = m.constFind(QLatin1String(key));
    // The type is tested because toString() would also turn a number into text; anything but a
    // string leaves s unchanged.
    if (it != m.constEnd() && it->typeId() == QMetaType::QString)
        s = Str255::fromQString(it->toString());
}

QVariant cstr(const char* buffer, std::size_t size) {
    // strnlen stops at size, so a buffer filled to its last byte without a terminator is not read
    // past its end.
    return QString::fromUtf8(buffer, static_cast<qsizetype>(strnlen(buffer, size)));
}
// size is the full capacity of buffer; callers pass sizeof of an array member, which would be
// wrong for a pointer.
void takeCStr(const QVariantMap& m, const char* key, char* buffer, std::size_t size) {
    const auto it = m.constFind(QLatin1String(key));
    if (it == m.constEnd() || it->typeId() != QMetaType::QString)
        return;
    copyTextToBuffer(it->toString(), buffer, size);
}

void take(const QVariantMap& m, const char* key, QString& s) {
    const auto it = m.constFind(QLatin1String(key));
    if (it != m.constEnd() && it->typeId() == QMetaType::QString)
        s = it->toString();
}

template <typename T, std::size_t N> QVariant numList(const T (&a)[N]) {
    QVariantList l;
    for (const T& v : a)
        l.append(num(v));
    return l;
}
// Fills by position and stops at the shorter side. For an array of 4, a stored list of 2 leaves
// the last two elements unchanged, and a list of 6 has its last two ignored.
template <typename T, std::size_t N> void takeList(const QVariantMap& m, const char* key, T (&a)[N]) {
    const auto it = m.constFind(QLatin1String(key));
    if (it == m.constEnd() || it->typeId() != QMetaType::QVariantList)
        return;
    const QVariantList l = it->toList();
    for (std::size_t i = 0; i < N && i < static_cast<std::size_t>(l.size()); ++i) {
        // Wrapping the element in a one-key map sends it through take, so it gets the same range
        // check and a bad element leaves only its own slot unchanged.
        QVariantMap one{{QStringLiteral("v"), l[static_cast<qsizetype>(i)]}};
        take(one, "v", a[i]);
    }
}

// Field table of the pointer-free application record.
enum class Kind { U8, I16, I32, Str, Path };
// Locates one member of AppPrefRecord by byte offset. size is used for Path alone, as the buffer
// capacity; for the other kinds the width follows from kind.
struct Field {
    const char* key;
    std::size_t offset;
    Kind kind;
    std::size_t size;
};

// The member name becomes the stored key, so renaming a member makes its value in existing files
// unfindable. kind has to match the member's real type, because the table loops read and write by
// kind without a further check.
#define QLR_FIELD(name, kind)                                                                                \
    { #name, offsetof(AppPrefRecord, name), kind, sizeof(AppPrefRecord::name) }
// Drives both encodeAppPrefRecord and decodeAppPrefRecord, so a member without a row is neither
// stored nor restored. The winPos array is split into four keys, with offsets 0, 2, 4 and 6
// stepping over its two-byte elements.
const Field kAppPrefFields[] = {
    QLR_FIELD(saveName_BOOK, Kind::Str),
    QLR_FIELD(saveName_FILM, Kind::Str),
    QLR_FIELD(saveDir_BOOK, Kind::Path),
    QLR_FIELD(saveDir_FILM, Kind::Path),
    QLR_FIELD(saveDir_MEMCARD, Kind::Path),
    QLR_FIELD(saveKind_BOOK, Kind::I32),
    QLR_FIELD(saveKind_FILM, Kind::I32),
    QLR_FIELD(saveTodayDir_ForPC, Kind::U8),
    QLR_FIELD(launchAppl_ForPC, Kind::U8),
    QLR_FIELD(searchablePDF_ForPC, Kind::U8),
    QLR_FIELD(convertSearchablePDF_MEMCARD, Kind::U8),
    QLR_FIELD(pdfRegCode_ForPC, Kind::I16),
    QLR_FIELD(jpegQuality_ForPC, Kind::I16),
    QLR_FIELD(pdfQuality_ForPC, Kind::I16),
    QLR_FIELD(pdfCorrection_ForPC, Kind::I16),
    QLR_FIELD(openDirAfterSave_ForPC, Kind::U8),
    QLR_FIELD(mailName, Kind::Str),
    QLR_FIELD(mailDir, Kind::Path),
    QLR_FIELD(mailChangeFileSize, Kind::U8),
    QLR_FIELD(mailSearchablePDF, Kind::U8),
    QLR_FIELD(mailFileSize, Kind::I16),
    QLR_FIELD(mailPdfRegCode, Kind::I16),
    QLR_FIELD(mailJpegQuality, Kind::I16),
    QLR_FIELD(mailPdfQuality, Kind::I16),
    QLR_FIELD(mailPdfCorrection, Kind::I16),
    QLR_FIELD(mailApplKind, Kind::I32),
    QLR_FIELD(pdfName_BOOK, Kind::Str),
    QLR_FIELD(pdfName_FILM, Kind::Str),
    QLR_FIELD(pdfName_MEMCARD, Kind::Str),
    QLR_FIELD(pdfDir_BOOK, Kind::Path),
    QLR_FIELD(pdfDir_FILM, Kind::Path),
    QLR_FIELD(pdfDir_MEMCARD, Kind::Path),
    QLR_FIELD(pdfSaveTodayDir, Kind::U8),
    QLR_FIELD(pdfLaunchAppl, Kind::U8),
    QLR_FIELD(pdfSearchable, Kind::U8),
    QLR_FIELD(pdfRegCode, Kind::I16),
    QLR_FIELD(pdfQuality, Kind::I16),
    QLR_FIELD(pdfCorrection, Kind::I16),
    QLR_FIELD(sortKind_Scan, Kind::I32),
    QLR_FIELD(sortKind_MemCard, Kind::I32),
    QLR_FIELD(sortKind_MyBox, Kind::I32),
    QLR_FIELD(sortKind_Folder, Kind::I32),
    QLR_FIELD(sortKind_History, Kind::I32),
    QLR_FIELD(separateMode_MemCard, Kind::I16),
    QLR_FIELD(separateMode_MyBox, Kind::I16),
    QLR_FIELD(separateMode_History, Kind::I16),
    {"winPosTop", offsetof(AppPrefRecord, winPos) + 0, Kind::I16, 2},
    {"winPosLeft", offsetof(AppPrefRecord, winPos) + 2, Kind::I16, 2},
    {"winPosBottom", offsetof(AppPrefRecord, winPos) + 4, Kind::I16, 2},
    {"winPosRight", offsetof(AppPrefRecord, winPos) + 6, Kind::I16, 2},
    QLR_FIELD(mainMenuNo, Kind::I32),
    QLR_FIELD(subWinWidth, Kind::I32),
    QLR_FIELD(subWinHeight, Kind::I32),
    QLR_FIELD(lastSelectedPrinter, Kind::Str),
    QLR_FIELD(lastSelectedDatabase, Kind::Str),
    QLR_FIELD(saveSigName_PELORAN, Kind::Str),
    QLR_FIELD(mailApplName, Kind::Str),
};
#undef QLR_FIELD

// A record from a file may hold any bytes: keep every count and index inside the arrays that callers
// size by the device lists (9 sheet types, 28 sizes, 20 resolutions, 3 colour modes, 2 per option).
void clampCount(int32_t& n, int32_t capacity) {
    // -1 survives because a count below 0 means the device lacks the setting. With a capacity of
    // 28, 40 becomes 28, -7 becomes -1 and 0 stays.
    n = std::clamp<int32_t>(n, -1, capacity);
}

// Needed because ScanInfo arrives as copied bytes and so skips the range checks in take. A
// sheetType outside the table falls back to 0.
void sanitize(ScanInfo& info) {
    clampCount(info.numTypes, kNumSheetTypes);
    if (info.sheetType < 0 || info.sheetType >= kNumSheetTypes)
        info.sheetType = 0;
    // Goes through all sheet types, not just the selected one, since sheetType can be changed
    // later to pick another entry.
    for (ScanTypeInfo& t : info.typeInfo) {
        clampCount(t.numSizes, 28);
        clampCount(t.numSizes_ADFAuto, 28);
        clampCount(t.numSizes_Merge, 28);
        clampCount(t.numResolusions, 20);
        clampCount(t.numColors, 3);
        for (int32_t* n :
             {&t.numMoires, &t.numSharpness, &t.numPreviews, &t.numRejections, &t.numDirectionDetections,
              &t.numTiltCorrections, &t.numPrevents, &t.numShadows, &t.numAutoColorCorrect})
            clampCount(*n, 2);
    }
}

// The two kinds of index differ in their lower limit: curApplicationID may be -1, the file IDs may
// not. So -1 in curSpportFileID becomes 0, -1 in curApplicationID stays, and -2 there becomes 0.
void sanitize(ScanActionInfo& a) {
    for (int16_t* i : {&a.curSpportFileID, &a.curSpportFileID_ADF})
        if (*i < 0 || *i >= kNumSupportFileTypes)
            *i = 0;
    if (a.curApplicationID < -1 || a.curApplicationID >= kNumActionApplications)
        a.curApplicationID = 0;
}

} // namespace

// Stores the struct's memory as it is, so its member order, sizes and padding are part of the file
// format. ScanInfo has to stay free of pointers and of members that own memory.
QByteArray encodeScanInfo(const ScanInfo& info) {
    return QByteArray(reinterpret_cast<const char*>(&info), sizeof(ScanInfo));
}

// Accepts only a byte array of exactly sizeof(ScanInfo). On false, info has not been touched, so
// the caller's earlier settings remain.
bool decodeScanInfo(const QVariant& value, ScanInfo& info) {
    if (value.typeId() != QMetaType::QByteArray)
        return false;
    const QByteArray bytes = value.toByteArray();
    if (bytes.size() != static_cast<qsizetype>(sizeof(ScanInfo)))
        return false;
    std::memcpy(&info, bytes.constData(), sizeof(ScanInfo));
    // Follows the copy directly, so no caller sees counts or a sheetType that have not been
    // limited.
    sanitize(info);
    return true;
}

// The keys have to match those in decodeScanActionInfo letter for letter, including the spelling
// curSpportFileID. A new field needs a line in both functions, or it is lost at the next load.
QVariantMap encodeScanActionInfo(const ScanActionInfo& a) {
    QVariantMap m;
    m["enable"] = num(a.enable);
    m["autoSave"] = num(a.autoSave);
    m["makeTodayDir"] = num(a.makeTodayDir);
    m["folderURL"] = a.folderURL;
    m["addSrcFileURL"] = a.addSrcFileURL;
    m["launchAppURL"] = a.launchAppURL;
    m["folderCStr"] = cstr(a.folderCStr, sizeof a.folderCStr);
    m["addSrcFileCStr"] = cstr(a.addSrcFileCStr, sizeof a.addSrcFileCStr);
    m["launchAppCStr"] = cstr(a.launchAppCStr, sizeof a.launchAppCStr);
    m["supportFileTypes"] = numList(a.supportFileTypes);
    m["curSpportFileID"] = num(a.curSpportFileID);
    m["curSpportFileID_ADF"] = num(a.curSpportFileID_ADF);
    m["curAutoSaveID_Pict"] = num(a.curAutoSaveID_Pict);
    m["curAutoSaveID_Text"] = num(a.curAutoSaveID_Text);
    m["fileName"] = str(a.fileName);
    m["applicationList"] = numList(a.applicationList);
    m["curApplicationID"] = num(a.curApplicationID);
    m["changeSendFileSize"] = num(a.changeSendFileSize);
    m["sendMailFileSize"] = num(a.sendMailFileSize);
    m["pdfRegCode"] = num(a.pdfRegCode);
    m["pdfSearchable"] = num(a.pdfSearchable);
    m["pdfQuality"] = num(a.pdfQuality);
    m["pdfCorrection"] = num(a.pdfCorrection);
    m["jpegQuality"] = num(a.jpegQuality);
    m["pdfRegCode_device"] = num(a.pdfRegCode_device);
    m["pdfSearchable_device"] = num(a.pdfSearchable_device);
    m["pdfQuality_device"] = num(a.pdfQuality_device);
    m["pdfCorrection_device"] = num(a.pdfCorrection_device);
    m["jpegQuality_device"] = num(a.jpegQuality_device);
    m["scanInfo"] = encodeScanInfo(a.scanInfo);
    return m;
}

// A value that is not a dictionary leaves the whole action unchanged; within a dictionary, each
// field stands or falls alone.
void decodeScanActionInfo(const QVariant& value, ScanActionInfo& a) {
    if (value.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap m = value.toMap();
    take(m, "enable", a.enable);
    take(m, "autoSave", a.autoSave);
    take(m, "makeTodayDir", a.makeTodayDir);
    take(m, "folderURL", a.folderURL);
    take(m, "addSrcFileURL", a.addSrcFileURL);
    take(m, "launchAppURL", a.launchAppURL);
    takeCStr(m, "folderCStr", a.folderCStr, sizeof a.folderCStr);
    takeCStr(m, "addSrcFileCStr", a.addSrcFileCStr, sizeof a.addSrcFileCStr);
    takeCStr(m, "launchAppCStr", a.launchAppCStr, sizeof a.launchAppCStr);
    takeList(m, "supportFileTypes", a.supportFileTypes);
    take(m, "curSpportFileID", a.curSpportFileID);
    take(m, "curSpportFileID_ADF", a.curSpportFileID_ADF);
    take(m, "curAutoSaveID_Pict", a.curAutoSaveID_Pict);
    take(m, "curAutoSaveID_Text", a.curAutoSaveID_Text);
    take(m, "fileName", a.fileName);
    takeList(m, "applicationList", a.applicationList);
    take(m, "curApplicationID", a.curApplicationID);
    take(m, "changeSendFileSize", a.changeSendFileSize);
    take(m, "sendMailFileSize", a.sendMailFileSize);
    take(m, "pdfRegCode", a.pdfRegCode);
    take(m, "pdfSearchable", a.pdfSearchable);
    take(m, "pdfQuality", a.pdfQuality);
    take(m, "pdfCorrection", a.pdfCorrection);
    take(m, "jpegQuality", a.jpegQuality);
    take(m, "pdfRegCode_device", a.pdfRegCode_device);
    take(m, "pdfSearchable_device", a.pdfSearchable_device);
    take(m, "pdfQuality_device", a.pdfQuality_device);
    take(m, "pdfCorrection_device", a.pdfCorrection_device);
    take(m, "jpegQuality_device", a.jpegQuality_device);
    // The result is not needed: if the bytes are refused, scanInfo keeps its earlier value while
    // the other fields read above still count.
    decodeScanInfo(m.value("scanInfo"), a.scanInfo);
    // Comes last because take checks only that a number fits its type, not that it is a valid
    // index into the file type or application lists.
    sanitize(a);
}

QVariantMap encodePushScanPref(const PushScanPref& p) {
    QVariantMap m;
    m["pushScanEnable"] = numList(p.pushScanEnable);
    m["curPushScanOperationID"] = numList(p.curPushScanOperationID);
    QVariantList rows;
    for (const auto& row : p.pushScanInfo) {
        QVariantList ops;
        for (const ScanActionInfo& a : row)
            ops.append(encodeScanActionInfo(a));
        // The QVariant wrapper keeps the row as one nested list. Appending ops directly would pick
        // the list overload and join the rows into one flat list, and decodePushScanPref would
        // then find dictionaries where it expects rows.
        rows.append(QVariant(ops));
    }
    m["pushScanInfo"] = rows;
    return m;
}

void decodePushScanPref(const QVariant& value, PushScanPref& p) {
    if (value.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap m = value.toMap();
    takeList(m, "pushScanEnable", p.pushScanEnable);
    takeList(m, "curPushScanOperationID", p.curPushScanOperationID);
    // Runs even when the key was missing, so each operation index ends up within 0 to
    // kNumPushScanOperations - 1.
    for (int32_t& op : p.curPushScanOperationID)
        if (op < 0 || op >= kNumPushScanOperations)
            op = 0;
    const QVariantList rows = m.value("pushScanInfo").toList();
    // Both loops stop at the shorter side, so a file with fewer kinds or operations leaves the
    // remaining actions as they were, and extra entries are ignored.
    for (int k = 0; k < kNumPushScanKinds && k < rows.size(); ++k) {
        const QVariantList ops = rows[k].toList();
        for (int o = 0; o < kNumPushScanOperations && o < ops.size(); ++o)
            decodeScanActionInfo(ops[o], p.pushScanInfo[k][o]);
    }
}

// The signature is written as found in the record. decodePrinterPrefRecord takes back only
// kPrinterPrefSignature, so a record whose signature is still 0 is written but dropped at the next
// read.
QVariantMap encodePrinterPrefRecord(const PrinterPrefRecord& r) {
    QVariantMap m;
    m["signature"] = fourCCToString(r.signature);
    m["enabled"] = num(r.enabled);
    m["printerName"] = str(r.printerName);
    m["modelName"] = str(r.modelName);
    m["dbName"] = str(r.dbName);
    QVariantList scanPref;
    // Sources are stored by position and without names, so the order platen, feeder, film,
    // automatic is part of the format.
    for (const ScanInfo& s : r.scanPref)
        scanPref.append(encodeScanInfo(s));
    m["scanPref"] = scanPref;
    m["twainDSName"] = str(r.twainDSName);
    m["pushScanPref"] = encodePushScanPref(r.pushScanPref);
    m["isNetwork"] = num(r.isNetwork);
    m["macAddress"] = str(r.macAddress);
    QVariantList oneClick;
    for (const ScanActionInfo& a : r.oneClickPref)
        oneClick.append(encodeScanActionInfo(a));
    m["oneClickPref"] = oneClick;
    m["oneClickLaunchAppURL"] = r.oneClickLaunchAppURL;
    m["ocrRegion"] = num(r.ocrRegion);
    m["ocrCombine"] = num(r.ocrCombine);
    m["highSpeedTransfer"] = num(r.highSpeedTransfer);
    m["highSpeedItems"] = num(r.highSpeedItems);
    m["linkButtonCopy"] = num(r.linkButtonCopy);
    m["linkButtonMail"] = num(r.linkButtonMail);
    m["linkButtonPhoto"] = num(r.linkButtonPhoto);
    m["linkButtonPdf"] = num(r.linkButtonPdf);
    return m;
}

// False means that the value is no dictionary or has the wrong signature. Both tests come before
// the first assignment, so r is then unchanged and readPref can discard it. A bad field further in
// does not reject the record; that field just keeps its value.
bool decodePrinterPrefRecord(const QVariant& value, PrinterPrefRecord& r) {
    if (value.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap m = value.toMap();
    if (fourCCFromString(m.value("signature").toString()) != kPrinterPrefSignature)
        return false;
    r.signature = kPrinterPrefSignature;
    take(m, "enabled", r.enabled);
    take(m, "printerName", r.printerName);
    take(m, "modelName", r.modelName);
    take(m, "dbName", r.dbName);
    const QVariantList scanPref = m.value("scanPref").toList();
    // A source whose bytes are refused keeps its cleared or earlier settings, and the loop goes on
    // to the next one.
    for (int i = 0; i < kNumScanSources && i < scanPref.size(); ++i)
        decodeScanInfo(scanPref[i], r.scanPref[i]);
    take(m, "twainDSName", r.twainDSName);
    decodePushScanPref(m.value("pushScanPref"), r.pushScanPref);
    take(m, "isNetwork", r.isNetwork);
    take(m, "macAddress", r.macAddress);
    const QVariantList oneClick = m.value("oneClickPref").toList();
    // The position in the list is the OneClickKind. A list of 11 entries fills kinds 0 to 10 and
    // leaves kOneClickKind_CustomPDF and kOneClickKind_AutoScan as they were.
    for (int i = 0; i < kNumOneClickKinds && i < oneClick.size(); ++i)
        decodeScanActionInfo(oneClick[i], r.oneClickPref[static_cast<std::size_t>(i)]);
    take(m, "oneClickLaunchAppURL", r.oneClickLaunchAppURL);
    take(m, "ocrRegion", r.ocrRegion);
    take(m, "ocrCombine", r.ocrCombine);
    take(m, "highSpeedTransfer", r.highSpeedTransfer);
    take(m, "highSpeedItems", r.highSpeedItems);
    take(m, "linkButtonCopy", r.linkButtonCopy);
    take(m, "linkButtonMail", r.linkButtonMail);
    take(m, "linkButtonPhoto", r.linkButtonPhoto);
    take(m, "linkButtonPdf", r.linkButtonPdf);
    return true;
}

// Walks the field table and reads each member at its byte offset, so a new setting needs only a
// table row and no code here.
QVariantMap encodeAppPrefRecord(const AppPrefRecord& record) {
    QVariantMap m;
    const auto* base = reinterpret_cast<const unsigned char*>(&record);
    for (const Field& f : kAppPrefFields) {
        const unsigned char* p = base + f.offset;
        switch (f.kind) {
        case Kind::U8:
            m[f.key] = num(*p);
            break;
        case Kind::I16: {
            int16_t v;
            // Copies the bytes into a real int16_t rather than reading through a cast pointer, so
            // the access does not depend on the alignment or type of p.
            std::memcpy(&v, p, sizeof v);
            m[f.key] = num(v);
            break;
        }
        case Kind::I32: {
            int32_t v;
            std::memcpy(&v, p, sizeof v);
            m[f.key] = num(v);
            break;
        }
        case Kind::Str:
            // Reads the string in place, which is valid only because Str rows point at Str255
            // members.
            m[f.key] = reinterpret_cast<const Str255*>(p)->toQString();
            break;
        case Kind::Path:
            m[f.key] = cstr(reinterpret_cast<const char*>(p), f.size);
            break;
        }
    }
    return m;
}

// The counterpart of encodeAppPrefRecord over the same table. A value that is not a dictionary,
// such as the invalid one from a file without AppPref, leaves the defaults in record.
void decodeAppPrefRecord(const QVariant& value, AppPrefRecord& record) {
    if (value.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap m = value.toMap();
    auto* base = reinterpret_cast<unsigned char*>(&record);
    for (const Field& f : kAppPrefFields) {
        unsigned char* p = base + f.offset;
        switch (f.kind) {
        case Kind::U8:
            // The byte itself serves as the target, so the accepted range is 0 to 255; a stored
            // 300 leaves it unchanged.
            take(m, f.key, *p);
            break;
        case Kind::I16: {
            int16_t v;
            // Loads the current value first, because take may leave v alone. If the field holds 1
            // and its key is missing, v stays 1 and the copy back writes 1 again; without this
            // line an uninitialized v would be stored.
            std::memcpy(&v, p, sizeof v);
            take(m, f.key, v);
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case Kind::I32: {
            int32_t v;
            std::memcpy(&v, p, sizeof v);
            take(m, f.key, v);
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case Kind::Str:
            take(m, f.key, *reinterpret_cast<Str255*>(p));
            break;
        case Kind::Path:
            // f.size is the capacity of the member's char array, taken from sizeof in the table
            // row.
            takeCStr(m, f.key, reinterpret_cast<char*>(p), f.size);
            break;
        }
    }
}

QVariantMap encodeDirInfo(const DirInfo& d) {
    // These six keys are read back by decodeDirInfo and have to match it.
    return {{"ok", num(d.ok)},       {"fileRef", d.fileRef}, {"url", d.url},
            {"dirID", num(d.dirID)}, {"path", d.path},       {"modDate", d.modDate}};
}

// When nothing has been stored yet, the value is invalid and d keeps what the caller had, so
// readPref leaves scanTempDir alone in that case.
void decodeDirInfo(const QVariant& value, DirInfo& d) {
    if (value.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap m = value.toMap();
    take(m, "ok", d.ok);
    take(m, "fileRef", d.fileRef);
    take(m, "url", d.url);
    take(m, "dirID", d.dirID);
    take(m, "path", d.path);
    take(m, "modDate", d.modDate);
}

} // namespace qlr::RecordCoding

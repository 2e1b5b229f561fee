#pragma once

#include "AppPrefRecord.h"
#include "MFPGlobal.h"
#include "PrinterPrefRecord.h"

#include <QByteArray>
#include <QVariant>
#include <QVariantMap>

namespace qlr {

// Records to and from property-list values, field by field under the field's name. Pointer-free
// fixed-layout records (ScanInfo) travel as their exact bytes. Decoding takes what it can use: a
// missing or mistyped field keeps the value the target record already had, a ScanInfo of the wrong
// length is left as it was, text longer than its field is cut on a character boundary.
namespace RecordCoding {

QByteArray encodeScanInfo(const ScanInfo& info);
bool decodeScanInfo(const QVariant& value, ScanInfo& info);

QVariantMap encodeScanActionInfo(const ScanActionInfo& action);
void decodeScanActionInfo(const QVariant& value, ScanActionInfo& action);

QVariantMap encodePushScanPref(const PushScanPref& pref);
void decodePushScanPref(const QVariant& value, PushScanPref& pref);

QVariantMap encodePrinterPrefRecord(const PrinterPrefRecord& record);
// False when the value is no dictionary or lacks the record's signature.
bool decodePrinterPrefRecord(const QVariant& value, PrinterPrefRecord& record);

QVariantMap encodeAppPrefRecord(const AppPrefRecord& record);
void decodeAppPrefRecord(const QVariant& value, AppPrefRecord& record);

QVariantMap encodeDirInfo(const DirInfo& dir);
void decodeDirInfo(const QVariant& value, DirInfo& dir);

} // namespace RecordCoding
} // namespace qlr

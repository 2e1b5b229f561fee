#pragma once

#include "FourCC.h"
#include "OneClickPref.h"
#include "ScanActionInfo.h"
#include "ScanInfo.h"
#include "Str255.h"

#include <QString>

#include <cstdint>

constexpr FourCC kPrinterPrefSignature = makeFourCC("S810");
constexpr int kNumScanSources = 4; // 0 platen, 1 feeder, 2 film, 3 automatic

// The settings of one device, kept in the order the record has always had. Found by printer name and
// network address; records whose enabled flag is 0 are never found. Stored field by field.
struct PrinterPrefRecord {
    FourCC signature = 0;
    uint8_t enabled = 0;
    Str255 printerName;
    Str255 modelName;
    Str255 dbName;
    ScanInfo scanPref[kNumScanSources];
    Str255 twainDSName;
    PushScanPref pushScanPref;
    uint8_t isNetwork = 0; // written as 0
    Str255 macAddress;     // empty for a local device; "000000000000" means none
    OneClickPref oneClickPref;
    QString oneClickLaunchAppURL;
    int16_t ocrRegion = 0;
    uint8_t ocrCombine = 0;
    uint8_t highSpeedTransfer = 0;
    int32_t highSpeedItems = 0;
    int32_t linkButtonCopy = 0;
    int32_t linkButtonMail = 0;
    int32_t linkButtonPhoto = 0;
    int32_t linkButtonPdf = 0;

    bool operator==(const PrinterPrefRecord&) const = default;
};

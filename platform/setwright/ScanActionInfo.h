#pragma once

#include "FourCC.h"
#include "ScanInfo.h"
#include "Str255.h"

#include <QString>

#include <cstdint>

constexpr int kNumSupportFileTypes = 7;
constexpr int kNumActionApplications = 10;
constexpr int kActionPathCapacity = 2048;

// File kinds of a task record's supportFileTypes (0 = empty slot).
constexpr FourCC kFileKindJPEG = makeFourCC("JPEG");
constexpr FourCC kFileKindTIFF = makeFourCC("TIFF");
constexpr FourCC kFileKindPICT = makeFourCC("PICT");
constexpr FourCC kFileKindPDF = makeFourCC("PDF ");
constexpr FourCC kFileKindPDFM = makeFourCC("PDFM");
constexpr FourCC kFileKindPDFA = makeFourCC("PDFA");
constexpr FourCC kFileKindAUTO = makeFourCC("AUTO");

// One task's settings: scan, save, mail or application hand-off. The three URL fields are paths (the
// in-process references of the record); the C paths beside them keep the same folders as text.
// Stored field by field, never as raw memory.
struct ScanActionInfo {
    uint8_t enable = 0;
    uint8_t autoSave = 0;
    uint8_t makeTodayDir = 0;
    QString folderURL;
    QString addSrcFileURL;
    QString launchAppURL;
    char folderCStr[kActionPathCapacity] = {};
    char addSrcFileCStr[kActionPathCapacity] = {};
    char launchAppCStr[kActionPathCapacity] = {};
    FourCC supportFileTypes[kNumSupportFileTypes] = {};
    int16_t curSpportFileID = 0;
    int16_t curSpportFileID_ADF = 0;
    int16_t curAutoSaveID_Pict = 0;
    int16_t curAutoSaveID_Text = 0;
    Str255 fileName;
    FourCC applicationList[kNumActionApplications] = {};
    int16_t curApplicationID = 0;
    uint8_t changeSendFileSize = 0;
    int16_t sendMailFileSize = 0;
    int16_t pdfRegCode = 0;
    uint8_t pdfSearchable = 0;
    int16_t pdfQuality = 0;
    int16_t pdfCorrection = 0;
    int16_t jpegQuality = 0;
    int16_t pdfRegCode_device = 0;
    uint8_t pdfSearchable_device = 0;
    int16_t pdfQuality_device = 0;
    int16_t pdfCorrection_device = 0;
    int16_t jpegQuality_device = 0;
    ScanInfo scanInfo;

    bool operator==(const ScanActionInfo&) const = default;
};

constexpr int kNumPushScanKinds = 3;
constexpr int kNumPushScanOperations = 16;

// A device's device-button task settings: per button kind sixteen operations (0-3 platen, 4-7 and
// 8-11 feeder, 12 film); inside a group of four: +0 save, +1 PDF, +2 mail, +3 application.
struct PushScanPref {
    uint8_t pushScanEnable[kNumPushScanKinds] = {};
    int32_t curPushScanOperationID[kNumPushScanKinds] = {};
    ScanActionInfo pushScanInfo[kNumPushScanKinds][kNumPushScanOperations];

    // Ours: the device a copy was taken from (printer name and network address). The accessors set it
    // when they hand a copy out and refuse to store a copy into any other device's record; a stored
    // record keeps it empty.
    Str255 ownerPrinterName;
    Str255 ownerMacAddress;

    bool operator==(const PushScanPref&) const = default;
};

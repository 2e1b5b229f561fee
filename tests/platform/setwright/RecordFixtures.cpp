/*
 * Builds printer records from a seed, for tests that store a record and compare it after reading.
 * makeFilledRecord is the entry point: it fills the plain fields itself and calls fillAction for
 * each action, which in turn calls fillScanInfo for the scan settings inside it. Each level
 * derives new seeds from its own, so neighbouring parts get different contents. The same seed
 * gives the same record, and indexes and counts are kept within limits so that reading does not
 * clamp them.
 */
#include "RecordFixtures.h"

#include <cstring>
#include <string>

namespace qlr::test {

// Works in two passes: a byte pattern over the whole struct, then proper values for the fields
// that have limits or are floats. With seed 10 the first two bytes are 70 and 101. Seeds must not
// be negative, or the remainders below would leave their ranges.
void fillScanInfo(ScanInfo& info, int seed) {
    // Every byte, padding included, gets a value; floats get finite ones so that they compare.
    auto* bytes = reinterpret_cast<unsigned char*>(&info);
    for (std::size_t i = 0; i < sizeof info; ++i)
        bytes[i] = static_cast<unsigned char>((i * 31 + static_cast<std::size_t>(seed) * 7) & 0xff);
    // Counts and indexes stay inside what a record may hold.
    info.numTypes = seed % 10 - 1;
    // An index, so it starts at 0, while the count above may also be -1.
    info.sheetType = seed % kNumSheetTypes;
    for (int t = 0; t < kNumSheetTypes; ++t) {
        ScanTypeInfo& ti = info.typeInfo[t];
        int k = 0;
        // Gives -1 up to and including the capacity, and k moves on with each call so that
        // neighbouring counts differ. For seed 10 and t 0, numSizes is 10 % 30 - 1 = 9 and
        // numColors, the fifth call, is 14 % 5 - 1 = 3.
        auto count = [&](int32_t& n, int capacity) { n = (seed + t + k++) % (capacity + 2) - 1; };
        count(ti.numSizes, 28);
        count(ti.numSizes_ADFAuto, 28);
        count(ti.numSizes_Merge, 28);
        count(ti.numResolusions, 20);
        count(ti.numColors, 3);
        for (int32_t* n :
             {&ti.numMoires, &ti.numSharpness, &ti.numPreviews, &ti.numRejections, &ti.numDirectionDetections,
              &ti.numTiltCorrections, &ti.numPrevents, &ti.numShadows, &ti.numAutoColorCorrect})
            count(*n, 2);
        // The byte pattern could form a NaN, which is unequal even to itself. These sums of halves
        // and quarters are exact in a float for the seeds used here.
        ti.customScanSize_MiniWidth = 1.5f + seed + t;
        ti.customScanSize_MiniHeight = 2.5f + seed + t;
        ti.customScanSize_MaxWidth = 2000.25f + seed + t;
        ti.customScanSize_MaxHeight = 3000.75f + seed + t;
    }
}

void fillAction(ScanActionInfo& a, int seed) {
    const std::string s = std::to_string(seed);
    a.enable = 1;
    a.autoSave = static_cast<uint8_t>(seed & 1);
    a.makeTodayDir = static_cast<uint8_t>((seed >> 1) & 1);
    a.folderURL = QStringLiteral("/home/u/Pictures/Ordner ü %1").arg(seed);
    a.addSrcFileURL = QStringLiteral("/home/u/add/%1.pdf").arg(seed);
    a.launchAppURL = QStringLiteral("/usr/share/applications/app%1.desktop").arg(seed);
    std::strcpy(a.folderCStr, ("/folder/c/" + s).c_str());
    std::strcpy(a.addSrcFileCStr, ("/add/c/" + s).c_str());
    std::strcpy(a.launchAppCStr, ("/launch/c/" + s).c_str());
    for (int i = 0; i < kNumSupportFileTypes; ++i)
        a.supportFileTypes[i] = static_cast<FourCC>(0x41414141u + static_cast<unsigned>(seed + i));
    // Stays within 0 to 6, and the ADF value next to it is one step further on, so the two always
    // differ.
    a.curSpportFileID = static_cast<int16_t>(seed % 7);
    a.curSpportFileID_ADF = static_cast<int16_t>((seed + 1) % 7);
    a.curAutoSaveID_Pict = static_cast<int16_t>(seed + 2);
    a.curAutoSaveID_Text = static_cast<int16_t>(seed + 3);
    // The Japanese characters take several bytes each in UTF-8, so a name cut or converted wrongly
    // would show.
    a.fileName.assign("Scan-" + s + "-名前");
    for (int i = 0; i < kNumActionApplications; ++i)
        a.applicationList[i] = static_cast<FourCC>(0x51000000u + static_cast<unsigned>(seed * 16 + i));
    a.curApplicationID = static_cast<int16_t>(seed % kNumActionApplications);
    a.changeSendFileSize = 1;
    a.sendMailFileSize = static_cast<int16_t>(seed + 5);
    // Negative for a positive seed, so a sign lost in storage is noticed.
    a.pdfRegCode = static_cast<int16_t>(-seed);
    a.pdfSearchable = 1;
    a.pdfQuality = static_cast<int16_t>(seed + 6);
    a.pdfCorrection = static_cast<int16_t>(seed + 7);
    a.jpegQuality = static_cast<int16_t>(seed + 8);
    a.pdfRegCode_device = static_cast<int16_t>(seed + 9);
    a.pdfSearchable_device = 1;
    a.pdfQuality_device = static_cast<int16_t>(seed + 10);
    a.pdfCorrection_device = static_cast<int16_t>(seed + 11);
    a.jpegQuality_device = static_cast<int16_t>(seed + 12);
    fillScanInfo(a.scanInfo, seed);
}

// Seed 1 gives the scan sources seeds from 10, the push-scan actions seeds from 100 and the
// one-click actions seeds from 1000.
std::unique_ptr<PrinterPrefRecord> makeFilledRecord(int seed) {
    auto r = std::make_unique<PrinterPrefRecord>();
    const std::string s = std::to_string(seed);
    // Needed for the record to survive reading, since readPref drops entries with another
    // signature.
    r->signature = kPrinterPrefSignature;
    r->enabled = 1;
    r->printerName.assign("Printer " + s);
    r->modelName.assign("Model " + s);
    r->dbName.assign("DB-" + s);
    for (int i = 0; i < kNumScanSources; ++i)
        fillScanInfo(r->scanPref[i], seed * 10 + i);
    r->twainDSName.assign("net:10.0.0." + s + ":backend");
    for (int k = 0; k < kNumPushScanKinds; ++k) {
        // Just kind 1 is switched off, so both states occur.
        r->pushScanPref.pushScanEnable[k] = static_cast<uint8_t>(k != 1);
        r->pushScanPref.curPushScanOperationID[k] = (seed + k) % kNumPushScanOperations;
        // For seed 1, kind 2 and operation 3 the action's seed is 100 + 32 + 3 = 135.
        for (int o = 0; o < kNumPushScanOperations; ++o)
            fillAction(r->pushScanPref.pushScanInfo[k][o], seed * 100 + k * 16 + o);
    }
    r->macAddress.assign("10.0.0." + s);
    for (int i = 0; i < kNumOneClickKinds; ++i)
        fillAction(r->oneClickPref[static_cast<std::size_t>(i)], seed * 1000 + i);
    r->oneClickLaunchAppURL = QStringLiteral("/usr/bin/viewer%1").arg(seed);
    r->ocrRegion = static_cast<int16_t>(14 + seed);
    r->ocrCombine = 1;
    r->highSpeedTransfer = 1;
    r->highSpeedItems = 2;
    r->linkButtonCopy = seed + 1;
    r->linkButtonMail = seed + 2;
    r->linkButtonPhoto = seed + 3;
    r->linkButtonPdf = seed + 4;
    return r;
}

} // namespace qlr::test

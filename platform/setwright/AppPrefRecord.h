#pragma once

#include "Str255.h"

#include <cstddef>
#include <cstdint>

constexpr int kAppPrefPathCapacity = 512;

// The application-wide preference record that PreferenceManager::getPref fills and setPref stores:
// save, PDF and mail settings per page, sort and grouping modes, window places and the last device.
// Fixed layout (callers reach the mail kind at 2596, the main-menu number at 4764 and the mail
// application's name at 6852); folders are zero-terminated UTF-8 paths. Pointer-free.
struct AppPrefRecord {
    // Save to the computer: BOOK (platen and feeder), FILM, MEMCARD.
    Str255 saveName_BOOK;                            // 0
    Str255 saveName_FILM;                            // 256
    char saveDir_BOOK[kAppPrefPathCapacity] = {};    // 512
    char saveDir_FILM[kAppPrefPathCapacity] = {};    // 1024
    char saveDir_MEMCARD[kAppPrefPathCapacity] = {}; // 1536
    int32_t saveKind_BOOK = 0;                       // 2048
    int32_t saveKind_FILM = 0;                       // 2052
    uint8_t saveTodayDir_ForPC = 0;                  // 2056
    uint8_t launchAppl_ForPC = 0;                    // 2057
    uint8_t searchablePDF_ForPC = 0;                 // 2058
    uint8_t convertSearchablePDF_MEMCARD = 0;        // 2059
    int16_t pdfRegCode_ForPC = 0;                    // 2060
    int16_t jpegQuality_ForPC = 0;                   // 2062
    int16_t pdfQuality_ForPC = 0;                    // 2064
    int16_t pdfCorrection_ForPC = 0;                 // 2066
    uint8_t openDirAfterSave_ForPC = 0;              // 2068
    uint8_t pad0[3] = {};
    // Mail.
    Str255 mailName;                // 2072
    char mailDir[256] = {};         // 2328
    uint8_t mailChangeFileSize = 0; // 2584
    uint8_t mailSearchablePDF = 0;  // 2585
    int16_t mailFileSize = 0;       // 2586
    int16_t mailPdfRegCode = 0;     // 2588
    int16_t mailJpegQuality = 0;    // 2590
    int16_t mailPdfQuality = 0;     // 2592
    int16_t mailPdfCorrection = 0;  // 2594
    int32_t mailApplKind = -1;      // 2596, -1 none
    // Save as PDF.
    Str255 pdfName_BOOK;           // 2600
    Str255 pdfName_FILM;           // 2856
    Str255 pdfName_MEMCARD;        // 3112
    char pdfDir_BOOK[448] = {};    // 3368
    char pdfDir_FILM[448] = {};    // 3816
    char pdfDir_MEMCARD[448] = {}; // 4264
    uint8_t pdfSaveTodayDir = 0;   // 4712
    uint8_t pdfLaunchAppl = 0;     // 4713
    uint8_t pdfSearchable = 0;     // 4714
    uint8_t pad1 = 0;
    int16_t pdfRegCode = 0;    // 4716
    int16_t pdfQuality = 0;    // 4718, 0 normal, 1 high compression
    int16_t pdfCorrection = 0; // 4720, bits: 2 tilt, 4 text direction
    int16_t pad2 = 0;
    // Pages.
    int32_t sortKind_Scan = 0;        // 4724
    int32_t sortKind_MemCard = 0;     // 4728
    int32_t sortKind_MyBox = 0;       // 4732
    int32_t sortKind_Folder = 0;      // 4736
    int32_t sortKind_History = 0;     // 4740
    int16_t separateMode_MemCard = 0; // 4744
    int16_t separateMode_MyBox = 0;   // 4746
    int16_t separateMode_History = 0; // 4748
    int16_t pad3 = 0;
    int16_t winPos[4] = {}; // 4752: top, left, bottom, right; all 0 = none
    int32_t pad4 = 0;
    int32_t mainMenuNo = 0;      // 4764
    int32_t subWinWidth = 0;     // 4768
    int32_t subWinHeight = 0;    // 4772
    Str255 lastSelectedPrinter;  // 4776
    Str255 lastSelectedDatabase; // 5032
    Str255 saveSigName_PELORAN;  // 5288
    uint8_t reserved[1308] = {}; // 5544
    Str255 mailApplName;         // 6852

    bool operator==(const AppPrefRecord&) const = default;
};

static_assert(sizeof(AppPrefRecord) == 7108);
static_assert(offsetof(AppPrefRecord, saveKind_BOOK) == 2048);
static_assert(offsetof(AppPrefRecord, mailName) == 2072);
static_assert(offsetof(AppPrefRecord, mailApplKind) == 2596);
static_assert(offsetof(AppPrefRecord, pdfName_BOOK) == 2600);
static_assert(offsetof(AppPrefRecord, pdfSaveTodayDir) == 4712);
static_assert(offsetof(AppPrefRecord, sortKind_Scan) == 4724);
static_assert(offsetof(AppPrefRecord, winPos) == 4752);
static_assert(offsetof(AppPrefRecord, mainMenuNo) == 4764);
static_assert(offsetof(AppPrefRecord, lastSelectedPrinter) == 4776);
static_assert(offsetof(AppPrefRecord, saveSigName_PELORAN) == 5288);
static_assert(offsetof(AppPrefRecord, mailApplName) == 6852);

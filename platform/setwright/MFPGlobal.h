#pragma once

#include "FourCC.h"
#include "Str255.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

// Objects the global record refers to. Each is defined by the code that owns it; the record holds
// them by reference only and never owns them (shared instances live until the process ends).
class ModelDescription;
class CBrisko;
class Sendwell;
class CInwell;
class PrinterPrefList;
class mfpAppDelegate;
class AppDelegateBridge;
class mfpGuideView;
class mfpPicViewManage;
class mfpApplPrefDelegate;
class mfpScanDlogDelegate;
class mfpScanDlog_FILMDelegate;
class mfpScanDlog_ADFDelegate;
class mfpScanDlog_AutoADFDelegate;
class mfpScanSizeDlogDelegate;
class mfpSavePDFDlog;
class mfpSavePCDlog;
class mfpSavePCDlog_MEM;
class mfpPDFSettingDlogDelegate;
class mfpMailSendDlogDelegate;
class mfpMailSendNonJPEGDlogDelegate;
class mfpScanningDlogDelegate;
class mfpSelectMailApplDlogDelegate;
class mfpProgressSheetDelegate;
class mfpMessageDlgDelegate;
class MFPAutoSaveSettingDlog;
class MFPAutoSaveSettingDlog_forPushScan;
class MFPLanguageSelectDlog;
class mfpPushScanController;
class mfpLaunchAPPController;
class mfpJPEGSettingDlogDelegate;
class mfpScanADFDirectionDlogDelegate;
class mfpScanADFDuplexDlogDelegate;
class QObject;

// A folder as the application keeps it: ok flag, file reference, URL, directory id, path and the
// folder's modification date. Paths stand in for the file and URL references.
struct DirInfo {
    uint8_t ok = 0;
    QString fileRef;
    QString url;
    int32_t dirID = 0;
    QString path;
    QString modDate;

    void clear() { *this = DirInfo(); }
};

// A folder listing of the disk page (listing object and its entry count).
struct DirContent {
    QVariant list;
    int32_t count = 0;
};

// One memory-card slot of the card page: card source, storage cache of the import layer and the
// current entry index (-1 none).
struct MemCardSlot {
    QString source;
    CInwell* cache = nullptr;
    int32_t index = -1;
};

// The process information record: its length, name and signature.
struct ProcessInfoRec {
    uint32_t processInfoLength = 0;
    QString processName;
    FourCC processType = 0;
    FourCC processSignature = 0;
};

// The one global state record of the application, field for field in the order the record has
// always had. Object references are plain pointers to single instances owned elsewhere; the
// configuration store saves the record field by field, never as raw memory.
// Thread contract: main thread; scan callbacks may read picViewManage, scannerObject and
// mergeRunning from the scanning thread.
struct MFPGlobal {
    QString processName;
    int64_t processSN = 0; // our process id
    ProcessInfoRec processInfo;
    FourCC processSignature = 0;
    int32_t LaunchParentPid = 0;
    uint32_t icInstance = 0;
    int32_t MediaMode = 0; // 0 none, 1 platen and feeder, 2 film, 3 memory card, 4 disk
    DirInfo tempDir;
    DirInfo lineCacheDir;
    DirInfo scanTempDir;
    DirInfo sendWorkDir;
    Str255 databaseName;
    Str255 modelName;
    Str255 printerName;
    ModelDescription* modelDesc = nullptr;
    QVariantList memCardProductList;
    int32_t memCardProductCount = 0;
    Sendwell* appLauncher = nullptr;
    std::shared_ptr<PrinterPrefList> printerPrefHandle;
    int32_t printerPrefCount = 0;
    CBrisko* scannerObject = nullptr;
    uint32_t resetWords[2] = {};
    MemCardSlot memCardState[2];
    DirInfo saveDir;
    DirContent saveDirContent;
    DirInfo picturesDir;
    DirContent picturesDirContent;
    DirInfo thirdDiskDir;
    DirContent recentContent;
    DirInfo searchDir;
    DirContent searchContent;
    DirInfo todayDir;
    QString saveDirPaths[9];
    uint32_t resetWord = 0;
    uint8_t simpleMode = 0;
    int32_t adfMode = 0;
    mfpAppDelegate* appDelegate = nullptr;
    AppDelegateBridge* delegateBridge = nullptr;
    mfpGuideView* guideView = nullptr;
    mfpPicViewManage* picViewManage = nullptr;
    mfpApplPrefDelegate* applPrefDlog = nullptr;
    mfpScanDlogDelegate* scanDlog = nullptr;
    mfpScanDlog_FILMDelegate* scanDlogFilm = nullptr;
    mfpScanDlog_ADFDelegate* scanDlogADF = nullptr;
    mfpScanDlog_AutoADFDelegate* scanDlogAutoADF = nullptr;
    mfpScanSizeDlogDelegate* scanSizeDlog = nullptr;
    mfpSavePDFDlog* savePDFDlog = nullptr;
    mfpSavePCDlog* savePCDlog = nullptr;
    mfpSavePCDlog_MEM* savePCDlogMem = nullptr;
    mfpPDFSettingDlogDelegate* pdfSettingDlog = nullptr;
    mfpMailSendDlogDelegate* mailSendDlog = nullptr;
    mfpMailSendNonJPEGDlogDelegate* mailSendNonJPEGDlog = nullptr;
    mfpScanningDlogDelegate* scanningDlog = nullptr;
    QObject* detailViewer = nullptr;
    mfpSelectMailApplDlogDelegate* selectMailApplDlog = nullptr;
    mfpProgressSheetDelegate* progressSheet = nullptr;
    mfpMessageDlgDelegate* messageDlg = nullptr;
    QObject* oneClickOrSaveFilesDlog = nullptr; // OneclickSettingController or MFPSaveFilesDlog
    MFPAutoSaveSettingDlog* autoSaveSettingDlog = nullptr;
    MFPLanguageSelectDlog* languageSelectDlog = nullptr;
    MFPAutoSaveSettingDlog_forPushScan* autoSaveSettingDlogPushScan = nullptr;
    // LaunchState
    Str255 LaunchScannerName;
    int32_t LaunchMode = 0; // 0 normal, 1 push scan, 2 open a folder
    int32_t LaunchColor = 0;
    int32_t LaunchOperation = 0;
    mfpPushScanController* PushScanController = nullptr;
    QString LaunchFolderPath;
    QString LaunchEventFileURL;
    int32_t SFSButtonTaskEvent = 0;
    QVariant LaunchNotShowBits; // int bit set, invalid until a "-n=" option
    QString LaunchViewModeOption;
    QString LaunchCallerApp;
    int32_t thumbnailSizeStep = 0;
    int32_t diskPageState = 0;
    mfpLaunchAPPController* launchAPPController = nullptr;
    uint8_t mergeRunning = 0;
    mfpJPEGSettingDlogDelegate* jpegSettingDlog = nullptr;
    mfpScanADFDirectionDlogDelegate* scanADFDirectionDlog = nullptr;
    mfpScanADFDuplexDlogDelegate* scanADFDuplexDlog = nullptr;
    uint8_t OpenMainWindow = 0;
    uint8_t FirstTime = 0;
    uint8_t ImmediateScan = 0;
    int32_t pdfEditOpen = 0;
    int32_t LaunchSheetType = 0;
    uint8_t CloseButtonQuit = 0;
};

// The application's one instance; defined by the application shell.
extern MFPGlobal gMFPGlobal;

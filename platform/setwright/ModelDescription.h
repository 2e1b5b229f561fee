#pragma once

#include "DeviceCapabilities.h"
#include "FourCC.h"
#include "SaneDevices.h"
#include "Str255.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The device database: the entries in the "Database" folder of the data folder (one property list per
// supported model, a generic entry for any SANE device, the SANE test device) matched against the
// devices SANE reports now. One device is current; the capability queries answer for it.
//
// List queries follow one convention: the result is the number of entries written into the caller's
// buffer (below 0: the device lacks the setting), and the device default goes into the out argument.
// Callers reserve 9 sheet types, 28 sizes, 20 resolutions, 3 colour modes and 2 entries per on/off
// setting; no query writes more. Integer results of the other queries: 0 success.
// Thread contract: main thread.
class ModelDescription {
public:
    static constexpr int kNoErr = 0;
    static constexpr int kErrNotFound = -1;
    static constexpr int kErrParam = -50;
    static constexpr int kErrNoDevice = 63532;         // the database lists no device that is present
    static constexpr int kErrNoDatabaseFolder = 63533; // no database folder, or no entry in it parses

    static constexpr int kMaxSheetTypes = 9;
    static constexpr int kMaxSizes = 28;
    static constexpr int kMaxResolutions = 20;
    static constexpr int kMaxColorModes = 3;
    static constexpr int kMaxOptionEntries = 2;
    static constexpr int kMaxFileKinds = 7;
    static constexpr int kMaxLaunchApps = 10;
    static constexpr int kApplicationListSize = 9;

    using DeviceLister = std::function<std::vector<qlr::SaneDeviceInfo>()>;
    using OptionReader = std::function<bool(const QString& deviceName, std::vector<qlr::SaneOptionInfo>&)>;

    ModelDescription();
    ~ModelDescription();
    ModelDescription(const ModelDescription&) = delete;
    ModelDescription& operator=(const ModelDescription&) = delete;

    // Where devices and their descriptors come from (libsane by default). A stand-in lister serves
    // devices this machine does not have, such as network scanners.
    void setDeviceLister(DeviceLister lister);
    void setOptionReader(OptionReader reader);

    // Selection.
    int setDatabaseFolder();                     // reads dataFolder()/Database and probes the devices
    int setDatabase(const Str255& databaseName); // empty: the top-priority device
    int setDatabaseByPrinterName(const Str255& printerName, const Str255& databaseName);
    int getTopPriorityPrinterName(Str255* printerName, Str255* modelName, Str255* dbFileName);
    int getCurrentPrinterName(Str255* printerName);
    int getModelName(Str255* modelName);
    QString getDeviceName();        // the current device's name for window titles; empty: none
    QString getScannerListString(); // the models the database supports, one per line

    // Devices.
    int getNumberOfAvailablePrinters();
    int getAvailablePrinterName(int index, Str255* printerName, Str255* modelNameForPopupMenu,
                                Str255* dbFileName, bool* isNetwork, Str255* macAddress);
    int getMACAddressByPrinterName(Str255* macAddress, const Str255& printerName);
    int getMACAddressByDSName(Str255* macAddress, const Str255& dsName);
    int updateDBDescMACAddress(); // probes the devices again; the current device stays when present
    int getMACAddressByScanSelectPlist(Str255* macAddress);
    int getTwainDSName(int scanType, Str255* twainDSName);
    int getMemCardProductIDList(QVariantList* list);       // answers the count
    int getHelpFilePath(QString* path, QString* bookName); // 1: found
    int getApplicationListFromDBFile(const Str255& dbFileName, const Str255& printerName,
                                     std::array<FourCC, kApplicationListSize>* appList);
    int getPDFPMApplicationInfo(QString* applicationPath);
    QString getScannerSelectorPath();
    bool isNetworkDriveAvailable();
    QString getNetworkDriveURL();
    QString retryMakeNetworkDriveURL(int retry);

    // Kind.
    int isSFS(); // 2: printer device; scanners answer their panel kind
    bool isPushScanSimply();
    bool isMultipagePushScanEnable();
    bool isFilmAdapterUnit();
    int isOriginTypeLeftBack(const Str255& printerName); // 0 to 3

    // Capabilities.
    bool queryAvaliableForScan(int scanType);
    bool queryAvailablePushScan(int buttonKind);
    bool queryAvailablePushScanOperation(int buttonKind, int operationType);
    int isADFAutoAvailable(int scanType, FourCC scanInfoSig, int oneClickKind = -1); // 1: yes
    int isMergeAvailable(int scanType, FourCC scanInfoSig);
    int getHighSpeedScan(int* buffer, uint8_t* defaultHighSpeedScan);
    bool hasItemInResolutionListForJHST(int resolution);
    int getOneClickSupportedFiles(FourCC* buffer, FourCC* defaultItem, int oneClickKind);
    int getPushScanSupportedFiles(FourCC* buffer, int pushScanType, int operationType);
    int getOneClickLaunchApps(FourCC* appList, int oneClickKind);
    int getPushScanLaunchApps(FourCC* appList, int pushScanType, int operationType);
    int getEzButtonList(int* buffer, int* defaultEzButton, int oneClickKind);
    // Ours: the limits of a custom scan area for the scan type, in tenths of a millimetre.
    int getCustomMaxMinimum(int scanType, float* minWidth, float* minHeight, float* maxWidth,
                            float* maxHeight);
    int getCustomSize(float* mmLeft, float* mmTop, float* mmRight, float* mmBottom, uint8_t* unitType);

    int getTypeList(int scanType, FourCC scanInfoSig, int* buffer, int* defaultType, int oneClickKind = -1,
                    bool highSpeedTransfer = false);
    int getTypeListForADFPushScan(int operationType, FourCC scanInfoSig, int* buffer, int* defaultType);
    int getSizeList(int scanType, FourCC scanInfoSig, int colorType, int* buffer, int* defaultSize,
                    int oneClickKind = -1, bool highSpeedTransfer = false);
    int getSizeList_ADFAuto(int scanType, FourCC scanInfoSig, int colorType, int* buffer, int* defaultSize,
                            int oneClickKind = -1);
    int getSizeList_Merge(int scanType, FourCC scanInfoSig, int colorType, int* buffer, int* defaultSize,
                          int oneClickKind = -1);
    int getResolusionList(int scanType, FourCC scanInfoSig, int colorType, int* buffer,
                          int* defaultResolution, int oneClickKind = -1, bool highSpeedTransfer = false);
    int getColorModeList(int scanType, FourCC scanInfoSig, int colorType, int* buffer, int* defaultColor,
                         int oneClickKind = -1, bool highSpeedTransfer = false);
    int getMoireList(int scanType, FourCC scanInfoSig, int colorType, int* buffer, int* defaultMoire,
                     int oneClickKind = -1);
    int getOutlineList(int scanType, FourCC scanInfoSig, int colorType, int* buffer, int* defaultOutline,
                       int oneClickKind = -1);
    int getPreviewList(int scanType, FourCC scanInfoSig, int colorType, int* buffer, int* defaultPreview,
                       int oneClickKind = -1);
    int getDirectionDetectionList(int scanType, FourCC scanInfoSig, int colorType, int* buffer,
                                  int* defaultDirectionDetection, int oneClickKind = -1);
    int getTiltCorrectionList(int scanType, FourCC scanInfoSig, int colorType, int* buffer,
                              int* defaultTiltCorrection, int oneClickKind = -1);
    int getShadowList(int scanType, FourCC scanInfoSig, int colorType, int* buffer, int* defaultShadow,
                      int oneClickKind = -1);
    int getPreventShowThroughList(int scanType, FourCC scanInfoSig, int colorType, int* buffer,
                                  int* defaultPrevent, int oneClickKind = -1);
    int getAutoColorCorrectList(int scanType, FourCC scanInfoSig, int colorType, int* buffer,
                                int* defaultAutoCorrect, int oneClickKind = -1);
    int getRejectionList(int scanType, FourCC scanInfoSig, int colorType, int* buffer, int* defaultRejection,
                         int oneClickKind = -1);

    // Ours: what was skipped when the folder was read (file names of entries that did not parse).
    QStringList skippedDatabaseFiles() const;
    QString databaseFolderPath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

#pragma once

#include "FourCC.h"
#include "MFPGlobal.h"
#include "OneClickPref.h"
#include "PrinterPrefRecord.h"
#include "ScanActionInfo.h"
#include "ScanInfo.h"
#include "Str255.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

class PreferenceManager;

// The core delegate of the application: one instance, made with the global record it works on, and
// reached through sharedDelegate(). This part holds the device preference records: building them with
// the device's defaults and the accessors every subsystem uses. A record is found by printer name and
// the network address the device database gives for it; records not enabled are never found.
// Thread contract: main thread.
class mfpAppDelegate : public QObject {
    Q_OBJECT
public:
    explicit mfpAppDelegate(MFPGlobal& global, QObject* parent = nullptr);
    ~mfpAppDelegate() override;
    mfpAppDelegate(const mfpAppDelegate&) = delete;
    mfpAppDelegate& operator=(const mfpAppDelegate&) = delete;

    // The delegate made last (nullptr before one exists or after it is gone).
    static mfpAppDelegate* sharedDelegate();

    MFPGlobal& global() { return mGlobal; }
    // The configuration library's preference manager (the shared one unless another was set).
    PreferenceManager* mGetPrefManager();
    void mSetPrefManager(PreferenceManager* manager);
    // The region code of the system (the OCR and PDF language defaults of new records).
    int mGetRegionCode() const { return mRegionCode; }
    void mSetRegionCode(int regionCode) { mRegionCode = regionCode; }

    // Building records.
    bool mInitializePreferences();
    void mInitializeScanInfo(PrinterPrefRecord& record);
    // highSpeed: -1 takes the current printer's setting, 0 or 1 says it.
    void mSetScanInfo(ScanInfo& info, FourCC scanInfoSig, int scanType, int operationType,
                      int oneClickKind = -1, int highSpeed = -1);
    void mValidateScanSettingsForJHST(PrinterPrefRecord& record);
    bool mCheckMACAddress();

    // Accessors.
    bool mGetCurrentScanPref(int source, ScanInfo& scanPref);
    bool mSetCurrentScanPref(int source, const ScanInfo& scanPref);
    bool mGetCurrentPushScanPref(PushScanPref& pref, const Str255& printerName);
    bool mSetCurrentPushScanPref(const PushScanPref& pref, const Str255& printerName);
    bool mGetPushScanPrefByDSName(PushScanPref& pref, const Str255& dsName);
    // A copy of the thirteen records and of the launch application (the caller owns both).
    bool mGetOneClickPref(OneClickPref& pref, QString& launchAppURL, const Str255& printerName);
    bool mSetCurrentOneClickPref(const OneClickPref& pref, const QString& launchAppURL,
                                 const Str255& printerName);
    bool mGetPrinterScanPref(const Str255& printerName, const Str255& dbFileName, PrinterPrefRecord& pref);

    // Dictionaries; empty when the record is not found.
    QVariantMap mGetSimpleOCRRegInfoByPrinterName(const Str255& printerName);
    void mSetSimpleOCRParam(int region, bool isCombine, const QString& printerName);
    int mGetCurrentSimpleOCRRegion();
    bool mGetCurrentSimpleOCRCombine();
    QVariantMap mGetJHSTInfoByPrinterName(const Str255& printerName);
    QVariantMap mGetJHSTInfoByDSName(const Str255& dsName);
    bool mGetCurrentJHST();
    void mSetJHSTInfo(bool on, const QString& printerName);
    QVariantMap mGetLinkButtonInfoByPrinterName(const Str255& printerName);
    void mSetLinkButtonInfoInfo(const QVariantMap& info, const QString& printerName);

    // Set by mInitializePreferences when the last selected device is still available.
    bool mUsePrefPrinterName = false;

private:
    PrinterPrefRecord* mFindPrinterPref(const Str255& printerName);
    PrinterPrefRecord* mFindPrinterPrefByDSName(const Str255& dsName);
    QString mDefaultSaveFolderPath();

    MFPGlobal& mGlobal;
    PreferenceManager* mPrefManager = nullptr;
    int mRegionCode = 0;
};

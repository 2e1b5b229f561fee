#pragma once

#include "AppPrefRecord.h"
#include "MFPGlobal.h"
#include "Str255.h"

#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <memory>

namespace qlr {
// A window rectangle as the store keeps it: top, left, bottom, right in screen coordinates measured
// from the top of the screen. All zero: none stored.
struct WinPos {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
    bool isEmpty() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
    bool operator==(const WinPos&) const = default;
};
} // namespace qlr

// The stored preferences: the application record (getPref/setPref and its single settings), the
// callers' named values, and the parts of gMFPGlobal that outlive a run (the device records behind
// printerPrefHandle, scanTempDir, the last selected device). Two files in the application's
// preferences folder: "Preferences.plist" (written at every change) and "Printers.plist" (the device
// records, written by writePref). A missing file means defaults; a damaged one is moved aside beside
// it and replaced by defaults. Every write is atomic.
// Thread contract: main thread.
class PreferenceManager {
public:
    static PreferenceManager* sharedManager();
    // The shared manager when it was made already, else nullptr.
    static PreferenceManager* sharedManagerWithoutInit();

    // A manager over the files in folder (the shared one uses the application's preferences folder).
    explicit PreferenceManager(const QString& folder);
    ~PreferenceManager();
    PreferenceManager(const PreferenceManager&) = delete;
    PreferenceManager& operator=(const PreferenceManager&) = delete;

    // Makes sure the preference file exists (written with defaults when missing or damaged).
    bool createNewPrefFile();
    // Fills printerPrefHandle, printerPrefCount and scanTempDir of the record from the stored copy and
    // touches no other field. False only for a null record.
    bool readPref(MFPGlobal* global);
    // Stores the device records, scanTempDir and the current device as the last selected one.
    bool writePref(const MFPGlobal* global);

    Str255 lastSelectedPrinter();
    Str255 lastSelectedDatabase();
    qlr::WinPos winPos();
    void setWinPos(const qlr::WinPos& pos);
    QSizeF subWinSize();
    void setSubWinSize(const QSizeF& size);
    int32_t sortKind_Scan();
    void setSortKind_Scan(int32_t kind);
    int32_t sortKind_MemCard();
    void setSortKind_MemCard(int32_t kind);
    int32_t sortKind_MyBox();
    void setSortKind_MyBox(int32_t kind);
    int32_t sortKind_Folder();
    void setSortKind_Folder(int32_t kind);
    int32_t sortKind_History();
    void setSortKind_History(int32_t kind);
    int16_t separateMode_MemCard();
    void setSeparateMode_MemCard(int16_t mode);
    int16_t separateMode_MyBox();
    void setSeparateMode_MyBox(int16_t mode);
    int16_t separateMode_History();
    void setSeparateMode_History(int16_t mode);

    // The whole application record: a copy out, and the caller's copy stored back.
    void getPref(AppPrefRecord* record);
    void setPref(const AppPrefRecord& record);
    int16_t pdfRegCode_ForPC();
    bool searchablePDF_ForPC();
    bool openDirAfterSave_ForPC();
    bool saveTodayDir_ForPC();
    QString saveSigName_PELORAN();
    void setSaveSigName_PELORAN(const QString& name);

    // Callers' named values (property-list types only); an invalid QVariant for a missing key.
    // Setting an invalid value removes the key.
    QVariant prefObjectForKey(const QString& key);
    void setPrefObject(const QVariant& object, const QString& key);

    QString preferenceFilePath() const;
    QString printerFilePath() const;
    // The copy a damaged file was moved to during this manager's life (empty when none).
    QString lastBackupPath() const { return lastBackup_; }

    static AppPrefRecord defaultAppPref();

private:
    void ensureLoaded();
    bool save();
    template <typename F> void change(F f);

    QString folder_;
    bool loaded_ = false;
    AppPrefRecord app_;
    QVariantMap objects_;
    QVariantMap global_;
    QString lastBackup_;
};

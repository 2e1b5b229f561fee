#pragma once

#include <QString>
#include <QVariantList>

// Counts how often the user uses each feature, in the per-user counter file
// ($XDG_CACHE_HOME/Velmora/com.velmora.Quillora.plist, 0600): an XML property list, an array of
// {"ALMID": identifier, "ALMCount": count} that starts with "FirstTime" (the day the file was
// started, yyyy-MM-dd) and "Version". At quit the whole file becomes the usage report, handed to
// the usage-survey plug-in when one is installed and willing. Failures are silent. Main thread only.
class MFPPCInfoManager {
public:
    // The shared store, created (and the file read) on the first call.
    static MFPPCInfoManager* sharedMFPPCInfoManager();
    // Adds count to the identifier's counter (callers pass 1); capped at 65535.
    static void cuntUPPCInfo(const QString& identifier, int count);
    // Suspends (true) or resumes (false) counting, around steps done on the user's behalf.
    static void setCountStop(bool stop);
    // Builds the report and hands it to the plug-in; false when there is none or it declines.
    static bool endPCInfoProcess();

    // A store of its own (tests); pluginFolder is where the survey plug-in is looked for.
    explicit MFPPCInfoManager(QString pluginFolder = defaultPluginFolder());
    ~MFPPCInfoManager();
    MFPPCInfoManager(const MFPPCInfoManager&) = delete;
    MFPPCInfoManager& operator=(const MFPPCInfoManager&) = delete;

    QString countPath() const;
    void loadCountFile();
    bool writeCountFile();
    void cuntUpPCInfo(const QString& identifier, int count);
    QString creatXMLString(const QString& reportName) const;
    bool creatALMFile();
    bool isCountStopped() const { return mIsStop; }
    void stopCounting(bool stop) { mIsStop = stop; }
    const QVariantList& entries() const { return mPCInfoList; }

    // The product name the report is named after ("Quillora 5.1"), the plug-in name made from a
    // name (blanks and dots removed) and the report name made from a plug-in name (its last two
    // characters dropped).
    static QString productName();
    static QString pluginNameFor(const QString& executableName);
    static QString reportNameFor(const QString& pluginName);
    static QString defaultPluginFolder();

private:
    QVariantList newList() const;

    QVariantList mPCInfoList;
    bool mIsStop = false;
    QString mPluginFolder;
};

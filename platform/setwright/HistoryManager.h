#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// Types and sources of the history container.
inline const QString readHistoryKey = QStringLiteral("readHistory");
inline const QString scanHistoryKey = QStringLiteral("scanHistory");
inline const QString memcardHistoryKey = QStringLiteral("memcardHistory");
inline const QString mailHistoryKey = QStringLiteral("mailHistory");
inline const QString sendAppHistoryKey = QStringLiteral("sendAppHistory");
inline const QString deleteHistoryKey = QStringLiteral("deleteHistory");
// Day keys of the container (Qt date format).
inline const QString historyDateFormat = QStringLiteral("yyyy/MM/dd");
// Time stamps of the files: text that sorts in time order with a plain comparison.
inline const QString historyTimeStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The history of pictures read (scanned or from a memory card), mailed or handed to an application.
// Container: type → (for readHistory: source →) day key → { file path → time stamp }. Every change is
// visible in historyContainer() at once and stored at once ("History.plist" in the application's
// preferences folder, written atomically; a damaged file is moved aside and the history starts empty).
// Thread contract: main thread.
class HistoryManager {
public:
    static HistoryManager* historyManager();

    explicit HistoryManager(const QString& filePath);

    // Reads the stored history (again); false when the file was damaged (it is moved aside).
    bool loadHistory();
    QVariantMap historyContainer() const { return container_; }
    // Display orders.
    QStringList typeOrder() const;
    QStringList sourceOrder() const;

    // Adds a file, stamped now; a file already listed under the type (and source) moves to its new
    // stamp. False for an unknown type or source, or an empty path.
    bool addItem(const QString& path, const QString& type, const QString& source);
    // The same with a given time stamp (historyTimeStampFormat; unreadable text stamps it now).
    bool addItem(const QString& path, const QString& type, const QString& source, const QString& customDate);
    bool clearHistory();

    QString filePath() const { return filePath_; }
    QString lastBackupPath() const { return lastBackup_; }

private:
    bool save();

    QString filePath_;
    QVariantMap container_;
    bool loaded_ = false;
    QString lastBackup_;
};

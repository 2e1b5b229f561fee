/*
 * Keeps a history of files in one nested map and writes it back whole after each change. Mail and
 * application entries are stored as type, day, path and time stamp; read entries have the source
 * as an extra level between type and day. Loading filters the file down to that shape, and
 * addItem() loads first if nothing has done so yet.
 */
#include "HistoryManager.h"

#include "Folders.h"
#include "SetwrightFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <memory>

// The first call creates the shared object and reads its file. It stays owned here, so callers
// must not delete it.
HistoryManager* HistoryManager::historyManager() {
    static std::unique_ptr<HistoryManager> shared;
    if (!shared) {
        shared = std::make_unique<HistoryManager>(qlr::Folders::applicationPreferencesFolder() +
                                                  QStringLiteral("/History.plist"));
        shared->loadHistory();
    }
    return shared.get();
}

HistoryManager::HistoryManager(const QString& filePath) : filePath_(filePath) {}

bool HistoryManager::loadHistory() {
    QVariantMap root;
    QString backup;
    const auto result = qlr::SetwrightFiles::readDictionary(filePath_, root, &backup);
    // Set even when the file turns out damaged: the history then starts empty, and a later
    // addItem() does not read the file again.
    loaded_ = true;
    container_.clear();
    if (result == qlr::SetwrightFiles::ReadResult::Damaged) {
        lastBackup_ = backup;
        return false;
    }
    // Keep only the shapes the tree can show.
    auto dayMap = [](const QVariant& v) {
        // Drops paths whose stamp is no string, and then days left without files, so no empty day
        // appears.
        QVariantMap days;
        const QVariantMap in = v.toMap();
        for (auto d = in.constBegin(); d != in.constEnd(); ++d) {
            QVariantMap files;
            const QVariantMap f = d.value().toMap();
            for (auto it = f.constBegin(); it != f.constEnd(); ++it)
                if (it.value().typeId() == QMetaType::QString)
                    files[it.key()] = it.value();
            if (!files.isEmpty())
                days[d.key()] = files;
        }
        return days;
    };
    const QVariantMap read = root.value(readHistoryKey).toMap();
    QVariantMap readOut;
    // Sources not in this list are left out, and the next save removes them from the file as well.
    for (const QString& source : sourceOrder()) {
        const QVariantMap days = dayMap(read.value(source));
        if (!days.isEmpty())
            readOut[source] = days;
    }
    if (!readOut.isEmpty())
        container_[readHistoryKey] = readOut;
    for (const QString& type : {mailHistoryKey, sendAppHistoryKey}) {
        const QVariantMap days = dayMap(root.value(type));
        if (!days.isEmpty())
            container_[type] = days;
    }
    return true;
}

QStringList HistoryManager::typeOrder() const {
    return {readHistoryKey, mailHistoryKey, sendAppHistoryKey};
}

QStringList HistoryManager::sourceOrder() const {
    return {scanHistoryKey, memcardHistoryKey};
}

bool HistoryManager::addItem(const QString& path, const QString& type, const QString& source) {
    return addItem(path, type, source, QDateTime::currentDateTime().toString(historyTimeStampFormat));
}

bool HistoryManager::addItem(const QString& path, const QString& type, const QString& source,
                             const QString& customDate) {
    if (path.isEmpty() || !typeOrder().contains(type))
        return false;
    const bool isRead = type == readHistoryKey;
    if (isRead && !sourceOrder().contains(source))
        return false;
    // Saving replaces the whole file, so adding to an unloaded history would lose the earlier
    // entries.
    if (!loaded_)
        loadHistory();
    QDateTime stamp = QDateTime::fromString(customDate, historyTimeStampFormat);
    // A date that does not parse is replaced by the current time, so the day key and the stamp
    // always agree.
    if (!stamp.isValid())
        stamp = QDateTime::currentDateTime();
    const QString stampText = stamp.toString(historyTimeStampFormat);
    const QString day = stamp.date().toString(historyDateFormat);

    QVariantMap typeContent = container_.value(type).toMap();
    QVariantMap days = isRead ? typeContent.value(source).toMap() : typeContent;
    // A path is listed once per type, and for read entries once per source: adding it again moves
    // it to the new day. Days emptied by this are erased, and erase() returns the next position,
    // hence the loop without its own increment.
    for (auto d = days.begin(); d != days.end();) {
        QVariantMap files = d.value().toMap();
        files.remove(path);
        if (files.isEmpty()) {
            d = days.erase(d);
        } else {
            d.value() = files;
            ++d;
        }
    }
    QVariantMap files = days.value(day).toMap();
    files[path] = stampText;
    days[day] = files;
    // The maps taken out above are copies, so each level has to be put back from the inside out.
    if (isRead)
        typeContent[source] = days;
    else
        typeContent = days;
    container_[type] = typeContent;
    return save();
}

bool HistoryManager::clearHistory() {
    container_.clear();
    // Counts as loaded from here on, so that a later addItem() can't bring old entries back from
    // the file if this save fails.
    loaded_ = true;
    return save();
}

bool HistoryManager::save() {
    // Creates the folder if it is missing, as on a first run; the result returned is that of the
    // write alone.
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    return qlr::SetwrightFiles::writeDictionary(filePath_, container_);
}

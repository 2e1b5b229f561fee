#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <deque>
#include <functional>

class QTimer;

// The background loader of picture facts. Requests queue up and are answered one per turn of the
// event loop of the thread that owns the manager (the main thread for defaultManager), so the
// interface stays responsive and no thread is started. Main thread only.
class BSTFileManager : public QObject {
    Q_OBJECT
public:
    using Prepared = std::function<void(const QVariantMap&)>;
    using Require = std::function<void(QVariantMap&)>;

    static BSTFileManager* defaultManager();
    explicit BSTFileManager(QObject* parent = nullptr);
    ~BSTFileManager() override;

    // Later calls prepared with {"result": 0 or an error code, "thumbnail": QImage, "width", "height"
    // (pixels), "date": [year, month, day] (Exif date, else the file's modification date),
    // "fileSize"}; keys other than "result" are present only on success.
    void requireData(const void* object, Prepared prepared, const QString& path);
    // Later calls require with a dictionary holding "argument" for it to fill, then prepared with it.
    void requireData(const void* object, Prepared prepared, Require require, const QVariant& argument);
    // No callback reaches the object afterwards.
    void unregisterObject(const void* object);
    // True when the loader can read the file.
    static bool isSupportedFile(const QString& path);

    // The answer requireData gives for a path, computed now.
    static QVariantMap dataForPath(const QString& path);

private:
    struct Request {
        const void* object;
        Prepared prepared;
        Require require;
        QVariant argument;
        QString path;
    };
    void serveOne();

    std::deque<Request> queue_;
    QTimer* timer_;
};

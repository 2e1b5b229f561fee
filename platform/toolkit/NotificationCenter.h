#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <mutex>
#include <vector>

namespace qlr {

struct Notification {
    QString name;
    const QObject* object = nullptr;
    QVariantMap userInfo;
};

// The application's notification centre: synchronous delivery, by name and optionally by sender.
// Observers receive the notification by reference and may change its user info; the poster sees the
// changes when post() returns. Observers run on the posting thread, in the order they were added.
// Thread contract: any thread may add, remove and post; observers are never called under the lock.
class NotificationCenter {
public:
    using Observer = std::function<void(Notification&)>;
    using Token = quint64;

    static NotificationCenter& defaultCenter();

    // An empty name observes every notification; a null sender observes every sender. With a
    // context, the observer is dropped when the context object is destroyed.
    Token addObserver(const QString& name, const QObject* sender, Observer observer,
                      QObject* context = nullptr);
    void removeObserver(Token token);
    void removeObserversFor(const QObject* context);

    void post(Notification& notification);
    // Convenience: posts and returns the user info as the observers left it.
    QVariantMap post(const QString& name, const QObject* sender = nullptr, QVariantMap userInfo = {});

private:
    struct Entry {
        Token token;
        QString name;
        const QObject* sender;
        bool hasContext;
        QPointer<QObject> context;
        const QObject* contextKey;
        Observer observer;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
    Token next_ = 1;
};

} // namespace qlr

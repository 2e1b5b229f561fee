/*
 * Delivers notifications to registered callbacks by direct calls. Registrations sit in one list
 * under mutex_, in order of arrival; post() picks the matching ones under the lock, releases it
 * and then calls them one by one. Tokens identify registrations for removal and for the check
 * before each call.
 */
#include "NotificationCenter.h"

#include <algorithm>

namespace qlr {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::Token NotificationCenter::addObserver(const QString& name, const QObject* sender,
                                                          Observer observer, QObject* context) {
    std::lock_guard lock(mutex_);
    const Token token = next_++;
    entries_.push_back(
        {token, name, sender, context != nullptr, QPointer<QObject>(context), context, std::move(observer)});
    if (context) {
        // The lambda holds this, so the centre must outlive its context objects.
        QObject::connect(context, &QObject::destroyed, context,
                         [this, context] { removeObserversFor(context); });
    }
    return token;
}

void NotificationCenter::removeObserver(Token token) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
}

void NotificationCenter::removeObserversFor(const QObject* context) {
    std::lock_guard lock(mutex_);
    // The QPointer is already null when destroyed is emitted, so the match uses the raw address,
    // which is compared and not dereferenced.
    std::erase_if(entries_, [context](const Entry& e) { return e.hasContext && e.contextKey == context; });
}

void NotificationCenter::post(Notification& notification) {
    // Observers are copied out so that they can add, remove or post without deadlocking on the
    // mutex. One added during this post is first called for the next.
    std::vector<std::pair<Token, Observer>> targets;
    {
        std::lock_guard lock(mutex_);
        for (const Entry& e : entries_) {
            if (e.hasContext && e.context.isNull())
                continue;
            if (!e.name.isEmpty() && e.name != notification.name)
                continue;
            if (e.sender && e.sender != notification.object)
                continue;
            targets.emplace_back(e.token, e.observer);
        }
    }
    for (auto& [token, observer] : targets) {
        // An observer removed by an earlier observer of the same post is not called.
        bool alive;
        {
            std::lock_guard lock(mutex_);
            alive = std::any_of(entries_.begin(), entries_.end(),
                                [t = token](const Entry& e) { return e.token == t; });
        }
        if (alive)
            observer(notification);
    }
}

QVariantMap NotificationCenter::post(const QString& name, const QObject* sender, QVariantMap userInfo) {
    // The observers change this local copy, whose user info is then returned.
    Notification n{name, sender, std::move(userInfo)};
    post(n);
    return n.userInfo;
}

} // namespace qlr

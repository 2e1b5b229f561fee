/*
 * Calls a function on the application object's thread, directly or through its event queue.
 */
#include "RunOnMain.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace qlr {

bool isMainThread() {
    auto* app = QCoreApplication::instance();
    // Without an application there is no object to queue to, so true makes runOnMain call fn in
    // place.
    return !app || QThread::currentThread() == app->thread();
}

void runOnMain(std::function<void()> fn, bool wait) {
    if (isMainThread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn),
                              wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

} // namespace qlr

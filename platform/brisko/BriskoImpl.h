#pragma once

#include "Brisko.h"
#include "DeviceSetup.h"
#include "ScanRun.h"
#include "ScanSettings.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace qlr::brisko {
class SaneDevice;
} // namespace qlr::brisko

// What a CBrisko holds, for the sources that make up the class.
struct CBrisko::Impl {
    mutable std::mutex logMutex;
    std::deque<qlr::brisko::Call> log;

    QByteArray driverName;
    QString prefix = QStringLiteral("IMG");
    QString folder;
    qlr::brisko::ScanSettings settings;
    std::shared_ptr<qlr::brisko::SaneDevice> device;

    std::shared_ptr<qlr::brisko::ScanRun> run;
    std::thread thread;
    std::thread::id threadId;
    // Threads that were inside the callback when the scanner was closed; joined once they end.
    std::vector<std::pair<std::thread, std::shared_ptr<qlr::brisko::ScanRun>>> leftovers;

    std::chrono::milliseconds stallLimit{120000};
    std::shared_ptr<std::atomic<int>> nextNumber = std::make_shared<std::atomic<int>>(1);
    std::shared_ptr<qlr::brisko::StoredFiles> stored = std::make_shared<qlr::brisko::StoredFiles>();
    std::mutex keptMutex;
    std::set<QString> kept;

    void record(const char* name, QVariantList args);
    bool onScanThread() const { return thread.joinable() && std::this_thread::get_id() == threadId; }
    bool busy() const { return run && !run->ended(); }
    void reap();
    // Ends the running scan, if any; joins its thread unless that would wait for a callback.
    void stopRun();
    void rememberLimits();
    int startRun(const qlr::brisko::AppliedSetup& setup, ScanEventCallback callback, void* context);
    // Checks common to Scan and ScanWithUI; 0 when a scan may start.
    int readyToScan();
};

#pragma once

#include "BriskoTypes.h"
#include "DeviceSetup.h"
#include "ScanSettings.h"

#include <QString>

#include <sane/sane.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace qlr::brisko {

class PageWriter;
class SaneDevice;

// The page files a layer object stored, added to by its scan threads.
struct StoredFiles {
    std::mutex mutex;
    std::vector<QString> paths;
};

// One scan from start to its end event, run by execute() on the layer's scan thread. The thread holds
// the run (and through it the device) by shared_ptr, so the object that started it may go first.
//
// Threads: execute() and the callback run on the scan thread. requestCancel() and requestClose() may
// be called from any thread, also from inside the callback; the queries take the run's mutex briefly.
// A watchdog thread of the run ends it with event 6 (detail 9) when the device sends nothing for the
// stall limit, since a driver stuck in a read would otherwise keep the caller waiting for ever.
class ScanRun {
public:
    struct Config {
        std::shared_ptr<SaneDevice> device;
        ScanSettings settings;
        AppliedSetup setup;
        QString folder;
        QString prefix;
        std::shared_ptr<std::atomic<int>> nextNumber;
        std::shared_ptr<StoredFiles> stored;
        ScanEventCallback callback = nullptr;
        void* context = nullptr;
        // A device that sends nothing for this long ends the run with an I/O error.
        std::chrono::milliseconds stallLimit{120000};
    };

    explicit ScanRun(Config config);
    ~ScanRun();

    static void execute(const std::shared_ptr<ScanRun>& run);

    // Stops the scan at the next read; the run ends with event 5.
    void requestCancel();
    // Stops the scan and sends no further events. Waits for the thread to end unless it is inside the
    // callback (which may itself wait for the caller); true when the thread has ended.
    bool requestClose();

    bool finished() const;
    // The end event has begun: the run no longer uses the device and sends nothing more after it.
    bool ended() const;
    // Waits until the thread has ended or is inside the callback; true when it has ended.
    bool waitUnlessInCallback();
    std::optional<QLR_DOCUMENT_INFO> documentInfo(int imageID) const;
    int lastImageID() const;
    bool feederRanEmpty() const;
    // A device option to set before the next page (from the callback, between pages).
    void queueDeviceOption(const QByteArray& name, const QVariant& value);

private:
    enum class PageOutcome { Stored, DeviceStatus, WriteFailed };
    void scanPages();
    PageOutcome readPage(int index, SANE_Status* status, QString* storedPath);
    PageOutcome readFrames(PageWriter& writer, const SANE_Parameters& first, int index, SANE_Status* status);
    bool deliver(int imageID, int event, void* param, bool fromWatchdog = false);
    void watch();
    void touch();
    bool abandoned() const;
    void end(int event, int detail);
    void applyQueuedOptions();

    std::shared_ptr<SaneDevice> device() const;

    Config config_;
    std::atomic<bool> cancelRequested_{false};
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool closeRequested_ = false;
    bool inCallback_ = false;
    bool finished_ = false;
    bool ended_ = false;
    bool abandoned_ = false; // the watchdog ended the run: the scan thread reports nothing more
    std::atomic<int64_t> lastProgress_{0};
    bool feederEmpty_ = false;
    std::vector<QLR_DOCUMENT_INFO> pages_;
    std::vector<std::pair<QByteArray, QVariant>> queuedOptions_;
};

} // namespace qlr::brisko

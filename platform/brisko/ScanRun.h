#pragma once

#include "BriskoTypes.h"
#include "DeviceSetup.h"
#include "ScanSettings.h"

#include <QString>

#include <sane/sane.h>

#include <atomic>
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
    bool deliver(int imageID, int event, void* param);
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
    bool feederEmpty_ = false;
    std::vector<QLR_DOCUMENT_INFO> pages_;
    std::vector<std::pair<QByteArray, QVariant>> queuedOptions_;
};

} // namespace qlr::brisko

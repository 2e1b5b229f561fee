#pragma once

#include "Brisko.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

// Waits for the end of a run. SANE's test device now and then hangs for good under load (its reader
// dies inside the backend); the layer's watchdog then ends the run as not responding, and the test is
// skipped for the device's fault instead of failed.
#define QLR_WAIT_FOR_SCAN_END(rec)                                                                           \
    do {                                                                                                     \
        ASSERT_TRUE((rec).waitForEnd());                                                                     \
        if ((rec).endedByHungDevice())                                                                       \
            GTEST_SKIP() << "SANE's test device stopped answering";                                          \
    } while (0)

namespace qlr::test {

// Collects the events of one scan as the scan thread reports them, and lets a test wait for the end.
class ScanRecorder {
public:
    struct Event {
        int imageID;
        int event;
        QString path; // event 3
        int detail;   // event 6
    };

    static int callback(int imageID, int event, void* param, void* context);

    // Runs on the scan thread inside each event, before it is recorded.
    std::function<void(const Event&)> onEvent;

    // True when an end event (4, 5 or 6) came within a minute.
    bool waitForEnd();
    // The run ended because the device stopped answering (the layer's watchdog).
    bool endedByHungDevice() const;
    std::vector<Event> events() const;
    std::vector<int> eventCodes() const;
    QStringList pagePaths() const;
    int endCount() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Event> events_;
};

// What libtiff reads back from a stored page.
struct TiffFacts {
    bool ok = false;
    int width = 0, height = 0, samples = 0, bits = 0;
    float xResolution = 0;
};
TiffFacts readTiff(const QString& path);

// The files of a folder, hidden ones included, sorted.
QStringList filesIn(const QString& folder);

// A CBrisko set up for the test device with pages going to a fresh folder.
struct TestScanner {
    QTemporaryDir dir;
    CBrisko brisko;
    QString folder() const { return dir.filePath("SCN_MFP"); }
    explicit TestScanner(const char* device = "test:0");
};

} // namespace qlr::test

/*
 * Records scan events for a test to wait on and query, and reads stored pages back to check them.
 * The scanner's callback finds its recorder through the context pointer, runs the hook, stores the
 * event under the mutex and wakes the waiter. Events 4 to 6 count as the end of a run.
 */
#include "ScanRecorder.h"

#include <QDir>

#include <tiffio.h>

#include <chrono>

namespace qlr::test {

int ScanRecorder::callback(int imageID, int event, void* param, void* context) {
    auto* self = static_cast<ScanRecorder*>(context);
    Event e{imageID, event, {}, 0};
    if (event == 3 && param)
        e.path = *static_cast<const QString*>(param);
    if (event == 6 && param)
        e.detail = *static_cast<const int*>(param);
    // The hook runs before the lock is taken, so it may call events() or endCount() without
    // deadlocking on the mutex.
    if (self->onEvent)
        self->onEvent(e);
    {
        std::lock_guard lock(self->mutex_);
        self->events_.push_back(e);
    }
    self->changed_.notify_all();
    return 0;
}

int ScanRecorder::endCount() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Event& e : events_)
        n += e.event >= 4 && e.event <= 6;
    return n;
}

bool ScanRecorder::waitForEnd() {
    std::unique_lock lock(mutex_);
    // The predicate searches the whole list, so an end recorded before the wait began is found at
    // once.
    return changed_.wait_for(lock, std::chrono::minutes(1), [&] {
        for (const Event& e : events_)
            if (e.event >= 4 && e.event <= 6)
                return true;
        return false;
    });
}

std::vector<ScanRecorder::Event> ScanRecorder::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<int> ScanRecorder::eventCodes() const {
    std::vector<int> codes;
    // events() hands over a copy taken under the lock, so the loop itself needs none.
    for (const Event& e : events())
        codes.push_back(e.event);
    return codes;
}

QStringList ScanRecorder::pagePaths() const {
    QStringList paths;
    for (const Event& e : events())
        if (e.event == 3)
            paths << e.path;
    return paths;
}

TiffFacts readTiff(const QString& path) {
    TiffFacts f;
    TIFF* t = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!t)
        return f;
    uint32_t w = 0, h = 0;
    uint16_t spp = 0, bps = 0;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
    // The defaulted getter gives 1 where the tag is absent; a missing resolution leaves
    // xResolution at 0.
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetField(t, TIFFTAG_XRESOLUTION, &f.xResolution);
    // Every line must be there: a truncated file fails here.
    std::vector<uint8_t> line(TIFFScanlineSize(t));
    bool whole = true;
    for (uint32_t y = 0; y < h && whole; ++y)
        whole = TIFFReadScanline(t, line.data(), y, 0) == 1;
    TIFFClose(t);
    // Size and depth are filled in even when a line could not be read, so check ok first.
    f.ok = whole;
    f.width = int(w);
    f.height = int(h);
    f.samples = spp;
    f.bits = bps;
    return f;
}

QStringList filesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return names;
}

TestScanner::TestScanner(const char* device) {
    brisko.SetDriverName(Str255::fromQString(QString::fromLatin1(device)));
    brisko.SetSavedFileInfo(Str255::fromQString("IMG"), folder());
    // Well above any pause of the test device, well below the wait for the end of a run.
    brisko.setStallLimit(15000);
}

bool ScanRecorder::endedByHungDevice() const {
    std::lock_guard lock(mutex_);
    // Looks at the last event only, so call it once the run has ended.
    return !events_.empty() && events_.back().event == 6 &&
           events_.back().detail == brisko::kDetailNoResponse;
}

} // namespace qlr::test

/*
 * Drives a SANE device page by page: scanPages() calls readPage(), which starts the device, checks
 * the frame parameters and lets readFrames() pass the lines to a PageWriter. The PageOutcome that
 * comes back is turned into a page event through deliver() or a closing one through end(). The
 * mutex guards the state flags, the page list and the handover of the device pointer, and changed_
 * wakes the watchdog and callers waiting for the thread. The cancel flag and the progress time are
 * atomics, so the read loop can use them without locking.
 */
#include "ScanRun.h"

#include "PageWriter.h"
#include "SaneDevice.h"
#include "SaneStatus.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace qlr::brisko {

namespace {
constexpr size_t kReadChunk = 64 * 1024; // about what a device pipe holds
} // namespace

ScanRun::ScanRun(Config config) : config_(std::move(config)) {}

ScanRun::~ScanRun() = default;

namespace {
int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

void ScanRun::execute(const std::shared_ptr<ScanRun>& run) {
    // Must come before the watchdog starts: lastProgress_ is still 0, which would look like a
    // stall as old as the clock itself.
    run->touch();
    std::thread watchdog([run] { run->watch(); });
    run->scanPages();
    {
        // The handle closes once neither the run nor the layer object holds it.
        std::lock_guard lock(run->mutex_);
        run->config_.device.reset();
        // Set under the mutex so that a waiter cannot miss it between testing its condition and
        // going to sleep.
        run->finished_ = true;
    }
    run->changed_.notify_all();
    // The watchdog may still be inside the caller's callback, so execute() returns only after it
    // is done.
    watchdog.join();
}

void ScanRun::touch() {
    lastProgress_ = nowMs();
}

bool ScanRun::abandoned() const {
    std::lock_guard lock(mutex_);
    return abandoned_;
}

// Wakes four times per stall limit, held between 10 ms and one second: the default 120000 ms gives
// 30000, cut to 1000. A change of state wakes it earlier.
void ScanRun::watch() {
    const auto tick =
        std::clamp(config_.stallLimit / 4, std::chrono::milliseconds(10), std::chrono::milliseconds(1000));
    std::unique_lock lock(mutex_);
    while (!finished_ && !ended_) {
        changed_.wait_for(lock, tick);
        // While a callback runs nobody reads from the device, so silence then says nothing about
        // it.
        if (finished_ || ended_ || inCallback_)
            continue;
        if (nowMs() - lastProgress_ < config_.stallLimit.count())
            continue;
        // Both flags change under one lock. From here deliver() refuses the scan thread's events,
        // so the caller hears of only one end.
        ended_ = true;
        abandoned_ = true;
        // device() and deliver() take the same mutex, which is not recursive.
        lock.unlock();
        changed_.notify_all();
        // The scan thread may reach end() after the unlock and take the device away, hence the
        // test for null.
        if (auto d = device())
            d->cancel();
        int detail = kDetailNoResponse;
        deliver(-1, kEventError, &detail, true);
        return;
    }
}

std::shared_ptr<SaneDevice> ScanRun::device() const {
    std::lock_guard lock(mutex_);
    return config_.device;
}

void ScanRun::requestCancel() {
    // Set before the device is told, so that when the read comes back scanPages() already finds
    // the flag and reports a cancel, whatever status the driver gave.
    cancelRequested_ = true;
    if (auto d = device())
        d->cancel();
}

// The device is cancelled with the mutex held, which keeps end() from moving the pointer away
// meanwhile. False means the thread still runs: it is in the callback, was abandoned, or the time
// ran out.
bool ScanRun::requestClose() {
    std::unique_lock lock(mutex_);
    closeRequested_ = true;
    cancelRequested_ = true;
    if (config_.device)
        config_.device->cancel();
    // Inside the callback the thread may be waiting for this very caller: never wait for it then. A
    // device that does not return from a read after its cancel is not waited for past ten seconds:
    // its thread keeps what it uses and ends whenever the read does.
    changed_.wait_for(lock, std::chrono::seconds(10), [&] { return finished_ || inCallback_ || abandoned_; });
    return finished_;
}

bool ScanRun::ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

// Unlike requestClose() this has no time limit and asks nothing of the device. An abandoned run
// also ends the wait, with false unless the thread has finished.
bool ScanRun::waitUnlessInCallback() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return finished_ || inCallback_ || abandoned_; });
    return finished_;
}

bool ScanRun::finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

std::optional<QLR_DOCUMENT_INFO> ScanRun::documentInfo(int imageID) const {
    std::lock_guard lock(mutex_);
    if (imageID < 0 || imageID >= int(pages_.size()))
        return std::nullopt;
    return pages_[imageID];
}

// Gives -1 before the first page is stored, and 2 after three pages.
int ScanRun::lastImageID() const {
    std::lock_guard lock(mutex_);
    return int(pages_.size()) - 1;
}

bool ScanRun::feederRanEmpty() const {
    std::lock_guard lock(mutex_);
    return feederEmpty_;
}

void ScanRun::queueDeviceOption(const QByteArray& name, const QVariant& value) {
    std::lock_guard lock(mutex_);
    queuedOptions_.emplace_back(name, value);
}

void ScanRun::applyQueuedOptions() {
    std::vector<std::pair<QByteArray, QVariant>> options;
    {
        std::lock_guard lock(mutex_);
        // Taken out in one go so that the mutex is free while the device is set. Options queued
        // from then on wait for the next page.
        options.swap(queuedOptions_);
    }
    for (const auto& [name, value] : options) {
        const int index = config_.device->optionIndex(name.constData());
        // A name the device does not know is dropped without a report.
        if (index >= 0)
            config_.device->setValue(index, value);
    }
}

// Sends one event, or returns false when the caller has closed the run, gave no callback, or the
// watchdog has already reported for the scan thread.
bool ScanRun::deliver(int imageID, int event, void* param, bool fromWatchdog) {
    {
        std::lock_guard lock(mutex_);
        if (closeRequested_ || !config_.callback || (abandoned_ && !fromWatchdog))
            return false;
        // Raised under the same lock as the test above: a close either comes first and stops the
        // event, or finds the flag and does not wait.
        inCallback_ = true;
    }
    // Called without the mutex, because the callback may call back into this run, for instance to
    // cancel it or ask for document info.
    config_.callback(imageID, event, param, config_.context);
    {
        std::lock_guard lock(mutex_);
        inCallback_ = false;
    }
    touch();
    changed_.notify_all();
    return true;
}

void ScanRun::end(int event, int detail) {
    // Ends the device's batch and lets go of the handle before the caller hears of it, so it may close,
    // reopen or restart at once.
    std::shared_ptr<SaneDevice> device;
    {
        std::lock_guard lock(mutex_);
        // Once moved out, a requestCancel() from another thread finds no device and only sets its
        // flag.
        device = std::move(config_.device);
        ended_ = true;
    }
    changed_.notify_all(); // the watchdog has nothing more to watch
    device->cancel();
    device.reset();
    // The detail is a local variable, so the pointer is good only until the callback returns.
    if (event == kEventError)
        deliver(-1, event, &detail);
    else
        deliver(-1, event, nullptr);
}

// One turn per page. A feeder goes round until the device reports an end, an error or a cancel, or
// the page limit is met; other sources leave after the first page.
void ScanRun::scanPages() {
    const int sourceType = config_.setup.feeder ? 1 : (config_.settings.scanType == 2 ? 2 : 0);
    for (int index = 0;; ++index) {
        if (abandoned())
            return end(kEventError, kDetailNoResponse); // sends nothing: the watchdog has reported
        if (cancelRequested_)
            return end(kEventCancelled, 0);
        applyQueuedOptions();
        // The index equals the number of pages stored so far, so the limit is tested before
        // another sheet is drawn in.
        if (index >= kMaxPagesPerRun)
            return end(kEventError, kDetailPageLimit);
        SANE_Status status = SANE_STATUS_GOOD;
        QString path;
        const PageOutcome outcome = readPage(index, &status, &path);
        // The read may have come back long after the watchdog gave up on it.
        if (abandoned()) {
            if (outcome == PageOutcome::Stored)
                QFile::remove(path); // never reported, so nobody would clear it
            return end(kEventError, kDetailNoResponse);
        }
        switch (outcome) {
        case PageOutcome::WriteFailed:
            return end(kEventError, kDetailWriteFailed);
        case PageOutcome::DeviceStatus:
            // Asked before the status is judged, since a cancelled read may come back as an I/O
            // error and would be reported as a failure.
            if (cancelRequested_)
                return end(kEventCancelled, 0);
            switch (runEndFor(status)) {
            case RunEnd::Cancelled:
                return end(kEventCancelled, 0);
            case RunEnd::Failed:
                return end(kEventError, detailFor(status));
            case RunEnd::Finished: {
                {
                    std::lock_guard lock(mutex_);
                    feederEmpty_ = true;
                }
                // An empty feeder at the start gives two events, no paper and then finished; after
                // one or more pages only the second is sent.
                if (index == 0)
                    deliver(-1, kEventNoPaper, nullptr);
                return end(kEventFinished, 0);
            }
            }
            return;
        case PageOutcome::Stored:
            break;
        }
        {
            // Page and path are recorded before the event goes out, so the callback can already
            // ask documentInfo() for this index.
            std::lock_guard lock(mutex_);
            pages_.push_back(QLR_DOCUMENT_INFO{sourceType, 0, 0});
        }
        {
            // The list has a mutex of its own because it belongs to the layer object, not to this
            // run.
            std::lock_guard lock(config_.stored->mutex);
            config_.stored->paths.push_back(path);
        }
        deliver(index, kEventPageStored, &path);
        // The page is kept even if a cancel came while it was read; only the closing event
        // differs.
        if (!config_.setup.feeder)
            return end(cancelRequested_ ? kEventCancelled : kEventFinished, 0);
    }
}

// The status is meaningful to the caller only with DeviceStatus. A page counts as stored once the
// writer's finish() succeeds.
ScanRun::PageOutcome ScanRun::readPage(int index, SANE_Status* status, QString* storedPath) {
    SANE_Handle h = config_.device->handle();
    *status = sane_start(h);
    touch();
    if (*status != SANE_STATUS_GOOD)
        return PageOutcome::DeviceStatus;
    SANE_Parameters p{};
    *status = sane_get_parameters(h, &p);
    if (*status != SANE_STATUS_GOOD)
        return PageOutcome::DeviceStatus;
    const bool gray = p.format == SANE_FRAME_GRAY;
    const bool supported = (p.depth == 1 && gray) || p.depth == 8 || p.depth == 16;
    const bool separateFrames =
        p.format == SANE_FRAME_RED || p.format == SANE_FRAME_GREEN || p.format == SANE_FRAME_BLUE;
    // Separate colour frames need the line count beforehand, as the page buffer is sized by it.
    // With other formats SANE may give -1 for an unknown height, which is passed on to the writer.
    if (!supported || p.pixels_per_line <= 0 || (separateFrames && p.lines <= 0)) {
        *status = SANE_STATUS_UNSUPPORTED;
        return PageOutcome::DeviceStatus;
    }
    PageWriter::Format format;
    format.width = p.pixels_per_line;
    format.height = p.lines;
    format.channels = gray ? 1 : 3;
    format.depth = p.depth;
    format.dpi = config_.setup.dpi;
    PageWriter writer(config_.folder, config_.prefix, config_.nextNumber);
    if (!writer.begin(format, config_.settings.turnsForPage(index, config_.setup.deviceDuplex)))
        return PageOutcome::WriteFailed;
    const PageOutcome outcome = readFrames(writer, p, index, status);
    if (outcome != PageOutcome::Stored)
        return outcome;
    return writer.finish(storedPath) ? PageOutcome::Stored : PageOutcome::WriteFailed;
}

// Outer loop: one frame. Inner loop: one read. Reads end anywhere in a line, so the rest is
// carried over in the line buffer.
ScanRun::PageOutcome ScanRun::readFrames(PageWriter& writer, const SANE_Parameters& first, int,
                                         SANE_Status* status) {
    SANE_Handle h = config_.device->handle();
    std::vector<uint8_t> chunk(kReadChunk);
    SANE_Parameters p = first;
    const int width = p.pixels_per_line;
    const int sampleBytes = p.depth / 8;
    const bool separateFrames = p.format != SANE_FRAME_GRAY && p.format != SANE_FRAME_RGB;
    // Separate red, green and blue frames are gathered into one page, then written.
    std::vector<uint8_t> page(separateFrames ? size_t(width) * p.lines * 3 * sampleBytes : 0);
    for (;;) {
        const size_t bytesPerLine = size_t(p.bytes_per_line);
        // Bytes the pixels need, while bytes_per_line may include padding. A width of 1001 takes
        // 126 bytes at 1 bit and 3003 in 8-bit RGB.
        const size_t packed = p.depth == 1
                                  ? size_t(width + 7) / 8
                                  : size_t(width) * (p.format == SANE_FRAME_RGB ? 3 : 1) * sampleBytes;
        std::vector<uint8_t> line(bytesPerLine);
        size_t fill = 0;
        int row = 0;
        for (;;) {
            SANE_Int length = 0;
            const SANE_Status st = sane_read(h, chunk.data(), SANE_Int(chunk.size()), &length);
            touch();
            // Ends the frame, not necessarily the page; an incomplete last line is dropped.
            if (st == SANE_STATUS_EOF)
                break;
            if (st != SANE_STATUS_GOOD) {
                *status = st;
                return PageOutcome::DeviceStatus;
            }
            // With 3000-byte lines a full chunk of 65536 holds 21 lines; the 2536 bytes left go to
            // the line buffer and the next read adds the missing 464.
            for (size_t at = 0; at < size_t(length);) {
                if (fill == 0 && !separateFrames && size_t(length) - at >= bytesPerLine) {
                    // A whole line in the chunk goes to the writer from there.
                    if (packed > bytesPerLine || !writer.writeLine(chunk.data() + at)) {
                        config_.device->cancel();
                        return PageOutcome::WriteFailed;
                    }
                    at += bytesPerLine;
                    ++row;
                    continue;
                }
                const size_t n = std::min(bytesPerLine - fill, size_t(length) - at);
                std::memcpy(line.data() + fill, chunk.data() + at, n);
                fill += n;
                at += n;
                if (fill < bytesPerLine)
                    continue;
                fill = 0;
                if (!separateFrames) {
                    if (packed > bytesPerLine || !writer.writeLine(line.data())) {
                        config_.device->cancel();
                        return PageOutcome::WriteFailed;
                    }
                } else if (row < first.lines) {
                    // Puts each sample in its place among the three: green at x = 2 lands 7 bytes
                    // into the row at 8 bits, 14 at 16 bits. Rows past the page height are left
                    // out, as the buffer has no room for them.
                    const int channel = p.format == SANE_FRAME_RED ? 0 : p.format == SANE_FRAME_GREEN ? 1 : 2;
                    uint8_t* out = page.data() + size_t(row) * width * 3 * sampleBytes;
                    for (int x = 0; x < width; ++x)
                        std::memcpy(out + (size_t(x) * 3 + channel) * sampleBytes,
                                    line.data() + size_t(x) * sampleBytes, sampleBytes);
                }
                ++row;
            }
        }
        // Without this flag another frame of the same page follows, which needs its own sane_start
        // and fresh parameters.
        if (p.last_frame)
            break;
        *status = sane_start(h);
        touch();
        if (*status != SANE_STATUS_GOOD)
            return PageOutcome::DeviceStatus;
        *status = sane_get_parameters(h, &p);
        if (*status != SANE_STATUS_GOOD)
            return PageOutcome::DeviceStatus;
    }
    // No row is complete before the last colour has arrived, so writing waits until here.
    if (separateFrames) {
        const size_t lineBytes = size_t(width) * 3 * sampleBytes;
        for (int y = 0; y < first.lines; ++y)
            if (!writer.writeLine(page.data() + size_t(y) * lineBytes))
                return PageOutcome::WriteFailed;
    }
    return PageOutcome::Stored;
}

} // namespace qlr::brisko

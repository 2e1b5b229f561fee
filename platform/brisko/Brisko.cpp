/*
 * Drives a scanner from stored settings and runs each scan on a thread of its own. Setters only
 * note values; Scan applies them to the open device and hands the result to a ScanRun, which
 * reports through the callback. A driver name must be set before OpenScanner, and an open device
 * and a folder are needed before Scan. Threads that cannot be joined yet, because they are inside
 * the callback, wait in a leftovers list together with their run. Area limits are shared by the
 * whole process, while calls are logged per object.
 */
#include "Brisko.h"

#include "AtomicFile.h"
#include "BriskoImpl.h"
#include "DeviceSetup.h"
#include "PaperSizeTable.h"
#include "SaneDevice.h"
#include "SaneStatus.h"
#include "ScanRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sane/saneopts.h>

#include <array>
#include <cmath>
#include <mutex>
#include <thread>

using namespace qlr::brisko;

namespace {

constexpr size_t kLogLimit = 4096;
constexpr int16_t kParamErr = -50;

// Custom-area limits per scan type, from the last device opened in this process.
std::mutex gLimitsMutex;
// Indexed by scan type 0 to 3. The values outlast the device, so size questions can still be
// answered after it is closed.
std::array<AreaLimits, 4> gLimits{};

} // namespace

namespace qlr::brisko {

QString Call::toString() const {
    QStringList parts;
    for (const QVariant& v : args) {
        // An argument that was not given is stored as an invalid QVariant, as SetSize does without
        // a rectangle, and must not print as an empty string.
        if (!v.isValid() || v.isNull())
            parts << QStringLiteral("none");
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            parts << QString::number(v.toDouble(), 'g', 6);
        else
            parts << v.toString();
    }
    return name + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace qlr::brisko

void CBrisko::Impl::record(const char* name, QVariantList args) {
    std::lock_guard lock(logMutex);
    log.push_back(Call{QString::fromLatin1(name), std::move(args)});
    // The oldest call goes first, so the log holds at most 4096 entries however long the object
    // lives.
    if (log.size() > kLogLimit)
        log.pop_front();
}

void CBrisko::Impl::reap() {
    // A run past its end event lets go of the device at once; its thread is joined as soon as it
    // is out of the callback, or left to end by itself when the callback is still running.
    if (thread.joinable() && !onScanThread() && run && run->ended()) {
        if (run->waitUnlessInCallback())
            thread.join();
        else
            leftovers.emplace_back(std::move(thread), run);
    }
    for (auto it = leftovers.begin(); it != leftovers.end();) {
        // A thread must not join itself, so one that gets here from its own callback leaves its
        // entry for a later call.
        if (it->second->finished() && it->first.get_id() != std::this_thread::get_id()) {
            it->first.join();
            it = leftovers.erase(it);
        } else {
            ++it;
        }
    }
}

// Ends the current run and leaves the thread member empty, by joining it or moving it to
// leftovers. The run pointer stays, so questions about the last scan's images still find their
// answers.
void CBrisko::Impl::stopRun() {
    if (!run || !thread.joinable()) {
        return;
    }
    // Called from inside the callback, where joining would wait for this very thread.
    if (onScanThread()) {
        run->requestClose();
        leftovers.emplace_back(std::move(thread), run);
        return;
    }
    if (run->requestClose())
        thread.join();
    else
        leftovers.emplace_back(std::move(thread), run);
}

void CBrisko::Impl::rememberLimits() {
    // The area differs by source (platen, feeder, film): look at each, the scan sets its own later.
    const QStringList sources = device->stringList(SANE_NAME_SCAN_SOURCE);
    // Filled locally first, so the shared lock is not held while the device is being asked.
    std::array<AreaLimits, 4> limits{};
    for (int type = 0; type < 4; ++type) {
        if (!sources.isEmpty()) {
            const QString source = chooseSource(sources, type, false);
            // A scan type the device has no source for keeps its default entry.
            if (source.isEmpty())
                continue;
            device->setString(SANE_NAME_SCAN_SOURCE, source.toUtf8());
        }
        // A device without a source list gives the same area for all four types.
        limits[type] = areaLimitsOf(*device);
    }
    std::lock_guard lock(gLimitsMutex);
    gLimits = limits;
}

int CBrisko::Impl::startRun(const AppliedSetup& setup, ScanEventCallback callback, void* context) {
    ScanRun::Config config;
    config.device = device;
    config.settings = settings;
    config.setup = setup;
    config.folder = folder;
    config.prefix = prefix;
    config.nextNumber = nextNumber;
    config.stored = stored;
    config.callback = callback;
    config.context = context;
    config.stallLimit = stallLimit;
    // Assigning to a std::thread that is still joinable ends the process, so the old one has to be
    // moved away before the new one starts.
    if (thread.joinable()) // a new scan started from the last one's end event
        leftovers.emplace_back(std::move(thread), run);
    run = std::make_shared<ScanRun>(std::move(config));
    // The lambda holds its own share of the run, which stays alive even when this object moves on
    // to another one.
    thread = std::thread([r = run] { ScanRun::execute(r); });
    threadId = thread.get_id();
    return kNoErr;
}

// Finished runs are collected first, so that a scan which has just ended does not count as busy. A
// zero result means a scan may start.
int CBrisko::Impl::readyToScan() {
    reap();
    // The scan thread itself is let through once its run is no longer busy, which allows the next
    // scan to start from the end event.
    if (busy() || (thread.joinable() && !onScanThread()))
        return kResultBusy;
    if (!device)
        return kResultNotOpen;
    if (folder.isEmpty() || !qlr::ensureFolder(folder, 0700))
        return kResultNoFolder;
    return kNoErr;
}

CBrisko::CBrisko() : d(std::make_unique<Impl>()) {}

CBrisko::~CBrisko() {
    d->stopRun();
    // Joins what has finished in the meantime. The rest must be detached, because destroying a
    // joinable std::thread ends the process.
    d->reap();
    // A thread still inside its callback holds what it uses; it ends when the callback returns.
    for (auto& [thread, run] : d->leftovers)
        thread.detach();
}

int CBrisko::SetDriverName(const Str255& dataSourceName) {
    d->record("SetDriverName", {dataSourceName.toQString()});
    // The raw bytes are kept rather than the decoded text, since decoding would replace invalid
    // UTF-8 and OpenScanner needs the exact name.
    d->driverName = QByteArray(dataSourceName.bytes(), dataSourceName.length());
    return kNoErr;
}

int CBrisko::SetSavedFileInfo(const Str255& fileNamePrefix, const QString& folder) {
    d->record("SetSavedFileInfo", {fileNamePrefix.toQString(), folder});
    // The prefix becomes part of a file name: keep it to one plain name.
    QString prefix = fileNamePrefix.toQString();
    prefix.remove(QLatin1Char('/'));
    prefix.remove(QChar(0));
    // The dot test runs after the slashes are gone, so "../x" has become "..x" here and falls back
    // to "IMG".
    if (prefix.isEmpty() || prefix.startsWith(QLatin1Char('.')))
        prefix = QStringLiteral("IMG");
    prefix.truncate(200); // room for "_NNNN.tif" within a file name's 255 bytes
    d->prefix = prefix;
    // An empty folder stays empty, which readyToScan answers with kResultNoFolder. A relative one
    // is resolved now, so a later change of the working directory does not move the output.
    d->folder = folder.isEmpty() ? QString() : QFileInfo(folder).absoluteFilePath();
    return kNoErr;
}

int CBrisko::OpenScanner(bool highSpeedTransfer) {
    d->record("OpenScanner", {int(highSpeedTransfer)});
    d->settings.highSpeed = highSpeedTransfer;
    d->reap();
    if (d->busy())
        return kResultBusy;
    if (d->driverName.isEmpty())
        return kResultNoDriver;
    // The same device stays open, and its limits are not measured again.
    if (d->device && d->device->name() == d->driverName)
        return kNoErr;
    // The old device is dropped before the new one is tried, so a failed open leaves none and Scan
    // then answers kResultNotOpen.
    d->device.reset();
    SANE_Status status = SANE_STATUS_GOOD;
    d->device = SaneDevice::open(d->driverName, &status);
    // openResultFor is asked only when there is a real error status to translate.
    if (!d->device)
        return status == SANE_STATUS_GOOD ? kResultCannotOpen : openResultFor(status);
    d->rememberLimits();
    return kNoErr;
}

int CBrisko::CloseScanner() {
    d->record("CloseScanner", {});
    // The run uses the device, so it has to be stopped before the device is let go. Settings,
    // prefix and folder survive for the next OpenScanner.
    d->stopRun();
    d->device.reset();
    return kNoErr;
}

// Returns once the thread has started; progress and results come through the callback. Settings
// are applied on the calling thread, so a failure there is returned directly and no thread starts.
int CBrisko::Scan(ScanEventCallback callback, void* context) {
    d->record("Scan", {});
    if (const int r = d->readyToScan())
        return r;
    AppliedSetup setup;
    if (const int r = applySettings(*d->device, d->settings, &setup))
        return r;
    return d->startRun(setup, callback, context);
}

int CBrisko::CancelScan() {
    d->record("CancelScan", {});
    // Only asks the run to stop and does not wait for it. Without a running scan the call still
    // succeeds.
    if (d->busy())
        d->run->requestCancel();
    return kNoErr;
}

int CBrisko::SetScanType(int scanType) {
    d->record("SetScanType", {scanType});
    d->settings.scanType = scanType;
    return kNoErr;
}

int CBrisko::SetManuscriptType(int manuscriptType) {
    d->record("SetManuscriptType", {manuscriptType});
    d->settings.manuscriptType = manuscriptType;
    // This flag and its reset in SetColorMode let the later of the two calls decide where the
    // colour comes from.
    d->settings.colourFromManuscript = true;
    return kNoErr;
}

int CBrisko::SetDocumentType(int documentType) {
    d->record("SetDocumentType", {documentType});
    d->settings.documentType = documentType;
    return kNoErr;
}

int CBrisko::SetAutoMode(int autoMode) {
    d->record("SetAutoMode", {autoMode});
    d->settings.autoMode = autoMode;
    return kNoErr;
}

int CBrisko::SetColorMode(int colorMode) {
    d->record("SetColorMode", {colorMode});
    d->settings.colorMode = colorMode;
    d->settings.colourFromManuscript = false;
    return kNoErr;
}

int CBrisko::SetSize(int sizeCode, const ScanRect* customRect) {
    QVariantList args{sizeCode};
    if (customRect)
        args << QStringLiteral("%1 %2 %3 %4")
                    .arg(customRect->top)
                    .arg(customRect->left)
                    .arg(customRect->bottom)
                    .arg(customRect->right);
    else
        args << QVariant();
    d->record("SetSize", args);
    d->settings.sizeCode = sizeCode;
    // At most one of sizeRect and customRectMM is set, and the last call wins. Without a rectangle
    // both stay as they were and only the size code changes.
    if (customRect) {
        d->settings.sizeRect = *customRect;
        d->settings.customRectMM.reset();
    }
    return kNoErr;
}

int CBrisko::SetCustomRect(float left, float top, float right, float bottom) {
    d->record("SetCustomRect", {double(left), double(top), double(right), double(bottom)});
    // NaN or infinity would spoil all later size arithmetic. The call has been logged by now, so
    // rejected values show up there too.
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return kParamErr;
    // Swapped edges are put in order: left 100 and right 20 become left 20 with a width of 80.
    d->settings.customRectMM = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    d->settings.sizeRect.reset();
    return kNoErr;
}

// Makes a setter that logs the call under its own name and stores the value without a range check.
// The cast to int makes a uint8_t argument appear in the log as a number.
#define QLR_BRISKO_SETTER(Name, Type, field)                                                                 \
    int CBrisko::Name(Type value) {                                                                          \
        d->record(#Name, {int(value)});                                                                      \
        d->settings.field = value;                                                                           \
        return kNoErr;                                                                                       \
    }

QLR_BRISKO_SETTER(SetDuplex, uint8_t, duplex)
QLR_BRISKO_SETTER(SetOrientation, int, orientation)
QLR_BRISKO_SETTER(SetRotateRearImage, int, rotateRearImage)
QLR_BRISKO_SETTER(SetResolution, int, resolution)
QLR_BRISKO_SETTER(SetMoire, int, moire)
QLR_BRISKO_SETTER(SetOutline, int, outline)
QLR_BRISKO_SETTER(SetPreview, int, preview)
QLR_BRISKO_SETTER(SetADF_Rejection, int, adfRejection)
QLR_BRISKO_SETTER(SetRemoveBackGround, int, removeBackground)
QLR_BRISKO_SETTER(SetCUBS, int, cubs)
QLR_BRISKO_SETTER(SetBrightness, int, brightness)
QLR_BRISKO_SETTER(SetThreshold, int, threshold)
QLR_BRISKO_SETTER(SetCalibration, int, calibration)
QLR_BRISKO_SETTER(SetCustomGamma, int, customGamma)
QLR_BRISKO_SETTER(SetTONDRA, int, tondra)
QLR_BRISKO_SETTER(SetJpegQuality, int, jpegQuality)
QLR_BRISKO_SETTER(SetAutoImageProcess, int, autoImageProcess)
QLR_BRISKO_SETTER(SetPullPush, int, pullPush)
QLR_BRISKO_SETTER(SetDeviceMode, int, deviceMode)

#undef QLR_BRISKO_SETTER

int CBrisko::GetLightPath() const {
    return d->settings.scanType == 2 ? 1 : 0;
}

// A negative imageID means the last image. When the run has no record of the image, the answer
// comes from the current settings instead.
int CBrisko::GetSourceType(int imageID) const {
    if (d->run) {
        const int id = imageID < 0 ? d->run->lastImageID() : imageID;
        if (auto info = d->run->documentInfo(id))
            return info->SourceType;
    }
    return d->settings.scanType == 2 ? 2 : (d->settings.wantsFeeder() ? 1 : 0);
}

int CBrisko::GetDocumentInfo(int imageID, QLR_DOCUMENT_INFO* info) const {
    if (!info)
        return kParamErr;
    if (!d->run)
        return -1;
    // On failure the caller's structure is left untouched.
    const auto found = d->run->documentInfo(imageID < 0 ? d->run->lastImageID() : imageID);
    if (!found)
        return -1;
    *info = *found;
    return kNoErr;
}

int CBrisko::getFeederLoadedResult() const {
    // A sensor of the device answers best; else what the last run met.
    if (d->device && !d->busy()) {
        const int index = d->device->optionIndex("page-loaded");
        const QVariant loaded = d->device->value(index);
        if (index >= 0 && loaded.isValid())
            return loaded.toBool() ? 1 : 0;
    }
    // Without a run the feeder counts as loaded; only a run that met an empty feeder gives 0.
    return d->run && d->run->feederRanEmpty() ? 0 : 1;
}

int CBrisko::getDeviceMode() const {
    return d->settings.deviceMode;
}

bool CBrisko::IsScannerBusy() const {
    return d->busy();
}

int CBrisko::AddPLQTemporaryFileAtPath(const QString& path) {
    d->record("AddPLQTemporaryFileAtPath", {path});
    if (path.isEmpty())
        return kParamErr;
    std::lock_guard lock(d->keptMutex);
    // Absolute paths let the set recognise one file added under two spellings.
    // ClearPLQTemproraryFolder deletes the files listed here.
    d->kept.insert(QFileInfo(path).absoluteFilePath());
    return kNoErr;
}

// Gathers the added paths and those in the list shared with the runs, then deletes the files. The
// two locks are taken one after the other, never together, and both are free again before the disk
// is touched. A path found in both lists is handled once.
int CBrisko::ClearPLQTemproraryFolder() {
    d->record("ClearPLQTemproraryFolder", {});
    std::set<QString> files;
    {
        std::lock_guard lock(d->keptMutex);
        files.swap(d->kept);
    }
    {
        std::lock_guard lock(d->stored->mutex);
        files.insert(d->stored->paths.begin(), d->stored->paths.end());
        d->stored->paths.clear();
    }
    for (const QString& f : files)
        if (QFileInfo(f).isFile())
            QFile::remove(f);
    return kNoErr;
}

int16_t CBrisko::GetCustomMaxMinimum(int scanType, float* minWidth, float* minHeight, float* maxWidth,
                                     float* maxHeight) {
    // The range check also guards the index into gLimits. The limits are in tenths of a
    // millimetre.
    if (!minWidth || !minHeight || !maxWidth || !maxHeight || scanType < 0 || scanType > 3)
        return kParamErr;
    std::lock_guard lock(gLimitsMutex);
    const AreaLimits& l = gLimits[scanType];
    *minWidth = l.minWidth;
    *minHeight = l.minHeight;
    *maxWidth = l.maxWidth;
    *maxHeight = l.maxHeight;
    return kNoErr;
}

// Works out the uncompressed size of a page. A custom rectangle of 2100 by 2970 tenths of a
// millimetre at 300 dpi gives 2480 by 3507 pixels, so colour takes 7440 bytes a line and 26092080
// in all.
int16_t CBrisko::GetScanImageFileSize(int sheetType, int sizeCode, int dpi, ScanRect customRect, float* bytes,
                                      int colorCode) {
    if (!bytes || dpi <= 0 || dpi > 19200)
        return kParamErr;
    QSizeF mm;
    if (sizeCode == PaperSizeTable::kSizeCustom) {
        mm = QSizeF(customRect.right - customRect.left, customRect.bottom - customRect.top) / 10.0;
    } else if (auto size = PaperSizeTable::sizeMM(sizeCode)) {
        mm = *size;
    } else if (PaperSizeTable::isWholeArea(sizeCode)) {
        // The whole area is that of scan type 0 on the device opened last.
        std::lock_guard lock(gLimitsMutex);
        mm = QSizeF(gLimits[0].maxWidth, gLimits[0].maxHeight) / 10.0;
    } else {
        return kParamErr;
    }
    if (mm.width() <= 0 || mm.height() <= 0)
        return kParamErr;
    // A negative colorCode leaves the choice to the sheet type. Otherwise 0 is grey, 2 is black
    // and white, and other values count as colour.
    const ColourKind colour = colorCode < 0 ? colourOfManuscript(0, sheetType)
                                            : (colorCode == 0   ? ColourKind::Grey
                                               : colorCode == 2 ? ColourKind::BlackAndWhite
                                                                : ColourKind::Colour);
    const double width = std::floor(mm.width() / 25.4 * dpi);
    const double height = std::floor(mm.height() / 25.4 * dpi);
    // Black and white packs eight pixels into a byte and rounds each line up, so 2481 pixels need
    // 311 bytes.
    const double lineBytes = colour == ColourKind::Colour          ? width * 3
                             : colour == ColourKind::BlackAndWhite ? std::ceil(width / 8)
                                                                   : width;
    *bytes = float(lineBytes * height);
    return kNoErr;
}

void CBrisko::setDeviceOption(const QByteArray& name, const QVariant& value) {
    d->record("setDeviceOption", {QString::fromUtf8(name), value});
    // From the callback of a running scan the option goes to that run alone, and the stored
    // settings stay unchanged.
    if (d->onScanThread() && d->busy()) {
        d->run->queueDeviceOption(name, value);
        return;
    }
    auto& options = d->settings.deviceOptions;
    // Removing the old entry keeps each name single and moves a repeated option to the end of the
    // list.
    std::erase_if(options, [&](const auto& o) { return o.first == name; });
    options.emplace_back(name, value);
}

void CBrisko::setStallLimit(int milliseconds) {
    // Zero and negative limits become 1 ms. The value is handed over when a run starts, so a scan
    // already running keeps its own.
    d->stallLimit = std::chrono::milliseconds(std::max(1, milliseconds));
}

std::vector<Call> CBrisko::callLog() const {
    std::lock_guard lock(d->logMutex);
    // The copy is made under the lock, so the caller can read it while other calls are being
    // logged.
    return {d->log.begin(), d->log.end()};
}

void CBrisko::clearCallLog() {
    std::lock_guard lock(d->logMutex);
    // Clearing is not logged itself, so the next entry is the first call made afterwards.
    d->log.clear();
}

/*
 * Answers queued requests for picture facts one at a time from a zero-interval timer. Both
 * requireData overloads append to the queue and start the timer; serveOne takes the oldest
 * request, fills a map either through the caller's require function or from dataForPath, and hands
 * it to prepared. The timer is stopped whenever the queue runs empty, so an idle manager costs the
 * event loop nothing.
 */
#include "BSTFileManager.h"

#include "CInwell.h"
#include "ImageFileReader.h"
#include "NSImage.h"
#include "NSImageImporter.h"

#include <QFileInfo>
#include <QTimer>

BSTFileManager* BSTFileManager::defaultManager() {
    static BSTFileManager* manager = new BSTFileManager();
    return manager;
}

BSTFileManager::BSTFileManager(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    // With interval 0 the timer fires once the event loop has handled its pending events, so input
    // and painting get their turn between two requests.
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &BSTFileManager::serveOne);
}

BSTFileManager::~BSTFileManager() = default;

void BSTFileManager::requireData(const void* object, Prepared prepared, const QString& path) {
    queue_.push_back(Request{object, std::move(prepared), {}, {}, path});
    timer_->start();
}

void BSTFileManager::requireData(const void* object, Prepared prepared, Require require,
                                 const QVariant& argument) {
    queue_.push_back(Request{object, std::move(prepared), std::move(require), argument, {}});
    timer_->start();
}

void BSTFileManager::unregisterObject(const void* object) {
    // One object may have several requests waiting; all of them go.
    std::erase_if(queue_, [object](const Request& r) { return r.object == object; });
    if (queue_.empty())
        timer_->stop();
}

bool BSTFileManager::isSupportedFile(const QString& path) {
    const FourCC type = qlr::ImageFileReader::sniffType(path);
    // A PDF is judged by its page count because facts() reports every PDF as unreadable.
    if (type == qlr::kFileTypePDF)
        return NSImageImporter::getPDFNumOfPagesNA(path) > 0;
    qlr::ImageFacts facts;
    return qlr::ImageFileReader(path).facts(&facts) == qlr::kNoErr;
}

QVariantMap BSTFileManager::dataForPath(const QString& path) {
    QVariantMap result;
    QImage thumbnail;
    const OSErr err = NSImageImporter::getNSImageThumbnailFromURL(path, &thumbnail);
    result.insert(QStringLiteral("result"), int(err));
    if (err != qlr::kNoErr)
        return result;
    qlr::PixelRect bounds;
    // The size comes from the file, as the thumbnail may be smaller; the thumbnail's own size
    // stands in only when the facts cannot be had.
    if (CInwell::GetFileInfoFromURL(path, &bounds) == qlr::kNoErr) {
        result.insert(QStringLiteral("width"), double(bounds.width()));
        result.insert(QStringLiteral("height"), double(bounds.height()));
    } else {
        result.insert(QStringLiteral("width"), double(thumbnail.width()));
        result.insert(QStringLiteral("height"), double(thumbnail.height()));
    }
    const QFileInfo info(path);
    QDate date = NSImage::dateInExif(path).date();
    if (!date.isValid())
        date = info.lastModified().date();
    result.insert(QStringLiteral("date"), QVariantList{date.year(), date.month(), date.day()});
    result.insert(QStringLiteral("fileSize"), info.size());
    result.insert(QStringLiteral("thumbnail"), thumbnail);
    return result;
}

void BSTFileManager::serveOne() {
    if (queue_.empty()) {
        timer_->stop();
        return;
    }
    // The request leaves the queue and the timer is settled before a callback runs. A callback may
    // therefore queue another request: that starts the timer again, and nothing afterwards stops
    // it.
    Request request = std::move(queue_.front());
    queue_.pop_front();
    if (queue_.empty())
        timer_->stop();
    QVariantMap data;
    if (request.require) {
        data.insert(QStringLiteral("argument"), request.argument);
        request.require(data);
    } else {
        data = dataForPath(request.path);
    }
    if (request.prepared)
        request.prepared(data);
}

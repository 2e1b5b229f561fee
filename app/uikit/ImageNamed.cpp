/*
 * Finds application pictures by name, renders SVG at the wanted device pixel ratio and caches the
 * results. imageNamed answers from the cache when it can; otherwise findFile locates the file,
 * load decodes it and the result is stored. The folders, the cache and the resource flag live in
 * one shared object without a lock, so calls must stay on one thread.
 */
#include "ImageNamed.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

// Stays outside the qlr namespace because Q_INIT_RESOURCE does not work inside one.
static void initImageResources() {
    // The pictures live in the static application library; a program that links it must register
    // them explicitly or the linker drops them.
    Q_INIT_RESOURCE(images);
}

namespace qlr {

namespace {

struct Library {
    QStringList folders{QStringLiteral(":/images")};
    QHash<QString, QImage> cache;
    bool resourcesReady = false;
};

// Every access goes through here, so the resources are registered before the first lookup in
// ":/images".
Library& library() {
    static Library lib;
    if (!lib.resourcesReady) {
        lib.resourcesReady = true;
        initImageResources();
    }
    return lib;
}

// Folder order outranks the extension: a .png in the first folder wins over an .svg in the second.
// A name containing ".." finds nothing, which keeps lookups below the search folders.
QString findFile(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return {};
    for (const QString& folder : library().folders) {
        for (const char* ext : {".svg", ".png"}) {
            const QString path = folder + QLatin1Char('/') + name + QLatin1String(ext);
            if (QFileInfo::exists(path))
                return path;
        }
    }
    return {};
}

// Zero and negative ratios mean the application's own; without an application object the ratio is
// 1.
qreal effectiveRatio(qreal ratio) {
    if (ratio > 0)
        return ratio;
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QImage load(const QString& path, qreal ratio) {
    if (path.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return {};
        const QSize size = renderer.defaultSize();
        if (size.isEmpty())
            return {};
        // Rounding up keeps a partial last pixel: 15 points at ratio 1.5 are 22.5, so the image
        // gets 23 pixels.
        QImage image(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image is changed and returned.
            QPainter painter(&image);
            renderer.render(&painter, QRectF(QPointF(0, 0), image.size()));
        }
        // Set after painting. With the ratio already in place the painter would work in points,
        // and the pixel-sized rectangle above would overshoot the image.
        image.setDevicePixelRatio(ratio);
        return image;
    }
    QImage image(path);
    if (image.isNull())
        return {};
    // A bitmap's "@2x" twin is not provided; a plain bitmap is drawn at its pixel size in points.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QString stateImageName(const QString& base, ImageState state) {
    switch (state) {
    case ImageState::Normal:
        return base;
    case ImageState::Hilited:
        return base + QLatin1String("_Hilited");
    case ImageState::Pushed:
        return base + QLatin1String("_Pushed");
    case ImageState::Dimmed:
        return base + QLatin1String("_Dimmed");
    }
    return base;
}

QImage imageNamed(const QString& name, qreal devicePixelRatio) {
    const qreal ratio = effectiveRatio(devicePixelRatio);
    Library& lib = library();
    // At ratio 2 the name "Open" is stored under "Open@2".
    const QString key = name + QLatin1Char('@') + QString::number(ratio);
    auto it = lib.cache.constFind(key);
    if (it != lib.cache.constEnd())
        return *it;
    const QString path = findFile(name);
    QImage image = path.isEmpty() ? QImage() : load(path, ratio);
    // Null results are stored too, so a missing picture is searched for once per ratio. A file
    // added later is not noticed until setImageSearchFolders empties the cache.
    lib.cache.insert(key, image);
    return image;
}

bool imageExists(const QString& name) {
    return !findFile(name).isEmpty();
}

QImage stateImageNamed(const QString& base, ImageState state, qreal devicePixelRatio) {
    QImage image = imageNamed(stateImageName(base, state), devicePixelRatio);
    if (image.isNull() && state == ImageState::Dimmed)
        image = imageNamed(base, devicePixelRatio);
    return image;
}

QStringList imageSearchFolders() {
    return library().folders;
}

void setImageSearchFolders(const QStringList& folders) {
    Library& lib = library();
    lib.folders = folders;
    // Keys do not include the folder, so old entries would hide the pictures of the new folders.
    lib.cache.clear();
}

} // namespace qlr

/*
 * Answers questions about picture files and loads pictures, mostly through an ImageFileReader made
 * for the one call. The static functions keep no state; only LoadPhotoURL changes an object,
 * replacing photo_ on success and leaving the earlier picture in place on failure. Functions that
 * fill a caller's variable clear it when the file cannot be read, so no old value passes for a
 * fact. The rest names the temporary folder and looks through /proc for another process of the
 * same program.
 */
#include "CInwell.h"

#include "Folders.h"
#include "ImageFileReader.h"
#include "ImageRetouch.h"
#include "JpegHeader.h"

#include "AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

QString extensionForType(FourCC type) {
    switch (type) {
    case qlr::kFileTypeJPEG:
        return QStringLiteral(".jpg");
    case qlr::kFileTypeTIFF:
        return QStringLiteral(".tif");
    case qlr::kFileTypePICT:
        return QStringLiteral(".pct");
    case qlr::kFileTypePNG:
        return QStringLiteral(".png");
    case qlr::kFileTypePDF:
        return QStringLiteral(".pdf");
    case qlr::kFileTypeBMP:
        return QStringLiteral(".bmp");
    default:
        return {};
    }
}

QString executableOf(qint64 pid) {
    // The link target is empty when the process has ended or its link may not be read.
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

// argv[0] of a process, readable for processes of other users where /proc/<pid>/exe is not.
QString commandOf(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Arguments in cmdline are separated by zero bytes, so the first one ends at the first zero. A
    // kernel thread has an empty cmdline and gives an empty string.
    const QByteArray bytes = file.read(4096);
    return QString::fromLocal8Bit(bytes.left(bytes.indexOf('\0')));
}

} // namespace

OSErr CInwell::LoadPhotoURL(const QString& path, int32_t width, int32_t height,
                            uint8_t allowEmbeddedThumbnail, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) {
    qlr::ImageFileReader reader(path);
    // Both sides must be positive to ask for a reduction; -1 or 0 leaves fit invalid, which read()
    // takes as a wish for the whole picture.
    const QSize fit = (width > 0 && height > 0) ? QSize(width, height) : QSize();
    if (allowEmbeddedThumbnail && fit.isValid()) {
        const QImage thumb = reader.embeddedThumbnail(fit);
        if (!thumb.isNull()) {
            // The thumbnail is at least as long as the box's longer side, so this does not enlarge
            // it: 160 × 120 for a box of 120 × 120 becomes 120 × 90.
            photo_ = thumb.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            return qlr::kNoErr;
        }
    }
    QImage image;
    const OSErr err = reader.read(&image, fit);
    if (err == qlr::kNoErr)
        photo_ = std::move(image);
    return err;
}

OSErr CInwell::GetFileInfoFromURL(const QString& path, qlr::PixelRect* bounds, long) {
    if (!bounds)
        return qlr::kParamErr;
    qlr::ImageFacts facts;
    const OSErr err = qlr::ImageFileReader(path).facts(&facts);
    *bounds = qlr::PixelRect();
    if (err == qlr::kNoErr) {
        bounds->bottom = facts.height;
        bounds->right = facts.width;
    }
    return err;
}

OSErr CInwell::GetFileResolutionFromURL(const QString& path, double* xResolution, double* yResolution) {
    qlr::ImageFacts facts;
    const OSErr err = qlr::ImageFileReader(path).facts(&facts);
    if (xResolution)
        *xResolution = err == qlr::kNoErr ? facts.xResolution : 0;
    if (yResolution)
        *yResolution = err == qlr::kNoErr ? facts.yResolution : 0;
    return err;
}

OSErr CInwell::GetImageDepthFromURL(const QString& path, int* depth) {
    if (!depth)
        return qlr::kParamErr;
    qlr::ImageFacts facts;
    const OSErr err = qlr::ImageFileReader(path).facts(&facts);
    *depth = err == qlr::kNoErr ? facts.depth : 0;
    return err;
}

FourCC CInwell::GetFileTypeFromURL(const QString& path) {
    return qlr::ImageFileReader::sniffType(path);
}

QString CInwell::GetMatchExtentionFromURL(const QString& path, const QList<FourCC>& types) {
    const FourCC own = GetFileTypeFromURL(path);
    // The file's own type wins wherever it stands in the list: a PNG offered JPEG and PNG gives
    // .png.
    if (own != qlr::kFileTypeUnknown && types.contains(own))
        return extensionForType(own);
    for (const FourCC type : types) {
        // A picture can become JPEG, TIFF or PICT; a PDF stays a PDF.
        if (own == qlr::kFileTypePDF)
            break;
        // Here the order of the list decides: a BMP offered TIFF, then JPEG, gives .tif. Types
        // such as GIF are passed over, and a file of unknown type is treated the same way.
        if (type == qlr::kFileTypeJPEG || type == qlr::kFileTypeTIFF || type == qlr::kFileTypePICT ||
            type == qlr::kFileTypePNG)
            return extensionForType(type);
    }
    return {};
}

OSErr CInwell::GetTrimmingRect(const QString& path, const qlr::TrimRatio& ratio, qlr::PixelRect* rect) {
    if (!rect)
        return qlr::kParamErr;
    qlr::ImageFacts facts;
    const OSErr err = qlr::ImageFileReader(path).facts(&facts);
    *rect = qlr::PixelRect();
    if (err != qlr::kNoErr)
        return err;
    const QRect r = qlr::trimRectForRatio(QSize(facts.width, facts.height), ratio);
    rect->top = r.top();
    rect->left = r.left();
    // QRect's bottom() and right() name the last pixel inside, while PixelRect's edges lie one
    // past it: top 10 with height 100 must give 110, not 109.
    rect->bottom = r.top() + r.height();
    rect->right = r.left() + r.width();
    return qlr::kNoErr;
}

QByteArray CInwell::GetApp1Ptr(const QString& path) {
    if (GetFileTypeFromURL(path) != qlr::kFileTypeJPEG)
        return {};
    const qlr::JpegHeader h = qlr::JpegHeader::readFile(path);
    if (h.app1Offset < 0)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(h.app1Offset))
        return {};
    return file.read(h.app1Length);
}

QString CInwell::GetTempFolderURL(const QString& name, bool create) {
    const QString base = qlr::Folders::applicationTemporaryFolder();
    if (base.isEmpty())
        return {};
    if (name.isEmpty())
        return base;
    // A slash or a dot name would lead out of the application's folder; only a direct child may be
    // named.
    if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const QString folder = base + QLatin1Char('/') + name;
    if (create && !qlr::ensureFolder(folder, 0700))
        return {};
    return folder;
}

QString CInwell::GetOwnApplicationName() {
    return qlr::Folders::applicationName();
}

bool CInwell::FindSameProcessFromOutOfPSNListInAllDomains(const QList<qint64>& processIds, int32_t count) {
    // count is clamped to the list: with 3 ids, a count of 5 accepts all 3 and a count of -1
    // accepts none.
    QList<qint64> accepted = processIds.mid(0, std::max(0, std::min<int>(count, int(processIds.size()))));
    // Without its own id in the list this process would find itself.
    accepted.append(qint64(getpid()));
    return qlr::findProcessOfExecutable(executableOf(qint64(getpid())), accepted);
}

namespace qlr {

bool findProcessOfExecutable(const QString& executable, const QList<qint64>& excluded) {
    if (executable.isEmpty())
        return false;
    // Paths are compared as plain text, so symbolic links in the wanted path must be resolved
    // first.
    const QString wanted = QFileInfo(executable).canonicalFilePath();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        // Names in /proc that are not numbers do not belong to processes.
        if (!ok || excluded.contains(pid))
            continue;
        QString exe = executableOf(pid);
        if (exe.isEmpty()) {
            // Another user's process: compare its command path instead.
            const QString command = commandOf(pid);
            // A relative command such as ./app depends on the other process's working directory
            // and cannot be resolved from here.
            if (command.startsWith(QLatin1Char('/')))
                exe = QFileInfo(command).canonicalFilePath();
        }
        // canonicalFilePath is empty for a file that does not exist; without the first test two
        // unresolved paths would count as a match.
        if (!exe.isEmpty() && exe == wanted)
            return true;
    }
    return false;
}

} // namespace qlr

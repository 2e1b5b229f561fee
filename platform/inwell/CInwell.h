#pragma once

#include "InwellTypes.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// The file-import library: facts of picture files, loading pictures, the application's temporary
// folder and the single-instance check. Static calls may be made from any thread; one CInwell object
// (which holds a loaded picture) is used by one thread at a time.
class CInwell {
public:
    // Loads a picture and keeps it in this object. width and height -1 load the whole picture;
    // otherwise the picture is reduced to fit in width × height. allowEmbeddedThumbnail lets a large
    // enough Exif thumbnail stand in for a reduced picture; the other flags are accepted for the
    // callers' sake and change nothing here. 0, -43, 1100 or -108.
    OSErr LoadPhotoURL(const QString& path, int32_t width, int32_t height, uint8_t allowEmbeddedThumbnail = 0,
                       uint8_t flag2 = 1, uint8_t flag3 = 1, uint8_t flag4 = 1, uint8_t flag5 = 1,
                       uint8_t flag6 = 0);
    // The picture of the last successful LoadPhotoURL (null before one).
    const QImage& GetPhoto() const { return photo_; }
    void ReleasePhoto() { photo_ = QImage(); }

    // The picture's pixel bounds (top and left 0). The last argument is kept for the callers.
    static OSErr GetFileInfoFromURL(const QString& path, qlr::PixelRect* bounds, long reserved = 0);
    // Dots per inch; a file that states none counts as 72.
    static OSErr GetFileResolutionFromURL(const QString& path, double* xResolution, double* yResolution);
    // Bits per pixel: 1 bilevel, 8 grey or indexed, 16 grey 16-bit, 24 colour, 32 CMYK, 48 colour
    // 16-bit.
    static OSErr GetImageDepthFromURL(const QString& path, int* depth);
    // 'JPEG', 'TIFF', 'PICT', 'PNGf', 'BMPf', 'GIFf', 'PDF ' by content; 0 when unknown or missing.
    static FourCC GetFileTypeFromURL(const QString& path);
    // The extension (".jpg") the file should carry for a receiver that accepts the given types: its
    // own when its type is among them, else that of the first type we can write; empty when none.
    static QString GetMatchExtentionFromURL(const QString& path, const QList<FourCC>& types);
    // The bounds the trim ratio selects in the picture (as shown).
    static OSErr GetTrimmingRect(const QString& path, const qlr::TrimRatio& ratio, qlr::PixelRect* rect);
    // The picture's Exif APP1 segment, starting with its FF E1 marker; empty when there is none.
    static QByteArray GetApp1Ptr(const QString& path);

    // The application's temporary folder (the user's temporary-items folder with the application's
    // name) or, with a name, that folder's subfolder; created (0700) when create is set. Empty when
    // it cannot be had or the name is not a plain folder name.
    static QString GetTempFolderURL(const QString& name = QString(), bool create = true);
    static QString GetOwnApplicationName();
    // True when another process of this program runs, in any session of any user, that is neither
    // this process nor one of the first count processes of the list.
    static bool FindSameProcessFromOutOfPSNListInAllDomains(const QList<qint64>& processIds, int32_t count);

private:
    QImage photo_;
};

namespace qlr {
// True when a process other than the excluded ones runs the executable (any user's, any session).
bool findProcessOfExecutable(const QString& executable, const QList<qint64>& excluded);
} // namespace qlr

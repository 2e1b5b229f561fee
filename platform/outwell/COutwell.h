#pragma once

#include "InwellTypes.h"
#include "MFPEXIFManager.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// The export library: writes picture files (JPEG, TIFF, PICT, PNG) for the user, resizes, merges,
// corrects the tilt and text direction of scanned pages and stamps file dates. Every file is
// written to a temporary name beside its destination and renamed into place only when complete, so
// a failure leaves the destination as it was and no temporary file behind.
//
// Results: 0, or an OS error code: -43 source or folder missing, -34 disk full, -54 no permission,
// -36 I/O error, -50 a destination kind this layer does not write, 1100 unreadable source, -108 out
// of memory.
//
// Threads: the switches are shared by all threads (a mutex guards them); export calls may run on
// any thread (the page-correction worker calls CompensateImageSpinNA).
class COutwell {
public:
    // JPEG quality codes as the settings store them and the libjpeg qualities they stand for.
    static constexpr int kJPEGQualityForCode[3] = {95, 85, 70};

    // Switches, kept until changed.
    // 0 fine (quality 95), 1 standard (85), 2 small files (70); other codes count as 1.
    static void SetJPEGCompressionMode(int32_t qualityCode);
    static int JPEGQuality();
    // true (the default): TIFF files are LZW-compressed; false: uncompressed.
    static void SetTIFFCompressionLZW(bool lzw);
    // Exif block for the next JPEG or TIFF export (used once, then dropped); empty for none.
    static void SetUserData(const MFPEXIFUserData& data);
    // The PDF switches are kept here for the PDF exporter, which reads them.
    static void SetPDFCompressionMode(int32_t qualityCode);
    static void SetPDFExportOption(int32_t correctionBits);
    static void SetIsCreator(uint8_t on);
    static void SetIsPDFThumbnail(uint8_t on);
    static void SetIsOCR(uint8_t on);
    static int32_t PDFCompressionMode();
    static int32_t PDFExportOption();
    static bool IsCreator();
    static bool IsPDFThumbnail();
    static bool IsOCR();

    // The PDF exports, written by the PDF layer with the switches above. 0 or a file error code;
    // on failure nothing is left at the destination and a PDF appended to stays as it was.
    static OSErr ExportToPDFNA(const QStringList& sources, int count, const QString& dest, uint8_t searchable,
                               int32_t regCode, int32_t mode);
    static OSErr ExportToMultiPDFOpenNA(const QString& dest, uint8_t searchable, int32_t regCode,
                                        int32_t mode);
    static OSErr ExportToMultiPDFBodyNA(const QString& source);
    static OSErr ExportToMultiPDFClose();
    static OSErr AddToPDFNA(const QString& pdf, const QString& appended);

    // Writes the source in the format the destination's extension selects (".jpg", ".tif", ".pct",
    // ".png", ".bmp"; ".pdf" through the PDF layer; a PDF to ".pdf" is copied).
    static OSErr ConvertFileNA(const QString& source, const QString& destination);
    // Writes the picture reduced to fit the rectangle's width and height (never enlarged); the
    // resolution follows so that the printed size stays.
    static OSErr ResizeFileNA(const QString& source, const QString& destination, int32_t top, int32_t left,
                              int32_t bottom, int32_t right);
    // Corrects a scanned page in place: option bit 2 straightens its tilt, bit 4 turns it upright by
    // the direction of its text. regionCode names the page's language region (orientation detection
    // works for every script, so it only travels along). path stays the same file. A page without
    // text to measure is left as it is.
    static OSErr CompensateImageSpinNA(QString* path, int32_t regionCode, int32_t option);
    // Merges two scans into the fixed scan's file (the movable file is left as it was).
    static OSErr DoMergeFileNA(QString* fixedPath, QString* movablePath, uint8_t fixedTurned,
                               uint8_t movableTurned, uint8_t fixedInFront, const float offset[2],
                               const float trim[4]);
    // Sets the file's modification and access dates.
    static OSErr SetFileDateAtURL(const QString& path, const QDateTime& date);

    // Option bits of CompensateImageSpinNA.
    static constexpr int32_t kCorrectTilt = 2;
    static constexpr int32_t kCorrectDirection = 4;
};

#pragma once

#include "InwellTypes.h"

#include <QString>

// The export library's retouching call.
class Outwell {
public:
    // Writes the picture trimmed (fractions of the picture as it is shown), turned by rotateKind
    // quarter turns clockwise and mirrored, in the format of the destination's extension (the
    // source's own when the extension names none). Source and destination may be the same file: it
    // is replaced only when the new one is complete. A thumbnail-sized picture when bThumbnail.
    static OSErr exportRetouchedFileFromURL(const QString& source, const qlr::TrimRatio& inTrimRatioR,
                                            uint8_t bThumbnail, int32_t rotateKind, uint8_t reverseH,
                                            uint8_t reverseV, const QString& outFileURL);
};

// Copies a file (temporary name, flush, rename); the flag is kept for the callers.
OSErr CopyFileAtURLforResult(const QString& source, const QString& destination, uint8_t forResult = 1);

#pragma once

#include <QString>

namespace qlr {

// The recogniser's languages for the region codes the OCR language lists use.
class OcrLanguages {
public:
    // The tesseract language string for a region code ("eng" for codes not in the table).
    static QString forRegion(int regionCode);
    // Same, keeping only the languages whose data is installed; English when none is.
    static QString installedForRegion(int regionCode);
    static bool isInstalled(const QString& language);
    static QString dataPath();
};

} // namespace qlr

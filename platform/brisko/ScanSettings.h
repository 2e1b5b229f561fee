#pragma once

#include "BriskoTypes.h"

#include <QByteArray>
#include <QRectF>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace qlr::brisko {

enum class ColourKind { Grey, Colour, BlackAndWhite };

// Every value the setters gave; the scan works from a copy taken when it starts.
struct ScanSettings {
    int scanType = 0; // 0 platen, 1 feeder, 2 film, 3 automatic
    int manuscriptType = 0;
    int documentType = 0;
    int autoMode = 0;
    int colorMode = 1; // 0 grey, 1 colour, 2 black and white
    int sizeCode = 1;
    std::optional<ScanRect> sizeRect;   // tenths of a millimetre, from SetSize
    std::optional<QRectF> customRectMM; // left, top, right, bottom, from SetCustomRect
    uint8_t duplex = 0;
    int orientation = 0;     // quarter turns clockwise for every page
    int rotateRearImage = 0; // further quarter turns for back sides of a two-sided scan
    int resolution = 0;      // dpi; 0 or less keeps the device's own
    int moire = 0;
    int outline = 0;
    int preview = 0;
    int adfRejection = -1;
    int removeBackground = 0;
    int cubs = 0;
    int brightness = 0;
    int threshold = 0;
    int calibration = 0;
    int customGamma = 0;
    int tondra = 0;
    int jpegQuality = 0;
    int autoImageProcess = 0;
    int pullPush = 0;
    int deviceMode = 0;
    bool highSpeed = false;

    // Which of SetColorMode and SetManuscriptType came last: both decide the colour.
    bool colourFromManuscript = false;
    // Options of the device set by name (the option dialog, device-specific switches), applied last.
    std::vector<std::pair<QByteArray, QVariant>> deviceOptions;

    ColourKind colour() const;
    // The scan area in millimetres; nullopt means the device's whole area.
    std::optional<QRectF> areaMM() const;
    // Quarter turns for page index n (0-based) when the device itself scans both sides.
    int turnsForPage(int index, bool deviceDuplex) const;
    bool wantsFeeder() const { return scanType == 1 || scanType == 3; }
};

// The colour a sheet type implies when no colour mode is set after it.
ColourKind colourOfManuscript(int scanType, int manuscriptType);

} // namespace qlr::brisko

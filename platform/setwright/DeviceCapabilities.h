#pragma once

#include "SaneDevices.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <map>
#include <vector>

namespace qlr {

// What one scan source (0 platen, 1 feeder, 2 film, 3 automatic) of a device offers.
struct SourceCapabilities {
    bool available = false;
    std::vector<int> sheetTypes;
    int defaultSheetType = 0;
    std::vector<int> sizes; // size codes
    int defaultSize = 0;
    std::vector<int> resolutions; // dpi
    int defaultResolution = 0;
    std::vector<int> colorModes; // 0 colour, 1 greyscale, 2 black and white
    int defaultColor = 0;
};

// An on/off setting: count below 0 when the device lacks it.
struct OptionCapability {
    int count = -1;
    int defaultValue = 0;
};

// The capability lists of one device, from its database entry and, for what the entry leaves out,
// from the SANE device's own option descriptors.
struct DeviceCapabilities {
    static constexpr int kNumSources = 4;
    SourceCapabilities sources[kNumSources];
    bool duplex = false;
    float maxWidthMM = 0;
    float maxHeightMM = 0;
    float customLeft = 0, customTop = 0, customRight = 0, customBottom = 0; // mm
    uint8_t customUnit = 0;                                                 // 0 mm, 1 inch
    int highSpeedItems = 0;
    int highSpeedDefault = 0;
    std::vector<int> highSpeedResolutions;
    int highSpeedDefaultResolution = 0;
    // "Moire", "Outline", "Preview", "DirectionDetection", "TiltCorrection", "Shadow",
    // "PreventShowThrough", "AutoColorCorrect", "Rejection".
    std::map<QString, OptionCapability> options;

    OptionCapability option(const QString& name) const;

    // capabilities: the entry's "Capabilities" dictionary (may be empty). options: the device's
    // descriptors (may be empty when the device could not be opened).
    static DeviceCapabilities derive(const QVariantMap& capabilities,
                                     const std::vector<SaneOptionInfo>& options);
};

// Size codes the database offers, with their sizes in millimetres (portrait).
// The size codes a generic device offers when its scan area holds them; their dimensions come from
// the scanning layer's paper-size table.
const std::vector<int>& offeredDocumentSizes();

constexpr int kSizeCodeWholeArea = 0;
constexpr int kSizeCodeCustom = 24;
constexpr int kSizeCodeAsIs = 25;

} // namespace qlr

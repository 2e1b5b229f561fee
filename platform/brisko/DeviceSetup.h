#pragma once

#include "ScanSettings.h"

#include <QString>
#include <QStringList>

namespace qlr::brisko {

class SaneDevice;

// What the device was set to for a scan.
struct AppliedSetup {
    QString source;
    QString mode;
    bool feeder = false;
    bool deviceDuplex = false;
    double dpi = 0;
};

// Which entry of a device's source list serves a scan type (0 platen, 1 feeder, 2 film, 3 automatic);
// empty when none does. With duplex a two-sided feeder entry is preferred.
QString chooseSource(const QStringList& sources, int scanType, bool duplex);
// Which entry of a device's mode list gives the colour; empty when none does.
QString chooseMode(const QStringList& modes, ColourKind colour);
bool isFeederSource(const QString& source);
bool isDuplexSource(const QString& source);

// Puts the settings onto the device's options: source, mode, depth, resolution, scan area, then the
// options set by name. Returns 0 or a result code (kResultNotSupported, kResultDeviceError).
int applySettings(SaneDevice& device, const ScanSettings& settings, AppliedSetup* applied);

// What the device is set to now (after the option dialog changed it).
AppliedSetup describeDevice(const SaneDevice& device);

// The custom-area limits of a device in tenths of a millimetre (width and height, min and max).
struct AreaLimits {
    float minWidth = 100, minHeight = 100, maxWidth = 2159, maxHeight = 2970;
};
AreaLimits areaLimitsOf(const SaneDevice& device);

} // namespace qlr::brisko

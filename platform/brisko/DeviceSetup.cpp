/*
 * Translates the layer's scan settings into SANE options and reads back what the device ended up
 * with. Sources and modes are recognised by words inside the names the device lists, because
 * backends name them differently. applySettings uses these choosers and writes the options in a
 * fixed order, since in SANE setting one option can change the range or availability of others.
 * describeDevice and areaLimitsOf only read, so the device must already be open and hold the state
 * of interest.
 */
#include "DeviceSetup.h"

#include "BriskoTypes.h"
#include "SaneDevice.h"

#include <sane/saneopts.h>

#include <algorithm>

namespace qlr::brisko {

namespace {

// Only the text is lowered, so the words passed in must be lower case. The match is by substring:
// "ADF Duplex" contains both "adf" and "duplex".
bool containsAny(const QString& text, std::initializer_list<const char*> words) {
    const QString lower = text.toLower();
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return lower.contains(QLatin1String(w)); });
}

bool isFilmSource(const QString& s) {
    return containsAny(s, {"transparen", "film", "tpu", "slide", "negative", "positive"});
}

} // namespace

bool isFeederSource(const QString& s) {
    return containsAny(s, {"adf", "feeder", "automatic document"});
}

bool isDuplexSource(const QString& s) {
    return containsAny(s, {"duplex", "both sides", "two-sided"});
}

// Within each test the first match in the device's own order wins. An empty result makes
// applySettings return kResultNotSupported.
QString chooseSource(const QStringList& sources, int scanType, bool duplex) {
    auto first = [&](auto pred) -> QString {
        auto it = std::find_if(sources.begin(), sources.end(), pred);
        return it == sources.end() ? QString() : *it;
    };
    switch (scanType) {
    case 1:
    case 3: {
        if (duplex) {
            const QString both =
                first([](const QString& s) { return isFeederSource(s) && isDuplexSource(s); });
            if (!both.isEmpty())
                return both;
        }
        const QString single =
            first([](const QString& s) { return isFeederSource(s) && !isDuplexSource(s); });
        if (!single.isEmpty())
            return single;
        // Reached without duplex when every feeder entry is two-sided: {"Flatbed", "ADF Duplex"}
        // still gives "ADF Duplex" for scan type 1.
        const QString any = first([](const QString& s) { return isFeederSource(s); });
        if (!any.isEmpty() || scanType == 1)
            return any;
        [[fallthrough]]; // an automatic scan on a device without a feeder uses the platen
    }
    case 0: {
        const QString platen = first([](const QString& s) {
            return containsAny(s, {"flatbed", "platen", "normal", "document table"});
        });
        if (!platen.isEmpty())
            return platen;
        // With no familiar platen name, takes the first entry that is neither feeder nor film.
        return first([](const QString& s) { return !isFeederSource(s) && !isFilmSource(s); });
    }
    case 2:
        return first([](const QString& s) { return isFilmSource(s); });
    default:
        return {};
    }
}

// The device's order decides, not the order of the words: {"Halftone", "Lineart"} gives "Halftone"
// for black and white.
QString chooseMode(const QStringList& modes, ColourKind colour) {
    auto first = [&](std::initializer_list<const char*> words) -> QString {
        auto it =
            std::find_if(modes.begin(), modes.end(), [&](const QString& m) { return containsAny(m, words); });
        return it == modes.end() ? QString() : *it;
    };
    switch (colour) {
    case ColourKind::Colour:
        return first({"color", "colour", "rgb"});
    case ColourKind::BlackAndWhite: {
        const QString bw = first({"lineart", "binary", "black", "halftone"});
        // Grey stands in when there is no two-level mode; colour and grey requests have no such
        // substitute.
        return bw.isEmpty() ? first({"gray", "grey"}) : bw;
    }
    case ColourKind::Grey:
        return first({"gray", "grey"});
    }
    return {};
}

// Stops at the first error it reports, leaving options already written as they are; applied then
// holds only what was recorded up to that point.
int applySettings(SaneDevice& device, const ScanSettings& settings, AppliedSetup* applied) {
    *applied = AppliedSetup{};
    SANE_Status st = SANE_STATUS_GOOD;
    // An unsupported option is not a failure, so devices lacking it can still scan.
    auto failed = [](SANE_Status s) { return s != SANE_STATUS_GOOD && s != SANE_STATUS_UNSUPPORTED; };

    const QStringList sources = device.stringList(SANE_NAME_SCAN_SOURCE);
    if (!sources.isEmpty()) {
        const QString source = chooseSource(sources, settings.scanType, settings.duplex);
        if (source.isEmpty())
            return kResultNotSupported;
        if (failed(st = device.setString(SANE_NAME_SCAN_SOURCE, source.toUtf8())))
            return st == SANE_STATUS_IO_ERROR ? kResultDeviceError : kResultNotSupported;
        applied->source = source;
        applied->feeder = isFeederSource(source);
        // Follows the entry chosen rather than settings.duplex, so it can be true when duplex was
        // not asked for, and false when it was.
        applied->deviceDuplex = applied->feeder && isDuplexSource(source);
    } else if (settings.scanType == 1 || settings.scanType == 2) {
        return kResultNotSupported; // a platen-only device
    }

    const ColourKind colour = settings.colour();
    const QString mode = chooseMode(device.stringList(SANE_NAME_SCAN_MODE), colour);
    if (!mode.isEmpty()) {
        if (failed(st = device.setString(SANE_NAME_SCAN_MODE, mode.toUtf8())))
            return kResultDeviceError;
        applied->mode = mode;
    }
    // Grey, colour: 8 bits a sample; black and white: 1 bit, also where the device has no line-art mode.
    const int depth = colour == ColourKind::BlackAndWhite ? 1 : 8;
    if (device.optionIndex(SANE_NAME_BIT_DEPTH) >= 0 &&
        device.isSettable(device.optionIndex(SANE_NAME_BIT_DEPTH)))
        device.setNumber(SANE_NAME_BIT_DEPTH, depth);

    if (settings.resolution > 0 &&
        failed(st = device.setNumber(SANE_NAME_SCAN_RESOLUTION, settings.resolution)))
        return kResultDeviceError;
    // Read back because a SANE backend may round the request to a resolution it supports; 0 when
    // no value can be read.
    applied->dpi = device.number(SANE_NAME_SCAN_RESOLUTION).value_or(0);

    const auto xr = device.range(SANE_NAME_SCAN_BR_X);
    const auto yr = device.range(SANE_NAME_SCAN_BR_Y);
    if (xr && yr) {
        const std::optional<QRectF> area = settings.areaMM();
        // The area is measured from the low end of the device's range, and no area means the full
        // range. On a 0 to 215.9 mm axis, 200 to 250 becomes 200 to 215.9. Clamping left first
        // keeps it within the range, so it is a valid lower bound for right and the rectangle
        // cannot turn inside out; top and bottom work alike.
        const double left = area ? std::clamp(xr->first + area->left(), xr->first, xr->second) : xr->first;
        const double top = area ? std::clamp(yr->first + area->top(), yr->first, yr->second) : yr->first;
        const double right = area ? std::clamp(xr->first + area->right(), left, xr->second) : xr->second;
        const double bottom = area ? std::clamp(yr->first + area->bottom(), top, yr->second) : yr->second;
        device.setNumber(SANE_NAME_SCAN_TL_X, left);
        device.setNumber(SANE_NAME_SCAN_TL_Y, top);
        device.setNumber(SANE_NAME_SCAN_BR_X, right);
        device.setNumber(SANE_NAME_SCAN_BR_Y, bottom);
    }

    // Written last, so a value set by name overrides what the steps above chose. Unknown names are
    // skipped, and of the refusals only an I/O error ends the setup.
    for (const auto& [name, value] : settings.deviceOptions) {
        const int index = device.optionIndex(name.constData());
        if (index >= 0 && failed(st = device.setValue(index, value)) && st == SANE_STATUS_IO_ERROR)
            return kResultDeviceError;
    }
    return kNoErr;
}

// Judges feeder and duplex by the same name tests as applySettings, so ScanWithUI can start its
// run from this result. Values that cannot be read become empty or 0.
AppliedSetup describeDevice(const SaneDevice& device) {
    AppliedSetup setup;
    setup.source = QString::fromUtf8(device.string(SANE_NAME_SCAN_SOURCE).value_or(QByteArray()));
    setup.mode = QString::fromUtf8(device.string(SANE_NAME_SCAN_MODE).value_or(QByteArray()));
    setup.feeder = isFeederSource(setup.source);
    setup.deviceDuplex = setup.feeder && isDuplexSource(setup.source);
    setup.dpi = device.number(SANE_NAME_SCAN_RESOLUTION).value_or(0);
    return setup;
}

AreaLimits areaLimitsOf(const SaneDevice& device) {
    AreaLimits limits;
    const auto xl = device.range(SANE_NAME_SCAN_TL_X), xr = device.range(SANE_NAME_SCAN_BR_X);
    const auto yl = device.range(SANE_NAME_SCAN_TL_Y), yr = device.range(SANE_NAME_SCAN_BR_Y);
    // Unless both far-edge ranges exist, the defaults of AreaLimits stay.
    if (xr && yr) {
        limits.maxWidth = float((xr->second - (xl ? xl->first : 0)) * 10);
        limits.maxHeight = float((yr->second - (yl ? yl->first : 0)) * 10);
        // Keeps the minimum from exceeding the maximum: a device 8 mm wide has maxWidth 80, so
        // minWidth drops from 100 to 80.
        limits.minWidth = std::min(limits.minWidth, limits.maxWidth);
        limits.minHeight = std::min(limits.minHeight, limits.maxHeight);
    }
    return limits;
}

} // namespace qlr::brisko

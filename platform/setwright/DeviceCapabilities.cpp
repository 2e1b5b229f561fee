/*
 * Works out what a scanner offers in two layers: first from its SANE option descriptors, then from
 * its database entry, whose values win. derive() computes sizes, resolutions and colour modes
 * once, copies them to each of the four sources and applies that source's overrides. Defaults are
 * matched against their lists last, because an override may have changed either one. The helpers
 * turn a missing or unsuitable descriptor into an empty list or a fallback, so a device that
 * reports nothing still gets a usable platen source.
 */
#include "DeviceCapabilities.h"

#include "PaperSizeTable.h"

#include <QVariantList>

#include <algorithm>
#include <cmath>

namespace qlr {
namespace {

const int kStandardResolutions[] = {50, 75, 100, 150, 200, 300, 400, 600, 1200, 2400, 4800};
constexpr std::size_t kMaxResolutions = 20;

// Entries that don't convert to a number are dropped, and a value that is no list gives an empty
// result.
std::vector<int> intList(const QVariant& v) {
    std::vector<int> out;
    for (const QVariant& e : v.toList()) {
        bool ok = false;
        const int n = e.toInt(&ok);
        if (ok)
            out.push_back(n);
    }
    return out;
}

// A missing key or a value that is no number leaves v as it was, so the derived value stays in
// force.
void overrideInt(const QVariantMap& m, const char* key, int& v) {
    bool ok = false;
    const int n = m.value(QLatin1String(key)).toInt(&ok);
    if (ok && m.contains(QLatin1String(key)))
        v = n;
}

// Only a real list replaces v, but an empty one does so too: an entry can clear a derived list.
void overrideList(const QVariantMap& m, const char* key, std::vector<int>& v) {
    if (m.value(QLatin1String(key)).typeId() == QMetaType::QVariantList)
        v = intList(m.value(QLatin1String(key)));
}

// A default that is in the list, else the list's first entry.
int pickDefault(const std::vector<int>& list, int wanted) {
    // With nothing to choose from, the wanted value is handed back unchecked, so a default may
    // exist beside an empty list.
    if (list.empty())
        return wanted;
    return std::find(list.begin(), list.end(), wanted) != list.end() ? wanted : list.front();
}

// The result is in ascending order on each path; derive() relies on that when it looks for the
// best default.
std::vector<int> resolutionsOf(const SaneOptionInfo* o) {
    std::vector<int> out;
    if (!o)
        return out;
    if (o->constraint == SaneOptionInfo::Constraint::WordList) {
        for (double w : o->words)
            out.push_back(static_cast<int>(std::lround(w)));
        // Sorting comes first because std::unique removes only neighbouring duplicates, such as
        // two words that rounded to the same dpi.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        out.erase(std::remove_if(out.begin(), out.end(), [](int r) { return r <= 0; }), out.end());
        // A device listing every step would flood the choice. Beyond 20 entries only the standard
        // values among them stay; if there are none, the 20 lowest do.
        if (out.size() > kMaxResolutions) {
            std::vector<int> standard;
            for (int r : kStandardResolutions)
                if (std::find(out.begin(), out.end(), r) != out.end())
                    standard.push_back(r);
            out = standard.empty() ? std::vector<int>(out.begin(), out.begin() + kMaxResolutions) : standard;
        }
    } else if (o->constraint == SaneOptionInfo::Constraint::Range) {
        // A range is sampled at the standard values. With min 75, max 600 and quant 75, the values
        // 75, 150, 300 and 600 stay, while 100 is dropped because it lies a third of a step above
        // the minimum.
        for (int r : kStandardResolutions) {
            if (r < o->min - 1e-6 || r > o->max + 1e-6)
                continue;
            // A quant of 0 means no step, so each standard value inside the range counts. The
            // tolerance absorbs rounding errors of the division.
            if (o->quant > 0) {
                const double steps = (r - o->min) / o->quant;
                if (std::fabs(steps - std::round(steps)) > 1e-6)
                    continue;
            }
            out.push_back(r);
        }
    }
    return out;
}

std::vector<int> colorModesOf(const SaneOptionInfo* o) {
    std::vector<int> out;
    if (!o || o->constraint != SaneOptionInfo::Constraint::StringList)
        return {0};
    for (const QString& s : o->strings) {
        // Colour is tested first, so a name such as "Color Halftone" counts as colour and not as
        // black and white. Names that match nothing are skipped.
        const QString l = s.toLower();
        int code = -1;
        if (l.contains(QLatin1String("color")) || l.contains(QLatin1String("colour")) ||
            l == QLatin1String("rgb"))
            code = 0;
        else if (l.contains(QLatin1String("gray")) || l.contains(QLatin1String("grey")))
            code = 1;
        else if (l.contains(QLatin1String("lineart")) || l.contains(QLatin1String("binary")) ||
                 l.contains(QLatin1String("halftone")) || l.contains(QLatin1String("black")))
            code = 2;
        if (code >= 0 && std::find(out.begin(), out.end(), code) == out.end())
            out.push_back(code);
    }
    // Sorted by code so that front(), which derive() takes as the default, is the richest mode:
    // "Lineart", "Gray", "Color" gives {0, 1, 2}.
    std::sort(out.begin(), out.end());
    return out.empty() ? std::vector<int>{0} : out;
}

// The largest value the option accepts, whether it is given as a range or as a word list; the
// fallback serves for a missing option or another constraint.
double rangeMax(const SaneOptionInfo* o, double fallback) {
    if (!o)
        return fallback;
    if (o->constraint == SaneOptionInfo::Constraint::Range)
        return o->max;
    if (o->constraint == SaneOptionInfo::Constraint::WordList && !o->words.isEmpty())
        return *std::max_element(o->words.begin(), o->words.end());
    return fallback;
}

} // namespace

const std::vector<int>& offeredDocumentSizes() {
    // A4, A5, B5, Letter, Legal: the document sizes a generic device offers where its area holds them.
    static const std::vector<int> codes = {9, 10, 12, 13, 16};
    return codes;
}

OptionCapability DeviceCapabilities::option(const QString& name) const {
    // An unknown name yields the default capability with count -1, the same as a setting the
    // device lacks.
    const auto it = options.find(name);
    return it == options.end() ? OptionCapability{} : it->second;
}

DeviceCapabilities DeviceCapabilities::derive(const QVariantMap& caps,
                                              const std::vector<SaneOptionInfo>& options) {
    // Returns a pointer into the caller's vector, or null when the device has no option of that
    // name.
    auto find = [&](const char* name) -> const SaneOptionInfo* {
        for (const SaneOptionInfo& o : options)
            if (o.name == QLatin1String(name))
                return &o;
        return nullptr;
    };
    DeviceCapabilities d;

    // Sources from the "source" option; a device without one scans from its platen only.
    bool platen = false, feeder = false, film = false;
    if (const SaneOptionInfo* src = find("source");
        src && src->constraint == SaneOptionInfo::Constraint::StringList) {
        for (const QString& s : src->strings) {
            const QString l = s.toLower();
            // Duplex is tested first: "ADF Duplex" has to set both flags, and the feeder branch
            // alone would miss the second side. A name that matches no branch, such as "Flatbed",
            // counts as the platen.
            if (l.contains(QLatin1String("duplex"))) {
                d.duplex = true;
                feeder = true;
            } else if (l.contains(QLatin1String("adf")) || l.contains(QLatin1String("feeder")) ||
                       l.contains(QLatin1String("document"))) {
                feeder = true;
            } else if (l.contains(QLatin1String("transparen")) || l.contains(QLatin1String("film")) ||
                       l.contains(QLatin1String("negative")) || l.contains(QLatin1String("slide")) ||
                       l.contains(QLatin1String("tpu"))) {
                film = true;
            } else {
                platen = true;
            }
        }
    } else {
        platen = true;
    }
    // A source option with an empty string list sets none of the flags; the platen is assumed
    // then.
    if (!options.empty() && !platen && !feeder && !film)
        platen = true;

    d.maxWidthMM = static_cast<float>(rangeMax(find("br-x"), 215.9));
    d.maxHeightMM = static_cast<float>(rangeMax(find("br-y"), 297.0));
    std::vector<int> sizes{kSizeCodeWholeArea};
    // Half a millimetre of slack keeps a size the device just misses by rounding: a reported
    // height of 296.7 mm still admits 297 mm.
    for (int code : offeredDocumentSizes()) {
        const auto mm = brisko::PaperSizeTable::sizeMM(code);
        if (mm && mm->width() <= d.maxWidthMM + 0.5 && mm->height() <= d.maxHeightMM + 0.5)
            sizes.push_back(code);
    }
    sizes.push_back(kSizeCodeCustom);
    // The whole-area code was put in first, so it becomes the default when code 9 does not fit.
    const int defaultSize = pickDefault(sizes, 9);

    std::vector<int> resolutions = resolutionsOf(find("resolution"));
    if (resolutions.empty())
        resolutions = resolutionsOf(find("x-resolution"));
    if (resolutions.empty())
        resolutions = {300};
    // As the list ascends, the loop ends on the highest value up to 300: {75, 150, 300, 600} gives
    // 300. When all are above, as in {400, 600}, the lowest stays.
    int defaultResolution = resolutions.front();
    for (int r : resolutions)
        if (r <= 300)
            defaultResolution = r;

    const std::vector<int> colors = colorModesOf(find("mode"));
    const int defaultColor = colors.front();

    // The automatic source chooses between platen and feeder, so it needs both.
    const bool sourceAvailable[kNumSources] = {platen, feeder, film, platen && feeder};
    const std::vector<int> sheetTypes[kNumSources] = {{0, 1, 2, 3}, {5, 6}, {4}, {0}};
    const int defaultSheet[kNumSources] = {0, 5, 4, 0};
    const QVariantMap scanTypes = caps.value(QStringLiteral("ScanTypes")).toMap();
    for (int s = 0; s < kNumSources; ++s) {
        SourceCapabilities& c = d.sources[s];
        c.available = sourceAvailable[s];
        c.sheetTypes = sheetTypes[s];
        c.defaultSheetType = defaultSheet[s];
        c.sizes = sizes;
        c.defaultSize = defaultSize;
        c.resolutions = resolutions;
        c.defaultResolution = defaultResolution;
        c.colorModes = colors;
        c.defaultColor = defaultColor;
        // The entry keys its sources by number, "0" to "3"; an absent one gives an empty map,
        // which overrides nothing.
        const QVariantMap o = scanTypes.value(QString::number(s)).toMap();
        if (o.contains(QStringLiteral("Available")))
            c.available = o.value(QStringLiteral("Available")).toBool();
        overrideList(o, "SheetTypes", c.sheetTypes);
        overrideInt(o, "DefaultSheetType", c.defaultSheetType);
        overrideList(o, "Sizes", c.sizes);
        overrideInt(o, "DefaultSize", c.defaultSize);
        overrideList(o, "Resolutions", c.resolutions);
        overrideInt(o, "DefaultResolution", c.defaultResolution);
        overrideList(o, "ColorModes", c.colorModes);
        overrideInt(o, "DefaultColor", c.defaultColor);
        // Has to follow the overrides. If an entry lists only the resolutions 100 and 200, the
        // derived default of 300 is no longer among them and 100 is taken.
        c.defaultSheetType = pickDefault(c.sheetTypes, c.defaultSheetType);
        c.defaultSize = pickDefault(c.sizes, c.defaultSize);
        c.defaultResolution = pickDefault(c.resolutions, c.defaultResolution);
        c.defaultColor = pickDefault(c.colorModes, c.defaultColor);
    }

    // Settings the application carries out itself after the scan are always there; the rest only when
    // the device has an option for them.
    d.options[QStringLiteral("Preview")] = {2, 0};
    d.options[QStringLiteral("DirectionDetection")] = {2, 0};
    d.options[QStringLiteral("TiltCorrection")] = {2, 0};
    d.options[QStringLiteral("AutoColorCorrect")] = {2, 0};
    d.options[QStringLiteral("Outline")] = {find("sharpness") ? 2 : -1, 0};
    d.options[QStringLiteral("Moire")] = {find("descreen") || find("moire") ? 2 : -1, 0};
    d.options[QStringLiteral("Shadow")] = {-1, 0};
    d.options[QStringLiteral("PreventShowThrough")] = {-1, 0};
    d.options[QStringLiteral("Rejection")] = {-1, 0};
    const QVariantMap opts = caps.value(QStringLiteral("Options")).toMap();
    for (auto it = opts.constBegin(); it != opts.constEnd(); ++it) {
        const QVariantMap o = it.value().toMap();
        // Starts from the derived capability, so an entry that gives only "Default" keeps the
        // derived count.
        OptionCapability c = d.option(it.key());
        overrideInt(o, "Count", c.count);
        overrideInt(o, "Default", c.defaultValue);
        d.options[it.key()] = c;
    }

    const QVariantMap custom = caps.value(QStringLiteral("CustomSize")).toMap();
    d.customLeft = custom.value(QStringLiteral("Left"), 0.0).toFloat();
    d.customTop = custom.value(QStringLiteral("Top"), 0.0).toFloat();
    // The preset rectangle is 210 x 297 mm, cut down to the scan area when that is smaller.
    d.customRight = custom.value(QStringLiteral("Right"), std::min(d.maxWidthMM, 210.0f)).toFloat();
    d.customBottom = custom.value(QStringLiteral("Bottom"), std::min(d.maxHeightMM, 297.0f)).toFloat();
    d.customUnit = static_cast<uint8_t>(custom.value(QStringLiteral("Unit"), 0).toInt() == 1 ? 1 : 0);

    const QVariantMap hs = caps.value(QStringLiteral("HighSpeed")).toMap();
    overrideInt(hs, "Items", d.highSpeedItems);
    overrideInt(hs, "Default", d.highSpeedDefault);
    overrideList(hs, "Resolutions", d.highSpeedResolutions);
    // Uses the list derived from the device, not the per-source overrides, and only when the entry
    // offers high-speed items without naming resolutions.
    if (d.highSpeedItems > 0 && d.highSpeedResolutions.empty())
        for (int r : resolutions)
            if (r <= 300)
                d.highSpeedResolutions.push_back(r);
    // The last entry is the highest one in a derived list. An entry's own default replaces it, and
    // the final check brings it back into the list unless that is empty.
    d.highSpeedDefaultResolution = d.highSpeedResolutions.empty() ? 0 : d.highSpeedResolutions.back();
    overrideInt(hs, "DefaultResolution", d.highSpeedDefaultResolution);
    d.highSpeedDefaultResolution = pickDefault(d.highSpeedResolutions, d.highSpeedDefaultResolution);
    return d;
}

} // namespace qlr

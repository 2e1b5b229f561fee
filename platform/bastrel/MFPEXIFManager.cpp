/*
 * Builds, reads and transfers the Exif data of image files through Exiv2. Values set through the
 * setters, or loaded by getExifInfoForPath, live in members; createUserData encodes them into one
 * byte block, which writeUserDataToFile later decodes and merges into a finished file.
 * copyExifData bypasses the members and carries selected items straight from one file to another.
 * The Exiv2 work in these four methods turns Exiv2 errors into an empty or false result, and each
 * prepares the library first.
 */
#include "MFPEXIFManager.h"

#include "Str255.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

constexpr const char* kExifDateFormat = "yyyy:MM:dd HH:mm:ss";

// Forces an index into 0 ... count - 1, so -1 gives 0. The table must not be empty, since
// std::clamp needs its upper bound to be no less than its lower one.
int clampIndex(int index, size_t count) {
    return std::clamp(index, 0, int(count) - 1);
}

std::string exifDate(const QDateTime& date) {
    return date.toString(QLatin1String(kExifDateFormat)).toStdString();
}

// Gives 300/1 for 300 dpi and 2997/10 for 299.72. The tolerance absorbs floating-point noise; a
// value just outside it, such as 299.9994, still comes out as 3000/10.
Exiv2::URational resolutionRational(double dpi) {
    // Whole dots per inch are the common case; keep one decimal otherwise.
    const double rounded = std::round(dpi);
    if (std::fabs(dpi - rounded) < 1e-6)
        return Exiv2::URational(uint32_t(rounded), 1);
    return Exiv2::URational(uint32_t(std::lround(dpi * 10)), 10);
}

double rationalValue(const Exiv2::Exifdatum& d) {
    const Exiv2::Rational r = d.toRational();
    // A zero denominator yields 0, which setResolution then treats as a missing resolution.
    return r.second == 0 ? 0.0 : double(r.first) / double(r.second);
}

// A missing key gives an empty string, the same as a blank value, so callers need no separate
// test.
QString stringValue(const Exiv2::ExifData& ed, const char* key) {
    const auto it = ed.findKey(Exiv2::ExifKey(key));
    if (it == ed.end())
        return {};
    return QString::fromStdString(it->toString()).trimmed();
}

void muteExiv2() {
    MFPEXIFManager::prepareLibrary();
}

} // namespace

MFPEXIFManager::MFPEXIFManager() {
    muteExiv2();
}

void MFPEXIFManager::prepareLibrary() {
    // The initialiser of a static local runs once, even with concurrent callers, so this can be
    // called before every use of Exiv2. It matters for XmpParser::initialize, which is not itself
    // thread-safe.
    static const bool prepared = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
        return true;
    }();
    (void)prepared;
}

void MFPEXIFManager::setResolution(double x, double y) {
    // A missing resolution counts as 72 dpi.
    xResolution_ = x > 0 ? x : 72.0;
    yResolution_ = y > 0 ? y : 72.0;
}

// The limit counts UTF-8 bytes, not characters, because createUserData writes the text as UTF-8.
// The artist and user comment setters follow the same rule.
void MFPEXIFManager::setTitle(const QString& text) {
    title_ = qlr::cutToUtf8Bytes(text, kTitleMaxBytes);
}
void MFPEXIFManager::setArtist(const QString& text) {
    artist_ = qlr::cutToUtf8Bytes(text, kArtistMaxBytes);
}
void MFPEXIFManager::setUserComment(const QString& text) {
    userComment_ = qlr::cutToUtf8Bytes(text, kUserCommentMaxBytes);
}
// This and the following index setters clamp on entry because createUserData uses the stored index
// on its table without a further check.
void MFPEXIFManager::setSceneTypeIndex(int index) {
    sceneTypeIndex_ = clampIndex(index, kSceneCaptureTypes.size());
}
void MFPEXIFManager::setExposureModeIndex(int index) {
    exposureModeIndex_ = clampIndex(index, kExposureModes.size());
}
void MFPEXIFManager::setShutterSpeedIndex(int index) {
    shutterSpeedIndex_ = clampIndex(index, kExposureTimes.size());
}
void MFPEXIFManager::setApertureIndex(int index) {
    apertureIndex_ = clampIndex(index, kFNumbersX10.size());
}
void MFPEXIFManager::setISOSpeedIndex(int index) {
    isoSpeedIndex_ = clampIndex(index, kISOSpeeds.size());
}

// An unknown tag reads as disabled, and setExifItemEnabled ignores it, so neither reaches outside
// the array.
bool MFPEXIFManager::isExifItemEnabledAtTag(int tag) const {
    return tag >= 0 && tag < kNumExifItemTags && enabled_[size_t(tag)];
}

void MFPEXIFManager::setExifItemEnabled(bool enabled, int tag) {
    if (tag >= 0 && tag < kNumExifItemTags)
        enabled_[size_t(tag)] = enabled;
}

// Writes the general items first, then the optional ones whose tag is enabled. Text and dates are
// also skipped when empty or invalid, so no blank entries are produced.
MFPEXIFUserData MFPEXIFManager::createUserData() const {
    muteExiv2();
    Exiv2::ExifData ed;
    try {
        // ExifVersion is four raw characters of type undefined, without a terminator, hence the
        // DataValue. Short text is filled with zeros on the right: "023" becomes "0230".
        const QByteArray version = exifVersion_.toLatin1().leftJustified(4, '0', true);
        Exiv2::DataValue versionValue(Exiv2::undefined);
        versionValue.read(reinterpret_cast<const Exiv2::byte*>(version.constData()), 4);
        ed.add(Exiv2::ExifKey("Exif.Photo.ExifVersion"), &versionValue);
        if (!makerName_.isEmpty())
            ed["Exif.Image.Make"] = makerName_.toStdString();
        if (!modelName_.isEmpty())
            ed["Exif.Image.Model"] = modelName_.toStdString();
        if (!applicationName_.isEmpty())
            ed["Exif.Image.Software"] = applicationName_.toStdString();
        ed["Exif.Image.XResolution"] = resolutionRational(xResolution_);
        ed["Exif.Image.YResolution"] = resolutionRational(yResolution_);
        // Unit 2 is the inch, matching the members, which hold dots per inch.
        ed["Exif.Image.ResolutionUnit"] = uint16_t(2);
        if (imageSize_.isValid()) {
            ed["Exif.Photo.PixelXDimension"] = uint32_t(imageSize_.width());
            ed["Exif.Photo.PixelYDimension"] = uint32_t(imageSize_.height());
        }
        ed["Exif.Photo.ColorSpace"] = uint16_t(1);
        // One scan date fills all three date items; DateTimeOriginal is only provisional here and
        // may be replaced below.
        if (scanDate_.isValid()) {
            ed["Exif.Image.DateTime"] = exifDate(scanDate_);
            ed["Exif.Photo.DateTimeDigitized"] = exifDate(scanDate_);
            ed["Exif.Photo.DateTimeOriginal"] = exifDate(scanDate_);
        }
        Exiv2::DataValue source(Exiv2::undefined);
        // In Exif, file source 1 is a transparency scanner and 2 a reflection print scanner. The
        // tag has type undefined, so it is written as a single byte rather than a number.
        const Exiv2::byte sourceByte = penetration_ ? 1 : 2;
        source.read(&sourceByte, 1);
        ed.add(Exiv2::ExifKey("Exif.Photo.FileSource"), &source);
        ed["Exif.Photo.CustomRendered"] = uint16_t(customRendered_ ? 1 : 0);
        // The sense is inverted: Exif uses 0 for automatic white balance and 1 for manual.
        ed["Exif.Photo.WhiteBalance"] = uint16_t(whiteBalance_ ? 0 : 1);

        if (isExifItemEnabledAtTag(kTitleTag) && !title_.isEmpty())
            ed["Exif.Image.ImageDescription"] = title_.toStdString();
        if (isExifItemEnabledAtTag(kArtistTag) && !artist_.isEmpty())
            ed["Exif.Image.Artist"] = artist_.toStdString();
        // Must come after the scan date block: assigning through the key overwrites the
        // DateTimeOriginal set there, so an enabled original date wins.
        if (isExifItemEnabledAtTag(kOriginalDateTag) && originalDate_.isValid())
            ed["Exif.Photo.DateTimeOriginal"] = exifDate(originalDate_);
        if (isExifItemEnabledAtTag(kSceneTypeTag))
            ed["Exif.Photo.SceneCaptureType"] = kSceneCaptureTypes[size_t(sceneTypeIndex_)];
        if (isExifItemEnabledAtTag(kExposureModeTag))
            ed["Exif.Photo.ExposureMode"] = kExposureModes[size_t(exposureModeIndex_)];
        if (isExifItemEnabledAtTag(kShutterSpeedTag)) {
            const auto& t = kExposureTimes[size_t(shutterSpeedIndex_)];
            ed["Exif.Photo.ExposureTime"] = Exiv2::URational(t[0], t[1]);
        }
        // The table holds tenths, so an entry of 28 is written as 28/10, meaning f/2.8.
        if (isExifItemEnabledAtTag(kApertureTag))
            ed["Exif.Photo.FNumber"] = Exiv2::URational(kFNumbersX10[size_t(apertureIndex_)], 10);
        if (isExifItemEnabledAtTag(kFlashTag))
            ed["Exif.Photo.Flash"] = uint16_t(flash_ ? 1 : 0);
        if (isExifItemEnabledAtTag(kISOSpeedTag))
            ed["Exif.Photo.ISOSpeedRatings"] = kISOSpeeds[size_t(isoSpeedIndex_)];
        if (isExifItemEnabledAtTag(kUserCommentTag) && !userComment_.isEmpty()) {
            // One character beyond 7-bit ASCII switches the whole comment to Unicode. Exiv2 parses
            // the charset prefix and turns it into the character code stored ahead of the text.
            bool ascii = true;
            for (const QChar c : userComment_)
                ascii = ascii && c.unicode() < 0x80;
            const std::string charset = ascii ? "charset=Ascii " : "charset=Unicode ";
            Exiv2::CommentValue comment;
            comment.read(charset + userComment_.toStdString());
            ed.add(Exiv2::ExifKey("Exif.Photo.UserComment"), &comment);
        }
        Exiv2::Blob blob;
        Exiv2::ExifParser::encode(blob, Exiv2::bigEndian, ed);
        return QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
    } catch (const Exiv2::AnyError&) {
        // An Exiv2 error yields an empty block, which writeUserDataToFile takes as nothing to
        // write.
        return {};
    }
}

// Loads the members from a file. The table indices, enabled flags, user comment and Exif version
// are not touched and keep their earlier values.
bool MFPEXIFManager::getExifInfoForPath(const QString& path) {
    muteExiv2();
    try {
        auto image = Exiv2::ImageFactory::open(path.toStdString());
        if (image.get() == nullptr)
            return false;
        image->readMetadata();
        const Exiv2::ExifData& ed = image->exifData();
        // Leaves before the first assignment, so a file without Exif data does not disturb the
        // members.
        if (ed.empty())
            return false;
        makerName_ = stringValue(ed, "Exif.Image.Make");
        modelName_ = stringValue(ed, "Exif.Image.Model");
        applicationName_ = stringValue(ed, "Exif.Image.Software");
        // Absent or malformed text gives an invalid QDateTime, which the fallback below and
        // createUserData both test for.
        const auto dated = [&](const char* key) {
            return QDateTime::fromString(stringValue(ed, key), QLatin1String(kExifDateFormat));
        };
        scanDate_ = dated("Exif.Photo.DateTimeDigitized");
        if (!scanDate_.isValid())
            scanDate_ = dated("Exif.Image.DateTime");
        originalDate_ = dated("Exif.Photo.DateTimeOriginal");
        // Both stay 0 when the tags are absent, and setResolution turns that into 72 dpi.
        double x = 0, y = 0;
        if (auto it = ed.findKey(Exiv2::ExifKey("Exif.Image.XResolution")); it != ed.end())
            x = rationalValue(*it);
        if (auto it = ed.findKey(Exiv2::ExifKey("Exif.Image.YResolution")); it != ed.end())
            y = rationalValue(*it);
        // Unit 3 is the centimetre. Members hold dots per inch, so 100 per cm becomes 254; a
        // missing 0 stays 0 and is still recognised as missing.
        if (auto it = ed.findKey(Exiv2::ExifKey("Exif.Image.ResolutionUnit"));
            it != ed.end() && it->toLong() == 3) {
            x *= 2.54;
            y *= 2.54;
        }
        setResolution(x, y);
        const auto number = [&](const char* key, long fallback) {
            const auto it = ed.findKey(Exiv2::ExifKey(key));
            // The count test keeps toLong away from an entry that exists but holds no value.
            return it == ed.end() || it->count() == 0 ? fallback : it->toLong();
        };
        const long w = number("Exif.Photo.PixelXDimension", 0);
        const long h = number("Exif.Photo.PixelYDimension", 0);
        // Both recorded dimensions must be positive; otherwise the size Exiv2 read from the image
        // itself is used.
        imageSize_ =
            (w > 0 && h > 0) ? QSize(int(w), int(h)) : QSize(image->pixelWidth(), image->pixelHeight());
        fileSource_ = int16_t(number("Exif.Photo.FileSource", 0));
        sceneType_ = int16_t(number("Exif.Photo.SceneCaptureType", 0));
        penetration_ = fileSource_ == 1;
        customRendered_ = number("Exif.Photo.CustomRendered", 0) == 1;
        // An absent tag counts as 0, so white balance is then taken as automatic.
        whiteBalance_ = number("Exif.Photo.WhiteBalance", 0) == 0;
        title_ = qlr::cutToUtf8Bytes(stringValue(ed, "Exif.Image.ImageDescription"), kTitleMaxBytes);
        artist_ = qlr::cutToUtf8Bytes(stringValue(ed, "Exif.Image.Artist"), kArtistMaxBytes);
        // Only bit 0 says whether the flash fired; the higher bits describe mode and return light.
        // So 25 means fired and 16 means not fired.
        flash_ = (number("Exif.Photo.Flash", 0) & 1) != 0;
        return true;
    } catch (const Exiv2::AnyError&) {
        return false;
    }
}

bool MFPEXIFManager::writeUserDataToFile(const QString& path, const MFPEXIFUserData& data, QString* error) {
    muteExiv2();
    // Empty data is a success, and the file is not even opened.
    if (data.isEmpty())
        return true;
    try {
        Exiv2::ExifData incoming;
        Exiv2::ExifParser::decode(incoming, reinterpret_cast<const Exiv2::byte*>(data.constData()),
                                  uint32_t(data.size()));
        auto image = Exiv2::ImageFactory::open(path.toStdString());
        if (image.get() == nullptr)
            return false;
        // The existing metadata must be loaded first: the merge starts from it, and writeMetadata
        // stores what the image object holds.
        image->readMetadata();
        Exiv2::ExifData ed = image->exifData();
        for (const Exiv2::Exifdatum& d : incoming) {
            const Exiv2::ExifKey key(d.key());
            auto it = ed.findKey(key);
            // ExifData::add does not replace an entry with the same key, so the old one is removed
            // first. Entries with other keys survive the merge.
            if (it != ed.end())
                ed.erase(it);
            ed.add(d);
        }
        image->setExifData(ed);
        image->writeMetadata();
        return true;
    } catch (const Exiv2::AnyError& e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    }
}

bool MFPEXIFManager::copyExifData(const QString& fromPath, const QString& toPath, const QSize& pixelSize,
                                  QString* error) {
    muteExiv2();
    try {
        auto from = Exiv2::ImageFactory::open(fromPath.toStdString());
        from->readMetadata();
        // A source without Exif data is a success and leaves the target untouched.
        if (from->exifData().empty())
            return true;
        // Only descriptive items travel: the copy's pixels, layout, thumbnail and orientation are
        // its own.
        static const std::set<std::string> kImageItems{
            "Exif.Image.Make",          "Exif.Image.Model",       "Exif.Image.Software",
            "Exif.Image.DateTime",      "Exif.Image.Artist",      "Exif.Image.ImageDescription",
            "Exif.Image.Copyright",     "Exif.Image.XResolution", "Exif.Image.YResolution",
            "Exif.Image.ResolutionUnit"};
        Exiv2::ExifData ed;
        for (const Exiv2::Exifdatum& d : from->exifData()) {
            const std::string group = d.groupName();
            // The Photo and GPSInfo groups pass whole; items of other groups pass only if listed
            // by full key.
            if (group == "Photo" || group == "GPSInfo" || kImageItems.count(d.key()) != 0)
                ed.add(d);
        }
        // Overrides the dimensions just copied from the source, which would be wrong for a resized
        // copy. An invalid size keeps them.
        if (pixelSize.isValid()) {
            ed["Exif.Photo.PixelXDimension"] = uint32_t(pixelSize.width());
            ed["Exif.Photo.PixelYDimension"] = uint32_t(pixelSize.height());
        }
        auto to = Exiv2::ImageFactory::open(toPath.toStdString());
        // Reading first keeps the target's other metadata, such as XMP, through the write. Its
        // Exif set is then replaced outright, not merged as in writeUserDataToFile.
        to->readMetadata();
        to->setExifData(ed);
        to->writeMetadata();
        return true;
    } catch (const Exiv2::AnyError& e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    }
}

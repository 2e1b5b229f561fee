#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

// The Exif block that the next export attaches to its file: the Exif data encoded as a TIFF
// structure (what follows "Exif\0\0" in a JPEG APP1 segment). Empty means "no Exif data".
using MFPEXIFUserData = QByteArray;

// One picture's Exif facts: what the scan produced (basic items) and the ten items the user may
// switch on in the Exif settings (extended items, by tag). Plain value type; copies are independent.
// Not thread-safe; one thread uses one object at a time.
class MFPEXIFManager {
public:
    // Tags of the extended items.
    enum ExifItemTag : int {
        kTitleTag = 0,
        kArtistTag = 1,
        kOriginalDateTag = 2,
        kSceneTypeTag = 3,
        kExposureModeTag = 4,
        kShutterSpeedTag = 5,
        kApertureTag = 6,
        kFlashTag = 7,
        kISOSpeedTag = 8,
        kUserCommentTag = 9,
        kNumExifItemTags = 10
    };
    static constexpr int kTitleMaxBytes = 255;
    static constexpr int kArtistMaxBytes = 255;
    static constexpr int kUserCommentMaxBytes = 247;

    // What each pop-up index of the extended items stands for in the file.
    // Scene: SceneCaptureType standard, landscape, portrait, night.
    static constexpr std::array<uint16_t, 4> kSceneCaptureTypes{0, 1, 2, 3};
    // Exposure: ExposureMode auto, manual, auto bracket.
    static constexpr std::array<uint16_t, 3> kExposureModes{0, 1, 2};
    // Shutter speed as exposure time numerator/denominator, fastest first.
    static constexpr std::array<std::array<uint32_t, 2>, 17> kExposureTimes{{{1, 4000},
                                                                             {1, 2000},
                                                                             {1, 1000},
                                                                             {1, 500},
                                                                             {1, 250},
                                                                             {1, 125},
                                                                             {1, 60},
                                                                             {1, 30},
                                                                             {1, 15},
                                                                             {1, 8},
                                                                             {1, 4},
                                                                             {1, 2},
                                                                             {1, 1},
                                                                             {2, 1},
                                                                             {4, 1},
                                                                             {8, 1},
                                                                             {15, 1}}};
    // Aperture as f-number × 10.
    static constexpr std::array<uint32_t, 11> kFNumbersX10{14, 20, 28, 40, 56, 80, 110, 160, 220, 320, 450};
    static constexpr std::array<uint16_t, 7> kISOSpeeds{50, 100, 200, 400, 800, 1600, 3200};

    MFPEXIFManager();

    // Sets up exiv2 once (quiet logging, its XMP parser, which must not first start on two threads
    // at once). Every user of exiv2 in the layers calls it first; cheap after the first call.
    static void prepareLibrary();

    // Basic items.
    QString exifVersion() const { return exifVersion_; }
    QString makerName() const { return makerName_; }
    void setMakerName(const QString& name) { makerName_ = name; }
    // The scanning device's model name (never a folder name).
    QString modelName() const { return modelName_; }
    void setModelName(const QString& name) { modelName_ = name; }
    QString applicationName() const { return applicationName_; }
    void setApplicationName(const QString& name) { applicationName_ = name; }
    bool isGray() const { return gray_; }
    void setGray(bool gray) { gray_ = gray; }
    QSize imageSize() const { return imageSize_; }
    void setImageSize(const QSize& size) { imageSize_ = size; }
    double xResolution() const { return xResolution_; }
    double yResolution() const { return yResolution_; }
    void setResolution(double x, double y);
    QDateTime scanDate() const { return scanDate_; }
    void setScanDate(const QDateTime& date) { scanDate_ = date; }
    // A film (transparency) scan.
    bool isPenetration() const { return penetration_; }
    void setPenetration(bool film) { penetration_ = film; }
    bool isCustomRendered() const { return customRendered_; }
    void setCustomRendered(bool custom) { customRendered_ = custom; }
    bool isWhiteBalance() const { return whiteBalance_; }
    void setWhiteBalance(bool automatic) { whiteBalance_ = automatic; }

    // Extended items. Strings are cut to their byte limits on a UTF-8 boundary; indexes outside a
    // table are clamped into it.
    QString title() const { return title_; }
    void setTitle(const QString& text);
    QString artist() const { return artist_; }
    void setArtist(const QString& text);
    QDateTime originalDate() const { return originalDate_; }
    void setOriginalDate(const QDateTime& date) { originalDate_ = date; }
    int sceneTypeIndex() const { return sceneTypeIndex_; }
    void setSceneTypeIndex(int index);
    int exposureModeIndex() const { return exposureModeIndex_; }
    void setExposureModeIndex(int index);
    int shutterSpeedIndex() const { return shutterSpeedIndex_; }
    void setShutterSpeedIndex(int index);
    int apertureIndex() const { return apertureIndex_; }
    void setApertureIndex(int index);
    bool flash() const { return flash_; }
    void setFlash(bool on) { flash_ = on; }
    int isoSpeedIndex() const { return isoSpeedIndex_; }
    void setISOSpeedIndex(int index);
    QString userComment() const { return userComment_; }
    void setUserComment(const QString& text);

    bool isExifItemEnabledAtTag(int tag) const;
    void setExifItemEnabled(bool enabled, int tag);

    // Reads the Exif data of a file into this record; NO when the file has none or cannot be read.
    bool getExifInfoForPath(const QString& path);
    // Exif FileSource (1 film scanner, 2 reflection print scanner, 3 camera; 0 unknown) and
    // SceneCaptureType (0 when absent) as read by getExifInfoForPath.
    int16_t fileSource() const { return fileSource_; }
    int16_t sceneType() const { return sceneType_; }

    // The record as the Exif block an export attaches to its file.
    MFPEXIFUserData createUserData() const;
    // Nothing to free: the block is a value.
    static void DisposeUserData(MFPEXIFUserData& data) { data.clear(); }

    // Merges the Exif block into the file's Exif data (JPEG or TIFF, in place). The caller writes to
    // a temporary file and renames it, so a failure here never damages the user's file.
    static bool writeUserDataToFile(const QString& path, const MFPEXIFUserData& data,
                                    QString* error = nullptr);
    // Copies the descriptive Exif items of one file into another (not its layout, thumbnail or
    // orientation); a valid pixelSize replaces the pixel dimensions. True when there was nothing to
    // copy.
    static bool copyExifData(const QString& fromPath, const QString& toPath, const QSize& pixelSize = QSize(),
                             QString* error = nullptr);

private:
    QString exifVersion_ = QStringLiteral("0230");
    QString makerName_;
    QString modelName_;
    QString applicationName_;
    bool gray_ = false;
    QSize imageSize_;
    double xResolution_ = 72.0;
    double yResolution_ = 72.0;
    QDateTime scanDate_;
    bool penetration_ = false;
    bool customRendered_ = false;
    bool whiteBalance_ = true;

    QString title_;
    QString artist_;
    QDateTime originalDate_;
    int sceneTypeIndex_ = 0;
    int exposureModeIndex_ = 0;
    int shutterSpeedIndex_ = 0;
    int apertureIndex_ = 0;
    bool flash_ = false;
    int isoSpeedIndex_ = 0;
    QString userComment_;
    std::array<bool, kNumExifItemTags> enabled_{};

    int16_t fileSource_ = 0;
    int16_t sceneType_ = 0;
};

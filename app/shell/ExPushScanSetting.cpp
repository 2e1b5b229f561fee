/*
 * Translates the one-byte codes of a launch record into the values that the getters return.
 * initPushScanSetting runs each byte through its setter and only then puts the finished object
 * into the single slot, which owns it. getSharedObject lends out a plain pointer that is valid
 * until the next init or discard.
 */
#include "ExPushScanSetting.h"

#include <memory>

namespace {

std::unique_ptr<ExPushScanSetting>& sharedSlot() {
    static std::unique_ptr<ExPushScanSetting> shared;
    return shared;
}

// Code 1 → 0, 2 → 1; anything else -1.
int16_t twoWay(int code) {
    switch (code) {
    case 1:
        return 0;
    case 2:
        return 1;
    default:
        return -1;
    }
}

} // namespace

ExPushScanSetting* ExPushScanSetting::initPushScanSetting(const PushScanSettings* settings) {
    auto object = std::make_unique<ExPushScanSetting>();
    // Without a record the object keeps its member defaults: resolution 300, PDF compression 0 and
    // -1 for the rest.
    if (settings) {
        const uint8_t* b = settings->bytes();
        object->setScanEvent(b[5]);
        object->setSheetType(b[6]);
        object->setColor(b[7]);
        object->setScanType(b[8]);
        object->setAutoDuplex(b[9]);
        object->setScanSize(b[10]);
        object->setSaveType(b[11]);
        object->setScanResolution(b[12]);
        object->setScanPrevent(b[13]);
        object->setScanMoire(b[14]);
        object->setScanSharpness(b[15]);
        object->setADFFeeder(b[16]);
        object->setADFBind(b[17]);
        object->setADFReject(b[18]);
    }
    // Frees any earlier object, so pointers to it must not be used after this.
    sharedSlot() = std::move(object);
    return sharedSlot().get();
}

ExPushScanSetting* ExPushScanSetting::getSharedObject() {
    return sharedSlot().get();
}

void ExPushScanSetting::discardSharedObject() {
    sharedSlot().reset();
}

// Overrides the sheet type with 3 or 4, values that setSheetType never produces; other film types
// leave it alone. It has to run after setSheetType, which would overwrite the result.
void ExPushScanSetting::setFilmType(int filmType) {
    if (filmType == 1)
        mSheetType = 3;
    else if (filmType == 2)
        mSheetType = 4;
}

void ExPushScanSetting::setADFReject(int code) {
    // Runs the other way from the other two-way bytes.
    switch (code) {
    case 1:
        mADFreject = 1;
        break;
    case 2:
        mADFreject = 0;
        break;
    default:
        mADFreject = -1;
    }
}

void ExPushScanSetting::setADFBind(int code) {
    mADFbind = twoWay(code);
}
void ExPushScanSetting::setADFFeeder(int code) {
    mADFfeeder = twoWay(code);
}
void ExPushScanSetting::setScanSharpness(int code) {
    mSharpness = twoWay(code);
}
void ExPushScanSetting::setScanMoire(int code) {
    mMoire = twoWay(code);
}
void ExPushScanSetting::setScanPrevent(int code) {
    mPrevent = twoWay(code);
}
void ExPushScanSetting::setAutoDuplex(int code) {
    mAutoDuplex = twoWay(code);
}
void ExPushScanSetting::setScanType(int code) {
    mDocument = twoWay(code);
}
void ExPushScanSetting::setColor(int code) {
    mColor = twoWay(code);
}

void ExPushScanSetting::setScanResolution(int code) {
    // Codes count from 1 and the list is not ascending: code 4 gives 600, code 8 gives 400. An
    // unknown code gives 300 instead of -1, so the resolution is always a real number.
    static constexpr int16_t kDpi[] = {75, 150, 300, 600, 1200, 2400, 4800, 400};
    mResolution = (code >= 1 && code <= 8) ? kDpi[code - 1] : 300;
}

void ExPushScanSetting::setSaveType(int code) {
    // Cleared first because only code 4 sets it. Codes 3 and 4 share save type 3 and differ in
    // this flag alone.
    mPDFCompress = 0;
    switch (code) {
    case 1:
        mSaveType = 0;
        break;
    case 2:
        mSaveType = 1;
        break;
    case 3:
        mSaveType = 3;
        break;
    case 4:
        mSaveType = 3;
        mPDFCompress = 1;
        break;
    default:
        mSaveType = -1;
    }
}

void ExPushScanSetting::setScanSize(int code) {
    // Codes 7 and 8 both become 14, so the code cannot be recovered from the size.
    static constexpr int16_t kSizes[] = {9, 13, 16, 3, 5, 7, 14, 14, 17, 26, 1, 0};
    mSheetSize = (code >= 1 && code <= 12) ? kSizes[code - 1] : -1;
}

void ExPushScanSetting::setSheetType(int code) {
    // Not in numeric order: code 3 gives 7 and code 4 gives 2.
    static constexpr int16_t kSheets[] = {0, 1, 7, 2};
    mSheetType = (code >= 1 && code <= 4) ? kSheets[code - 1] : -1;
}

void ExPushScanSetting::setScanEvent(int code) {
    switch (code) {
    case 1:
        mScanEvent = 0;
        break;
    case 2:
        mScanEvent = 2;
        break;
    default:
        mScanEvent = -1;
    }
}

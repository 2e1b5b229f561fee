#pragma once

#include "PushScanSettings.h"

#include <cstdint>

// The scan settings chosen on the device panel for a device-button run, decoded once from the
// launch record and kept for the whole process. -1 marks a byte that held no known code.
// Thread contract: filled on the main thread before the event loop starts, read there afterwards.
class ExPushScanSetting {
public:
    // Makes the shared object from the record (replacing an earlier one) and decodes bytes 5 to 18.
    static ExPushScanSetting* initPushScanSetting(const PushScanSettings* settings);
    // Null in every start without a settings record.
    static ExPushScanSetting* getSharedObject();
    // Drops the shared object, for a process that analyses its launch afresh (tests).
    static void discardSharedObject();

    int getPDFCompress() const { return mPDFCompress; }
    int getADFReject() const { return mADFreject; }
    int getADFBind() const { return mADFbind; }
    int getADFFeeder() const { return mADFfeeder; }
    int getScanSharpness() const { return mSharpness; }
    int getScanMoire() const { return mMoire; }
    int getScanPrevent() const { return mPrevent; }
    int getScanResolution() const { return mResolution; }
    int getSaveType() const { return mSaveType; }
    int getScanSize() const { return mSheetSize; }
    int getAutoDuplex() const { return mAutoDuplex; }
    int getScanType() const { return mDocument; }
    int getColor() const { return mColor; }
    int getSheetType() const { return mSheetType; }
    int getScanEvent() const { return mScanEvent; }

    void setFilmType(int filmType);
    void setADFReject(int code);
    void setADFBind(int code);
    void setADFFeeder(int code);
    void setScanSharpness(int code);
    void setScanMoire(int code);
    void setScanPrevent(int code);
    void setScanResolution(int code);
    void setSaveType(int code);
    void setScanSize(int code);
    void setAutoDuplex(int code);
    void setScanType(int code);
    void setColor(int code);
    void setSheetType(int code);
    void setScanEvent(int code);

    ExPushScanSetting() = default;
    ExPushScanSetting(const ExPushScanSetting&) = delete;
    ExPushScanSetting& operator=(const ExPushScanSetting&) = delete;

private:
    int16_t mScanEvent = -1;
    int16_t mSheetType = -1;
    int16_t mColor = -1;
    int16_t mDocument = -1;
    int16_t mAutoDuplex = -1;
    int16_t mSheetSize = -1;
    int16_t mSaveType = -1;
    int16_t mResolution = 300;
    int16_t mPrevent = -1;
    int16_t mMoire = -1;
    int16_t mSharpness = -1;
    int16_t mADFfeeder = -1;
    int16_t mADFbind = -1;
    int16_t mADFreject = -1;
    int16_t mPDFCompress = 0;
};

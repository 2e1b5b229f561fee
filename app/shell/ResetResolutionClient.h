#pragma once

// What a scan-settings dialog answers so MFP_PictCheck can tell it whether its resolution must be
// reset to the default.
class ResetResolutionClient {
public:
    virtual ~ResetResolutionClient() = default;
    virtual int getSheetTypeForResetRes() = 0;
    virtual int getSheetSizeForResetRes() = 0;
    virtual int getFeederTypeForResetRes() = 0;
    virtual int getDetectFlagForResetRes() = 0;
    virtual bool isOneClickEvent() = 0;
    virtual bool selectNewResolution(bool reset) = 0;
};

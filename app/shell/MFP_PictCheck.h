#pragma once

class ResetResolutionClient;

// Tells a scan-settings dialog when its resolution must go back to the default: for a non-film
// sheet whose size the resolution list cannot serve (codes 20 to 23, or code 16 in the feeder
// without direction detection).
class MFP_PictCheck {
public:
    static void resetDefaultResolution(ResetResolutionClient* client);
    MFP_PictCheck() = delete;
};

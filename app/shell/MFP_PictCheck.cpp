/*
 * Decides from a dialog's sheet, size, feeder and detection codes whether its resolution must be
 * reset, and reports either outcome to it.
 */
#include "MFP_PictCheck.h"

#include "ResetResolutionClient.h"

void MFP_PictCheck::resetDefaultResolution(ResetResolutionClient* client) {
    if (!client)
        return;
    const int sheet = client->getSheetTypeForResetRes();
    const int size = client->getSheetSizeForResetRes();
    const int feeder = client->getFeederTypeForResetRes();
    const int detect = client->getDetectFlagForResetRes();
    const bool oneClick = client->isOneClickEvent();
    // Sheet codes 3 and 4 count as film only for a one-click event.
    const bool film = oneClick ? (sheet == 2 || sheet == 3 || sheet == 4) : sheet == 2;
    const bool sizeNeedsIt = (size >= 20 && size <= 23) || (size == 16 && feeder == 1 && detect == 0);
    client->selectNewResolution(!film && sizeNeedsIt);
}

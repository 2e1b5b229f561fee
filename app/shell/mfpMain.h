#pragma once

#include "PushScanFile.h"
#include "PushScanSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qlr {

// The argument vector the process runs with after the device-button check of the start: the event
// found in the last 20 seconds is turned into "driver:", "scantype:", "eventtype:", "documenttype:"
// and "qrps:" arguments (or a lone "driver:" with the panel-settings record) when the opener tool
// started us and no "qlrfolder:" was given; otherwise the arguments unchanged.
struct LaunchCall {
    QList<QByteArray> arguments;
    bool withSettings = false;
    PushScanSettings settings{};
};
LaunchCall prepareLaunch(int argc, const char* const* argv, const PushScanSource& source);

} // namespace qlr

// The shell's part of the process entry: analyses the arguments, then runs the event loop (making
// the application object when there is none); returns the event loop's result.
int mfpMain(int argc, const char* const* argv, const PushScanSettings* settings);

// A reopen of the running application: a fresh device-button event (not one carrying panel
// settings, not an automatic one) runs as a one-click task 0.1 s later; otherwise an instance is
// brought to the front. Always 0.
int ProcessReopenEvent();
int ProcessReopenEvent(const qlr::PushScanSource& source);

// Brings this instance (noEvent) or the device-button instance to the front: 0 when it did,
// 1 otherwise.
int CanLaunchProcess(bool noEvent);

// True when the folder exists, or create is set and it could be made.
bool OpenFolderAtURL(const QString& folder, bool create);

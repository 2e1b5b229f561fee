#pragma once

#include <QString>

namespace qlr {

// Where the system keeps its files on this desktop.
namespace Folders {

QString applicationId();   // "com.velmora.Quillora"
QString applicationName(); // "Quillora"
QString applicationVersion();

// The user's temporary-items folder with the application's name: $XDG_RUNTIME_DIR/Quillora, else
// /tmp/Quillora-<uid>; created 0700 when missing. Empty when it cannot be made or is not ours.
QString applicationTemporaryFolder();
// The user's preferences folder ($XDG_CONFIG_HOME, default ~/.config).
QString preferencesFolder();
// The application's own preference files: preferencesFolder()/Quillora, created 0700.
QString applicationPreferencesFolder();
// The maker's caches folder ($XDG_CACHE_HOME/Velmora), created 0700.
QString makerCachesFolder();
// The user's Pictures folder.
QString picturesFolder();
// Read-only data installed with the application: QUILLORA_DATA_DIR when set, else the installed
// folder, else the build tree's staging folder.
QString dataFolder();
// The folder where device software leaves device-button event files.
QString pushScanEventFolder();

} // namespace Folders
} // namespace qlr

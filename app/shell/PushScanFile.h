#pragma once

#include "PushScanSettings.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

namespace qlr {

// Where the device-button event files and the device database are looked up, and the clock the
// event-file names are made from. The defaults are the event folder, the data folder's "Database"
// and the local time.
struct PushScanSource {
    QString eventFolder;
    QString databaseFolder;
    std::function<QDateTime()> now;

    static PushScanSource defaults();
};

// The result of decoding one event file's data for a matched device.
struct PushScanEvent {
    QString path;
    QString dsName;
    int scanType = 0;
    int eventType = 0;
    int documentType = 0;
    PushScanSettings settings{};
};

// Reads an event file only when it is safe to trust: a regular file (no symlink), owned by us or
// root, not writable by group or others, and under 64 KiB. Empty when any check fails.
QByteArray readEventFile(const QString& path);

// Decodes the event data for a data-source name; false when the data is too short for its layout
// or matches no known interpretation.
bool decodeEventData(const QByteArray& data, const QString& dsName, PushScanEvent& event);

// The newest event file of the last 20 seconds that names a known device and decodes.
bool findPushScanEvent(const PushScanSource& source, PushScanEvent& event);

} // namespace qlr

// Looks for a device-button event file written this second or in the 19 seconds before. pathOut
// holds 256 bytes, dsNameOut 100; a scan type of -1 means settingsOut carries the panel settings.
// Returns 1 when an event was found and decoded, else 0 (the outputs are then untouched).
int GetPushScanFile(char* pathOut, char* dsNameOut, int* scanType, int* eventType, int* documentType,
                    PushScanSettings* settingsOut);
int GetPushScanFile(const qlr::PushScanSource& source, char* pathOut, char* dsNameOut, int* scanType,
                    int* eventType, int* documentType, PushScanSettings* settingsOut);

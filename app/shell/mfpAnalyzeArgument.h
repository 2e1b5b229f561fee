#pragma once

#include "PushScanSettings.h"

#include <QString>

#include <cstdint>

// The previous value of this launch's slot in the process-information file (-1 when it could not
// be read), written back when the start-up check makes this instance quit.
extern int32_t gUndo_Pid;

// The creator code the application signs its process information with.
constexpr uint32_t kQuilloraSignature = 0x514C5241; // 'QLRA'

// Parses the launch arguments into the launch fields of gMFPGlobal and sets up the process fields
// (reset of the run-time fields, own process slot in the process-information file). settings is
// the 31-byte panel-settings record of a device-button start, or null.
void mfpAnalyzeArgument(int argc, const char* const* argv, const PushScanSettings* settings);
// The same without a settings record (launch text of an open-application request).
void mfpAnalyzeArgumentC(int argc, const char* const* argv);

// One launch option "-d=", "-n=", "-o=" or "-f="; other options are ignored.
void analyzeLaunchOptions(const char* option);
void analyzeLaunchOptions(const QString& option);
void analyzeLaunchOptionScanner(const QString& value);
void analyzeLaunchOptionNotShow(const QString& value);
void analyzeLaunchOptionViewMode(const QString& value);
void analyzeLaunchOptionCallApp(const QString& value);
// Clears the option fields before the options of a reopen are parsed again.
void resetLaunchOption();

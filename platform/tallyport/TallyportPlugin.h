#pragma once

// What a usage-survey plug-in exports: two C functions, looked up by these names.
extern "C" {
// Non-zero when the plug-in accepts a usage report.
using TallyportIsSupportedFunction = int (*)();
// Takes the report text and the plug-in name (UTF-8, zero-terminated) and an option (always 0);
// non-zero when the report was taken.
using TallyportWriteAppInfoFunction = int (*)(const char* contents, const char* name, int option);
}

#define TALLYPORT_IS_SUPPORTED_SYMBOL "tallyport_isSupported"
#define TALLYPORT_WRITE_APP_INFO_SYMBOL "tallyport_writeAppInfoWithContents"

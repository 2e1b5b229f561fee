#pragma once

#include "FourCC.h"
#include "ScanActionInfo.h"
#include "Str255.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

// File names and file utilities of the application. Folders are absolute paths.
//
// Sequential names: base, then base_0001 … base_9999, base_00010000 … base_99999999, then twelve
// digits. A stem counts as taken when the stem with the requested extension or with any of .jpg,
// .jpeg, .tif, .tiff, .pct, .bmp, .pdf exists as a file, folder or link, so one number is never used
// for two formats of the same picture. The name found is only free at the moment it was checked:
// a caller that writes a new file claims it with qlr::createSeqFile, which creates it exclusively
// and moves on to the next candidate when another writer got there first.

namespace qlr {
// The n-th candidate stem (n = 0 is the base alone).
QString seqFileStem(const QString& base, uint32_t n);
// True when the stem is taken in the folder for that extension.
bool isSeqStemTaken(const QString& folder, const QString& stem, const QString& extension);
// The first free name base + suffix + extension among maxCandidates candidates after the base;
// empty when every candidate is taken.
QString findSeqFileName(const QString& folder, const QString& base, const QString& extension,
                        uint32_t maxCandidates = 4294967294u);
// Creates the first free sequential file exclusively (O_EXCL, mode 0644) and returns its path;
// empty when no candidate could be claimed.
QString createSeqFile(const QString& folder, const QString& base, const QString& extension,
                      uint32_t maxCandidates = 4294967294u);
// Creates a new file with an unpredictable unique name "<seed in hex><random>suffix" in the folder
// (mkstemps) and returns its path; empty on failure.
QString createUniqueFile(const QString& folder, uint32_t seed, const QString& suffix);
// The message key mfp_Util_CheckFilePath shows for the folder, empty when it may be written.
QString checkFilePathMessage(const QString& path, bool mustExist);
// What the file-kind check needs of a task record: its ten application creator codes, the index
// of the application in use, and the sheet type of its scan settings.
struct SupportFilesTask {
    FourCC applicationList[10] = {};
    int16_t curApplicationID = 0;
    int sheetType = 0;
};
// The application list's answer for a creator code: false when the application is unknown;
// otherwise whether it is enabled and its three supported file types.
using ApplInfoLookup = std::function<bool(FourCC creator, bool* enabled, FourCC types[3])>;
// "5.1.0" → 5, 1, 0; missing numbers are 0.
void parseVersionTriplet(const QString& text, int* major, int* minor, int* patch);
} // namespace qlr

// The next free sequential name (name only) in the folder; 0, or -48 when every candidate is taken
// (out is then empty).
OSErr mfp_Util_GetSeqFileName(const QString& folder, const Str255& base, const Str255& extension,
                              Str255& out);
// The same as a string; null when every candidate is taken.
QString mfp_Util_GetSeqFileNameReal(const QString& folder, const Str255& base, const Str255& extension);
// Checks the candidates with the base as a Str255 would hold it, names the result with the base as
// given.
QString mfp_Util_NSGetDocumentFileNameForPCSave(const QString& folder, const QString& base,
                                                const QString& extension);
// The source file's name made free in the folder (stem cut to 64 UTF-16 units); 0, or -43 when the
// source has no name, -48 when no candidate is free.
OSErr mfp_Util_GetSeqFileNameForMemCard(const QString& sourceFile, const QString& destFolder, QString& out);
// Sequential names for files being sent: base "IMG" (localized) in the dated save folder (…AESend,
// …AESend4) or in the send work folder (…AESend2, …AESend3, whose base comes in the name buffer).
OSErr mfp_Util_GetDocumentFileNameForAESend(Str255& out, const Str255& extension);
OSErr mfp_Util_GetDocumentFileNameForAESend2(Str255& out, const Str255& extension);
OSErr mfp_Util_GetDocumentFileNameForAESend3(Str255& baseAndOut, const Str255& extension);
OSErr mfp_Util_GetDocumentFileNameForAESend4(Str255& baseAndOut, const Str255& extension);
// A unique temporary file name: the seed in hex, 16 random hex digits, then the suffix.
void mfp_Util_MakeUniqueFileName(Str255& out, uint32_t seed, const Str255& suffix);

// Renames oldPath to the name of newPath in the old folder without replacing anything; when that
// name is taken, to the next sequential name of it. The new path, or null when nothing was to be
// done or both tries failed.
QString mfp_Util_RenameFile(const QString& oldPath, const QString& newPath);
// Renames only when the name does not survive the Str255 round trip unchanged.
QString mfp_Util_RenameFile2(const QString& path);

// At least 200 MiB free on the system volume.
bool mfp_Util_validateFreeBytesForMFP();
// Free bytes of the volume holding the path (statvfs), 0 when unknown.
uint64_t mfp_Util_GetDiskFreeBytes(const QString& path);
// True when the folder may be written; otherwise shows the alert (alert, or the registered one)
// with the message key and returns false.
bool mfp_Util_CheckFilePath(const QString& path, bool mustExist, QWidget* window,
                            const std::function<void(const QString& key, QWidget* window)>& alert = {});
// At most 823 bytes in the file-system encoding; a null path passes.
bool mfp_Util_ValidateFilePathLen(const QString& path);
// True when path is folder or lies below it; a null argument gives false.
bool mfp_Util_IsChildFolder(const QString& path, const QString& folder);
// The length in UTF-16 units.
int mfp_Util_GetNumBytesOfNSString(const QString& text);
// The longest prefix whose characters (1 for ASCII, 2 for others) fit the budget; strings shorter
// than half the budget come back unchanged.
QString mfp_Util_TrimFileName(const QString& text, int budget);
// What follows the last "/" (of at most the first 2000 bytes).
QString mfp_Util_PickupFileNameFromPathNSStr(const QString& path);

// The file kinds (0 JPEG, 1 TIFF, 2 PICT, 3 PDF, 4 multi-page PDF) a task may hand on: for operation 3
// the first enabled application of the task decides the list; sheet type 5 drops JPEG (jpegDropped
// tells). The current kind stays when kept, else becomes the first kept kind, or -1 when none is
// left. 1, or 0 when an argument is missing.
int mfp_Util_GetCheckedSupportFiles(qlr::SupportFilesTask* task, int operation, int* kinds, int* count,
                                    int* currentKind, bool* jpegDropped, const qlr::ApplInfoLookup& lookup);
// The same for a task record: its application list and scan settings, and its application in use
// written back.
int mfp_Util_GetCheckedSupportFiles(ScanActionInfo* task, int operation, int* kinds, int* count,
                                    int* currentKind, bool* jpegDropped, const qlr::ApplInfoLookup& lookup);
// The display name of the application the desktop opens files with that extension (no dot) with;
// null when there is none.
QString mfp_Util_GetAppNameByExtention(const char* extension);
// True when a running process carries the signature (this application's: another of its
// processes); its process id in *pid.
bool mfp_Util_FindProcess(FourCC signature, qint64* pid);
// Shows the item in the file manager; 0, or -43 when it does not exist or nothing could show it.
OSErr mfp_Util_OpenSelectionByFinder_FSRef(const QString& path);
// The version of the process (this application's for its own pid); zeros when unknown.
void mfp_Util_GetVersionFromPSN(qint64 pid, int* major, int* minor, int* patch);
// 0 with the mail program's path when one is installed, else -43.
OSErr mfp_Util_FindBySystemPath_FSRef(QString* out);
// Always -43.
OSErr mfp_Util_SearchMailApplication();
// The printer theme path: there is none on this desktop, so empty.
QString mGetPrinterHardThemePath();

#pragma once

#include "BriskoTypes.h"

#include "Str255.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QWidget;

// The scanning layer: one object per process (kept in gMFPGlobal) that drives one SANE device at a
// time. The data-source name is the SANE device name. Setters only record their values; a scan puts
// them onto the device's options when it starts (source, mode, resolution, scan area) and honours the
// others it can after reading each page (quarter turns, back-side turns); the rest are kept and
// readable through the call log. Pages are stored as uncompressed TIFF files "<prefix>_NNNN.tif" in
// the folder given to SetSavedFileInfo.
//
// Threads: every method is called on one thread at a time, normally the main thread. Scan and
// ScanWithUI start the layer's scan thread, which calls the callback: event 3 for each stored page,
// 7 when the feeder is empty at the start, then exactly one of 4 finished, 5 cancelled, 6 error. The
// queries (GetDocumentInfo, GetLightPath, GetSourceType, IsScannerBusy, CancelScan, CloseScanner,
// setDeviceOption) may also be called from inside the callback. CloseScanner ends a running scan,
// sends no further events and waits for the scan thread, except when the thread is inside the
// callback (it may be waiting for the caller): then the thread ends by itself when the callback returns.
class CBrisko {
public:
    CBrisko();
    ~CBrisko();
    CBrisko(const CBrisko&) = delete;
    CBrisko& operator=(const CBrisko&) = delete;

    // Order of a scan: SetDriverName, SetSavedFileInfo, OpenScanner, setters, Scan or ScanWithUI,
    // events and page queries, getFeederLoadedResult, CloseScanner.
    int SetDriverName(const Str255& dataSourceName);
    int SetSavedFileInfo(const Str255& fileNamePrefix, const QString& folder);
    int OpenScanner(bool highSpeedTransfer);
    int CloseScanner();
    int Scan(ScanEventCallback callback, void* context);
    // Shows the device's options in a dialog, then scans as Scan does; 5 when the dialog is cancelled.
    int ScanWithUI(ScanEventCallback callback, void* context, QWidget* parent = nullptr);
    // Stops a running scan; it ends with event 5. Pages already stored stay.
    int CancelScan();

    int SetScanType(int scanType); // 0 platen, 1 feeder, 2 film, 3 automatic
    int SetManuscriptType(int manuscriptType);
    int SetDocumentType(int documentType);
    int SetAutoMode(int autoMode);
    int SetColorMode(int colorMode); // 0 grey, 1 colour, 2 black and white
    int SetSize(int sizeCode, const qlr::brisko::ScanRect* customRect = nullptr);
    int SetCustomRect(float left, float top, float right, float bottom); // millimetres
    int SetDuplex(uint8_t duplex);
    int SetOrientation(int orientation);         // quarter turns clockwise of every page
    int SetRotateRearImage(int rotateRearImage); // further quarter turns of back sides
    int SetResolution(int dpi);
    int SetMoire(int moire);
    int SetOutline(int outline);
    int SetPreview(int preview);
    int SetADF_Rejection(int rejection);
    int SetRemoveBackGround(int removeBackground);
    int SetCUBS(int cubs);
    int SetBrightness(int brightness);
    int SetThreshold(int threshold);
    int SetCalibration(int calibration);
    int SetCustomGamma(int customGamma);
    int SetTONDRA(int tondra);
    int SetJpegQuality(int jpegQuality);
    int SetAutoImageProcess(int autoImageProcess);
    int SetPullPush(int pullPush);
    int SetDeviceMode(int deviceMode);

    int GetLightPath() const;                  // 0 reflected light (platen, feeder), 1 film
    int GetSourceType(int imageID = -1) const; // of a stored page; -1: the last one
    int GetDocumentInfo(int imageID, QLR_DOCUMENT_INFO* info) const; // 0, or -1 for an unknown page
    int getFeederLoadedResult() const;                               // 0 when the feeder is empty
    int getDeviceMode() const;
    bool IsScannerBusy() const;
    int AddPLQTemporaryFileAtPath(const QString& path);
    // Removes the page files this layer stored and those handed to AddPLQTemporaryFileAtPath; never
    // anything else in the folder.
    int ClearPLQTemproraryFolder();

    // Limits of a custom scan area for a scan type, in tenths of a millimetre, from the device last
    // opened (or common platen limits before any). 0 when filled.
    static int16_t GetCustomMaxMinimum(int scanType, float* minWidth, float* minHeight, float* maxWidth,
                                       float* maxHeight);
    // Bytes of an uncompressed page of that size and resolution; colorCode as SetColorMode, or -1 to
    // take the colour from the sheet type. 0 when computed, -50 for unusable arguments.
    static int16_t GetScanImageFileSize(int sheetType, int sizeCode, int dpi,
                                        qlr::brisko::ScanRect customRect, float* bytes, int colorCode);

    // Sets a device option by its SANE name for the coming scans (inside the callback: before the next
    // page). For device-specific switches; the option dialog sets options the same way.
    void setDeviceOption(const QByteArray& name, const QVariant& value);
    // How long a device may send nothing before the run ends with event 6, detail 9 (two minutes
    // unless set; lamps warming up and slow film scans stay well within that).
    void setStallLimit(int milliseconds);
    // The calls this object received, oldest first (the last 4096).
    std::vector<qlr::brisko::Call> callLog() const;
    void clearCallLog();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

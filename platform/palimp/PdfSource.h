#pragma once

#include <QString>

#include <memory>

class QPDF;

namespace qlr {

// An existing PDF opened for reading pages. Opening is strict: a file that is missing, not a PDF,
// damaged (no recovery is attempted, so a truncated file is refused) or encrypted throws
// PalimpError with its code, before anything is written.
class PdfSource {
public:
    static std::shared_ptr<QPDF> open(const QString& path);
    static std::shared_ptr<QPDF> openMemory(const QByteArray& bytes, const QString& description);
    // A readable file whose first kilobyte holds the PDF header.
    static bool isPdfFile(const QString& path);
};

} // namespace qlr

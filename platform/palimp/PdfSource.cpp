#include "PdfSource.h"

#include "PalimpError.h"

#include <QFile>
#include <QFileInfo>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace qlr {

namespace {

void validate(QPDF& pdf, const QString& name) {
    if (pdf.isEncrypted())
        throw PalimpError(palimp::kPermission, QStringLiteral("%1 is encrypted").arg(name));
    // Walks the page tree, so a broken tree is found now rather than while writing.
    const auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    for (auto page : pages)
        if (!page.getObjectHandle().isDictionary())
            throw PalimpError(palimp::kBadFile, QStringLiteral("%1 has a broken page").arg(name));
    if (pdf.anyWarnings())
        throw PalimpError(palimp::kBadFile, QStringLiteral("%1 is damaged").arg(name));
}

std::shared_ptr<QPDF> strictQpdf() {
    auto pdf = std::make_shared<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->setAttemptRecovery(false);
    return pdf;
}

} // namespace

std::shared_ptr<QPDF> PdfSource::open(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw PalimpError(palimp::kFileNotFound, QStringLiteral("no PDF at %1").arg(path));
    if (!QFile(path).open(QIODevice::ReadOnly))
        throw PalimpError(palimp::kPermission, QStringLiteral("cannot read %1").arg(path));
    if (!isPdfFile(path))
        throw PalimpError(palimp::kBadFile, QStringLiteral("%1 is not a PDF").arg(path));
    auto pdf = strictQpdf();
    try {
        pdf->processFile(QFile::encodeName(path).constData());
        validate(*pdf, path);
    } catch (const QPDFExc& e) {
        throw PalimpError(e.getErrorCode() == qpdf_e_password ? palimp::kPermission : palimp::kBadFile,
                          QString::fromStdString(e.what()));
    } catch (const std::logic_error& e) {
        throw PalimpError(palimp::kBadFile, QString::fromStdString(e.what()));
    }
    return pdf;
}

std::shared_ptr<QPDF> PdfSource::openMemory(const QByteArray& bytes, const QString& description) {
    auto pdf = strictQpdf();
    // qpdf reads from the buffer until the QPDF is gone; keep a copy alive with it.
    auto holder = std::make_shared<std::string>(bytes.constData(), size_t(bytes.size()));
    try {
        pdf->processMemoryFile(description.toStdString().c_str(), holder->data(), holder->size());
        validate(*pdf, description);
    } catch (const QPDFExc& e) {
        throw PalimpError(palimp::kBadFile, QString::fromStdString(e.what()));
    }
    return std::shared_ptr<QPDF>(pdf.get(), [pdf, holder](QPDF*) mutable {
        pdf.reset();
        holder.reset();
    });
}

bool PdfSource::isPdfFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(1024).contains("%PDF-");
}

} // namespace qlr

#include "CPDFImport.h"

#include <QFileInfo>

#include <poppler-qt6.h>

bool CPDFImport::PDFQueryOriginalAtPath(const char* utf8Path) {
    if (!utf8Path || !*utf8Path)
        return false;
    return PDFQueryOriginalFromURL(QString::fromUtf8(utf8Path));
}

bool CPDFImport::PDFQueryOriginalFromURL(const QString& path) {
    if (!QFileInfo(path).isFile())
        return false;
    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(path);
    if (!doc || doc->isLocked())
        return false;
    return doc->infoKeys().contains(QLatin1String(kCreatorKey));
}

/*
 * Passes the question whether a PDF is the application's own to FoliumUtility; a null or empty
 * UTF-8 path gives false.
 */
#include "CPDFImport.h"

#include "FoliumUtility.h"

bool CPDFImport::PDFQueryOriginalAtPath(const char* utf8Path) {
    if (!utf8Path || !*utf8Path)
        return false;
    return PDFQueryOriginalFromURL(QString::fromUtf8(utf8Path));
}

bool CPDFImport::PDFQueryOriginalFromURL(const QString& path) {
    return FoliumUtility::checkPDFQueryOriginalAtStringPath(path);
}

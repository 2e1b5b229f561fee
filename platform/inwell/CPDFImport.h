#pragma once

#include <QString>

// Questions about PDF files the file-import library answers for the picture views and the PDF
// editor. Any thread.
class CPDFImport {
public:
    // True when the PDF at the path (UTF-8) was made by this application.
    static bool PDFQueryOriginalAtPath(const char* utf8Path);
    static bool PDFQueryOriginalFromURL(const QString& path);
};

#pragma once

#include <QDateTime>

#include <optional>

namespace qlr {

// What makes two writes of the same pages differ: the dates of the information dictionary. The
// file identifier is derived from the content, so a fixed date gives byte-identical files.
class PdfStamp {
public:
    // The date written into new files: the fixed one when set (tests), else now.
    static QDateTime now();
    static void setFixedDate(std::optional<QDateTime> date);

    // "D:YYYYMMDDHHmmSS+HH'mm'" as the PDF date syntax wants it.
    static QByteArray pdfDate(const QDateTime& date);
};

} // namespace qlr

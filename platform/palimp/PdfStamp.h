#pragma once

#include <QDateTime>

#include <optional>

namespace qlr {

// What makes two writes of the same pages differ: the dates of the information dictionary and the
// file identifier. With a fixed date the identifier is derived from the content too, so the same
// pages give byte-identical files (tests); otherwise it is fresh for every file, which spares
// hashing the whole output.
class PdfStamp {
public:
    // The date written into new files: the fixed one when set (tests), else now.
    static QDateTime now();
    static void setFixedDate(std::optional<QDateTime> date);
    static bool isFixed();

    // "D:YYYYMMDDHHmmSS+HH'mm'" as the PDF date syntax wants it.
    static QByteArray pdfDate(const QDateTime& date);
};

} // namespace qlr

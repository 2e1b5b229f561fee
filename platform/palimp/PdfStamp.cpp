#include "PdfStamp.h"

#include <QTimeZone>

#include <mutex>

namespace qlr {

namespace {
std::mutex g_mutex;
std::optional<QDateTime> g_fixed;
} // namespace

QDateTime PdfStamp::now() {
    std::lock_guard lock(g_mutex);
    return g_fixed ? *g_fixed : QDateTime::currentDateTime();
}

void PdfStamp::setFixedDate(std::optional<QDateTime> date) {
    std::lock_guard lock(g_mutex);
    g_fixed = std::move(date);
}

bool PdfStamp::isFixed() {
    std::lock_guard lock(g_mutex);
    return g_fixed.has_value();
}

QByteArray PdfStamp::pdfDate(const QDateTime& date) {
    const int offset = date.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    QByteArray out = "D:" + date.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    if (offset == 0) {
        out += 'Z';
    } else {
        out += offset > 0 ? '+' : '-';
        out += QByteArray::number(minutes / 60).rightJustified(2, '0') + '\'' +
               QByteArray::number(minutes % 60).rightJustified(2, '0') + '\'';
    }
    return out;
}

} // namespace qlr

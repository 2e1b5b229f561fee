/*
 * Makes the input files for the PDF tests and reads finished PDFs back for comparison. Pictures
 * are drawn in memory and returned as encoded bytes, and the readers open a PDF afresh through
 * qpdf on each call, so they see what is on disk. Failed encoding or a failed program is recorded
 * through gtest expectations, so these helpers belong inside a running test.
 */
#include "PalimpFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <gtest/gtest.h>

namespace qlr::test {

QByteArray jpegBytes(int width, int height, int dpi, QColor color, int quality) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(color);
    QPainter painter(&image);
    // The blue patch covers the left half of the top third, which makes a turned picture
    // distinguishable from an upright one.
    painter.fillRect(0, 0, width / 2, height / 3, Qt::darkBlue);
    painter.end();
    // Qt keeps resolution as whole dots per metre, so the value is rounded: 72 dpi is 2834.65 and
    // is stored as 2835.
    const int dpm = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image));
    return out;
}

QByteArray pngBytes(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return out;
}

QImage textPage(const QStringList& lines, int width, int height, int dpi) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::white);
    const int dpm = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    // All distances scale with the height. At 1100 pixels the letters are 78 high and baselines
    // start at 183 and step by 137, so seven lines fit and an eighth would fall below the edge.
    font.setPixelSize(height / 14);
    painter.setFont(font);
    painter.setPen(Qt::black);
    int y = height / 6;
    for (const QString& line : lines) {
        painter.drawText(width / 12, y, line);
        y += height / 8;
    }
    return image;
}

QByteArray runTool(const QString& program, const QStringList& args, int* exitCode) {
    QProcess process;
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    // A caller that passes exitCode judges the status itself; otherwise a non-zero status fails
    // the test and shows the program's error output.
    if (exitCode)
        *exitCode = process.exitCode();
    else
        EXPECT_EQ(process.exitCode(), 0)
            << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QString pdfWords(const QString& path) {
    const QString text = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}));
    return text.toLower()
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
        .join(QLatin1Char(' '));
}

std::shared_ptr<QPDF> openPdf(const QString& path) {
    auto pdf = std::make_shared<QPDF>();
    pdf->processFile(QFile::encodeName(path).constData());
    return pdf;
}

int pageCountOf(const QString& path) {
    return int(QPDFPageDocumentHelper(*openPdf(path)).getAllPages().size());
}

int rotateOf(const QString& path, int pageIndex) {
    // The local pointer keeps the document alive while its page handle is in use.
    auto pdf = openPdf(path);
    auto page = QPDFPageDocumentHelper(*pdf).getAllPages().at(size_t(pageIndex));
    // The lookup also finds a value inherited from the page tree, not just one on the page itself.
    QPDFObjectHandle rot = page.getAttribute("/Rotate", false);
    return rot.isInteger() ? rot.getIntValueAsInt() : 0;
}

QByteArray imageStreamOf(const QString& path, int pageIndex, QString* filter) {
    auto pdf = openPdf(path);
    auto page = QPDFPageDocumentHelper(*pdf).getAllPages().at(size_t(pageIndex));
    // The loop returns in its first round. Images are ordered by resource name, not by drawing
    // order, and without an image filter is left untouched.
    for (auto& [name, image] : page.getImages()) {
        if (filter) {
            QPDFObjectHandle f = image.getDict().getKey("/Filter");
            *filter = f.isName() ? QString::fromStdString(f.getName()) : QString();
        }
        auto data = image.getRawStreamData();
        return QByteArray(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize()));
    }
    return {};
}

QSizeF mediaSizeOf(const QString& path, int pageIndex) {
    auto pdf = openPdf(path);
    auto page = QPDFPageDocumentHelper(*pdf).getAllPages().at(size_t(pageIndex));
    // Subtracting the corners gives the right size, in points, even for a box that does not start
    // at 0,0.
    const auto box = page.getMediaBox().getArrayAsRectangle();
    return {box.urx - box.llx, box.ury - box.lly};
}

QStringList folderEntries(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace qlr::test

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class QPDF;

namespace qlr::test {

// A JPEG written by Qt's encoder with its resolution in the JFIF header.
QByteArray jpegBytes(int width, int height, int dpi, QColor color, int quality = 85);
QByteArray pngBytes(const QImage& image);
// A white page with lines of large black text, as a scanner would give it.
QImage textPage(const QStringList& lines, int width = 1700, int height = 1100, int dpi = 200);

// A program's standard output; fails the test when it cannot run or exits non-zero.
QByteArray runTool(const QString& program, const QStringList& args, int* exitCode = nullptr);
// pdftotext of the whole document, words lower-cased and separated by single spaces.
QString pdfWords(const QString& path);

std::shared_ptr<QPDF> openPdf(const QString& path);
int pageCountOf(const QString& path);
// /Rotate of the page (from 0), 0 when absent.
int rotateOf(const QString& path, int pageIndex);
// The raw (still encoded) data of the first image on the page, and its filter name.
QByteArray imageStreamOf(const QString& path, int pageIndex, QString* filter = nullptr);
// MediaBox width and height of the page.
QSizeF mediaSizeOf(const QString& path, int pageIndex);

// Files in a folder, hidden ones included.
QStringList folderEntries(const QString& dir);

} // namespace qlr::test

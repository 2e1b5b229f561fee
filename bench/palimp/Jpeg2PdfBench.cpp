// 100 photographs of 12 MP as JPEG into one PDF, against img2pdf in the same run.
#include "BenchRun.h"
#include "FoliumUtility.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

using namespace qlr::bench;

namespace {

constexpr int kPictures = 100;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// The seed fixes the random sequence, so a given index yields the same picture on every run of the
// same build. Gradients, noise and rectangles give the JPEG encoder detail to store; a flat
// picture would shrink to a tiny file.
void makePicture(const QString& path, int seed) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QRandomGenerator rng(quint32(seed) + 1);
    for (int y = 0; y < kHeight; ++y) {
        // Format_RGB32 stores one 32-bit QRgb per pixel, which is what allows the cast.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int n = int(rng.bounded(24));
            // The mask wraps a channel instead of clamping it: green in the last row is 2999 * 255
            // / 3000 = 254, and with noise 23 the sum 277 becomes 21. The seed shifts only the red
            // channel.
            line[x] = qRgb((x * 255 / kWidth + n + seed * 7) & 255, (y * 255 / kHeight + n) & 255,
                           ((x + y) * 128 / kWidth + n) & 255);
        }
    }
    QPainter painter(&image);
    for (int i = 0; i < 40; ++i)
        painter.fillRect(int(rng.bounded(kWidth)), int(rng.bounded(kHeight)), 300, 200,
                         QColor::fromRgb(rng.generate() | 0xff000000));
    // The painter has to let go of the image before its metadata is changed and it is saved.
    painter.end();
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(11811);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    writer.write(image);
}

// Returns the paths in index order, whatever order the workers finish in. check relies on this
// order to pair page i with picture i.
QStringList makePictures(const QString& dir) {
    QStringList paths;
    for (int i = 0; i < kPictures; ++i)
        paths << QDir(dir).filePath(QStringLiteral("photo_%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
    // Workers draw indices from this shared counter, so no picture is made twice and a slow one
    // does not hold up the others. Each worker stops at the first index it draws that is 100 or
    // more.
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the count is unknown; one worker is still needed
    // then.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            // A picture that already exists is kept, so a second run with the same --work folder
            // skips the encoding.
            for (int i = next++; i < kPictures; i = next++)
                if (!QFileInfo::exists(paths[i]))
                    makePicture(paths[i], i);
        });
    // The threads use next and paths by reference, so they must end before this function returns.
    for (auto& w : workers)
        w.join();
    return paths;
}

// An unreadable file gives an empty array, which then fails to match any image stream that has
// data.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Pages and whether every page's image stream is the JPEG file byte for byte.
struct Check {
    int pages = 0;
    int identical = 0;
    qint64 size = 0;
};

// A missing or broken PDF does not stop the benchmark: the counts reached so far are returned, and
// main judges them too low.
Check check(const QString& pdfPath, const QStringList& jpegs) {
    Check c;
    c.size = QFileInfo(pdfPath).size();
    QPDF pdf;
    try {
        pdf.processFile(QFile::encodeName(pdfPath).constData());
        auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
        c.pages = int(pages.size());
        for (int i = 0; i < c.pages && i < jpegs.size(); ++i)
            for (auto& [name, image] : pages[size_t(i)].getImages()) {
                // The raw data is the stream before any filter is decoded, so a JPEG that was
                // embedded unchanged equals its file, while one that was encoded again does not.
                auto data = image.getRawStreamData();
                const QByteArray bytes(reinterpret_cast<const char*>(data->getBuffer()),
                                       qsizetype(data->getSize()));
                c.identical += bytes == readAll(jpegs[i]) ? 1 : 0;
                // Only the first image of a page is compared, so identical grows by at most one
                // per page.
                break;
            }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(pdfPath), e.what());
    }
    return c;
}

// The work of the child process: the first argument is the PDF to write, the rest are the pictures
// in page order. The result becomes the exit code that runChild reports to the parent.
int writeOurs(const QStringList& args) {
    const QString out = args.value(0);
    QVariantList pages;
    for (const QString& p : args.mid(1))
        pages << QVariantMap{{"path", p}, {"page", -1}, {"rotate", 0.0}};
    return FoliumUtility::SavePDF(out, pages, 0, 0, false, 0) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Line buffering lets progress show up at once even when stdout is a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // The program starts itself with --write for each of our runs. That way our side is measured
    // as a whole process, start-up and peak memory included, just as img2pdf is.
    if (args.value(0) == QLatin1String("--write"))
        return writeOurs(args.mid(1));
    int runs = 5;
    QString work;
    for (int i = 0; i < args.size(); ++i) {
        // A missing or unreadable number converts to 0 and is raised to 1 run.
        if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args.value(++i).toInt());
        else if (args[i] == QLatin1String("--work"))
            work = args.value(++i);
    }
    if (!haveProgram(QStringLiteral("img2pdf"))) {
        std::printf("cannot run: img2pdf is not installed (scripts/bootstrap --bench)\n");
        return 2;
    }
    // The temporary folder is removed when main returns; files in a folder given by --work stay.
    QTemporaryDir temp;
    if (work.isEmpty())
        work = temp.path();
    QDir().mkpath(work);
    std::printf("making %d JPEGs of %dx%d in %s\n", kPictures, kWidth, kHeight, qPrintable(work));
    const QStringList jpegs = makePictures(work);
    qint64 input = 0;
    for (const QString& p : jpegs)
        input += QFileInfo(p).size();
    std::printf("input %.1f MB\n", input / 1e6);

    const QString ours = QDir(work).filePath(QStringLiteral("ours.pdf"));
    const QString theirs = QDir(work).filePath(QStringLiteral("img2pdf.pdf"));
    const QString self = QCoreApplication::applicationFilePath();
    auto runOurs = [&] { return runChild(self, QStringList{"--write", ours} + jpegs); };
    auto runTheirs = [&] { return runChild(QStringLiteral("img2pdf"), QStringList{"-o", theirs} + jpegs); };

    const Comparison runsDone = compareInTurn(runs, runOurs, runTheirs, "img2pdf");
    const auto& a = runsDone.ours;
    const auto& b = runsDone.theirs;
    const auto& ratios = runsDone.ratios;
    const long rssA = runsDone.oursPeakKiB, rssB = runsDone.theirsPeakKiB;
    const bool failed = runsDone.failed;
    // Every run overwrites the same two PDFs, so these checks see the output of the last round.
    const Check co = check(ours, jpegs);
    const Check ct = check(theirs, jpegs);
    // Without a peer file the difference counts as 100 %, which avoids dividing by zero and fails
    // the check below.
    const double sizeDiff = ct.size ? double(co.size - ct.size) / double(ct.size) : 1.0;
    std::printf("ours: %d pages, %d/%d image streams identical, %lld bytes, peak %.0f MiB\n", co.pages,
                co.identical, kPictures, static_cast<long long>(co.size), rssA / 1024.0);
    std::printf("img2pdf: %d pages, %d/%d image streams identical, %lld bytes, peak %.0f MiB\n", ct.pages,
                ct.identical, kPictures, static_cast<long long>(ct.size), rssB / 1024.0);
    // The size may differ by 1 % either way: against 250 MB from img2pdf, 252 MB (+0.8 %) passes
    // and 253 MB (+1.2 %) does not. The stream count of img2pdf is printed but does not decide the
    // result.
    const bool ok =
        !failed && co.pages == kPictures && co.identical == kPictures && std::abs(sizeDiff) <= 0.01;
    std::printf("ratio %.2f (ours %.3f s, img2pdf %.3f s, median of %d; %s; size %+.3f%% against img2pdf)\n",
                median(ratios), median(a), median(b), runs, ok ? "output identical streams" : "OUTPUT WRONG",
                sizeDiff * 100);
    return ok ? 0 : 1;
}

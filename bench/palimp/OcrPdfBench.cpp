// 20 scanned text pages to a searchable PDF, against ocrmypdf in the same run, with the character
// accuracy pdftotext gets back from both.
#include "BenchRun.h"
#include "FoliumUtility.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

using namespace qlr::bench;

namespace {

constexpr int kPages = 20;
constexpr int kDpi = 300;
constexpr int kWidth = 2480; // A4 at 300 dpi
constexpr int kHeight = 3508;

// Words are drawn from this list at random, so the text has real words but no sentences.
const char* const kVocabulary[] = {
    "the",      "scanner",  "reads",    "every",   "page",      "and",      "writes",    "a",
    "document", "with",     "text",     "that",    "can",       "be",       "found",     "later",
    "letters",  "from",     "office",   "invoice", "number",    "customer", "paper",     "printer",
    "colour",   "settings", "folder",   "picture", "quality",   "morning",  "evening",   "weather",
    "garden",   "window",   "kitchen",  "market",  "river",     "mountain", "village",   "history",
    "library",  "student",  "teacher",  "careful", "simple",    "quiet",    "bright",    "yellow",
    "orange",   "purple",   "between",  "through", "without",   "because",  "answer",    "question",
    "meeting",  "project",  "engineer", "program", "service",   "account",  "payment",   "delivery",
    "address",  "station",  "journey",  "holiday", "summer",    "winter",   "autumn",    "spring",
    "little",   "large",    "several",  "another", "important", "possible", "different", "together",
    "almost",
};

// A rendered page together with the exact words drawn on it, which serve as the truth for scoring.
struct Page {
    QImage image;
    QString text;
};

// Draws one page of random words. The seed fixes the words chosen, and main passes the page index,
// so pages differ from each other but repeat from run to run. Needs a QGuiApplication, because
// fonts and their metrics are used.
Page makePage(int seed) {
    Page page;
    page.image = QImage(kWidth, kHeight, QImage::Format_Grayscale8);
    page.image.fill(255);
    // 300 / 0.0254 is 11811.02 dots per metre; adding 0.5 before the cut rounds to the nearest
    // whole number, 11811.
    const int dpm = int(kDpi / 0.0254 + 0.5);
    page.image.setDotsPerMeterX(dpm);
    page.image.setDotsPerMeterY(dpm);
    QRandomGenerator rng(quint32(seed) + 7);
    QPainter painter(&page.image);
    QFont font(QStringLiteral("DejaVu Serif"));
    // A size in pixels keeps the text independent of the screen resolution Qt assumes.
    font.setPixelSize(50); // 12 pt at 300 dpi
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    const int left = 240, right = kWidth - 240;
    QStringList lines;
    // Baselines run from 300 to 3180 in steps of 80, which makes 37 lines per page.
    for (int y = 300; y < kHeight - 300; y += 80) {
        QString line;
        for (;;) {
            const QString word = QString::fromLatin1(kVocabulary[rng.bounded(int(std::size(kVocabulary)))]);
            const QString next = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // A line may be 2000 pixels wide (2480 less two margins of 240). The word that would
            // overflow is dropped, not carried over, so it is neither drawn nor part of the truth.
            if (metrics.horizontalAdvance(next) > right - left)
                break;
            line = next;
        }
        painter.drawText(left, y, line);
        // The truth records what was drawn, so it stays right even if another font is substituted
        // and the lines break elsewhere.
        lines << line;
    }
    // Line ends become spaces, which agrees with characterAccuracy folding the line breaks of
    // pdftotext into spaces.
    page.text = lines.join(QLatin1Char(' '));
    return page;
}

// Gets the text of one page, counted from 1, through the standard output of pdftotext. If the tool
// cannot start, the result is empty, and such a page scores 0.
QString pdfPageText(const QString& pdf, int page) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                          QString::number(page), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Accuracy {
    double mean = 0;
    int pages = 0;
};

// The mean runs over the pages of the truth, not those of the PDF, so a page that yields no text
// pulls it down. With 20 pages, 19 perfect ones and an empty one still average 0.95, which is why
// the page count is returned as well.
Accuracy accuracy(const QString& pdf, const QStringList& truth) {
    Accuracy a;
    a.pages = FoliumUtility::numOfPagesFromPDFFile(pdf);
    double sum = 0;
    for (int i = 0; i < truth.size(); ++i)
        sum += characterAccuracy(truth[i], pdfPageText(pdf, i + 1));
    a.mean = truth.isEmpty() ? 0 : sum / truth.size();
    return a;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The arguments are read before any application object exists, because they decide which kind
    // is created.
    QStringList raw;
    for (int i = 1; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    // Child mode, started by runOurs: the output path comes first, then the scan. It needs no
    // fonts or windows, so the lighter QCoreApplication will do, and GUI start-up is not added to
    // our time.
    if (raw.value(0) == QLatin1String("--write")) {
        QCoreApplication app(argc, argv);
        return FoliumUtility::SavePDFtoSearchablePDF(raw.value(1), raw.value(2), 0, 0, true, 0) == 0 ? 0 : 1;
    }
    // Must be set before QGuiApplication is constructed, which picks its platform plugin then;
    // offscreen works without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int runs = 5;
    QString work;
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] == QLatin1String("--runs"))
            runs = std::max(1, raw.value(++i).toInt());
        else if (raw[i] == QLatin1String("--work"))
            work = raw.value(++i);
    }
    if (!haveProgram(QStringLiteral("ocrmypdf")) || !haveProgram(QStringLiteral("pdftotext"))) {
        std::printf("cannot run: ocrmypdf or pdftotext is not installed (scripts/bootstrap --bench)\n");
        return 2;
    }
    QTemporaryDir temp;
    if (work.isEmpty())
        work = temp.path();
    QDir().mkpath(work);
    const QDir dir(work);

    // The scans: text pages stored as JPEG, gathered into one picture-only PDF that both sides read.
    QStringList truth;
    QVariantList entries;
    for (int i = 0; i < kPages; ++i) {
        // Pages enter truth and entries in the same order, so page i + 1 of the PDF belongs to
        // truth[i].
        Page page = makePage(i);
        const QString path = dir.filePath(QStringLiteral("page_%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
        QImageWriter writer(path, "jpeg");
        writer.setQuality(85);
        writer.write(page.image);
        truth << page.text;
        entries << QVariantMap{{"path", path}, {"page", -1}, {"rotate", 0.0}};
    }
    const QString scan = dir.filePath(QStringLiteral("scan.pdf"));
    // Making the input happens once, before the timed runs, and is no part of either side's time.
    if (FoliumUtility::SavePDF(scan, entries, 0, 0, false, 0) != 0) {
        std::printf("cannot make the input PDF\n");
        return 1;
    }
    const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
    const QString theirs = dir.filePath(QStringLiteral("ocrmypdf.pdf"));
    // Both children get this limit, and ocrmypdf also runs one job, so the times compare the work
    // done and not the number of cores used.
    const QStringList env{QStringLiteral("OMP_THREAD_LIMIT=1")};
    const QString self = QCoreApplication::applicationFilePath();
    auto runOurs = [&] { return runChild(self, {QStringLiteral("--write"), ours, scan}, env); };
    auto runTheirs = [&] {
        return runChild(
            QStringLiteral("ocrmypdf"),
            {"--quiet", "--output-type", "pdf", "--optimize", "0", "-l", "eng", "--jobs", "1", scan, theirs},
            env);
    };
    std::printf("%d pages of %dx%d at %d dpi, language eng, OMP_THREAD_LIMIT=1, one job each\n", kPages,
                kWidth, kHeight, kDpi);
    const Comparison runsDone = compareInTurn(runs, runOurs, runTheirs, "ocrmypdf");
    const auto& a = runsDone.ours;
    const auto& b = runsDone.theirs;
    const auto& ratios = runsDone.ratios;
    const long rssA = runsDone.oursPeakKiB, rssB = runsDone.theirsPeakKiB;
    const bool failed = runsDone.failed;
    // Both files are scored after the last round, outside the timing; each round wrote over the
    // one before.
    const Accuracy ao = accuracy(ours, truth);
    const Accuracy at = accuracy(theirs, truth);
    std::printf("ours: %d pages, character accuracy %.2f%%, peak %.0f MiB\n", ao.pages, ao.mean * 100,
                rssA / 1024.0);
    std::printf("ocrmypdf: %d pages, character accuracy %.2f%%, peak %.0f MiB\n", at.pages, at.mean * 100,
                rssB / 1024.0);
    // Accuracy and page count are demanded of our file only; those of ocrmypdf are printed for
    // comparison. A run of either side that exits with an error still fails the whole benchmark.
    const bool ok = !failed && ao.pages == kPages && ao.mean >= 0.95;
    std::printf("ratio %.2f (ours %.2f s, ocrmypdf %.2f s, median of %d; character accuracy ours %.2f%%, "
                "ocrmypdf %.2f%%; %s)\n",
                median(ratios), median(a), median(b), runs, ao.mean * 100, at.mean * 100,
                ok ? "output checked" : "OUTPUT WRONG");
    return ok ? 0 : 1;
}

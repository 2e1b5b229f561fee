// 160-pixel thumbnails of 100 photographs of 12 megapixels through the file-import layer, against
// vipsthumbnail on the same files, one thread each, written as JPEG on both sides.

#include "NSImageImporter.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Synthetic photographs are encoded once, written out as numbered files and then turned into
// thumbnails by both sides in alternating passes. runOurs works inside this process, while runVips
// starts one child for the whole list, so the child's start-up counts in its time. Both name their
// output after the input file, which lets compareOutputs pair the results. Failures from every
// pass, the warm-up included, are carried to the end, where they decide the last line printed and
// the exit code.
constexpr int kFiles = 100;
constexpr int kDistinct = 10;
constexpr int kRuns = 5;
constexpr int kSide = 160;
constexpr QSize kPhotoSize(4000, 3000);

// A photograph-like picture: smooth gradients, shapes and fine grain, so the encoder works as hard
// as on a real photo.
QImage photo(int seed) {
    QImage image(kPhotoSize, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, kPhotoSize.height());
    // The hue moves 37 degrees per seed and wraps at 360: seed 9 starts at 333 and ends at (333 +
    // 90) % 360 = 63.
    sky.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 37 + 90) % 360, 200, 90));
    p.fillRect(image.rect(), sky);
    // A fixed seed per picture makes the input repeatable from run to run, so timings can be
    // compared.
    QRandomGenerator rng(quint32(seed + 1));
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor::fromHsv(rng.bounded(360), rng.bounded(40, 255), rng.bounded(40, 255), 160));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(rng.bounded(kPhotoSize.width()), rng.bounded(kPhotoSize.height())),
                      rng.bounded(50, 700), rng.bounded(50, 500));
    }
    // Painting has to be finished before the loop below writes to the pixels directly.
    p.end();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One value from -8 to 8 is added to all three channels, so the grain changes
            // brightness rather than colour. The clamp stops a channel from spilling into its
            // neighbour in the packed pixel: 250 + 8 becomes 255.
            const int grain = int(rng.bounded(17)) - 8;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + grain, 0, 255), std::clamp(qGreen(c) + grain, 0, 255),
                           std::clamp(qBlue(c) + grain, 0, 255));
        }
    }
    return image;
}

// The list must not be empty. An even count averages the two middle values, so 1, 2, 4, 9 gives 3.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Ours: decode each file scaled, write the thumbnail as JPEG quality 75 (vipsthumbnail's default).
double runOurs(const QStringList& files, const QString& outDir, int* failures) {
    QElapsedTimer clock;
    clock.start();
    for (const QString& file : files) {
        QImage thumb;
        if (NSImageImporter::getThumbnail(file, kSide, &thumb) != 0) {
            // The counter is never reset between passes: a file that fails in the warm-up and in
            // all five runs adds 6.
            ++*failures;
            continue;
        }
        QImageWriter writer(
            outDir + QLatin1Char('/') + QFileInfo(file).completeBaseName() + QStringLiteral(".jpg"), "jpeg");
        writer.setQuality(75);
        if (!writer.write(thumb))
            ++*failures;
    }
    return clock.nsecsElapsed() / 1e9;
}

double runVips(const QStringList& files, const QString& outDir, bool* ok) {
    QProcess vips;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VIPS_CONCURRENCY"), QStringLiteral("1"));
    vips.setProcessEnvironment(env);
    // vipsthumbnail replaces %s with the input's base name, so photo-007.jpg comes out under the
    // same name as in runOurs. The bracketed option sets the same JPEG quality, 75.
    QStringList args{QStringLiteral("--size"), QString::number(kSide), QStringLiteral("-o"),
                     outDir + QStringLiteral("/%s.jpg[Q=75]")};
    args += files;
    QElapsedTimer clock;
    clock.start();
    vips.start(QStringLiteral("vipsthumbnail"), args);
    *ok = vips.waitForFinished(600000) && vips.exitStatus() == QProcess::NormalExit && vips.exitCode() == 0;
    // Read only after the wait above, so the time covers the child from launch to exit. A child
    // that cannot start, crashes, exits with an error or runs past ten minutes leaves *ok false.
    return clock.nsecsElapsed() / 1e9;
}

// Both sides must have made every thumbnail, at the same size.
QString compareOutputs(const QStringList& files, const QString& ours, const QString& theirs) {
    int differing = 0, missing = 0;
    for (const QString& file : files) {
        const QString name = QFileInfo(file).completeBaseName() + QStringLiteral(".jpg");
        // size() takes the dimensions from the file header without decoding the picture, and is
        // invalid when the file is absent or unreadable.
        const QSize a = QImageReader(ours + QLatin1Char('/') + name).size();
        const QSize b = QImageReader(theirs + QLatin1Char('/') + name).size();
        if (!a.isValid() || !b.isValid())
            ++missing;
        else if (std::abs(a.width() - b.width()) > 1 || std::abs(a.height() - b.height()) > 1)
            ++differing;
    }
    if (missing)
        return QStringLiteral("FAILED: %1 thumbnails missing").arg(missing);
    if (differing)
        return QStringLiteral("FAILED: %1 thumbnails of different sizes").arg(differing);
    return QStringLiteral("all %1 thumbnails present, same sizes").arg(files.size());
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object, which picks its platform plug-in when
    // constructed; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail")).isEmpty()) {
        std::printf("cannot run: vipsthumbnail is not installed (scripts/bootstrap --bench)\n");
        return 2;
    }
    QTemporaryDir work;
    const QString inputs = work.filePath(QStringLiteral("photos"));
    QDir().mkpath(inputs);
    std::printf("making %d photographs of %dx%d...\n", kFiles, kPhotoSize.width(), kPhotoSize.height());
    // Only the JPEG bytes are kept: a decoded picture takes 4000 * 3000 * 4 bytes, 48 MB, so ten
    // would hold 480 MB.
    std::vector<QByteArray> encoded;
    for (int i = 0; i < kDistinct; ++i) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(90);
        writer.write(photo(i));
        encoded.push_back(bytes);
    }
    QStringList files;
    for (int i = 0; i < kFiles; ++i) {
        const QString path = QStringLiteral("%1/photo-%2.jpg").arg(inputs).arg(i, 3, 10, QLatin1Char('0'));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The pictures repeat every ten files, so photo-003 and photo-013 have equal bytes but are
        // still separate files to open and read.
        file.write(encoded[size_t(i % kDistinct)]);
        files << path;
    }

    const QString oursDir = work.filePath(QStringLiteral("ours"));
    const QString vipsDir = work.filePath(QStringLiteral("vips"));
    QDir().mkpath(oursDir);
    QDir().mkpath(vipsDir);
    int failures = 0;
    bool vipsOk = true;
    runOurs(files, oursDir, &failures); // warm-up: page cache, plug-ins
    runVips(files, vipsDir, &vipsOk);
    std::vector<double> ours, theirs, ratios;
    for (int run = 0; run < kRuns; ++run) {
        const double a = runOurs(files, oursDir, &failures);
        bool ok = true;
        const double b = runVips(files, vipsDir, &ok);
        // runVips overwrites its flag on each call, so the results are combined here; otherwise a
        // good last run would hide an earlier failure.
        vipsOk = vipsOk && ok;
        ours.push_back(a);
        theirs.push_back(b);
        ratios.push_back(a / b);
        std::printf("run %d: ours %.3f s, vipsthumbnail %.3f s, ratio %.2f\n", run + 1, a, b, a / b);
    }
    // Every pass writes to the same names, so this looks at what is left after the last one. The
    // two checks below cover the earlier passes and replace this text, the vipsthumbnail one
    // taking precedence.
    QString check = compareOutputs(files, oursDir, vipsDir);
    if (failures)
        check = QStringLiteral("FAILED: %1 thumbnails not made by ours").arg(failures);
    if (!vipsOk)
        check = QStringLiteral("FAILED: vipsthumbnail did not finish cleanly");
    std::printf("ratio %.2f (ours %.2f s, vipsthumbnail %.2f s, median of %d; %s)\n", median(ratios),
                median(ours), median(theirs), kRuns, qPrintable(check));
    return check.startsWith(QLatin1String("FAILED")) ? 1 : 0;
}

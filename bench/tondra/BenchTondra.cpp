// Recognition of the calibration set (text pages, illustrations, photographs) at the 75 dpi the
// image index works at: prints the type found for every picture, the share recognised per class
// for the fitted and the held-out halves, and the time per A4 page.
//
//   bench_tondra [--features] [--save DIR] [PARAMETER_FILE]
// --features prints the edge slopes of every picture (what the thresholds are chosen from).

#include "CalibrationSet.h"
#include "TondraState.h"

#include <QFile>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using calibration::Kind;

// The index's working copy: the block mean at 75 dpi through its 1.8 tone table.
struct Reduced {
    // Zeroed first, so a field that reduce() does not set reaches the recogniser as 0.
    tagTONDRA_IMAGE_INFO info{};
    std::vector<uint8_t> pixels;
};

// The source must be RGB888 at 300 dpi, since the loops read three bytes per pixel and take 4 x 4
// blocks. Rows and columns that do not fill a block at the right or bottom are dropped; a 2480 x
// 3508 page becomes 620 x 877.
Reduced reduce(const QImage& src) {
    // The table keeps 0 and 255 in place and darkens what lies between: 128 becomes 74.
    uint8_t tone[256];
    for (int i = 0; i < 256; ++i)
        tone[i] = uint8_t(std::floor(255 * std::pow(i / 255.0, 1.8) + 0.5));
    const int f = 300 / 75;
    const int w = src.width() / f, h = src.height() / f;
    Reduced r;
    r.info.imageKind = 0x1080;
    r.info.channels = 3;
    r.info.bitsPerSample = 8;
    r.info.byteOrder = 1;
    r.info.colorOrder = 1;
    r.info.width = uint32_t(w);
    // Rows are padded to a multiple of four bytes. At 450 pixels the data takes 1350 bytes and the
    // row 1352; at 620 pixels it is 1860 with no padding.
    r.info.rowBytes = uint32_t((w * 24 + 31) / 32 * 4);
    r.info.height = uint32_t(h);
    r.info.xResolution = r.info.yResolution = 75;
    // Five millimetres at 75 dpi is 14.76, cut to 14 pixels.
    const int m = int(75 * 5 / 25.4);
    // The margin is taken off both sides of an axis only if at least 50 pixels remain; otherwise
    // that axis is used in full. The two axes are decided separately, so a narrow strip can lose
    // its margin in one direction alone.
    const int left = w > 2 * m && w - 2 * m >= 50 ? m : 0, top = h > 2 * m && h - 2 * m >= 50 ? m : 0;
    r.info.areaLeft = uint32_t(left);
    r.info.areaTop = uint32_t(top);
    r.info.areaWidth = uint32_t(w - 2 * left);
    r.info.areaHeight = uint32_t(h - 2 * top);
    r.info.curveInputBits = r.info.curveOutputBits = 16;
    r.pixels.assign(size_t(r.info.rowBytes) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                // The tone table is applied to the mean of the 16 samples, not to each sample. The
                // sum is at most 4080, so the index stays within 0 to 255.
                int sum = 0;
                for (int dy = 0; dy < f; ++dy)
                    sum += src.constScanLine(y * f + dy)[3 * (x * f) + c] +
                           src.constScanLine(y * f + dy)[3 * (x * f + 1) + c] +
                           src.constScanLine(y * f + dy)[3 * (x * f + 2) + c] +
                           src.constScanLine(y * f + dy)[3 * (x * f + 3) + c];
                r.pixels[size_t(y) * r.info.rowBytes + 3 * x + c] = tone[sum / (f * f)];
            }
    return r;
}

// Only the top four bits of the type name the class; the lower twelve are ignored, so 0x2001
// counts as an illustration.
bool correct(Kind k, uint16_t type) {
    switch (k) {
    case Kind::Text:
        return (type & 0xF000) == 0x1000;
    case Kind::Illustration:
        return (type & 0xF000) == 0x2000;
    default:
        return (type & 0xF000) == 0x3000;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is built, which is when Qt picks its platform. A
    // value from the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bool features = false;
    QString saveDir, paramPath = TONDRA_PARAM_FILE;
    // Qt has already taken its own options out of argv here. Whatever is not a known option
    // becomes the parameter file, and a later one replaces an earlier one.
    for (int i = 1; i < argc; ++i) {
        const QString a = argv[i];
        if (a == "--features")
            features = true;
        else if (a == "--save" && i + 1 < argc)
            saveDir = argv[++i];
        else
            paramPath = a;
    }
    QFile pf(paramPath);
    if (!pf.open(QIODevice::ReadOnly)) {
        std::printf("cannot read the parameter file %s\n", qPrintable(paramPath));
        return 1;
    }
    const QByteArray param = pf.readAll();
    const auto set = calibration::makeSet();
    int photos = 0;
    for (const auto& s : set)
        photos += s.kind == Kind::Photo;
    if (photos == 0)
        std::printf("note: no photographs found (install plasma-workspace-wallpapers)\n");

    // Indexed by Kind and then by held-out, so the order of the enum (text 0, illustration 1,
    // photo 2) is relied on here and in the shares at the end.
    int total[3][2] = {}, right[3][2] = {};
    double a4Seconds = 0;
    int a4Pages = 0;
    std::printf("%-34s %-12s %-8s %-6s %s\n", "picture", "class", "set", "type",
                features ? "Kx R G B | Ky R G B" : "");
    for (const auto& s : set) {
        const Reduced r = reduce(s.image);
        // The QImage only wraps r.pixels, which stays alive through the save; the row length is
        // passed because of the padding.
        if (!saveDir.isEmpty()) {
            QImage(r.pixels.data(), int(r.info.width), int(r.info.height), int(r.info.rowBytes),
                   QImage::Format_RGB888)
                .save(saveDir + "/" + QString(s.name).replace(' ', '_') + ".png");
        }
        uint16_t type = 0;
        // The clock starts after reduce(), so the time covers recognition alone.
        const auto t0 = std::chrono::steady_clock::now();
        const uint8_t result = DocumentTypeRecognize(0, "RZ-61520W       ", &r.info, r.pixels.data(), &type,
                                                     uint32_t(param.size()),
                                                     reinterpret_cast<const uint8_t*>(param.constData()));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Width 2480 picks out the text pages and the odd-numbered illustrations. The other
        // pictures are 1800 wide and would distort the time per page.
        if (s.image.width() == 2480) {
            a4Seconds += seconds;
            ++a4Pages;
        }
        const int k = int(s.kind), h = s.heldOut ? 1 : 0;
        ++total[k][h];
        // A call that returns an error still counts in the total, so it lowers the share like a
        // wrong class does.
        right[k][h] += result == 0 && correct(s.kind, type);
        std::printf("%-34s %-12s %-8s 0x%04X", qPrintable(s.name), calibration::kindName(s.kind),
                    s.heldOut ? "held-out" : "fitted", result == 0 ? type : 0xFFFF);
        // Read before the next picture is recognised, as these are the slopes of the last call.
        if (features) {
            const auto& e = tondra::lastEdgeSlopes();
            std::printf("  %7.2f %7.2f %7.2f | %7.2f %7.2f %7.2f", e.Kx[0], e.Kx[1], e.Kx[2], e.Ky[0],
                        e.Ky[1], e.Ky[2]);
        }
        std::printf("%s\n", result ? qPrintable(QString("  result %1").arg(result)) : "");
    }
    std::printf("\n%-14s %-16s %-16s\n", "class", "fitted", "held-out");
    // A class with no pictures prints 0.0% instead of dividing by zero.
    for (int k = 0; k < 3; ++k)
        std::printf("%-14s %3d/%-3d %5.1f%%   %3d/%-3d %5.1f%%\n", calibration::kindName(Kind(k)),
                    right[k][0], total[k][0], total[k][0] ? 100.0 * right[k][0] / total[k][0] : 0.0,
                    right[k][1], total[k][1], total[k][1] ? 100.0 * right[k][1] / total[k][1] : 0.0);
    // The targets are only printed next to the shares. The exit code is 0 even when they are
    // missed, so a script has to read the output.
    const double textShare = total[0][1] ? 100.0 * right[0][1] / total[0][1] : 0;
    const double photoShare = total[2][1] ? 100.0 * right[2][1] / total[2][1] : 0;
    std::printf("held-out: text %.1f%% (target 95%%), photos %.1f%% (target 90%%); %.2f ms per A4 page at 75 "
                "dpi (%d pages)\n",
                textShare, photoShare, a4Pages ? 1000 * a4Seconds / a4Pages : 0.0, a4Pages);
    return 0;
}

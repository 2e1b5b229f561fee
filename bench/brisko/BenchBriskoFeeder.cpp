// A 10-page feeder scan of SANE's test device at 300 dpi colour, stored as uncompressed TIFF, through
// CBrisko and through `scanimage --batch --format=tiff` with the same settings. Each side runs in a
// child process, in turn (A B A B ...) after one warm-up each; the figure is the median of the pairwise
// time ratios. A second ratio leaves out what each side spends starting, opening the device and
// quitting (measured by a run of each that opens and sets up the device without scanning), since our
// child loads Qt and the peer is a small C program. Peak memory (GNU time's %M) of our side for 2 and 10
// pages shows that it does not grow with the page count. The pages of both sides are compared pixel for
// pixel.

#include "Brisko.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <tiffio.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// A run takes a fifth of a second, so the machine's other work moves single rounds a lot: take enough.
constexpr int kRounds = 15;
constexpr int kDpi = 300;

struct Outcome {
    bool ok = false;
    double seconds = 0;
    long maxRssKiB = 0;
};

// Child side: scan through CBrisko into folder; stop after `pages` sheets (10 = the whole feeder).
int runOurs(const QString& folder, int pages) {
    CBrisko brisko;
    brisko.SetDriverName(Str255::fromQString("test:0"));
    brisko.SetSavedFileInfo(Str255::fromQString("IMG"), folder);
    if (brisko.OpenScanner(false) != 0)
        return 2;
    brisko.SetScanType(1);
    brisko.SetColorMode(1);
    brisko.SetResolution(kDpi);
    brisko.SetSize(1); // the whole 200 × 200 mm area
    if (pages == 0) {  // start-up and set-up only
        brisko.CloseScanner();
        return 0;
    }
    struct State {
        std::mutex m;
        std::condition_variable cv;
        int stored = 0;
        int end = 0;
        int limit = 10;
        CBrisko* brisko = nullptr;
    } state;
    state.limit = pages;
    state.brisko = &brisko;
    auto callback = [](int, int event, void*, void* context) -> int {
        auto* s = static_cast<State*>(context);
        std::lock_guard lock(s->m);
        if (event == 3 && ++s->stored == s->limit && s->limit < 10)
            s->brisko->CancelScan();
        if (event >= 4 && event <= 6) {
            s->end = event;
            s->cv.notify_all();
        }
        return 0;
    };
    if (brisko.Scan(callback, &state) != 0)
        return 3;
    std::unique_lock lock(state.m);
    state.cv.wait(lock, [&] { return state.end != 0; });
    const bool ok = state.stored == pages && (state.end == 4 || (pages < 10 && state.end == 5));
    lock.unlock();
    brisko.CloseScanner();
    return ok ? 0 : 4;
}

bool gHaveTime = false;
int gHungRuns = 0;
QByteArray gTimeFile;

Outcome runChild(const std::vector<QByteArray>& args, bool measureMemory = true) {
    std::vector<QByteArray> full;
    if (measureMemory && gHaveTime)
        full = {"/usr/bin/time", "-f", "%M", "-o", gTimeFile};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const QByteArray& a : full)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A group of its own, so that a hung run is killed whole and not only the /usr/bin/time above it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    Outcome out;
    if (spawned != 0)
        return out;
    // scanimage with the test device now and then hangs for good in a lock (seen here about once in
    // forty runs); such a run is killed, counted and repeated.
    int status = 0;
    rusage usage{};
    for (;;) {
        if (wait4(pid, &status, WNOHANG, &usage) == pid)
            break;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) {
            kill(-pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            ++gHungRuns;
            return out;
        }
        usleep(500);
    }
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.maxRssKiB = usage.ru_maxrss;
    if (measureMemory && gHaveTime) {
        QFile f(QString::fromLocal8Bit(gTimeFile));
        if (f.open(QIODevice::ReadOnly))
            out.maxRssKiB = f.readAll().trimmed().split('\n').last().toLong();
    }
    out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return out;
}

std::vector<QByteArray> oursArgs(const QString& self, const QString& folder, int pages) {
    return {QFile::encodeName(self), "--ours", QFile::encodeName(folder), QByteArray::number(pages)};
}

std::vector<QByteArray> peerArgs(const QString& folder, bool scan = true) {
    if (!scan)
        return {"scanimage", "-n",    "-d",      "test:0", "--source",     "Automatic Document Feeder",
                "--mode",    "Color", "--depth", "8",      "--resolution", QByteArray::number(kDpi),
                "-l",        "0",     "-t",      "0",      "-x",           "200",
                "-y",        "200"};
    return {"scanimage",
            "-d",
            "test:0",
            "--source",
            "Automatic Document Feeder",
            "--mode",
            "Color",
            "--depth",
            "8",
            "--resolution",
            QByteArray::number(kDpi),
            "-l",
            "0",
            "-t",
            "0",
            "-x",
            "200",
            "-y",
            "200",
            "--format=tiff",
            "--batch=" + QFile::encodeName(QDir(folder).filePath("p-%02d.tif"))};
}

// The pixels of a TIFF page, line by line; empty when it cannot be read.
std::vector<uint8_t> pixels(const QString& path, uint32_t* w, uint32_t* h, uint16_t* spp) {
    std::vector<uint8_t> out;
    TIFF* t = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!t)
        return out;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, w);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, h);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, spp);
    const tmsize_t line = TIFFScanlineSize(t);
    out.resize(size_t(line) * *h);
    for (uint32_t y = 0; y < *h; ++y)
        if (TIFFReadScanline(t, out.data() + size_t(y) * line, y, 0) != 1) {
            out.clear();
            break;
        }
    TIFFClose(t);
    return out;
}

QString compareOutputs(const QString& ours, const QString& peer) {
    const QStringList a = QDir(ours).entryList({"*.tif"}, QDir::Files, QDir::Name);
    const QStringList b = QDir(peer).entryList({"*.tif"}, QDir::Files, QDir::Name);
    if (a.size() != 10 || b.size() != 10)
        return QStringLiteral("page counts differ (ours %1, scanimage %2)").arg(a.size()).arg(b.size());
    for (int i = 0; i < 10; ++i) {
        uint32_t w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        uint16_t s1 = 0, s2 = 0;
        const auto p1 = pixels(QDir(ours).filePath(a[i]), &w1, &h1, &s1);
        const auto p2 = pixels(QDir(peer).filePath(b[i]), &w2, &h2, &s2);
        if (p1.empty() || w1 != w2 || h1 != h2 || s1 != s2)
            return QStringLiteral("page %1 differs in size (%2x%3x%4 vs %5x%6x%7)")
                .arg(i + 1)
                .arg(w1)
                .arg(h1)
                .arg(s1)
                .arg(w2)
                .arg(h2)
                .arg(s2);
        if (p1 != p2)
            return QStringLiteral("page %1 differs in its pixels").arg(i + 1);
    }
    return {};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void clearFolder(const QString& folder) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
}

} // namespace

int main(int argc, char** argv) {
    // The scanning child needs no application object, just as scanimage has none.
    if (argc >= 4 && std::strcmp(argv[1], "--ours") == 0)
        return runOurs(QFile::decodeName(argv[2]), std::atoi(argv[3]));
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == "--compare") {
        const QString mismatch = compareOutputs(args[2], args[3]);
        if (!mismatch.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(mismatch));
        return mismatch.isEmpty() ? 0 : 1;
    }

    QTemporaryDir scratch;
    if (qEnvironmentVariableIsEmpty("SANE_CONFIG_DIR")) {
        // A configuration that lists only SANE's test device, as the tests use.
        const QString conf = scratch.filePath("sane.d");
        QDir().mkpath(conf);
        QFile dll(conf + "/dll.conf");
        dll.open(QIODevice::WriteOnly);
        dll.write("test\n");
        dll.close();
        QFile::copy(QUILLORA_FIXTURES_DIR "/sane.d/test.conf", conf + "/test.conf");
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(conf));
    }
    gHaveTime = QFile::exists("/usr/bin/time");
    gTimeFile = QFile::encodeName(scratch.filePath("peak-memory"));
    if (runChild({"scanimage", "--version"}).ok == false) {
        std::printf("cannot run: scanimage (Debian package sane-utils) is not installed\n");
        return 1;
    }
    const QString self = QCoreApplication::applicationFilePath();
    const QString ours = scratch.filePath("ours"), peer = scratch.filePath("scanimage");

    clearFolder(ours);
    clearFolder(peer);
    bool warm = false;
    for (int attempt = 0; attempt < 3 && !warm; ++attempt) {
        clearFolder(ours);
        clearFolder(peer);
        warm = runChild(oursArgs(self, ours, 10)).ok && runChild(peerArgs(peer)).ok;
    }
    if (!warm) {
        std::printf("FAILED: a warm-up run did not finish\n");
        return 1;
    }
    std::vector<double> oursTimes, peerTimes, ratios, scanRatios;
    long oursRss = 0, peerRss = 0;
    bool identical = true;
    for (int round = 0; round < kRounds; ++round) {
        clearFolder(ours);
        clearFolder(peer);
        Outcome a, b;
        for (int attempt = 0; attempt < 3 && !(a.ok && b.ok); ++attempt) {
            clearFolder(ours);
            clearFolder(peer);
            a = runChild(oursArgs(self, ours, 10));
            b = runChild(peerArgs(peer));
        }
        if (!a.ok || !b.ok) {
            std::printf("FAILED: round %d did not finish (ours %s, scanimage %s)\n", round + 1,
                        a.ok ? "ok" : "failed", b.ok ? "ok" : "failed");
            return 1;
        }
        // The same start-up and set-up without scanning, to take out of both.
        const Outcome a0 = runChild(oursArgs(self, ours, 0), false);
        const Outcome b0 = runChild(peerArgs(peer, false), false);
        identical = identical && runChild({QFile::encodeName(self), "--compare", QFile::encodeName(ours),
                                           QFile::encodeName(peer)},
                                          false)
                                     .ok;
        scanRatios.push_back((a.seconds - a0.seconds) / std::max(1e-6, b.seconds - b0.seconds));
        oursTimes.push_back(a.seconds);
        peerTimes.push_back(b.seconds);
        ratios.push_back(a.seconds / b.seconds);
        oursRss = std::max(oursRss, a.maxRssKiB);
        peerRss = std::max(peerRss, b.maxRssKiB);
        std::printf("round %d: ours %.3f s, scanimage %.3f s\n", round + 1, a.seconds, b.seconds);
    }
    clearFolder(ours);
    const Outcome two = runChild(oursArgs(self, ours, 2));
    std::printf("peak memory: ours %.1f MiB for 10 pages, %.1f MiB for 2 pages; scanimage %.1f MiB%s\n",
                oursRss / 1024.0, two.maxRssKiB / 1024.0, peerRss / 1024.0,
                gHaveTime ? "" : " (no /usr/bin/time: includes this program's own memory)");
    if (gHungRuns)
        std::printf("runs killed after hanging for a minute and repeated: %d\n", gHungRuns);
    std::printf("scanning alone (start-up, device set-up and exit taken out of both): ratio %.2f\n",
                median(scanRatios));
    if (!identical) {
        std::printf("FAILED: the pages differ from scanimage's\n");
        return 1;
    }
    std::printf(
        "ratio %.2f (ours %.2f s, scanimage %.2f s, median of %d; output identical; scanning alone %.2f; "
        "peak memory %.1f MiB for 10 pages, %.1f MiB for 2)\n",
        median(ratios), median(oursTimes), median(peerTimes), kRounds, median(scanRatios), oursRss / 1024.0,
        two.maxRssKiB / 1024.0);
    return 0;
}

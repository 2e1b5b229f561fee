/*
 * Runs child processes under measurement and reduces the results to figures a benchmark can print.
 * compareInTurn calls two closures alternately and gathers the ChildRun each returns, which a
 * closure can get from runChild; median then condenses the gathered times and ratios.
 * characterAccuracy stands apart and scores a text against a known truth. No measurement is kept
 * between calls.
 */
#include "BenchRun.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace qlr::bench {

ChildRun runChild(const QString& program, const QStringList& args, const QStringList& extraEnv) {
    ChildRun run;
    // posix_spawn does not search PATH, so the name is resolved here; one that cannot be resolved
    // is passed on unchanged.
    const QString exe =
        QStandardPaths::findExecutable(program).isEmpty() ? program : QStandardPaths::findExecutable(program);
    std::vector<QByteArray> argBytes{exe.toLocal8Bit()};
    for (const QString& a : args)
        argBytes.push_back(a.toLocal8Bit());
    // argv and envp only borrow from the byte arrays, which must outlive the spawn; both end in a
    // null pointer.
    std::vector<char*> argv;
    for (auto& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envBytes;
    for (char** e = environ; *e; ++e)
        envBytes.emplace_back(*e);
    for (const QString& e : extraEnv)
        envBytes.push_back(e.toLocal8Bit());
    std::vector<char*> envp;
    for (auto& e : envBytes)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // The defaults go back with exitCode -1, which compareInTurn counts as a failed run.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return run;
    int status = 0;
    struct rusage usage {};
    // wait4 gives the usage of this child, where getrusage(RUSAGE_CHILDREN) would mix in the peaks
    // of earlier ones.
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxRssKiB = usage.ru_maxrss;
    // A child ended by a signal has no exit status and is reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool haveProgram(const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // For four values this is the mean of values[1] and values[2].
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double characterAccuracy(const QString& truthIn, const QString& textIn) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QString truth = truthIn.simplified().replace(space, QStringLiteral(" "));
    const QString text = textIn.simplified().replace(space, QStringLiteral(" "));
    if (truth.isEmpty())
        return text.isEmpty() ? 1.0 : 0.0;
    // Edit distance needs only two rows: prev for the truth up to i - 1 characters, cur for one
    // more.
    std::vector<int> prev(size_t(text.size()) + 1), cur(size_t(text.size()) + 1);
    for (size_t j = 0; j < prev.size(); ++j)
        prev[j] = int(j);
    for (qsizetype i = 1; i <= truth.size(); ++i) {
        cur[0] = int(i);
        for (qsizetype j = 1; j <= text.size(); ++j) {
            const int sub = prev[size_t(j - 1)] + (truth[i - 1] == text[j - 1] ? 0 : 1);
            cur[size_t(j)] = std::min({sub, prev[size_t(j)] + 1, cur[size_t(j - 1)] + 1});
        }
        // After the swap the finished row is in prev, so the distance ends up in prev.back().
        std::swap(prev, cur);
    }
    // "abd" for "abc" has distance 1 and scores 0.67; "bcd" for "a" has distance 3, and 1 - 3 is
    // raised to 0.
    return std::max(0.0, 1.0 - double(prev.back()) / double(truth.size()));
}

Comparison compareInTurn(int runs, const std::function<ChildRun()>& ours,
                         const std::function<ChildRun()>& theirs, const char* peerName) {
    // The results of the warm-up are dropped, so a failure here does not set failed.
    ours();
    theirs();
    Comparison c;
    for (int i = 0; i < runs; ++i) {
        const ChildRun ra = ours();
        const ChildRun rb = theirs();
        c.failed = c.failed || ra.exitCode != 0 || rb.exitCode != 0;
        c.ours.push_back(ra.seconds);
        c.theirs.push_back(rb.seconds);
        // The ratio is taken within a round, so a slowdown that hits both sides largely cancels
        // out; below 1 means ours was faster.
        c.ratios.push_back(ra.seconds / rb.seconds);
        c.oursPeakKiB = std::max(c.oursPeakKiB, ra.maxRssKiB);
        c.theirsPeakKiB = std::max(c.theirsPeakKiB, rb.maxRssKiB);
        std::printf("run %d: ours %.3f s, %s %.3f s\n", i + 1, ra.seconds, peerName, rb.seconds);
    }
    return c;
}

} // namespace qlr::bench

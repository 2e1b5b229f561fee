#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qlr::bench {

struct ChildRun {
    double seconds = 0;
    long maxRssKiB = 0;
    int exitCode = -1;
};

// Runs a program to its end (argument vector, no shell) and measures wall time and peak memory.
ChildRun runChild(const QString& program, const QStringList& args, const QStringList& extraEnv = {});
// Whether a program is on PATH.
bool haveProgram(const QString& program);

double median(std::vector<double> values);

// Runs ours and theirs in turn (A B A B …), after one warm-up each, `runs` times, printing each round.
struct Comparison {
    std::vector<double> ours, theirs, ratios;
    long oursPeakKiB = 0, theirsPeakKiB = 0;
    bool failed = false; // a run exited with an error
};
Comparison compareInTurn(int runs, const std::function<ChildRun()>& ours,
                         const std::function<ChildRun()>& theirs, const char* peerName);

// Character accuracy of text against the truth: 1 - edit distance / truth length, both with runs of
// white space folded to one space.
double characterAccuracy(const QString& truth, const QString& text);

} // namespace qlr::bench

#pragma once

#include <QString>
#include <QStringList>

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

// Character accuracy of text against the truth: 1 - edit distance / truth length, both with runs of
// white space folded to one space.
double characterAccuracy(const QString& truth, const QString& text);

} // namespace qlr::bench

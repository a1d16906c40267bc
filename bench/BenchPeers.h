#pragma once

// Shared by the benchmark programs: where the Python peers run, how a
// goal's ratio is printed, and the process's memory.
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

// Debian's interpreter is the one its python3 packages (numpy, skimage)
// serve, whatever python3 comes first on the path.
inline QString PeerPython()
{
    const QString debian = QStringLiteral("/usr/bin/python3");
    return QFile::exists(debian) ? debian : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// The best time of AWork in seconds over ARuns runs (AWork gets the run's
// number); AAfter, untimed, runs after each (an undo between runs).
inline double BestOfRuns(int ARuns, const std::function<void(int)> &AWork, const std::function<void()> &AAfter = {})
{
    double best = 1e9;
    for (int run = 0; run < ARuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        AWork(run);
        best = std::min(best, timer.nsecsElapsed() / 1e9);
        if (AAfter)
            AAfter();
    }
    return best;
}

// One line per goal: the measured ratio, or that it could not be measured.
inline void PrintRatio(const char *AText, double ARatio, const char *AGoal)
{
    if (ARatio > 0)
        std::printf("%s: ratio %.2fx (%s)\n", AText, ARatio, AGoal);
    else
        std::printf("%s: not measured (%s)\n", AText, AGoal);
}

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"), -1 when unknown.
inline qint64 StatusKb(const char *AField)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(AField))
            return line.mid(qsizetype(strlen(AField))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The machine's load average, printed beside figures that run several
// threads at once: on a machine shared with other work they cannot overlap
// as they would on an idle one.
inline void PrintLoadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("Load average of the machine (1, 5, 15 min): %s\n",
                    load.readAll().split(' ').mid(0, 3).join(", ").constData());
}

#pragma once

// Shared by the benchmark programs: where the Python peers run, and how a
// goal's ratio is printed.
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <cstdio>

// Debian's interpreter is the one its python3 packages (numpy, skimage)
// serve, whatever python3 comes first on the path.
inline QString PeerPython()
{
    const QString debian = QStringLiteral("/usr/bin/python3");
    return QFile::exists(debian) ? debian : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// One line per goal: the measured ratio, or that it could not be measured.
inline void PrintRatio(const char *AText, double ARatio, const char *AGoal)
{
    if (ARatio > 0)
        std::printf("%s: ratio %.2fx (%s)\n", AText, ARatio, AGoal);
    else
        std::printf("%s: not measured (%s)\n", AText, AGoal);
}

#pragma once

// The large generated scenario (about 3000 zones on 4096 x 4096, 1500 goods,
// 40 factions) in a temporary folder, started up as the editor starts: the
// fixture of the programs that measure the editor on it. The generator runs
// in a child process, so its memory is not the measured program's.
#include "shell/StartUp.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

struct TLargeScenario {
    QTemporaryDir Dir;
    QString Data; // the data root
    QString Campaign;
    QString Scenario;

    // Generates the data and starts up on it; false (the reason on stderr)
    // when the generator failed.
    bool Make()
    {
        std::printf("Generating the large scenario...\n");
        std::fflush(stdout);
        QProcess generator;
        generator.start(QString::fromUtf8(VELMORA_DEMO_DATA), {Dir.path(), QStringLiteral("--large")});
        if (!generator.waitForFinished(900000) || generator.exitCode() != 0) {
            std::fprintf(stderr, "generator failed: %s\n", generator.readAllStandardError().constData());
            return false;
        }
        Data = Dir.filePath(QStringLiteral("data"));
        StartUp({QStringLiteral("bench"), QStringLiteral("/data"), Data, QStringLiteral("/documents"),
                 Dir.filePath(QStringLiteral("docs"))},
                Dir.path());
        QDirIterator it(Data + QStringLiteral("/campanings"), QDir::Dirs | QDir::NoDotAndDotDot);
        while (Campaign.isEmpty() && it.hasNext()) {
            const QString folder = it.next();
            const QStringList scenarios = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            if (!scenarios.isEmpty()) {
                Campaign = QFileInfo(folder).fileName();
                Scenario = scenarios.first();
            }
        }
        return true;
    }
};

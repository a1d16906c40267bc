// Opening and saving the large generated scenario (about 3000 zones on a
// 4096 x 4096 map, 1500 goods, 40 factions) with the editor's data module,
// against Python's configparser merely parsing the same INI files, measured
// in the same run. Also: which files a save without changes writes, and the
// peak memory of the process (the fixture is made in a child process).
#include "BenchPeers.h"
#include "LargeScenario.h"
#include "editor/MainData.h"
#include "scenario/CampaignController.h"
#include "shell/StartUp.h"
#include "support/Global.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// Best of five runs of configparser over every INI file of the data root.
double ConfigParserSeconds(const QString &ADataRoot)
{
    const QString script = QStringLiteral(
        "import configparser, pathlib, sys, time\n"
        "files = sorted(str(p) for p in pathlib.Path(sys.argv[1]).rglob('*') if p.suffix.lower() == '.ini')\n"
        "best = 1e9\n"
        "for _ in range(5):\n"
        "    start = time.perf_counter()\n"
        "    for name in files:\n"
        "        cp = configparser.ConfigParser(strict=False, interpolation=None)\n"
        "        cp.read(name, encoding='utf-8-sig')\n"
        "    best = min(best, time.perf_counter() - start)\n"
        "print(best, len(files))\n");
    QProcess process;
    process.start(PeerPython(), {QStringLiteral("-c"), script, ADataRoot});
    if (!process.waitForFinished(900000) || process.exitCode() != 0) {
        std::fprintf(stderr, "configparser peer failed: %s\n", process.readAllStandardError().constData());
        return -1;
    }
    const QList<QByteArray> parts = process.readAllStandardOutput().trimmed().split(' ');
    std::printf("configparser parsed %s INI files\n", parts.value(1).constData());
    return parts.value(0).toDouble();
}

// Best of five passes that merely open, read and close every INI file of
// the data root, in the order configparser reads them: the system calls any
// loader of these files must make, without parsing anything.
double ReadOnlySeconds(const QString &ADataRoot)
{
    QStringList files;
    QDirIterator it(ADataRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
            files.append(path);
    }
    files.sort();
    std::vector<QByteArray> names;
    for (const QString &file : files)
        names.push_back(QFile::encodeName(file));
    std::vector<char> buffer(1 << 20);
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (const QByteArray &name : names) {
            const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            while (::read(fd, buffer.data(), buffer.size()) > 0) {
            }
            ::close(fd);
        }
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

QHash<QString, QDateTime> Stamps(const QString &ARoot)
{
    QHash<QString, QDateTime> stamps;
    QDirIterator it(ARoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        stamps.insert(path, QFileInfo(path).lastModified());
    }
    return stamps;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TLargeScenario large;
    if (!large.Make())
        return 1;
    const QString &data = large.Data;
    const QString &campaign = large.Campaign;
    const QString &scenario = large.Scenario;
    std::printf("Scenario %s\\%s\n", qPrintable(campaign), qPrintable(scenario));

    double best = 1e9;
    {
        TMainData project;
        for (int run = 0; run < 5; ++run) {
            TLoadErrorList::Instance().Clear();
            QElapsedTimer timer;
            timer.start();
            project.LoadProject(campaign, scenario);
            best = std::min(best, timer.nsecsElapsed() / 1e9);
        }
        std::printf("LoadProject: %.3f s (best of 5); %d zones, %d goods, %d factions, %d load-error lines\n", best,
                    int(project.Scenario()->GetZonesList().size()), int(project.Scenario()->Goods().size()),
                    project.Scenario()->FractionsCount(), TLoadErrorList::Instance().Count());

        const QHash<QString, QDateTime> before = Stamps(data);
        QElapsedTimer timer;
        timer.start();
        project.Save();
        const double save = timer.nsecsElapsed() / 1e9;
        const QHash<QString, QDateTime> after = Stamps(data);
        QStringList written;
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (before.value(it.key()) != it.value())
                written.append(QDir(data).relativeFilePath(it.key()));
        written.sort();
        int notTexts = 0;
        for (const QString &file : written)
            notTexts += file.endsWith(QLatin1String("Messages.csv"), Qt::CaseInsensitive) ? 0 : 1;
        std::printf("Save without changes: %.3f s; files written: %s\n", save,
                    written.isEmpty() ? "none" : qPrintable(written.join(QStringLiteral(", "))));
        std::printf("Goal: a save without changes writes no file but the text tables: %s\n",
                    notTexts == 0 ? "met" : "MISSED");
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("Peak memory (resident): %.1f MB\n", usage.ru_maxrss / 1024.0);

    const double peer = ConfigParserSeconds(data);
    if (peer > 0)
        std::printf("LoadProject vs configparser parsing the same INI files: %.3f s vs %.3f s, ratio %.1fx (goal >= 20x)\n",
                    best, peer, peer / best);
    // What the goal leaves room for on this machine: merely opening and
    // reading the files, one after the other, is the floor of any loader
    // that does not spread the reading over several cores.
    const double floor = ReadOnlySeconds(data);
    if (peer > 0)
        std::printf("Opening and reading the same INI files only (no parsing, one thread): %.3f s, "
                    "configparser %.1fx that, LoadProject %.1fx that\n",
                    floor, peer / floor, best / floor);
    ShutDown();
    return 0;
}

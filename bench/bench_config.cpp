// Parse speed of INI documents and text tables, the cost of releasing an
// unchanged INI resource, and the INI parse speed against Python's
// configparser on the same file, measured in the same run.
#include "BenchPeers.h"

#include "config/IniFile.h"
#include "config/IniResource.h"
#include "config/TextTables.h"
#include "vfs/FileManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Builds a scenario main file of about 5 MB and a text table of about 2 MB in memory, writes the
// INI into a temporary data folder and mounts its scenario folder as :active: through the file
// manager, then runs the benchmark cases, which parse the bytes in memory or open the mounted file
// as a resource. After them, main times a read and parse of the file from disk and runs Python's
// configparser on the same path in a child process. Root, IniBytes and CsvBytes are set by main
// before any case runs, and every case reads them.
QTemporaryDir *Root = nullptr;
QByteArray IniBytes;
QByteArray CsvBytes;

QString DataDir() { return Root->path() + QStringLiteral("/data"); }
QString IniPath() { return DataDir() + QStringLiteral("/scenario/main.ini"); }

// A scenario main file of about AMegabytes: zone sections with garrison,
// mutants, owner and buildings, Cyrillic texts, reals and lists.
QByteArray MakeIni(int AMegabytes)
{
    QString text;
    // Sizes are counted in UTF-16 units of the QString, not in bytes: with AMegabytes 5 the loop
    // stops at 5,242,880 units, and since each Cyrillic letter takes two bytes in UTF-8, the
    // returned file is somewhat larger.
    text.reserve(AMegabytes * 1024 * 1024);
    // Zones are numbered from 1, so Zona1, which the cases and the Python check look up, exists; a
    // section runs to a few hundred characters, so 5 MB holds thousands of zones, well past the
    // 200 the write-back case visits.
    for (int zone = 1; text.size() < AMegabytes * 1024 * 1024; ++zone) {
        text += QStringLiteral("[Zona%1]\r\n").arg(zone);
        for (int k = 1; k <= 4; ++k)
            text += QStringLiteral("Mutant%1=%2\r\nUnit%1=%3\r\n").arg(k).arg(zone * k % 97).arg(zone % 13);
        text += QStringLiteral("MutantsActive=%1\r\nNumStepAfterSearchArts=0\r\n").arg(zone % 100);
        // Both placeholders are %1 and take one value: zone 10 gives Owner=Фракция2 and Name =
        // Зона номер 2, spaces kept around the equals sign and at the line's end.
        text += QStringLiteral("Owner=Фракция%1\r\nName = Зона номер %1 \r\n").arg(zone % 8);
        text += QStringLiteral("Bonus=%1.25\r\nLinks=%2,%3,%4\r\n").arg(zone % 10).arg(zone + 1).arg(zone + 2).arg(zone + 3);
        text += QStringLiteral("Buildings-Count=2\r\nBuild1=Barracks\r\nBuild2=Лаборатория\r\n\r\n");
    }
    // A UTF-8 byte-order mark goes in front, which the peer's utf-8-sig encoding skips.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray MakeCsv(int AMegabytes)
{
    QString text;
    // Two rows per item, key and value split by a semicolon; the second value is quoted and holds
    // the separator and doubled quotes.
    for (int i = 1; text.size() < AMegabytes * 1024 * 1024; ++i) {
        text += QStringLiteral("[Goods.Item%1].Name;Предмет номер %1\r\n").arg(i);
        text += QStringLiteral("[Goods.Item%1].Desc;\"Описание; с \"\"кавычками\"\"\"||и второй строкой\r\n").arg(i);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

// wchar counts every byte the process handed to write calls, whether or not it reached the disk;
// -1 when the file cannot be read or has no such line.
qint64 BytesWrittenByProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

void BM_IniParse(benchmark::State &AState)
{
    for (auto _ : AState) {
        TCachedMemIniFile ini;
        ini.LoadFromBytes(IniBytes);
        benchmark::DoNotOptimize(ini.SectionExists(QStringLiteral("Zona1")));
    }
    AState.SetBytesProcessed(AState.iterations() * IniBytes.size());
}
BENCHMARK(BM_IniParse)->Unit(benchmark::kMillisecond);

void BM_IniResourceOpen(benchmark::State &AState)
{
    for (auto _ : AState) {
        // The path resolves through the :active: mount main connects to the scenario folder, so
        // this opens the file written at IniPath.
        TIniResource ini(QStringLiteral(":active:\\main.ini"));
        benchmark::DoNotOptimize(ini.HasBlock(QStringLiteral("Zona1")));
    }
    AState.SetBytesProcessed(AState.iterations() * IniBytes.size());
}
BENCHMARK(BM_IniResourceOpen)->Unit(benchmark::kMillisecond);

void BM_CsvParse(benchmark::State &AState)
{
    for (auto _ : AState) {
        TTextDictionary table{QString()};
        table.LoadFromBytes(CsvBytes);
        benchmark::DoNotOptimize(table.Count());
    }
    AState.SetBytesProcessed(AState.iterations() * CsvBytes.size());
}
BENCHMARK(BM_CsvParse)->Unit(benchmark::kMillisecond);

// Every value of the file written again unchanged: the release must not
// touch the disk.
void BM_IniUnchangedWriteBack(benchmark::State &AState)
{
    qint64 written = 0;
    for (auto _ : AState) {
        auto ini = std::make_unique<TIniResource>(QStringLiteral(":active:\\main.ini"));
        for (int zone = 1; zone <= 200; ++zone) {
            ini->BeginBlock(QStringLiteral("Zona%1").arg(zone));
            ini->WriteValue(QStringLiteral("Owner"), ini->ReadStr(QStringLiteral("Owner")));
            ini->WriteValueDef(QStringLiteral("Mutant1"), ini->ReadInt64(QStringLiteral("Mutant1"), 0), 0);
            ini->EndBlock();
        }
        const qint64 before = BytesWrittenByProcess();
        ini.reset();
        // Only write calls made while the resource is released fall in this difference, and it is
        // summed over every iteration, so the counter is a total.
        written += BytesWrittenByProcess() - before;
    }
    AState.counters["bytes_written"] = double(written);
}
BENCHMARK(BM_IniUnchangedWriteBack)->Unit(benchmark::kMillisecond);

double BestSeconds(int ARuns, const std::function<void()> &AAction)
{
    double best = 1e9;
    for (int i = 0; i < ARuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        AAction();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

// The peer: configparser reading the same file, best of five.
double ConfigParserSeconds()
{
    // The file's path is the script's first argument; strict=False tolerates repeated sections and
    // keys, and interpolation=None leaves % signs in values alone. A failed or timed-out run gives
    // -1, output that is not a number gives 0, and main treats both as not measured.
    const QString python = PeerPython();
    const QString script = QStringLiteral(
        "import configparser, sys, time\n"
        "best = 1e9\n"
        "for _ in range(5):\n"
        "    start = time.perf_counter()\n"
        "    cp = configparser.ConfigParser(strict=False, interpolation=None)\n"
        "    cp.read(sys.argv[1], encoding='utf-8-sig')\n"
        "    best = min(best, time.perf_counter() - start)\n"
        "    assert cp.has_section('Zona1')\n"
        "print(best)\n");
    QProcess process;
    process.start(python, {QStringLiteral("-c"), script, IniPath()});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return process.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    Root = &root;
    QDir().mkpath(DataDir() + QStringLiteral("/scenario"));
    IniBytes = MakeIni(5);
    CsvBytes = MakeCsv(2);
    {
        QFile file(IniPath());
        // The block closes the file before the mount and the cases read it.
        if (!file.open(QIODevice::WriteOnly) || file.write(IniBytes) != IniBytes.size())
            return 1;
    }
    TFileManagerScope manager(DataDir());
    manager->ConnectDirectoryAs(QStringLiteral("scenario"), QStringLiteral(":active:"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // The same file, read from disk and parsed, against configparser.
    const double megabytes = double(IniBytes.size()) / (1024.0 * 1024.0);
    const double ours = BestSeconds(5, [] {
        QFile file(IniPath());
        file.open(QIODevice::ReadOnly);
        TCachedMemIniFile ini;
        ini.LoadFromBytes(file.readAll());
    });
    const double peer = ConfigParserSeconds();
    std::printf("INI parse of a %.1f MB file: %.1f MB/s; configparser: %.1f MB/s\n", megabytes, megabytes / ours,
                peer > 0 ? megabytes / peer : 0.0);
    if (peer <= 0) {
        std::printf("goal: INI parse >= 20x configparser: peer not measured (python3 missing?)\n");
        return 1;
    }
    // Higher is better: 5.3 MB parsed in 0.05 s against 1.2 s for configparser gives 24x, MET. The
    // exit status is 1 only when the peer could not be measured, not when the goal is missed.
    const double ratio = peer / ours;
    std::printf("goal: INI parse >= 20x configparser: measured %.1fx %s\n", ratio, ratio >= 20 ? "MET" : "NOT MET");
    return 0;
}

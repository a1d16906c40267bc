// Name look-ups of the file manager on a generated tree of 20,000 files in 5
// layers under ":active:" (mixed-case folders on disk), against stat() of the
// same real files, measured in the same run:
// - cached GetFileLink look-ups against one stat() of the resolved file;
// - first resolution of all names against the stat() calls the layers force
//   (every layer from the top down to the one holding the file);
// - re-validation when a folder is connected over 20,000 cached links.
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Layers = 5;
constexpr int Groups = 50;
constexpr int Subfolders = 4;
constexpr int FilesPerFolder = 100;
constexpr int FileCount = Groups * Subfolders * FilesPerFolder;

struct TTree {
    QString Data;
    QStringList Names;                          // virtual names, as the tool spells them
    std::vector<QByteArray> RealPaths;          // the file each name resolves to
    std::vector<std::vector<QByteArray>> Probes; // the paths stat() must try, top layer first
};

TTree *Tree = nullptr;
TFileManager *Manager = nullptr;

QString LayerFolder(int ALayer) { return QStringLiteral("Layer%1").arg(ALayer); }

void BuildTree(const QString &AData, TTree &ATree)
{
    ATree.Data = AData;
    int index = 0;
    for (int group = 0; group < Groups; ++group) {
        for (int sub = 0; sub < Subfolders; ++sub) {
            const QString relative = QStringLiteral("Goods/Group%1/Sub%2/").arg(group, 2, 10, QLatin1Char('0')).arg(sub);
            for (int layer = 0; layer < Layers; ++layer)
                QDir().mkpath(AData + '/' + LayerFolder(layer) + '/' + relative);
            for (int file = 0; file < FilesPerFolder; ++file, ++index) {
                const int layer = index % Layers;
                const QString name = QStringLiteral("Item%1.ini").arg(index);
                QFile out(AData + '/' + LayerFolder(layer) + '/' + relative + name);
                out.open(QIODevice::WriteOnly);
                out.write("[Item]\r\n");
                ATree.Names << (QStringLiteral(":active:\\") + relative + name).toLower().replace('/', '\\');
                ATree.RealPaths.push_back(QFile::encodeName(out.fileName()));
                std::vector<QByteArray> probes;
                for (int top = Layers - 1; top >= layer; --top)
                    probes.push_back(QFile::encodeName(AData + '/' + LayerFolder(top) + '/' + relative + name));
                ATree.Probes.push_back(probes);
            }
        }
    }
}

void ResolveAll()
{
    for (const QString &name : std::as_const(Tree->Names))
        benchmark::DoNotOptimize(Manager->GetFileLink(name));
}

void StatAllProbes()
{
    struct stat status;
    for (const auto &probes : Tree->Probes)
        for (const QByteArray &path : probes)
            benchmark::DoNotOptimize(stat(path.constData(), &status));
}

void DropCache() { Manager->ResetCache(QString(), coDropChanges); }

void BM_CachedGetFileLink(benchmark::State &AState)
{
    ResolveAll();
    int i = 0;
    for (auto _ : AState) {
        benchmark::DoNotOptimize(Manager->GetFileLink(Tree->Names[i]));
        if (++i == FileCount)
            i = 0;
    }
}
BENCHMARK(BM_CachedGetFileLink);

void BM_StatResolvedFile(benchmark::State &AState)
{
    struct stat status;
    int i = 0;
    for (auto _ : AState) {
        benchmark::DoNotOptimize(stat(Tree->RealPaths[i].constData(), &status));
        if (++i == FileCount)
            i = 0;
    }
}
BENCHMARK(BM_StatResolvedFile);

void BM_FirstResolutionOfAllNames(benchmark::State &AState)
{
    for (auto _ : AState) {
        AState.PauseTiming();
        DropCache();
        AState.ResumeTiming();
        ResolveAll();
    }
    AState.SetItemsProcessed(AState.iterations() * FileCount);
}
BENCHMARK(BM_FirstResolutionOfAllNames)->Unit(benchmark::kMillisecond);

void BM_StatCallsTheLayersForce(benchmark::State &AState)
{
    for (auto _ : AState)
        StatAllProbes();
    AState.SetItemsProcessed(AState.iterations() * FileCount);
}
BENCHMARK(BM_StatCallsTheLayersForce)->Unit(benchmark::kMillisecond);

// CPU time of this thread (user and system), so that other processes on a
// busy machine do not count; the best of ARuns.
double ThreadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double BestSeconds(int ARuns, const std::function<void()> &APrepare, const std::function<void()> &AAction)
{
    double best = 1e9;
    for (int i = 0; i < ARuns; ++i) {
        APrepare();
        const double start = ThreadSeconds();
        AAction();
        best = std::min(best, ThreadSeconds() - start);
    }
    return best;
}

void NoPreparation() {}

void Subscriber(void *) {}

void Report(const char *AGoal, double ARatio, bool AMet)
{
    std::printf("goal: %s: measured %.1fx %s\n", AGoal, ARatio, AMet ? "MET" : "NOT MET");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    TTree tree;
    Tree = &tree;
    const QString data = root.path() + QStringLiteral("/Data");
    BuildTree(data, tree);
    QDir().mkpath(data + QStringLiteral("/Layer5"));

    TFileManagerScope manager(data);
    Manager = FileManager();
    for (int layer = 0; layer < Layers; ++layer)
        Manager->ConnectDirectoryAs(LayerFolder(layer).toLower(), QStringLiteral(":active:"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    bool allMet = true;
    const int runs = 5;

    // Cached look-ups: all 20,000 names, against one stat() of each resolved file.
    ResolveAll();
    const double cached = BestSeconds(runs, NoPreparation, [] {
        for (int pass = 0; pass < 5; ++pass)
            ResolveAll();
    }) / (5.0 * FileCount);
    const double statOne = BestSeconds(runs, NoPreparation, [] {
        struct stat status;
        for (int pass = 0; pass < 5; ++pass)
            for (const QByteArray &path : Tree->RealPaths)
                benchmark::DoNotOptimize(stat(path.constData(), &status));
    }) / (5.0 * FileCount);
    const double hot = BestSeconds(runs, NoPreparation, [] {
        const QString &name = Tree->Names[FileCount / 2];
        for (int i = 0; i < FileCount; ++i)
            benchmark::DoNotOptimize(Manager->GetFileLink(name));
    }) / FileCount;
    std::printf("cached GetFileLink over all %d names: %.0f ns (%.2f M/s); one name again and again: %.0f ns; "
                "stat() of the file: %.0f ns (CPU time of the thread)\n",
                FileCount, cached * 1e9, 1e-6 / cached, hot * 1e9, statOne * 1e9);
    Report("cached look-up >= 20x faster than one stat()", statOne / cached, statOne / cached >= 20);
    allMet = allMet && statOne / cached >= 20;

    // First resolution, with the name cache and the disk listings dropped.
    std::size_t probeCount = 0;
    for (const auto &probes : tree.Probes)
        probeCount += probes.size();
    const double first = BestSeconds(runs, DropCache, ResolveAll);
    const double stats = BestSeconds(runs, NoPreparation, StatAllProbes);
    std::printf("first resolution of %d names: %.1f ms; the %zu stat() calls the layers force: %.1f ms\n", FileCount,
                first * 1e3, probeCount, stats * 1e3);
    Report("first resolution within 2x of the stat() calls (time ratio, lower is better)", first / stats,
           first / stats <= 2);
    allMet = allMet && first / stats <= 2;

    // Re-validation when a folder is connected over 20,000 cached links:
    // links nobody subscribed to are dropped, subscribed ones resolved again.
    const auto connectOver = [] { Manager->ConnectDirectoryAs(QStringLiteral("layer5"), QStringLiteral(":active:")); };
    const auto reconnect = [](bool ASubscribe) {
        Manager->DisconnectDirectory(QStringLiteral("layer5"), QStringLiteral(":active:"));
        DropCache();
        for (const QString &name : std::as_const(Tree->Names)) {
            TFileLink *link = Manager->GetFileLink(name);
            if (ASubscribe)
                link->Subscribe({nullptr, &Subscriber, nullptr});
        }
    };
    const double dropped = BestSeconds(runs, [&] { reconnect(false); }, connectOver);
    const double moved = BestSeconds(runs, [&] { reconnect(true); }, connectOver);
    std::printf("re-validation after connecting a folder over %d cached links: %.1f ms without subscribers "
                "(%.0f ns a link), %.1f ms all subscribed (%.0f ns a link)\n",
                FileCount, dropped * 1e3, dropped * 1e9 / FileCount, moved * 1e3, moved * 1e9 / FileCount);
    std::printf("re-validation against the stat() calls the layers force: %.2fx without subscribers, %.2fx subscribed\n",
                dropped / stats, moved / stats);
    Manager->DisconnectDirectory(QStringLiteral("layer5"), QStringLiteral(":active:"));
    return allMet ? 0 : 1;
}

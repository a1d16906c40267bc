// Territory bitmap speed on a 4096 x 4096 tone map of about 3000 territories
// (jittered Voronoi cells, some black cells and black rivers as gaps):
//  - SetMap with the centres against scikit-image's label (bench/map_label.py,
//    run on the same picture in the same run),
//  - reading and writing the run-length coded file against zlib,
//  - tone-map and link generation against one pass over every pixel's area,
//  - the peak memory of SetMap.
// Prints one line per goal with the measured ratio.
#include "BenchPeers.h"

#include "map/BitMapFileData.h"
#include "map/BitMapFileDataHelper.h"
#include "map/MapBuffer.h"
#include "map/ToneMapGenerator.h"
#include "map/ZoneLinksGenerator.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <dlfcn.h>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Builds one 4096 x 4096 tone map of jittered Voronoi cells from a fixed seed, turns it into a
// territory bitmap, and keeps the bitmap, its RLE file, its raw pixels and their level-6 deflate
// in the shared Fixture, which SetUp must fill before anything else. main then measures SetMap's
// peak memory in a forked child and skimage's labelling in a Python child, registers each case
// with five repetitions and a min statistic, and runs them through a reporter that records those
// minima. The minima are paired into ratios against zlib, skimage or a plain pass over the pixels,
// one printed line per goal.
constexpr int MapSize = 4096;
constexpr int CellsPerSide = 55; // 3025 cells

// zlib is reached through the library Qt already loads, so that the
// benchmark needs no link dependency of its own.
struct TZlib
{
    decltype(&::deflateInit2_) DeflateInit2 = nullptr;
    decltype(&::deflate) Deflate = nullptr;
    decltype(&::deflateEnd) DeflateEnd = nullptr;
    decltype(&::deflateBound) DeflateBound = nullptr;
    decltype(&::inflateInit_) InflateInit = nullptr;
    decltype(&::inflate) Inflate = nullptr;
    decltype(&::inflateEnd) InflateEnd = nullptr;

    bool Load()
    {
        // If the library or any of the seven symbols is missing, Load returns false and main
        // registers no zlib case, so those ratios print as not measured.
        void *lib = dlopen("libz.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return false;
        // deflateInit2_ and inflateInit_ are the functions behind zlib's deflateInit2 and
        // inflateInit macros; called through pointers, they get the version and the size of
        // z_stream by hand, as Compress and Uncompress pass them.
        DeflateInit2 = reinterpret_cast<decltype(DeflateInit2)>(dlsym(lib, "deflateInit2_"));
        Deflate = reinterpret_cast<decltype(Deflate)>(dlsym(lib, "deflate"));
        DeflateEnd = reinterpret_cast<decltype(DeflateEnd)>(dlsym(lib, "deflateEnd"));
        DeflateBound = reinterpret_cast<decltype(DeflateBound)>(dlsym(lib, "deflateBound"));
        InflateInit = reinterpret_cast<decltype(InflateInit)>(dlsym(lib, "inflateInit_"));
        Inflate = reinterpret_cast<decltype(Inflate)>(dlsym(lib, "inflate"));
        InflateEnd = reinterpret_cast<decltype(InflateEnd)>(dlsym(lib, "inflateEnd"));
        return DeflateInit2 && Deflate && DeflateEnd && DeflateBound && InflateInit && Inflate && InflateEnd;
    }

    // Deflates AData at ALevel into ATarget (sized by DeflateBound); bytes written.
    size_t Compress(const quint8 *AData, size_t ASize, quint8 *ATarget, size_t ACapacity, int ALevel) const
    {
        z_stream s{};
        // Window bits 15 and memory level 8 are what plain deflateInit uses; only the level
        // varies.
        DeflateInit2(&s, ALevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY, ZLIB_VERSION, int(sizeof(z_stream)));
        s.next_in = const_cast<quint8 *>(AData);
        s.avail_in = uInt(ASize);
        s.next_out = ATarget;
        s.avail_out = uInt(ACapacity);
        // A single Z_FINISH call reaches Z_STREAM_END only when all input was taken and the output
        // fit; otherwise the size returned is 0.
        const int status = Deflate(&s, Z_FINISH);
        const size_t written = ACapacity - s.avail_out;
        DeflateEnd(&s);
        return status == Z_STREAM_END ? written : 0;
    }

    bool Uncompress(const quint8 *AData, size_t ASize, quint8 *ATarget, size_t ACapacity) const
    {
        z_stream s{};
        InflateInit(&s, ZLIB_VERSION, int(sizeof(z_stream)));
        s.next_in = const_cast<quint8 *>(AData);
        s.avail_in = uInt(ASize);
        s.next_out = ATarget;
        s.avail_out = uInt(ACapacity);
        const int status = Inflate(&s, Z_FINISH);
        InflateEnd(&s);
        // True only when the stream ended and filled ACapacity exactly, so an inflated size other
        // than the pixel buffer's counts as a failure.
        return status == Z_STREAM_END && s.avail_out == 0;
    }
};

// What every case shares, built once by SetUp; the inflate cases decompress Deflated6, the load
// cases read RleFile.
struct TFixture
{
    QImage ToneMap;
    TBitMapFileData BitMap;
    QByteArray RleFile;
    QByteArray PixelBytes;
    std::vector<quint8> Deflated6;
    TZlib Zlib;
    bool HaveZlib = false;
};

TFixture *Fixture = nullptr;

QImage MakeToneMap()
{
    // A fixed seed, so every run builds the same picture.
    std::mt19937 random(20240611);
    // 4096 / 55 gives cells of about 74.5 pixels; jitter of at most 0.45 of a cell keeps each seed
    // between 0.05 and 0.95 of its own grid cell.
    const double cell = double(MapSize) / CellsPerSide;
    std::uniform_real_distribution<double> jitter(-0.45, 0.45);
    struct TSeed
    {
        double X, Y;
        quint32 Colour;
    };
    std::vector<TSeed> seeds;
    for (int gy = 0; gy < CellsPerSide; ++gy)
        for (int gx = 0; gx < CellsPerSide; ++gx) {
            // Colours fall between 1 and 0xFFFFFE, so only the one-in-40 draw makes a cell black:
            // on average about 75 of the 3025.
            quint32 colour = 1 + quint32(random() % 0xFFFFFE);
            if (random() % 40 == 0)
                colour = 0; // a black cell: no zone
            seeds.push_back(TSeed{(gx + 0.5 + jitter(random)) * cell, (gy + 0.5 + jitter(random)) * cell, colour});
        }
    QImage image(MapSize, MapSize, QImage::Format_RGB32);
    for (int y = 0; y < MapSize; ++y) {
        quint32 *row = reinterpret_cast<quint32 *>(image.scanLine(y));
        // The clamp keeps the last rows and columns in grid cell 54 should the division reach 55.
        const int gy = std::min(CellsPerSide - 1, int(y / cell));
        for (int x = 0; x < MapSize; ++x) {
            const int gx = std::min(CellsPerSide - 1, int(x / cell));
            double best = 1e30;
            quint32 colour = 0;
            // Only the 3 x 3 grid cells around the pixel's own are searched for the nearest seed,
            // since each seed lies inside its grid cell.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = gx + dx, sy = gy + dy;
                    if (sx < 0 || sy < 0 || sx >= CellsPerSide || sy >= CellsPerSide)
                        continue;
                    const TSeed &s = seeds[size_t(sy * CellsPerSide + sx)];
                    const double d = (s.X - x) * (s.X - x) + (s.Y - y) * (s.Y - y);
                    if (d < best) {
                        best = d;
                        colour = s.Colour;
                    }
                }
            // Opaque alpha over the seed's 24-bit colour, black for a black seed.
            row[x] = 0xFF000000u | colour;
        }
    }
    // Rivers: black sine bands two pixels wide that cut some cells in two.
    for (int r = 0; r < 6; ++r) {
        // River 0 centres near row 341, each swings 120 rows either way, and its wave repeats
        // about every 1885 columns.
        const double phase = r * 1.7, base = (r + 0.5) * MapSize / 6.0;
        for (int x = 0; x < MapSize; ++x) {
            const int y = int(base + 120 * std::sin(x / 300.0 + phase));
            for (int k = 0; k < 2; ++k)
                if (y + k >= 0 && y + k < MapSize)
                    image.setPixel(x, y + k, 0xFF000000u);
        }
    }
    return image;
}

void SetUp()
{
    Fixture = new TFixture;
    std::printf("generating a %d x %d tone map...\n", MapSize, MapSize);
    Fixture->ToneMap = MakeToneMap();
    TBitMapFileDataHelper::SetMap(Fixture->BitMap, Fixture->ToneMap);
    const TBitMapFileData &b = Fixture->BitMap;
    {
        QBuffer buffer(&Fixture->RleFile);
        buffer.open(QIODevice::WriteOnly);
        b.SaveToStream(buffer, true);
    }
    // Width × Height × BytesPerPixel bytes from the first row on: the rows are taken as one block,
    // the input both zlib cases use.
    Fixture->PixelBytes = QByteArray(reinterpret_cast<const char *>(b.GetScanLine(0)),
                                     qsizetype(b.Width()) * b.Height() * b.BytesPerPixel());
    Fixture->HaveZlib = Fixture->Zlib.Load();
    if (Fixture->HaveZlib) {
        // Sized to zlib's bound, then cut to the bytes level 6 wrote; a failed deflate leaves it
        // empty, so the inflate cases report an error and their ratios show as not measured.
        Fixture->Deflated6.resize(Fixture->Zlib.DeflateBound(nullptr, uLong(Fixture->PixelBytes.size())));
        Fixture->Deflated6.resize(Fixture->Zlib.Compress(reinterpret_cast<const quint8 *>(Fixture->PixelBytes.constData()),
                                                         size_t(Fixture->PixelBytes.size()), Fixture->Deflated6.data(),
                                                         Fixture->Deflated6.size(), 6));
    }
    std::printf("areas %d, %d bytes per pixel; pixels %lld bytes, RLE file %lld bytes, deflate level 6 %zu bytes\n",
                b.AreasCount(), b.BytesPerPixel(), qint64(Fixture->PixelBytes.size()), qint64(Fixture->RleFile.size()),
                Fixture->Deflated6.size());
}

void BM_SetMapWithCentres(benchmark::State &AState)
{
    // A new bitmap each pass, so every iteration labels the whole picture from nothing, as
    // skimage's label does.
    for (auto _ : AState) {
        TBitMapFileData bitmap;
        TBitMapFileDataHelper::SetMap(bitmap, Fixture->ToneMap);
        benchmark::DoNotOptimize(bitmap.AreasCount());
    }
}

void BM_LoadRle(benchmark::State &AState)
{
    // A fresh bitmap each pass allocates its pixel memory every time, as ZlibInflate allocates its
    // target.
    for (auto _ : AState) {
        QBuffer buffer(&Fixture->RleFile);
        buffer.open(QIODevice::ReadOnly);
        TBitMapFileData bitmap;
        bitmap.LoadFromStream(buffer);
        benchmark::DoNotOptimize(bitmap.GetScanLine(0));
    }
}

// Reading the map again into the same object: no fresh memory.
void BM_ReloadRle(benchmark::State &AState)
{
    TBitMapFileData bitmap;
    for (auto _ : AState) {
        QBuffer buffer(&Fixture->RleFile);
        buffer.open(QIODevice::ReadOnly);
        bitmap.LoadFromStream(buffer);
        benchmark::DoNotOptimize(bitmap.GetScanLine(0));
    }
}

void BM_ZlibInflateInto(benchmark::State &AState)
{
    const size_t size = size_t(Fixture->PixelBytes.size());
    // Allocated once outside the loop, to match ReloadRle's reuse of one bitmap.
    TMapBuffer target = AllocateMapBuffer(size);
    for (auto _ : AState) {
        if (!Fixture->Zlib.Uncompress(Fixture->Deflated6.data(), Fixture->Deflated6.size(), target.get(), size))
            AState.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(target.get());
    }
}

void BM_ZlibInflate(benchmark::State &AState)
{
    const size_t size = size_t(Fixture->PixelBytes.size());
    for (auto _ : AState) {
        // The same allocator as the bitmap's own pixel buffer.
        TMapBuffer target = AllocateMapBuffer(size);
        if (!Fixture->Zlib.Uncompress(Fixture->Deflated6.data(), Fixture->Deflated6.size(), target.get(), size))
            AState.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(target.get());
    }
}

void BM_SaveRle(benchmark::State &AState)
{
    // Reserved once at twice the RLE file's size, then emptied each pass before the save writes
    // into it.
    QByteArray bytes;
    bytes.reserve(Fixture->RleFile.size() * 2);
    for (auto _ : AState) {
        bytes.resize(0);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Fixture->BitMap.SaveToStream(buffer, true);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_ZlibDeflate1(benchmark::State &AState)
{
    const size_t size = size_t(Fixture->PixelBytes.size());
    // The target holds zlib's bound, so each level-1 call can finish in one step.
    std::vector<quint8> target(Fixture->Zlib.DeflateBound(nullptr, uLong(size)));
    for (auto _ : AState) {
        const size_t written = Fixture->Zlib.Compress(reinterpret_cast<const quint8 *>(Fixture->PixelBytes.constData()),
                                                      size, target.data(), target.size(), 1);
        benchmark::DoNotOptimize(written);
    }
}

void BM_ToneMap(benchmark::State &AState)
{
    for (auto _ : AState) {
        const QImage picture = TToneMapGenerator::GenerateBitMap(Fixture->BitMap);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void BM_Links(benchmark::State &AState)
{
    for (auto _ : AState) {
        const QList<QList<qint32>> links = TZoneLinksGenerator::GenerateLinks(Fixture->BitMap);
        benchmark::DoNotOptimize(links.size());
    }
}

// The floor: every pixel's area read once, through the rows.
template <typename TPixel>
quint64 SumRows(const TBitMapFileData &ABitMap)
{
    quint64 sum = 0;
    // TPixel must match the bitmap's bytes per pixel; the 64-bit sum keeps the reads from being
    // dropped.
    for (qint32 y = 0; y < ABitMap.Height(); ++y) {
        const TPixel *row = reinterpret_cast<const TPixel *>(ABitMap.GetScanLine(y));
        for (qint32 x = 0; x < ABitMap.Width(); ++x)
            sum += row[x];
    }
    return sum;
}

void BM_FloorPassRows(benchmark::State &AState)
{
    const TBitMapFileData &b = Fixture->BitMap;
    for (auto _ : AState) {
        // Widths of 1 and 2 bytes get their own type; any other is read as 32-bit.
        quint64 sum = b.BytesPerPixel() == 1 ? SumRows<quint8>(b)
                      : b.BytesPerPixel() == 2 ? SumRows<quint16>(b)
                                               : SumRows<quint32>(b);
        benchmark::DoNotOptimize(sum);
    }
}

// The same floor through the per-pixel look-up.
void BM_FloorPassGetAreaAt(benchmark::State &AState)
{
    const TBitMapFileData &b = Fixture->BitMap;
    for (auto _ : AState) {
        quint64 sum = 0;
        // The same sum as the row pass, each pixel through the look-up instead of a row pointer.
        for (qint32 y = 0; y < b.Height(); ++y)
            for (qint32 x = 0; x < b.Width(); ++x)
                sum += quint64(b.GetAreaAt(QPoint(x, y)));
        benchmark::DoNotOptimize(sum);
    }
}

// Keeps, per case name, the adjusted CPU time of the min aggregate in the case's unit,
// milliseconds here; failed cases are left out.
class TCollectingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &ARuns) override
    {
        for (const Run &run : ARuns)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min" && !run.error_occurred)
                Times[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(ARuns);
    }
    double Time(const std::string &AName) const
    {
        const auto it = Times.find(AName);
        // 0 for a case that failed or never ran, such as the zlib cases without zlib.
        return it == Times.end() ? 0 : it->second;
    }
    std::map<std::string, double> Times;
};

// Peak resident memory SetMap adds, measured in a child process so that no
// earlier run's freed blocks hide or inflate it.
qint64 SetMapPeakBytes()
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    // The child is a copy of this process and already holds the tone map; if fork fails, the read
    // below finds no writer and the result is -1.
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        qint64 result = -1;
        // Writing 5 to clear_refs resets the peak resident size the kernel reports as VmHWM to the
        // present one, so the peak read after SetMap is its own; if the write fails the child
        // sends -1.
        if (reset.open(QIODevice::WriteOnly) && reset.write("5") == 1) {
            reset.close();
            const qint64 before = StatusKb("VmRSS:");
            TBitMapFileData bitmap;
            TBitMapFileDataHelper::SetMap(bitmap, Fixture->ToneMap);
            // kB to bytes: a rise of 120,000 kB gives 122,880,000 bytes.
            result = (StatusKb("VmHWM:") - before) * 1024;
        }
        (void)!write(pipeEnds[1], &result, sizeof(result));
        // _exit skips exit's cleanup, so the child neither flushes output buffered before the fork
        // a second time nor runs the destructors of its copied objects.
        _exit(0);
    }
    close(pipeEnds[1]);
    qint64 result = -1;
    // A short read, as when the child died before writing, gives -1.
    if (read(pipeEnds[0], &result, sizeof(result)) != sizeof(result))
        result = -1;
    close(pipeEnds[0]);
    // Reaps the child so it does not remain a zombie.
    waitpid(child, nullptr, 0);
    return result;
}

// CPU seconds of skimage.measure.label on the same picture, from the peer
// script. CPU time on both sides: the machine may be shared.
double SkimageSeconds(QString &ADetails)
{
    QTemporaryDir dir;
    // Two 32-bit words, width then height, then each pixel as a 32-bit word with alpha cleared, in
    // this machine's byte order: 8 + 4096 × 4096 × 4 = 67,108,872 bytes.
    const QString path = dir.filePath(QStringLiteral("tonemap.raw"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    const QImage &map = Fixture->ToneMap;
    const quint32 size[2] = {quint32(map.width()), quint32(map.height())};
    file.write(reinterpret_cast<const char *>(size), sizeof(size));
    std::vector<quint32> row(size_t(map.width()));
    for (int y = 0; y < map.height(); ++y) {
        const quint32 *source = reinterpret_cast<const quint32 *>(map.constScanLine(y));
        for (int x = 0; x < map.width(); ++x)
            row[size_t(x)] = source[x] & 0x00FFFFFFu;
        file.write(reinterpret_cast<const char *>(row.data()), qint64(row.size() * 4));
    }
    file.close();

    // Beside this source (the compiler's file name may be relative to the
    // build folder, not to where the program runs).
    const QString script = QStringLiteral(VELMORA_BENCH_SOURCE_DIR "/map_label.py");
    const QString interpreter = PeerPython();
    QProcess python;
    // dir and the file stay until this function returns, after the script has finished.
    python.start(interpreter, {script, path});
    // On failure or a ten-minute timeout the details hold the script's error output and 0 is
    // returned, which the ratio treats as not measured.
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        ADetails = QString::fromLocal8Bit(python.readAllStandardError()).trimmed();
        return 0;
    }
    const QString out = QString::fromLocal8Bit(python.readAllStandardOutput()).trimmed();
    ADetails = out;
    // The first space-separated token starting seconds= gives the value; the whole output is kept
    // as details.
    for (const QString &part : out.split(' '))
        if (part.startsWith(QStringLiteral("seconds=")))
            return part.mid(8).toDouble();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // SetUp comes first: the peak, the peer and every case read Fixture.
    SetUp();

    const qint64 peak = SetMapPeakBytes();
    QString skimageDetails;
    const double skimage = SkimageSeconds(skimageDetails);
    std::printf("skimage peer: %s\n", qPrintable(skimageDetails));

    // The least CPU time of five repetitions on both sides, as the peer
    // script does: the machine may be shared.
    const auto add = [](const char *AName, void (*AFunction)(benchmark::State &)) {
        benchmark::RegisterBenchmark(AName, AFunction)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ComputeStatistics("min", [](const std::vector<double> &AValues) {
                return *std::min_element(AValues.begin(), AValues.end());
            })
            ->DisplayAggregatesOnly(true);
    };
    add("SetMapWithCentres", BM_SetMapWithCentres);
    add("LoadRle", BM_LoadRle);
    add("ReloadRle", BM_ReloadRle);
    add("SaveRle", BM_SaveRle);
    if (Fixture->HaveZlib) {
        add("ZlibInflate", BM_ZlibInflate);
        add("ZlibInflateInto", BM_ZlibInflateInto);
        add("ZlibDeflate1", BM_ZlibDeflate1);
    }
    add("ToneMap", BM_ToneMap);
    add("Links", BM_Links);
    add("FloorPassRows", BM_FloorPassRows);
    add("FloorPassGetAreaAt", BM_FloorPassGetAreaAt);

    TCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Milliseconds, since every case's unit is kMillisecond.
    const auto ms = [&](const char *AName) { return reporter.Time(AName); };
    // 0 when either side is missing or not positive, so PrintRatio says not measured.
    const auto ratio = [](double ANumerator, double ADenominator) {
        return ANumerator > 0 && ADenominator > 0 ? ANumerator / ADenominator : 0;
    };
    // 4096 × 4096 × 4 = 67,108,864 bytes, the 32-bit picture the peak is compared with.
    const double pictureBytes = double(Fixture->ToneMap.width()) * Fixture->ToneMap.height() * 4;
    std::printf("\nRatios of the least CPU time of five repetitions (single-threaded on both sides):\n");
    // skimage's seconds become milliseconds to match ours: 0.9 s against 300 ms gives 3.0, the
    // stretch goal.
    PrintRatio("SetMap+centres vs skimage.label", ratio(skimage * 1000, ms("SetMapWithCentres")),
         "skimage time / ours; goal >= 1x, stretch 3x");
    PrintRatio("LoadFromStream (RLE) vs zlib inflate (level 6), both into fresh memory",
         ratio(ms("ZlibInflate"), ms("LoadRle")), "inflate time / ours; goal >= 5x");
    PrintRatio("LoadFromStream (RLE) vs zlib inflate (level 6), both into an existing buffer",
         ratio(ms("ZlibInflateInto"), ms("ReloadRle")), "inflate time / ours; goal >= 5x");
    PrintRatio("SaveToStream (RLE) vs zlib deflate (level 1)", ratio(ms("ZlibDeflate1"), ms("SaveRle")),
         "deflate time / ours; goal >= 2x");
    // Two readings of "one pass that reads every pixel's area once": a
    // vectorised sum over the rows, and one GetAreaAt per pixel.
    PrintRatio("Tone-map generation vs a pass over the rows", ratio(ms("ToneMap"), ms("FloorPassRows")),
         "ours / pass; goal <= 2x");
    PrintRatio("Tone-map generation vs one GetAreaAt per pixel", ratio(ms("ToneMap"), ms("FloorPassGetAreaAt")),
         "ours / pass; goal <= 2x");
    PrintRatio("Link generation vs a pass over the rows", ratio(ms("Links"), ms("FloorPassRows")),
         "ours / pass; goal <= 2x");
    PrintRatio("Link generation vs one GetAreaAt per pixel", ratio(ms("Links"), ms("FloorPassGetAreaAt")),
         "ours / pass; goal <= 2x");
    // A peak of 125,829,120 bytes gives 1.875, within the goal; -1 or 0 prints as not measured.
    PrintRatio("SetMap peak memory vs the 32-bit picture", peak > 0 ? peak / pictureBytes : 0,
         "extra resident bytes / picture bytes; goal <= 2.5x");
    return 0;
}

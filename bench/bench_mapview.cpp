// Map view speed on a 4096 x 4096 map of about 500 zones (a brick wall of
// 200 x 160 cells):
//  - UpdateImage of a 1600 x 1000 window at levels 0 and 4 against one bare
//    QPainter::drawImage of the same rectangle of the same picture,
//  - making a zoom level against QImage::scaled with smooth transformation,
//  - building the extended highlight of a zone with 12 linked zones against
//    one UpdateImage of the window at level 0.
// Prints one line per goal with the measured ratio.
#include "BenchPeers.h"

#include "map/BitMapFileData.h"
#include "map/BitMapFileDataHelper.h"
#include "map/view/EditGB.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Both generated images are MapSize square; at 160-pixel rows this gives 26 brick rows (0 to 25),
// and with the half-cell shift at most 21 columns ((4095 + 100) / 200 = 20).
constexpr int MapSize = 4096;
constexpr int CellWidth = 200;
constexpr int CellHeight = 160;
constexpr int WindowWidth = 1600;
constexpr int WindowHeight = 1000;

// One shared state for every benchmark, built by SetUp before any run and never freed; the
// benchmarks all reuse the same View, Target and Painter, so the state one benchmark leaves
// (scale, highlight) is what the next one starts from.
struct TFixture
{
    TBitMapFileData Bitmap;
    std::shared_ptr<QImage> Picture;
    TEditGB View;
    QImage Target{WindowWidth, WindowHeight, QImage::Format_RGB32};
    QPainter Painter;
    qint32 Zone = 0;
    QVector<TAreaInfo> Links;
};
// Read by the benchmark functions and by the lambdas that hand out Links, so SetUp must run before
// RunSpecifiedBenchmarks.
TFixture *Fixture = nullptr;

// Bricks: every other row shifted by half a cell, so that each zone has six
// neighbours; the colour of a cell is its number.
QImage ToneMap()
{
    QImage tone(MapSize, MapSize, QImage::Format_RGB32);
    for (int y = 0; y < MapSize; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(tone.scanLine(y));
        const int r = y / CellHeight;
        // Odd rows shift by half a cell (100 px), so each cell borders two cells in the row above
        // and two in the row below.
        const int shift = (r % 2) * (CellWidth / 2);
        for (int x = 0; x < MapSize; ++x) {
            const int c = (x + shift) / CellWidth;
            // The multiplier 64 exceeds the column count, so distinct cells get distinct values,
            // and +1 keeps them nonzero; e.g. pixel (150, 200): r = 1, shift = 100, c = 250 / 200
            // = 1, value 64 + 1 + 1 = 66.
            row[x] = 0xFF000000u | quint32(r * 64 + c + 1);
        }
    }
    return tone;
}

// A terrain-like picture: smooth waves with some grain.
QImage Picture()
{
    QImage picture(MapSize, MapSize, QImage::Format_RGB32);
    // Fixed seed, so every run draws the same picture and timings compare like with like.
    quint32 state = 12345;
    for (int y = 0; y < MapSize; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < MapSize; ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = int(state >> 28);
            // grain is the top 4 bits (0 to 15), so g stays within 50 to 145 and every channel
            // stays within 0 to 255.
            const int g = 90 + int(40 * std::sin(x * 0.01) * std::cos(y * 0.013)) + grain;
            row[x] = qRgb(g / 2 + 20, g, g / 3 + 10);
        }
    }
    return picture;
}

void SetUp()
{
    Fixture = new TFixture;
    TBitMapFileDataHelper::SetMap(Fixture->Bitmap, ToneMap());
    Fixture->Picture = std::make_shared<QImage>(Picture());
    TEditGB &view = Fixture->View;
    view.Image().SetBitMap(&Fixture->Bitmap);
    view.Image().SetPicture(Fixture->Picture);
    view.SetOutWidth(WindowWidth);
    view.SetOutHeight(WindowHeight);
    // The View's resulting CurrX and CurrY also give the source rectangle of BM_DrawImage, so both
    // sides copy the same region.
    view.DragTo(1200, 1400);
    // The painter is begun once and stays active on Target; every UpdateImage and drawImage draws
    // through it.
    Fixture->Painter.begin(&Fixture->Target);
    view.SetOutput(&Fixture->Painter);

    // The zone at the map's middle and the twelve zones whose centres lie
    // nearest to its own.
    const QPoint middle(MapSize / 2, MapSize / 2);
    Fixture->Zone = view.GetAreaAt(middle);
    const QPoint centre = view.GetAreaCenter(Fixture->Zone);
    // Pairs of squared distance and area number: sorting them orders by distance, and ties fall to
    // the lower area number, so the chosen links do not change from run to run.
    std::vector<std::pair<qint64, qint32>> byDistance;
    for (qint32 area = 1; area <= view.AreasCount(); ++area) {
        if (area == Fixture->Zone)
            continue;
        const QPoint d = view.GetAreaCenter(area) - centre;
        byDistance.emplace_back(qint64(d.x()) * d.x() + qint64(d.y()) * d.y(), area);
    }
    std::sort(byDistance.begin(), byDistance.end());
    // Needs at least twelve other areas; with fewer, byDistance would be indexed past its end.
    for (int i = 0; i < 12; ++i)
        Fixture->Links.append(TAreaInfo {byDistance[size_t(i)].second, QColor(0, 255, 255)});
}

void AtLevel(int ALevel)
{
    Fixture->View.SetScale(ALevel);
    Fixture->View.ScaledMap(); // made before timing
}

void BM_DrawImage(benchmark::State &AState)
{
    AtLevel(int(AState.range(0)));
    TEditGB &view = Fixture->View;
    const QImage &picture = view.ScaledMap();
    // The window's origin converted to the current level, with the window's own size, so the bare
    // copy matches what UpdateImage shows.
    const QRect source(view.ConvertToCurrentScale(view.CurrX()), view.ConvertToCurrentScale(view.CurrY()),
                       WindowWidth, WindowHeight);
    for (auto _ : AState) {
        Fixture->Painter.drawImage(QPoint(0, 0), picture, source);
        // Keeps the draw from counting as unused work that the optimiser could drop.
        benchmark::DoNotOptimize(Fixture->Target.constBits());
    }
}

void BM_UpdateImage(benchmark::State &AState)
{
    AtLevel(int(AState.range(0)));
    for (auto _ : AState) {
        Fixture->View.UpdateImage();
        benchmark::DoNotOptimize(Fixture->Target.constBits());
    }
}

// The window at level 0 with the current zone's highlight drawn over it.
void BM_UpdateImageHighlighted(benchmark::State &AState)
{
    AtLevel(0);
    TEditGB &view = Fixture->View;
    // The generator reads Fixture->Links each time, so every highlight built from it gets the same
    // twelve links.
    view.SetBacklightGenerator([] {
        auto backlight = std::make_unique<TExtendedBacklight>();
        backlight->SetFillAlpha(17);
        backlight->SetGetExtendedAreaList([](qint32) { return Fixture->Links; });
        return backlight;
    });
    view.SetBacklightForArea(Fixture->Zone, QColor(0, 255, 0));
    for (auto _ : AState) {
        view.UpdateImage();
        benchmark::DoNotOptimize(Fixture->Target.constBits());
    }
    // The View is shared, so the highlight is stopped here; otherwise the benchmarks that run
    // after this one would draw it too.
    view.StopBacklight();
}

void BM_MakeLevel(benchmark::State &AState)
{
    TEditGB &view = Fixture->View;
    // No AtLevel here: each iteration rebuilds the level through RefreshScales, which is the work
    // being timed.
    view.SetScale(int(AState.range(0)));
    for (auto _ : AState) {
        view.RefreshScales();
        benchmark::DoNotOptimize(view.ScaledMap().constBits());
    }
}

void BM_QImageScaled(benchmark::State &AState)
{
    TEditGB &view = Fixture->View;
    view.SetScale(int(AState.range(0)));
    // The level's own size, so QImage::scaled produces an image of the same dimensions as the one
    // the View makes.
    const QSize size(view.ScaleWidth(), view.ScaleHeight());
    for (auto _ : AState) {
        QImage scaled = Fixture->Picture->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
}

void BM_ExtendedHighlight(benchmark::State &AState)
{
    AtLevel(int(AState.range(0)));
    for (auto _ : AState) {
        TExtendedBacklight backlight;
        backlight.SetFillAlpha(17);
        backlight.SetGetExtendedAreaList([](qint32) { return Fixture->Links; });
        backlight.BuildArea(Fixture->View, Fixture->Zone, QColor(0, 255, 0));
        benchmark::DoNotOptimize(backlight.Backlight().constBits());
    }
    AState.counters["pixels"] = 0;
    // Built once outside the timed loop, only to report the highlight's size in pixels as a
    // counter.
    TExtendedBacklight sample;
    sample.SetGetExtendedAreaList([](qint32) { return Fixture->Links; });
    sample.BuildArea(Fixture->View, Fixture->Zone, QColor(0, 255, 0));
    AState.counters["pixels"] = double(sample.Width()) * sample.Height();
}

class TCollectingReporter : public benchmark::ConsoleReporter
{
public:
    // Keeps only the "min" aggregate of each benchmark, in the registered unit (ms); a name
    // without "/min_time" is kept whole, which is why Time matches by prefix.
    void ReportRuns(const std::vector<Run> &ARuns) override
    {
        for (const Run &run : ARuns)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min" && !run.error_occurred)
                Times[run.run_name.str().substr(0, run.run_name.str().find("/min_time"))] =
                    run.GetAdjustedRealTime();
        // Still forwards to the console reporter, so the usual table prints as well.
        ConsoleReporter::ReportRuns(ARuns);
    }
    double Time(const std::string &AName) const
    {
        // A prefix only counts when followed by the end, '/' or '_', so "MakeLevel/1" never picks
        // up a name such as "MakeLevel/10"; a name with no match yields 0.
        for (const auto &[name, time] : Times)
            if (name.rfind(AName, 0) == 0 && (name.size() == AName.size() || name[AName.size()] == '/' ||
                                               name[AName.size()] == '_'))
                return time;
        return 0;
    }
    std::map<std::string, double> Times;
};

} // namespace

int main(int argc, char **argv)
{
    // Made before benchmark::Initialize so that Qt consumes its own arguments first, and before
    // SetUp, which paints with QPainter.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // After Initialize and before running, as every benchmark reads Fixture.
    SetUp();

    // Wall time, the least of five repetitions: Qt's smooth scaling may run
    // on several threads, and the machine may be shared.
    const auto add = [](const char *AName, void (*AFunction)(benchmark::State &), int ALevel) {
        // DisplayAggregatesOnly hides the five single runs; the custom "min" aggregate is the
        // figure the reporter collects.
        benchmark::RegisterBenchmark(AName, AFunction)
            ->Arg(ALevel)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5)
            ->ComputeStatistics("min", [](const std::vector<double> &AValues) {
                return *std::min_element(AValues.begin(), AValues.end());
            })
            ->DisplayAggregatesOnly(true);
    };
    for (int level : {0, 4}) {
        add("DrawImage", BM_DrawImage, level);
        add("UpdateImage", BM_UpdateImage, level);
        add("ExtendedHighlight", BM_ExtendedHighlight, level);
    }
    add("UpdateImageHighlighted", BM_UpdateImageHighlighted, 0);
    for (int level : {1, 4}) {
        add("MakeLevel", BM_MakeLevel, level);
        add("QImageScaled", BM_QImageScaled, level);
    }

    // Passed as the display reporter, so it sees every run to collect the minima.
    TCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ms = [&](const std::string &AName) { return reporter.Time(AName); };
    const auto ratio = [](double ANumerator, double ADenominator) {
        // Yields 0 when either time is missing (e.g. filtered out on the command line) instead of
        // dividing by zero.
        return ANumerator > 0 && ADenominator > 0 ? ANumerator / ADenominator : 0;
    };
    std::printf("\nRatios of the least wall time of five repetitions (4096 x 4096 map, 1600 x 1000 window):\n");
    PrintRatio("UpdateImage level 0 vs QPainter::drawImage", ratio(ms("UpdateImage/0"), ms("DrawImage/0")),
         "ours / drawImage; goal <= 1.5x");
    PrintRatio("UpdateImage level 4 vs QPainter::drawImage", ratio(ms("UpdateImage/4"), ms("DrawImage/4")),
         "ours / drawImage; goal <= 1.5x");
    PrintRatio("Making zoom level 4 vs QImage::scaled (smooth)", ratio(ms("MakeLevel/4"), ms("QImageScaled/4")),
         "ours / scaled; goal <= 1.2x");
    PrintRatio("Making zoom level 1 vs QImage::scaled (smooth)", ratio(ms("MakeLevel/1"), ms("QImageScaled/1")),
         "ours / scaled; goal <= 1.2x");
    PrintRatio("Extended highlight (12 links) level 0 vs UpdateImage level 0",
         ratio(ms("ExtendedHighlight/0"), ms("UpdateImage/0")), "ours / UpdateImage; goal <= 3x");
    PrintRatio("Extended highlight (12 links) level 4 vs UpdateImage level 0",
         ratio(ms("ExtendedHighlight/4"), ms("UpdateImage/0")), "ours / UpdateImage; goal <= 3x");
    PrintRatio("UpdateImage level 0 with that highlight vs QPainter::drawImage",
         ratio(ms("UpdateImageHighlighted/0"), ms("DrawImage/0")), "for information");
    return 0;
}

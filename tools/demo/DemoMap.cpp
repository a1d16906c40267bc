/*
 * Builds the demo's zone map, the painted ground under it and per-zone data. MakeSites places one
 * jittered site per grid cell; Build labels every pixel with its nearest site after warping the
 * pixel by smooth noise, paints each cell in its own colour into Bitmap, merges cut-off slivers,
 * then derives ToneMap, Links and Centres from the final Bitmap. Height and moisture noise,
 * sampled on a coarse TGrid and interpolated, give the Terrain colours, a ground kind per pixel in
 * GroundAt and the commonest kind per zone in Ground. The heavy passes spread rows over threads,
 * each thread writing only its own rows or its own count table.
 */
#include "DemoMap.h"

#include "DemoRandom.h"

#include "map/BitMapFileDataHelper.h"
#include "map/ToneMapGenerator.h"
#include "map/ZoneLinksGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

namespace {

// Smooth fields are sampled on a coarse grid and interpolated per pixel:
// the large map has 16 million pixels.
constexpr int GridStep = 4;

// Values sampled every GridStep pixels. The three extra points per axis keep the right and lower
// neighbours that Sample reads inside the grid: width 1000 gives 253 points covering x 0 to 1008.
class TGrid
{
public:
    TGrid(int AWidth, int AHeight)
        : FWidth(AWidth / GridStep + 3)
        , FHeight(AHeight / GridStep + 3)
        , FValues(FWidth * FHeight)
    {}

    // Calls AFunction with the pixel coordinates of each grid point, row by row.
    template <typename TFunction>
    void Fill(TFunction AFunction)
    {
        for (int gy = 0; gy < FHeight; ++gy)
            for (int gx = 0; gx < FWidth; ++gx)
                FValues[gy * FWidth + gx] = AFunction(double(gx * GridStep), double(gy * GridStep));
    }
    // Clamping makes reads past the edge, such as the gx - 1 of the relief pass at the left
    // border, return the border value.
    double At(int GX, int GY) const
    {
        GX = std::clamp(GX, 0, FWidth - 1);
        GY = std::clamp(GY, 0, FHeight - 1);
        return FValues[GY * FWidth + GX];
    }
    // Bilinear interpolation between the four surrounding grid points: X = 6 gives gx = 1 and tx =
    // 0.5, halfway between the points at x = 4 and x = 8.
    double Sample(int X, int Y) const
    {
        const int gx = X / GridStep;
        const int gy = Y / GridStep;
        const double tx = double(X % GridStep) / GridStep;
        const double ty = double(Y % GridStep) / GridStep;
        const double a = At(gx, gy);
        const double b = At(gx + 1, gy);
        const double c = At(gx, gy + 1);
        const double d = At(gx + 1, gy + 1);
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
    }
    // The value below which AFraction of the grid lies.
    double Quantile(double AFraction) const
    {
        // Works on a copy, so the grid itself stays unsorted; nth_element only partitions, in
        // linear time.
        std::vector<double> sorted(FValues.begin(), FValues.end());
        // 0 gives the smallest value, and 1 is clamped to the last index, the largest. With 1000
        // values, 0.07 picks index 70.
        const size_t index = std::min(sorted.size() - 1, size_t(AFraction * double(sorted.size())));
        std::nth_element(sorted.begin(), sorted.begin() + qsizetype(index), sorted.end());
        return sorted[index];
    }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

private:
    int FWidth;
    int FHeight;
    std::vector<double> FValues;
};

struct TRgb {
    double R, G, B;
};

// T is clamped, so callers may pass ratios that fall outside 0 to 1, as the terrain pass does.
TRgb Mix(const TRgb &A, const TRgb &B, double T)
{
    T = std::clamp(T, 0.0, 1.0);
    return {A.R + (B.R - A.R) * T, A.G + (B.G - A.G) * T, A.B + (B.B - A.B) * T};
}

// Smoothstep: 0 below AEdge0, 1 above AEdge1, with a flat start and end, so neighbouring kinds of
// ground blend without a visible seam; the midpoint gives 0.5.
double Smooth(double AEdge0, double AEdge1, double X)
{
    const double t = std::clamp((X - AEdge0) / (AEdge1 - AEdge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Each channel is scaled by the shade, shifted by the grain, rounded and clamped: 140 with shade
// 1.1 and grain 3 gives 157.
QRgb ToPixel(const TRgb &AColor, double AShade, double AGrain)
{
    auto channel = [&](double V) { return std::clamp(int(std::lround(V * AShade + AGrain)), 0, 255); };
    return qRgb(channel(AColor.R), channel(AColor.G), channel(AColor.B));
}

// Runs ARow(y, worker) for every row, rows spread over the cores. Every
// pixel is computed on its own, so the result does not depend on the split.
template <typename TFunction>
int ForEachRow(int AHeight, TFunction ARow)
{
    // At least one thread even when the core count is reported as 0, and at most 8. Worker w takes
    // rows w, w + workers and so on.
    const int workers = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    std::vector<std::thread> threads;
    for (int worker = 0; worker < workers; ++worker)
        threads.emplace_back([=] {
            for (int y = worker; y < AHeight; y += workers)
                ARow(y, worker);
        });
    // All threads are joined before returning, so the references the row functions capture stay
    // valid for their whole run.
    for (std::thread &thread : threads)
        thread.join();
    return workers;
}

// Same formula as ForEachRow, so per-worker tables sized with it have one entry for every worker
// index ForEachRow hands out.
int WorkersCount()
{
    return std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
}

// A colour per cell that no other cell has: an odd multiplier is a
// bijection modulo 2^24, and cell index + 1 is never 0 (black, no zone).
QRgb CellColour(int AIndex)
{
    // Alpha is forced opaque, so the colour compares equal to what a RGB32 image stores.
    return 0xFF000000u | ((quint32(AIndex + 1) * 0x9E3779u) & 0xFFFFFFu);
}

} // namespace

QVector<QPointF> TDemoMap::MakeSites(const TDemoMapParams &AParams) const
{
    // Seeded from the parameters, so the same parameters always give the same sites.
    TDemoRandom random(AParams.Seed * 1000003ULL + 17);
    const double cellWidth = double(AParams.Width) / AParams.Columns;
    const double cellHeight = double(AParams.Height) / AParams.Rows;
    QVector<QPointF> sites;
    sites.reserve(AParams.Columns * AParams.Rows);
    // Row-major, so site index = row * Columns + column, the order nearestSite relies on. The
    // jitter stays within 0.38 of a cell from the centre, keeping each site inside its own cell:
    // column 2 with cellWidth 100 and jitter -0.38 gives x = 212.
    for (int row = 0; row < AParams.Rows; ++row)
        for (int column = 0; column < AParams.Columns; ++column)
            sites.append(QPointF((column + 0.5 + random.Real(-0.38, 0.38)) * cellWidth,
                                 (row + 0.5 + random.Real(-0.38, 0.38)) * cellHeight));
    return sites;
}

void TDemoMap::Build(const TDemoMapParams &AParams)
{
    const int width = AParams.Width;
    const int height = AParams.Height;
    const double cellWidth = double(width) / AParams.Columns;
    const double cellHeight = double(height) / AParams.Rows;
    // The shorter cell side sets the size of the border wander and the wavelength of its noise.
    const double cell = std::min(cellWidth, cellHeight);
    const QVector<QPointF> sites = MakeSites(AParams);
    // One cell per site; compared below with the areas the bitmap finds.
    CellsCount = int(sites.size());

    // Borders wander a little. The displacement changes slower than the
    // pixels move (its slope stays below 1), so every cell stays one piece.
    const quint32 seed = AParams.Seed * 7919u;
    TGrid warpX(width, height);
    TGrid warpY(width, height);
    // Two octaves: a broad wander at a wavelength of 0.7 cell weighted 0.10 cell, and finer detail
    // at 0.25 cell weighted 0.02 cell. Offsets from seed keep the four noise layers apart.
    warpX.Fill([&](double X, double Y) {
        return 0.10 * cell * (2 * DemoNoise::Value(X / (0.7 * cell), Y / (0.7 * cell), seed + 1) - 1)
               + 0.02 * cell * (2 * DemoNoise::Value(X / (0.25 * cell), Y / (0.25 * cell), seed + 2) - 1);
    });
    warpY.Fill([&](double X, double Y) {
        return 0.10 * cell * (2 * DemoNoise::Value(X / (0.7 * cell), Y / (0.7 * cell), seed + 3) - 1)
               + 0.02 * cell * (2 * DemoNoise::Value(X / (0.25 * cell), Y / (0.25 * cell), seed + 4) - 1);
    });

    auto nearestSite = [&](int X, int Y) {
        // The warped point is clamped into the image, so its row and column stay inside the site
        // grid.
        const double qx = std::clamp(X + warpX.Sample(X, Y), 0.0, double(width - 1));
        const double qy = std::clamp(Y + warpY.Sample(X, Y), 0.0, double(height - 1));
        const int column = int(qx / cellWidth);
        const int row = int(qy / cellHeight);
        int best = 0;
        double bestDistance = 1e300;
        // A site lies in its own grid cell, so the nearest one is at most
        // two cells away.
        for (int r = std::max(row - 2, 0); r <= std::min(row + 2, AParams.Rows - 1); ++r)
            for (int c = std::max(column - 2, 0); c <= std::min(column + 2, AParams.Columns - 1); ++c) {
                const int index = r * AParams.Columns + c;
                const double dx = sites[index].x() - qx;
                const double dy = sites[index].y() - qy;
                const double distance = dx * dx + dy * dy;
                // Strict comparison: on a tie the first site in scan order wins, so labels are the
                // same on every run.
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = index;
                }
            }
        return best;
    };

    // Which cell each pixel belongs to. Borders wander slower than a block
    // of GridStep pixels, so a block whose four corners agree lies inside
    // one cell and only blocks on a border are looked at pixel by pixel.
    std::vector<int> labels(size_t(width) * size_t(height));
    // Rounded up, so a partial block covers the right and bottom edges: width 10 gives 3 blocks,
    // the last covering x 8 and 9.
    const int blocksX = (width + GridStep - 1) / GridStep;
    const int blocksY = (height + GridStep - 1) / GridStep;
    std::vector<int> corners(size_t(blocksX + 1) * size_t(blocksY + 1));
    // Corners are computed in a pass of their own; the block pass reads them only after this
    // pass's threads have joined.
    ForEachRow(blocksY + 1, [&](int ABy, int) {
        for (int bx = 0; bx <= blocksX; ++bx)
            corners[size_t(ABy) * (blocksX + 1) + bx] =
                nearestSite(std::min(bx * GridStep, width - 1), std::min(ABy * GridStep, height - 1));
    });
    ForEachRow(blocksY, [&](int by, int) {
        for (int bx = 0; bx < blocksX; ++bx) {
            const int a = corners[size_t(by) * (blocksX + 1) + bx];
            // A block counts as inside one cell only when all four corner labels are equal.
            const bool inside = a == corners[size_t(by) * (blocksX + 1) + bx + 1]
                                && a == corners[size_t(by + 1) * (blocksX + 1) + bx]
                                && a == corners[size_t(by + 1) * (blocksX + 1) + bx + 1];
            // The bounds are clamped to the image for the partial last block.
            for (int y = by * GridStep; y < std::min((by + 1) * GridStep, height); ++y)
                for (int x = bx * GridStep; x < std::min((bx + 1) * GridStep, width); ++x)
                    labels[size_t(y) * width + x] = inside ? a : nearestSite(x, y);
        }
    });

    auto paintCells = [&] {
        QImage cells(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(cells.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = CellColour(labels[size_t(y) * width + x]);
        }
        return cells;
    };
    // Each cell has a unique colour, so each becomes one area; a cell split into pieces makes the
    // bitmap count more areas than cells.
    TBitMapFileDataHelper::SetMap(Bitmap, paintCells());

    // Where a cell pinches to a pixel, a sliver of it is cut off and would
    // become a zone of its own; such slivers join the cells around them.
    if (Bitmap.AreasCount() > CellsCount) {
        std::vector<qint32> areas(labels.size());
        // Indexed by area number, with slot 0 for pixels of no area.
        std::vector<qint64> sizes(size_t(Bitmap.AreasCount()) + 1, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ++sizes[size_t(areas[size_t(y) * width + x] = Bitmap.GetAreaAt(QPoint(x, y)))];
        // A tenth of the average cell size: 1000 x 800 pixels with 80 cells gives 1000 pixels; any
        // piece smaller than that is treated as a sliver.
        const qint64 smallest = qint64(width) * height / CellsCount / 10;
        std::vector<char> sliver(labels.size());
        for (size_t at = 0; at < areas.size(); ++at)
            sliver[at] = sizes[size_t(areas[at])] < smallest;
        // Each pass gives a sliver pixel the label of its first non-sliver neighbour, taken left,
        // right, up, then down, and marks it done, so pieces fill from their rim inwards. Pixels
        // settled earlier in the same pass already count as neighbours. The loop stops when a pass
        // changes nothing.
        for (bool changed = true; changed;) {
            changed = false;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const size_t at = size_t(y) * width + x;
                    if (!sliver[at])
                        continue;
                    for (const QPoint &step : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
                        const int nx = x + step.x();
                        const int ny = y + step.y();
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height || sliver[size_t(ny) * width + nx])
                            continue;
                        labels[at] = labels[size_t(ny) * width + nx];
                        sliver[at] = 0;
                        changed = true;
                        break;
                    }
                }
        }
        // Repainted from the merged labels, so the areas match the cells again.
        TBitMapFileDataHelper::SetMap(Bitmap, paintCells());
    }
    // Frees the label buffer, one int per pixel, before the terrain pass.
    labels = std::vector<int>();

    // Built from the final bitmap, so they see the merged areas. Centres entry k - 1 belongs to
    // area k.
    ToneMap = TToneMapGenerator::GenerateBitMap(Bitmap);
    Links = TZoneLinksGenerator::GenerateLinks(Bitmap);
    Centres.clear();
    for (int area = 1; area <= Bitmap.AreasCount(); ++area)
        Centres.append(Bitmap.GetAreaCenter(area));

    // The ground: a height field (water low, hills high) and a moisture field
    // (forest and swamp where wet), both fractal noise.
    const double scale = 2.2 * std::sqrt(cellWidth * cellHeight);
    TGrid heightField(width, height);
    TGrid moisture(width, height);
    heightField.Fill([&](double X, double Y) { return DemoNoise::Fractal(X / scale, Y / scale, seed + 11, 5); });
    moisture.Fill(
        [&](double X, double Y) { return DemoNoise::Fractal(X / (0.8 * scale), Y / (0.8 * scale), seed + 23, 4); });
    // Thresholds are taken as quantiles, so the shares stay fixed whatever the seed: about 7% of
    // grid points lie under water and 10% above hill level. Shares are of grid points, so pixel
    // shares are close but not exact.
    const double waterLevel = heightField.Quantile(0.07);
    const double shoreLevel = heightField.Quantile(0.09);
    const double lowLand = heightField.Quantile(0.30);
    const double hillLevel = heightField.Quantile(0.90);
    const double lowest = heightField.Quantile(0.0);
    // The 0.999 quantile keeps a few extreme peaks from squeezing the rock gradient of everything
    // else.
    const double highest = heightField.Quantile(0.999);
    const double wet = moisture.Quantile(0.62);
    const double forestLevel = moisture.Quantile(0.66);
    const double dry = moisture.Quantile(0.2);
    // Half-width of each blend between kinds of ground, in noise units.
    const double band = 0.012;

    // Relief: light from the upper left.
    TGrid shade(width, height);
    // Height falling from the upper left to the lower right brightens the point: slope * scale *
    // 0.035 = 0.1 gives 1.1, kept between 0.82 and 1.18.
    shade.Fill([&](double X, double Y) {
        const int gx = int(X) / GridStep;
        const int gy = int(Y) / GridStep;
        const double slope = heightField.At(gx - 1, gy - 1) - heightField.At(gx + 1, gy + 1);
        return std::clamp(1.0 + slope * scale * 0.035, 0.82, 1.18);
    });

    const TRgb deepWater{34, 58, 84}, shallowWater{72, 104, 120}, mud{140, 130, 96};
    const TRgb swamp{84, 92, 54}, puddle{56, 74, 70};
    const TRgb forestDark{32, 60, 30}, forestLight{64, 92, 44};
    const TRgb grassDry{140, 140, 80}, grassLush{92, 128, 60}, deadGrass{128, 112, 78};
    const TRgb rock{118, 108, 94}, rockHigh{164, 158, 146};

    const int areas = Bitmap.AreasCount();
    // Ground kinds counted per zone, one table per worker.
    std::vector<std::vector<std::array<int, 4>>> counts(
        size_t(WorkersCount()), std::vector<std::array<int, 4>>(size_t(areas) + 1, {0, 0, 0, 0}));
    Terrain = QImage(width, height, QImage::Format_RGB32);
    GroundAt = QVector<quint8>(qsizetype(width) * height);
    quint8 *groundAt = GroundAt.data();
    // Row addresses taken once: scanLine() is not safe to call from several threads.
    uchar *const pixels = Terrain.bits();
    const qsizetype stride = Terrain.bytesPerLine();
    ForEachRow(height, [&](int y, int AWorker) {
        // Address taken from the single bits() pointer plus the row offset.
        QRgb *line = reinterpret_cast<QRgb *>(pixels + y * stride);
        for (int x = 0; x < width; ++x) {
            const double h = heightField.Sample(x, y);
            const double m = moisture.Sample(x, y);
            const double detail = DemoNoise::Value(x / 5.0, y / 5.0, seed + 31);
            // Per-pixel grain of about ±5 on each channel, from a hash rather than noise, so
            // neighbours differ.
            const double grain = (double(DemoNoise::Hash(x, y, seed + 37) & 255) / 255.0 - 0.5) * 10.0;
            const double light = shade.Sample(x, y);
            // Each kind of ground fades into the next over a narrow band.
            TRgb colour = Mix(grassDry, grassLush, (m - dry) / (forestLevel - dry + 1e-9));
            colour = Mix(colour, deadGrass, (1 - Smooth(dry - band, dry + band, m)) * detail);
            colour = Mix(colour, grassDry, detail * 0.25);
            // The finer layers only where they show.
            const double forest = Smooth(forestLevel - band, forestLevel + band, m);
            if (forest > 0) {
                const double crowns = detail * 0.7 + DemoNoise::Value(x / 2.0, y / 2.0, seed + 41) * 0.3;
                colour = Mix(colour, Mix(forestDark, forestLight, crowns), forest);
            }
            const double marsh = Smooth(wet - band, wet + band, m) * (1 - Smooth(lowLand - band, lowLand + band, h));
            if (marsh > 0)
                colour = Mix(colour, DemoNoise::Value(x / 9.0, y / 9.0, seed + 43) > 0.7 ? puddle : swamp, marsh);
            colour = Mix(colour, Mix(rock, rockHigh, (h - hillLevel) / (highest - hillLevel + 1e-9)),
                         Smooth(hillLevel - band, hillLevel + band, h));
            // Fully mud at water level, none at shore level.
            colour = Mix(colour, mud, 1 - Smooth(waterLevel, shoreLevel, h));
            QRgb pixel = ToPixel(colour, light, grain);
            // Below water level the land colour is replaced; deeper points approach deepWater, and
            // relief shading is left out.
            if (h < waterLevel)
                pixel = ToPixel(Mix(shallowWater, deepWater, (waterLevel - h) / (waterLevel - lowest + 1e-9)), 1.0,
                                grain * 0.3);

            TDemoGround ground = dgPlain;
            // Order decides overlaps: a point below shore level that is also wetter than forest
            // level counts as swamp, and a wet hill counts as hills.
            if (h < shoreLevel || marsh > 0.5)
                ground = dgSwamp;
            else if (h > hillLevel)
                ground = dgHills;
            else if (m > forestLevel)
                ground = dgForest;
            line[x] = pixel;
            groundAt[qsizetype(y) * width + x] = quint8(ground);
            const qint32 area = Bitmap.GetAreaAt(QPoint(x, y));
            // Pixels of no area are left out of the counts.
            if (area > 0 && area <= areas)
                ++counts[size_t(AWorker)][size_t(area)][ground];
        }
    });

    Ground.clear();
    // Sums the worker tables per area; Ground entry k - 1 is area k.
    for (int area = 1; area <= areas; ++area) {
        std::array<int, 4> count{0, 0, 0, 0};
        for (const auto &table : counts)
            for (int kind = 0; kind < 4; ++kind)
                count[size_t(kind)] += table[size_t(area)][size_t(kind)];
        // max_element returns the first maximum, so a tie goes to the kind with the lower index.
        Ground.append(TDemoGround(std::max_element(count.begin(), count.end()) - count.begin()));
    }
}

#pragma once

#include "map/BitMapFileData.h"

// The outline tracer over a raw pixel buffer, shared by the bitmap's
// PathArea and the algorithms that trace thousands of areas in a row (area
// centres, tone-map labelling, neighbour search): templated so that the
// per-step callback is inlined.
namespace AreaTracer {

constexpr qint32 StepX[4] = {1, 0, -1, 0};
constexpr qint32 StepY[4] = {0, 1, 0, -1};

// Pixels as the tracer reads them: 1 and 2 byte values unsigned, 4 byte
// values signed, 0 outside the picture.
template <typename TPixel>
struct TGrid
{
    const TPixel *Pixels;
    qint32 Width;
    qint32 Height;

    bool Inside(qint32 X, qint32 Y) const { return quint32(X) < quint32(Width) && quint32(Y) < quint32(Height); }
    qint32 Raw(qint32 X, qint32 Y) const { return qint32(Pixels[qint64(Y) * Width + X]); }
    qint32 At(qint32 X, qint32 Y) const { return Inside(X, Y) ? Raw(X, Y) : 0; }
};

// AGrid: Width, Height, Inside(X, Y), Raw(X, Y) for inside positions and
// At(X, Y) giving 0 outside. AReport(X, Y, Direction) returns false to stop.
template <typename TGridT, typename TReport>
void Trace(const TGridT &AGrid, qint32 X, qint32 Y, bool AUseAround, TReport &&AReport)
{
    const qint32 b = AGrid.At(X, Y);
    qint32 px = X, py = Y;
    // Climb up and left until neither neighbour belongs to the area.
    for (;;) {
        const qint32 ox = px, oy = py;
        // Beyond the picture every position reads 0: a start far outside (a
        // damaged centre) jumps across that stretch instead of stepping it.
        if (b == 0) {
            if (px < 0 || px >= AGrid.Width)
                py = qMin(py, 0);
            else if (py > AGrid.Height)
                py = AGrid.Height;
        }
        while (py > 0 && AGrid.At(px, py) == b)
            --py;
        if (AGrid.At(px, py) != b)
            ++py;
        if (b == 0) {
            if (py < 0 || py >= AGrid.Height)
                px = qMin(px, 0);
            else if (px > AGrid.Width)
                px = AGrid.Width;
        }
        while (px > 0 && AGrid.At(px, py) == b)
            --px;
        if (AGrid.At(px, py) != b)
            ++px;
        if (px == ox && py == oy)
            break;
    }
    const qint32 sx = px, sy = py;
    int d = dRight;
    // A walk from a proper start returns to it long before this; the bound
    // only keeps damaged input from looping for ever.
    qint64 budget = 4 * (qint64(qMax(AGrid.Width, 0)) * qMax(AGrid.Height, 0)) + 8;
    do {
        const int l = (d + 3) & 3;
        const qint32 cx = px + StepX[l], cy = py + StepY[l];
        const bool inside = AGrid.Inside(cx, cy);
        if (inside && AGrid.Raw(cx, cy) == b) {
            d = l;
            px = cx;
            py = cy;
        } else {
            if ((inside || AUseAround) && !AReport(cx, cy, TDirection(d)))
                return;
            const qint32 fx = px + StepX[d], fy = py + StepY[d];
            if (AGrid.Inside(fx, fy) && AGrid.Raw(fx, fy) == b) {
                px = fx;
                py = fy;
            } else {
                d = (d + 1) & 3;
            }
        }
    } while ((px != sx || py != sy || d != dRight) && --budget > 0);
}

// Calls AFunc with the grid of ABitMap's pixels at their stored width; a
// bitmap without pixels gives an empty grid.
template <typename TFunc>
void VisitGrid(const TBitMapFileData &ABitMap, TFunc &&AFunc)
{
    const quint8 *pixels = ABitMap.GetScanLine(0);
    switch (pixels ? ABitMap.BytesPerPixel() : 0) {
    case 1:
        AFunc(TGrid<quint8>{pixels, ABitMap.Width(), ABitMap.Height()});
        break;
    case 2:
        AFunc(TGrid<quint16>{reinterpret_cast<const quint16 *>(pixels), ABitMap.Width(), ABitMap.Height()});
        break;
    case 4:
        AFunc(TGrid<qint32>{reinterpret_cast<const qint32 *>(pixels), ABitMap.Width(), ABitMap.Height()});
        break;
    default:
        AFunc(TGrid<quint8>{nullptr, 0, 0});
        break;
    }
}

} // namespace AreaTracer

#pragma once

#include "map/MapBuffer.h"

#include <QPoint>

#include <algorithm>

// The centre of one area, an anchor point inside it: the middle of its
// rectangle when that lies in the area, else the result of a search over the
// rectangle. Shared by the bitmap's centre table and the tone-map rebuild,
// which knows each rectangle from its own trace.
namespace AreaCenter {

// Bytes of one entry of a map's centre table: X and Y, each as wide as the
// larger side of the map needs, a width of 3 bytes widened to 4.
inline qint32 EntryWidth(qint32 AWidth, qint32 AHeight)
{
    const auto bytes = [](qint32 AValue) {
        qint32 count = 0;
        for (; AValue != 0; AValue /= 256)
            ++count;
        return count == 3 ? 4 : count;
    };
    return 2 * std::max(bytes(AWidth), bytes(AHeight));
}

// The search: each cell of a closed horizontal run of the area holds 1 + its
// distance to the run's nearer end; the column pass looks for the deepest
// vertical stretch; as a last resort the topmost cell of the rightmost
// column that has one.
template <typename TCell, typename TGridT>
QPoint Search(const TGridT &AGrid, qint32 AArea, qint32 ALeft, qint32 ATop, qint32 AWidth, qint32 AHeight,
              QPoint ACenter)
{
    const quint64 cells = quint64(AWidth) * quint64(AHeight);
    TMapBuffer storage = AllocateMapBuffer(cells * sizeof(TCell), true);
    TCell *grid = reinterpret_cast<TCell *>(storage.get());
    const auto cell = [&](qint32 ACol, qint32 ARow) -> TCell & { return grid[qint64(ARow) * AWidth + ACol]; };

    qint64 maxHalf = 0;
    for (qint32 row = 0; row < AHeight; ++row) {
        qint32 runStart = 0, runLength = 0;
        for (qint32 col = 0; col < AWidth; ++col) {
            if (AGrid.At(ALeft + col, ATop + row) == AArea) {
                if (runLength == 0)
                    runStart = col;
                ++runLength;
            } else if (runLength > 0) {
                const qint32 half = runLength / 2;
                for (qint32 k = 0; k < runLength; ++k)
                    cell(runStart + k, row) = TCell(k < half ? k + 2 : runLength - k + 1);
                maxHalf = std::max<qint64>(maxHalf, half);
                runLength = 0;
            }
        }
    }

    const qint64 a = maxHalf * maxHalf / 2;
    const qint64 b = a / 2 + 1;
    qint64 best = 0;
    bool found = false;
    for (qint32 col = 0; col < AWidth && !found; ++col) {
        qint64 v = 0;
        for (qint32 row = 0; row < AHeight; ++row) {
            if (cell(col, row) > 1) {
                ++v;
                continue;
            }
            if (v == 0)
                continue;
            const qint64 hv = v / 2;
            const qint32 r = row - qint32(hv);
            const qint64 score = qint64(cell(col, r)) * hv;
            if (score > a) {
                ACenter = QPoint(ALeft + col, ATop + r);
                found = true;
                break;
            }
            if (score > b && score > best) {
                ACenter = QPoint(ALeft + col, ATop + r);
                best = score;
            }
            v = 0;
        }
    }

    if (AGrid.At(ACenter.x(), ACenter.y()) != AArea) {
        for (qint32 col = AWidth - 1; col >= 0; --col) {
            for (qint32 row = 0; row < AHeight; ++row)
                if (cell(col, row) > 1)
                    return QPoint(ALeft + col, ATop + row);
        }
    }
    return ACenter;
}

// ALeft ... ABottom: the rectangle of the positions a trace of the area
// with UseAround reported (a frame of one pixel around the traced part).
template <typename TGridT>
QPoint Find(const TGridT &AGrid, qint32 AArea, qint32 ALeft, qint32 ATop, qint32 ARight, qint32 ABottom)
{
    const qint32 w = ARight + 1 - ALeft;
    const qint32 h = ABottom + 1 - ATop;
    const QPoint guess(ALeft + w / 2, ATop + h / 2);
    if (AGrid.At(guess.x(), guess.y()) == AArea)
        return guess;
    // Cells hold at most half a run plus one; 16 bits hold runs up to 131068.
    if (w <= 131068)
        return Search<quint16>(AGrid, AArea, ALeft, ATop, w, h, guess);
    return Search<quint32>(AGrid, AArea, ALeft, ATop, w, h, guess);
}

} // namespace AreaCenter

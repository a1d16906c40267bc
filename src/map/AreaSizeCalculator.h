#pragma once

#include "map/BitMapFileData.h"

#include <functional>

// A rectangle of map positions; Right and Bottom are inclusive.
struct TRect
{
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;

    bool operator==(const TRect &) const = default;
};

// An outline tracer: the bitmap's PathArea or the map view's.
using TPathAreaProc = std::function<void(qint32 X, qint32 Y, bool UseAround, const TPathAreaCallback &Callback)>;

class TAreaSizeCalculator
{
public:
    // The rectangle to start from: nothing reported yet.
    static TRect EmptyRect(qint32 AWidth, qint32 AHeight) { return TRect{AWidth + 1, AHeight + 1, -1, -1}; }

    // Widens ARect over one trace of the area under (X, Y): its outline
    // pixels (astInner), or the outside positions touching it, within the
    // picture (astOuter) or also beyond its edges (astOuterWithUnbound).
    static void CalculateAreaSize(TRect &ARect, qint32 X, qint32 Y, TAreaSizeType ASizeType,
                                  const TPathAreaProc &APathArea);
};

#include "map/AreaSizeCalculator.h"

#include "map/AreaTracer.h"

#include <algorithm>

void TAreaSizeCalculator::CalculateAreaSize(TRect &ARect, qint32 X, qint32 Y, TAreaSizeType ASizeType,
                                            const TPathAreaProc &APathArea)
{
    qint32 t = ARect.Top, l = ARect.Left, b = ARect.Bottom, r = ARect.Right;
    APathArea(X, Y, ASizeType == astOuterWithUnbound, [&](qint32 AX, qint32 AY, TDirection ADirection) {
        if (ASizeType == astInner) {
            // One step clockwise from the facing direction leads back from
            // the outside position to the outline pixel beside it.
            const int inward = (int(ADirection) + 1) & 3;
            AX += AreaTracer::StepX[inward];
            AY += AreaTracer::StepY[inward];
        }
        r = std::max(r, AX);
        b = std::max(b, AY);
        l = std::min(l, AX);
        t = std::min(t, AY);
        return true;
    });
    ARect = TRect{l, t, r, b};
}

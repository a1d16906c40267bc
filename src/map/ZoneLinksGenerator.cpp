/*
 * Lists, for each area of a territory bitmap, the other areas that its outline touches. Each area
 * is traced from its centre over the bitmap's grid, and every new neighbour is recorded as the
 * trace reaches it.
 */
#include "map/ZoneLinksGenerator.h"

#include "map/AreaTracer.h"

QList<QList<qint32>> TZoneLinksGenerator::GenerateLinks(const TBitMapFileData &ABitMap)
{
    // A negative area count is taken as 0, which gives an empty result.
    const qint32 count = qMax(ABitMap.AreasCount(), 0);
    QList<QList<qint32>> links(count);
    AreaTracer::VisitGrid(ABitMap, [&](const auto &AGrid) {
        for (qint32 area = 1; area <= count; ++area) {
            QList<qint32> &outgoing = links[area - 1];
            outgoing.reserve(20);
            // Remembers the previous pixel, so a run of the same neighbour along the outline is
            // checked only once.
            qint32 last = 0;
            const QPoint center = ABitMap.GetAreaCenter(area);
            AreaTracer::Trace(AGrid, center.x(), center.y(), false, [&](qint32 AX, qint32 AY, TDirection) {
                const qint32 other = AGrid.Raw(AX, AY);
                // Numbers beyond the area count have no zone to link to.
                if (other != last && other != area && other > 0 && other <= count && !outgoing.contains(other))
                    outgoing.append(other);
                last = other;
                return true;
            });
        }
    });
    return links;
}

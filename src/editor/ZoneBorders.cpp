/*
 * Traces the outline pixels of every area of a territory bitmap once and paints them, one overlay
 * image per zoom level, onto the map. The traced points and the overlays are cached together and
 * dropped when the view's bitmap pointer, its size or its area count changes, or when Clear is
 * called. Overlay checks that key, traces on first need and plots every point at the view's scale;
 * Paint draws only the exposed part of that overlay at an origin.
 */
#include "editor/ZoneBorders.h"

#include "map/AreaTracer.h"
#include "map/view/GlobalMap.h"

#include <QPainter>

const QColor TZoneBorders::LineColour(16, 16, 16, 220);

QVector<QPoint> TZoneBorders::BorderPoints(const TBitMapFileData &ABitMap)
{
    QVector<QPoint> points;
    AreaTracer::VisitGrid(ABitMap, [&](const auto &AGrid) {
        for (qint32 area = 1; area <= ABitMap.AreasCount(); ++area) {
            const QPoint centre = ABitMap.GetAreaCenter(area);
            // An area whose centre pixel lies in another area is not traced from there, so no
            // outline is drawn for it.
            if (AGrid.At(centre.x(), centre.y()) != area)
                continue;
            // The tracer reports the pixels just outside the area: those of
            // a higher area or of none carry the line, so the neighbour's own
            // trace does not draw it a second time.
            AreaTracer::Trace(AGrid, centre.x(), centre.y(), false, [&](qint32 AX, qint32 AY, TDirection) {
                const qint32 other = AGrid.At(AX, AY);
                if (other == 0 || other > area)
                    points.append(QPoint(AX, AY));
                return true;
            });
        }
    });
    return points;
}

const QImage &TZoneBorders::Overlay(const TGlobalMapBase &AView)
{
    const TBitMapFileData *bitmap = AView.BitMap();
    const QSize size = bitmap ? QSize(bitmap->Width(), bitmap->Height()) : QSize();
    const int areas = bitmap ? bitmap->AreasCount() : 0;
    // A new bitmap pointer, new dimensions or a new area count drops the points and every cached
    // level, so a replaced or resized map is traced afresh.
    if (bitmap != FBitMap || size != FSize || areas != FAreas) {
        Clear();
        FBitMap = bitmap;
        FSize = size;
        FAreas = areas;
    }
    const int level = AView.Scale();
    auto found = FLevels.find(level);
    if (found != FLevels.end())
        return *found;
    if (bitmap && FPoints.isEmpty())
        FPoints = BorderPoints(*bitmap);
    QImage overlay(qMax(AView.ScaleWidth(), 0), qMax(AView.ScaleHeight(), 0), QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    const QRgb line = LineColour.rgba();
    // The image is premultiplied and the pixel is written straight into the scanline, so the
    // colour with alpha 220 must be premultiplied first.
    const QRgb premultiplied = qPremultiply(line);
    for (const QPoint &point : std::as_const(FPoints)) {
        // Level 0 is full size and uses the points as they are; other levels go through the view's
        // conversion, where several points may fall on one pixel.
        const int x = level == 0 ? point.x() : AView.ConvertToCurrentScale(point.x());
        const int y = level == 0 ? point.y() : AView.ConvertToCurrentScale(point.y());
        if (x >= 0 && y >= 0 && x < overlay.width() && y < overlay.height())
            reinterpret_cast<QRgb *>(overlay.scanLine(y))[x] = premultiplied;
    }
    return *FLevels.insert(level, std::move(overlay));
}

void TZoneBorders::Paint(QPainter &APainter, const TGlobalMapBase &AView, const QPoint &AOrigin,
                         const QRect &AExposed)
{
    const QImage &overlay = Overlay(AView);
    QRect source = overlay.rect();
    if (!AExposed.isEmpty())
        source &= AExposed.translated(-AOrigin);
    if (!source.isEmpty())
        APainter.drawImage(source.topLeft() + AOrigin, overlay, source);
}

void TZoneBorders::Clear()
{
    FPoints.clear();
    FLevels.clear();
    FBitMap = nullptr;
    // -1 never equals a real area count, not even 0 for no bitmap, so the next Overlay always
    // takes the reset branch and records the key again.
    FAreas = -1;
}

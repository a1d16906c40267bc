#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QVector>

class QPainter;
class TBitMapFileData;
class TGlobalMapBase;

// Every zone's outline as a thin line over the map picture. The outlines
// are those the highlight traces (from each area's centre); a line between
// two zones is drawn once, on one side, so it stays one pixel wide. Traced
// once per territory bitmap, drawn into one overlay per zoom level, kept.
class TZoneBorders
{
public:
    // The outline pixels of every area at full size.
    static QVector<QPoint> BorderPoints(const TBitMapFileData &ABitMap);
    // The overlay at the view's zoom level (transparent but for the lines),
    // the size of the view's scaled picture.
    const QImage &Overlay(const TGlobalMapBase &AView);
    // Draws the overlay with display pixel (0, 0) at AOrigin (output pixels),
    // only where it meets AExposed (empty: all).
    void Paint(QPainter &APainter, const TGlobalMapBase &AView, const QPoint &AOrigin,
               const QRect &AExposed = QRect());
    // Traced again at the next use (the bitmap was edited in place).
    void Clear();

    static const QColor LineColour;

private:
    const TBitMapFileData *FBitMap = nullptr;
    QSize FSize;
    int FAreas = -1;
    QVector<QPoint> FPoints;
    QHash<int, QImage> FLevels;
};

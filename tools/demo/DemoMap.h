#pragma once

#include "map/BitMapFileData.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QVector>

struct TDemoMapParams {
    int Width = 1600;
    int Height = 1200;
    // The zones start as a jittered grid of Columns x Rows cells.
    int Columns = 8;
    int Rows = 5;
    quint32 Seed = 1;
};

// The dominant ground of a zone, which picks its terrain type.
enum TDemoGround { dgPlain, dgForest, dgSwamp, dgHills };

// A territory map made from scratch: a tone map of warped Voronoi cells, the
// territory bitmap cut from it, the links of touching zones, and a terrain
// picture of the same size.
class TDemoMap
{
public:
    void Build(const TDemoMapParams &AParams);

    int ZonesCount() const { return Bitmap.AreasCount(); }

    TBitMapFileData Bitmap;
    // The editor's tone map of the bitmap (neighbours never share a colour).
    QImage ToneMap;
    QImage Terrain;
    // Entry k - 1 belongs to zone k.
    QList<QList<qint32>> Links;
    QVector<QPoint> Centres;
    QVector<TDemoGround> Ground;
    // Pixels of each ground kind, for choosing spots on the map.
    QVector<quint8> GroundAt;
    int CellsCount = 0;

private:
    QVector<QPointF> MakeSites(const TDemoMapParams &AParams) const;
};

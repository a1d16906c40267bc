#pragma once

#include "map/BitMapFileData.h"

#include <QImage>
#include <QList>
#include <QRgb>

class QIODevice;

// The tone map of a territory bitmap: every area painted in a flat colour,
// neighbouring areas never in the same one. Neighbours are found by tracing
// each area's outline from its centre.
class TToneMapGenerator
{
public:
    // For each area index i (area i + 1), the indexes of the areas touching
    // it, in order of discovery.
    static QList<QList<qint32>> BuildNeighbours(const TBitMapFileData &ABitMap);
    // Greedy colour numbers from 1, visiting each area and then its
    // neighbours in list order.
    static QList<qint32> ColourAreas(const QList<QList<qint32>> &ANeighbours);
    // The palette: 240 colours (12 hues, 5 saturations, 4 values) and 5 greys
    // per block of 245 numbers, each block a little darker.
    static QRgb PaletteColor(qint32 AColor);
    // 24-bit picture (Format_BGR888) of the bitmap's size; area k in the
    // palette colour of AColours[k - 1], pixels of no area black.
    static QImage Paint(const TBitMapFileData &ABitMap, const QList<qint32> &AColours);
    // Neighbours, colours and picture.
    static QImage GenerateBitMap(const TBitMapFileData &ABitMap);
    // Writes APicture as an uncompressed 24-bit BMP file.
    static void SaveToBmp(const QImage &APicture, QIODevice &AStream);
};

#pragma once

#include "map/BitMapFileData.h"
#include "map/BitMapFileDataHelper.h"

#include <QImage>
#include <QRect>
#include <QVector>

#include <utility>

// A territory bitmap of AWidth x AHeight made of coloured rectangles (later
// ones over earlier ones), the rest no zone. Areas are numbered in raster
// order of their top-left pixels.
inline void MakeBitMap(TBitMapFileData &ABitMap, int AWidth, int AHeight,
                       const QVector<std::pair<QRect, QRgb>> &ARects)
{
    QImage tone(AWidth, AHeight, QImage::Format_RGB32);
    tone.fill(0);
    for (const auto &[rect, colour] : ARects)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                tone.setPixel(x, y, colour);
    TBitMapFileDataHelper::SetMap(ABitMap, tone);
}

// A picture whose every pixel differs from its neighbours.
inline QImage NoisePicture(int AWidth, int AHeight, quint32 ASeed = 1)
{
    QImage picture(AWidth, AHeight, QImage::Format_RGB32);
    quint32 state = ASeed;
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x) {
            state = state * 1664525u + 1013904223u;
            picture.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    return picture;
}

// Pixels of APicture by alpha value.
inline QVector<int> AlphaHistogram(const QImage &APicture)
{
    QVector<int> counts(256, 0);
    for (int y = 0; y < APicture.height(); ++y)
        for (int x = 0; x < APicture.width(); ++x)
            ++counts[qAlpha(APicture.pixel(x, y))];
    return counts;
}

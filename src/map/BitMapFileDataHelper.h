#pragma once

#include "map/BitMapFileData.h"

#include <atomic>
#include <limits>

class QImage;

// The rows of a picture being decoded on another thread: the decoder tells
// how many rows from the top are there, the labeller waits for the rows it
// reaches before they are.
class TArrivingRows
{
public:
    // ARows: the picture's height.
    explicit TArrivingRows(qint32 ARows) : FRows(ARows) {}

    // Decoder: rows 0 to ACount - 1 are there (counts only grow).
    void Arrived(qint32 ACount);
    // Decoder: no more rows will come; AReason says why.
    void Failed(const QString &AReason);
    // Labeller: returns once row ARow is there, with the count of rows
    // there; raises EReadError with the decoder's reason when it failed.
    qint32 WaitFor(qint32 ARow);

private:
    const qint32 FRows;
    std::atomic<qint32> FCount {0};
    // The count a waiting labeller is to be woken at.
    std::atomic<qint32> FWanted {std::numeric_limits<qint32>::max()};
    std::atomic<bool> FFailed {false};
    QString FReason;
};

// Building the territory bitmap from a tone map: a picture in which every
// territory is painted in one flat colour.
class TBitMapFileDataHelper
{
public:
    // Gives every 4-connected patch of one colour its own area number, in
    // raster order of the patches' top-left pixels, from 1; islands of the
    // same colour lying in a patch's holes join the patch. Black (0) is no
    // zone. Then computes the area count and the centres.
    //
    // The pixel value is blue, green, red and the fourth byte, little-endian.
    // Format_RGB32 keeps 0xFF in its fourth byte, which carries nothing, so
    // it reads as 0 there; with Format_ARGB32(_Premultiplied) the fourth
    // byte is taken as it is and a value of 128 or more makes the pixel no
    // zone. Other formats are converted to Format_RGB32 first.
    static void SetMap(TBitMapFileData &ABitMap, const QImage &AMap);
    // The same while AMap (Format_RGB32) is being decoded: a row is read
    // once ARows says it is there.
    static void SetMap(TBitMapFileData &ABitMap, const QImage &AMap, TArrivingRows &ARows);

private:
    static void Build(TBitMapFileData &ABitMap, const QImage &AMap, quint32 AColourMask, TArrivingRows *AArriving);
};

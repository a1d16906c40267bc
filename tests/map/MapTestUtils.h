#pragma once

#include "map/BitMapFileData.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>

#include <functional>
#include <random>
#include <vector>

// Pixels of a small map as plain numbers, row by row.
struct TTestMap
{
    qint32 Width = 0;
    qint32 Height = 0;
    std::vector<qint64> Pixels;

    TTestMap() = default;
    TTestMap(qint32 AWidth, qint32 AHeight)
        : Width(AWidth), Height(AHeight), Pixels(size_t(AWidth) * size_t(AHeight), 0)
    {
    }
    bool Inside(qint32 X, qint32 Y) const { return X >= 0 && X < Width && Y >= 0 && Y < Height; }
    qint64 At(qint32 X, qint32 Y) const { return Inside(X, Y) ? Pixels[size_t(Y) * size_t(Width) + size_t(X)] : 0; }
    qint64 &operator()(qint32 X, qint32 Y) { return Pixels[size_t(Y) * size_t(Width) + size_t(X)]; }
    // Sets every pixel of the rectangle (inclusive corners).
    void Fill(qint32 ALeft, qint32 ATop, qint32 ARight, qint32 ABottom, qint64 AValue);
};

// Map from rows of characters: '.' is 0, '1'..'9' and 'a'..'z' are 1..35.
TTestMap MapFromRows(const std::vector<const char *> &ARows);

// Bytes of a map.bt file. Version 2 takes the table and the RLE flag;
// APacked, when given, replaces the plain pixel bytes.
QByteArray FileBytes(const TTestMap &AMap, int ABytesPerPixel, int AVersion, int AEntryWidth = 2,
                     qint32 AAreasCount = 0, const QByteArray &ATable = QByteArray(), int ARleFlag = 0,
                     const QByteArray *APacked = nullptr);
QByteArray PixelBytes(const TTestMap &AMap, int ABytesPerPixel);

// Loads AMap as a plain version 2 file with a zero centre table of
// AAreasCount entries (no centres computed).
void LoadPlain(TBitMapFileData &ABitMap, const TTestMap &AMap, int ABytesPerPixel, qint32 AAreasCount = 0);
// Loads AMap as a version 1 file: the reader computes the centres.
void LoadVersion1(TBitMapFileData &ABitMap, const TTestMap &AMap, int ABytesPerPixel);

QByteArray Save(const TBitMapFileData &ABitMap, bool AUseRLE);
TTestMap PixelsOf(const TBitMapFileData &ABitMap);

// A tone map in Format_RGB32 whose colour is AColours(x, y) (0 = black).
QImage ToneMap(const TTestMap &AColours);

// Literal transcriptions of the written algorithms, pixel by pixel, kept
// deliberately simple; the fast implementations must match them exactly.
namespace Reference {

using TReport = std::function<bool(qint32 X, qint32 Y, int Direction)>;
void PathArea(const TTestMap &AMap, qint32 X, qint32 Y, bool AUseAround, const TReport &AReport);

// Packets of the writer's state machine for pixels of ABytes bytes.
QByteArray EncodeRle(const std::vector<quint32> &APixels, int ABytes);

struct TCenters
{
    qint32 AreasCount = 0;
    int EntryWidth = 0;
    std::vector<QPoint> Centers;
    bool NotAllAreas = false;
};
TCenters RecreateProcessedData(const TTestMap &AMap);

struct TSetMapResult
{
    TTestMap Labels;
    int BytesPerPixel = 0;
};
// Labels of a tone map whose pixel values are given as numbers.
TSetMapResult SetMap(const TTestMap &AColours);

} // namespace Reference

#pragma once

#include <QByteArray>
#include <QImage>

class TBitMapFileData;

// A tone map in a PNG file made into a territory bitmap while its rows are
// decoded: a pool thread decodes, the calling thread labels the patches a
// few rows behind (TBitMapFileDataHelper::SetMap), so that the whole takes
// little longer than the decoding alone.
namespace ToneMapPng {

// Whether AFile holds a PNG this reader takes: 8-bit RGB without a
// transparent colour, not interlaced, the form tone maps are saved in. It
// gives the same pixels as Qt's reader; other pictures are left to that.
bool Takes(const QByteArray &AFile);

// Decodes AFile into AToneMap (Format_RGB32) and builds ABitMap from it.
// Raises EReadError with libpng's reason when the file is damaged (nothing
// is then given), and what SetMap raises.
void Read(const QByteArray &AFile, QImage &AToneMap, TBitMapFileData &ABitMap);

} // namespace ToneMapPng

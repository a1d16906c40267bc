#pragma once

#include "map/BitMapFileData.h"

class QImage;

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
};

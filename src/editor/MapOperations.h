#pragma once

#include "map/BitMapFileData.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

class TMainData;

// A tone map picture made into a territory bitmap: the picture as the map
// window shows it (drawn on black, 32-bit) and the areas of its patches.
struct TBuiltToneMap {
    QImage ToneMap;
    TBitMapFileData Bitmap;
};

// The map editor's operations on the open project's territory map, shared
// by the window and the command line.
class TMapOperations
{
public:
    // A picture file on disk in any format the image readers know: raises
    // EFileNotFoundException when there is no such file and EReadError when
    // it cannot be read.
    static QImage ReadPicture(const QString &AFileName);
    // The size a picture file on disk declares, from its header alone;
    // raises as ReadPicture.
    static QSize PictureSize(const QString &AFileName);
    // The picture drawn on black, as 32-bit pixels; one that is that
    // already is shared, not copied.
    static QImage Flattened(const QImage &APicture);
    // A tone map picture file on disk, drawn on black, made into a
    // territory bitmap. An 8-bit RGB PNG, the usual form of a tone map, is
    // made into one while its rows are decoded. Raises as ReadPicture, and
    // what making the bitmap raises.
    static TBuiltToneMap ReadToneMap(const QString &AFileName);
    // The open project takes ABitmap as its territory bitmap: the zone
    // count follows its areas and every zone's icon goes to its area's
    // centre. AOld, when given, receives the bitmap replaced.
    static void UseBitMap(TMainData &AData, TBitMapFileData &&ABitmap, std::unique_ptr<TBitMapFileData> *AOld = nullptr);
    // Rebuilds the territory bitmap from a tone map, makes the zone count
    // follow its areas and puts every zone's icon at its area's centre.
    // When the tone map cannot be made into a bitmap nothing is changed.
    // AOld, when given, receives the bitmap replaced.
    static void BuildFromToneMap(TMainData &AData, const QImage &AToneMap,
                                 std::unique_ptr<TBitMapFileData> *AOld = nullptr);
    // Every zone's links: the zones whose areas touch its outline.
    static void GenerateLinks(TMainData &AData);
    // The tone map of the territory bitmap (24-bit picture).
    static QImage GenerateToneMap(TMainData &AData);
    // Writes the tone map as a BMP file on disk.
    static void SaveToneMap(TMainData &AData, const QString &AFileName);
    // map.bt's bytes (run-length coded), as a save writes them.
    static QByteArray BitMapBytes(TMainData &AData);
};

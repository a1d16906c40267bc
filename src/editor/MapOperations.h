#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

class TBitMapFileData;
class TMainData;

// The map editor's operations on the open project's territory map, shared
// by the window and the command line.
class TMapOperations
{
public:
    // A picture file on disk in any format the image readers know: raises
    // EFileNotFoundException when there is no such file and EReadError when
    // it cannot be read.
    static QImage ReadPicture(const QString &AFileName);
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
    // Writes ":active:\map\map.bt" (run-length coded) through the file manager.
    static void SaveBitMap(TMainData &AData);
    // The bytes SaveBitMap writes.
    static QByteArray BitMapBytes(TMainData &AData);
};

#pragma once

#include "map/view/GlobalMap.h"

#include <memory>

class QIODevice;

// The map editor's view: borrows the scenario's territory bitmap or rebuilds
// one from a tone map, shows the terrain picture or the tone map, stamps
// background objects and saves the bitmap.
class TEditGB : public TGlobalMap
{
public:
    using TGlobalMap::TGlobalMap;

    // Borrows ABitMap (the scenario keeps it) and takes its size.
    void SetBitMap(TBitMapFileData *ABitMap);
    // Rebuilds the territory bitmap from a tone map (the borrowed one in
    // place, else an owned one) and takes the tone map's size.
    void SetBitMap(const QImage &AMap);
    // Writes the territory bitmap through the file manager (a virtual name).
    void SaveBitMap(const QString &FileName, bool UseRLE) const;
    void SaveBitMap(QIODevice &AStream, bool UseRLE) const;

    // Highlights Area from its centre.
    void SetBacklightForArea(qint32 Area, const QColor &Color);
    // Stamps or moves a unique object and remakes the scaled pictures.
    void SetUniqueObject(qint32 X, qint32 Y, const QImage &AObject, const QString &ID);
    void DeleteUniqueObject(const QString &ID);
    // Forgets every unique object without restoring the picture: only when
    // the picture is being replaced.
    void ClearUniqueObjects() { FUniqueObjects.clear(); }
    // The map's size in map pixels, and nothing else.
    void SetSize(qint32 AWidth, qint32 AHeight);

    // The full-size picture. Writing a different picture makes it entry 0
    // and remakes the scaled pictures; the view shares it with the caller,
    // who keeps track of the pictures it swaps in and out. A picture in a
    // format a painter cannot draw on quickly is converted in place.
    const std::shared_ptr<QImage> &MapWithoutScale() const { return FMap[0]; }
    void SetMapWithoutScale(std::shared_ptr<QImage> AValue);
};

#pragma once

#include "support/ObserversList.h"

#include <QImage>
#include <QMap>
#include <QPoint>
#include <QString>

#include <memory>

class QIODevice;
class TBitMapFileData;

// What a unique object covers of the full-size picture, and where.
class TUniqueObject
{
public:
    QImage SavedUnder; // the covered pixels, format of the full-size picture
    qint32 X = 0;      // map pixels
    qint32 Y = 0;
};

// The map one or more views show: the territory bitmap (borrowed from the
// scenario or owned), the full-size picture with the unique objects stamped
// into it, and the map's size. It belongs to the open scenario; each view
// keeps its own zoom, scroll position, highlights and scaled copies, and
// follows Changed.
class TMapImage
{
public:
    // What changed, for Changed: views drop their scaled copies on a
    // picture change and their highlights on a bitmap change.
    enum TChange { icPicture = 1, icBitmap = 2, icSize = 4 };

    TMapImage();
    ~TMapImage();
    TMapImage(const TMapImage &) = delete;
    TMapImage &operator=(const TMapImage &) = delete;

    // A picture file and a map.bt file through the file manager, or two
    // streams (the names, when given, name the files in errors). The bitmap
    // read is owned; a damaged one keeps the old.
    void Load(const QString &AMap, const QString &ABitMap);
    void Load(QIODevice &AMap, QIODevice &ABitMap, const QString &AMapName = QString(),
              const QString &ABitMapName = QString());

    // Borrows ABitMap (the scenario keeps it; none allowed) and takes its size.
    void SetBitMap(TBitMapFileData *ABitMap);
    // Rebuilds the territory bitmap from a tone map (the borrowed one in
    // place, else an owned one) and takes the tone map's size.
    void SetBitMap(const QImage &AMap);
    // Writes the territory bitmap through the file manager (a virtual name).
    void SaveBitMap(const QString &FileName, bool UseRLE) const;
    void SaveBitMap(QIODevice &AStream, bool UseRLE) const;
    TBitMapFileData *BitMap() const { return FBitMap; }
    bool BitmapOwner() const { return FBitmapOwner; }
    // The bitmap's value at Pos (map pixels), 0 without bitmap.
    qint32 GetAreaAt(const QPoint &Pos) const;
    QPoint GetAreaCenter(qint32 Area) const;
    qint32 AreasCount() const;

    // The map's size in map pixels, and nothing else.
    qint32 Width() const { return FWidth; }
    qint32 Height() const { return FHeight; }
    void SetSize(qint32 AWidth, qint32 AHeight);

    // The full-size picture (never null; may be a null image). Setting a
    // different one shares it with the caller, who keeps track of the
    // pictures it swaps in and out. A picture in a format a painter cannot
    // draw on quickly is converted in place.
    const std::shared_ptr<QImage> &Picture() const { return FPicture; }
    void SetPicture(std::shared_ptr<QImage> AValue);
    // The picture's pixels were changed in place.
    void PictureEdited() { Changed.Notify(icPicture); }

    // Stamps AObject into the full-size picture at (X, Y), or moves the
    // object of that identifier (letter case ignored).
    void SetUniqueObject(qint32 X, qint32 Y, const QString &ID, const QImage &AObject);
    // Restores the picture under the object and forgets it.
    void DeleteUniqueObject(const QString &ID);
    // Forgets every unique object without restoring the picture: only when
    // the picture is being replaced.
    void ClearUniqueObjects() { FUniqueObjects.clear(); }
    const TUniqueObject *UniqueObject(const QString &AID) const;
    int UniqueObjectsCount() const { return int(FUniqueObjects.size()); }

    // Told after every change, with the TChange flags that apply.
    TObserversList<int> Changed;

    // Formats a painter draws on quickly; others are converted in place.
    static void PrepareMapPicture(QImage &APicture);

private:
    // Frees the bitmap when it is owned and takes ABitMap (none allowed).
    void ReplaceBitMap(TBitMapFileData *ABitMap, bool AOwner);

    std::shared_ptr<QImage> FPicture;
    QMap<QString, std::shared_ptr<TUniqueObject>> FUniqueObjects; // upper-case identifiers
    TBitMapFileData *FBitMap = nullptr;
    bool FBitmapOwner = false;
    qint32 FWidth = 0;
    qint32 FHeight = 0;
};

#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>

class TMapPictures;

// The map window's edits of its pictures, recorded in the open project's
// undo history (TMainData::History). Each runs the edit through
// TBackgroundObjectEdits or TMapPictures, as the window did before, and
// keeps what undo needs. The commands refer to APictures: the window that
// owns it empties the history before it goes.
class TMapHistory
{
public:
    // See TBackgroundObjectEdits::Add; returns the new entry's index.
    static int AddBackgroundObject(TMapPictures &APictures, const QPoint &APosition, const QString &AFileName);
    static void DeleteBackgroundObject(TMapPictures &APictures, int AIndex);
    // See TBackgroundObjectEdits::SetPicture.
    static bool SetBackgroundObjectPicture(TMapPictures &APictures, int AIndex, const QString &AFileName);
    // Ends a drag (TBackgroundObjectEdits::EndDrag) that started at AFrom
    // (map pixels); returns the index of the entry dragged, -1 when none was.
    static int EndBackgroundObjectDrag(TMapPictures &APictures, const QPoint &AFrom);

    // A tone map or a terrain picture load (TMapPictures::LoadToneMap or
    // LoadTerrainPicture) as one step; undo puts back the pictures, the
    // territory bitmap and every zone's values. ARun runs the load: the
    // window runs it in the background, with the history told that the
    // change is its own. False when the load raised or ARun gave false
    // (then nothing is kept).
    using TRun = std::function<bool(const std::function<void()> &)>;
    // The tone map is read from AFileName inside ARun, its bitmap built
    // while it is decoded (TMapOperations::ReadToneMap).
    static bool LoadToneMap(TMapPictures &APictures, const QString &AFileName, const TRun &ARun);
    static bool LoadTerrainPicture(TMapPictures &APictures, const QImage &APicture, const QString &AFileName,
                                   const TRun &ARun);
};

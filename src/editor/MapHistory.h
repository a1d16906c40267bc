#pragma once

#include <QPoint>
#include <QString>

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
    // A drag of entry AIndex ended (TBackgroundObjectEdits::EndDrag); it
    // started at AFrom (map pixels).
    static void BackgroundObjectMoved(TMapPictures &APictures, int AIndex, const QPoint &AFrom);
};

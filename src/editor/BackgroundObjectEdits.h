#pragma once

#include "editor/MapPictures.h"
#include "gamedata/MapInfo.h"

#include <QPoint>
#include <QString>

class TMapView;

// The edits of the background objects, shared by the map window (and a
// later undo stack). Each keeps three lists in step: the editor entries of
// TMapPictures, the pictures stamped into the view and the map's elements;
// a list shows entry i on line i and follows the entries through the
// pictures' Events, which every edit here tells. An edit whose picture
// cannot be loaded raises the loader's error before it changes anything.
class TBackgroundObjectEdits
{
public:
    // Adds the picture AFileName (relative to ":active:\") at APosition (map
    // pixels) under a new identifier; returns the new entry's index. The
    // project is not marked changed (a newly placed object alone is not a
    // change worth a question).
    static int Add(TMapPictures &APictures, const QPoint &APosition, const QString &AFileName);
    // Removes entry AIndex, its stamped picture and its element; the project
    // is not marked changed. Its identifier is not given again.
    static void Delete(TMapPictures &APictures, int AIndex);
    // Gives entry AIndex the picture AFileName at the same position and
    // identifier, and marks the project changed; false, changing nothing,
    // when it is the element's file name already (as the file manager
    // compares names).
    static bool SetPicture(TMapPictures &APictures, int AIndex, const QString &AFileName);
    // Puts entry AIndex at APosition (map pixels), stamps it there and marks
    // the project changed (also when the position stays).
    static void Move(TMapPictures &APictures, int AIndex, const QPoint &APosition);

    // An entry as it is, to be put back by Restore or Insert (undo).
    struct TSaved {
        TBackgroundObjectEditor Entry;
        TBackgroundMapElement Element;
    };
    static TSaved Snapshot(const TMapPictures &APictures, int AIndex);
    // Entry AIndex becomes what ASaved holds (its identifier kept), stamped
    // where it was; the project is not marked changed.
    static void Restore(TMapPictures &APictures, int AIndex, const TSaved &ASaved);
    // ASaved back at AIndex (0..count) under a new identifier, without
    // loading its picture again; the project is not marked changed.
    static void Insert(TMapPictures &APictures, int AIndex, const TSaved &ASaved);

    // The first entry whose rectangle, at the view's zoom, holds APoint
    // (display pixels); -1: none.
    static int ObjectAt(const TMapView &AView, const QPoint &APoint);
    // A drag: the entry's picture leaves the stamped map and is drawn on its
    // own (the active object) while DragTo moves its rectangle; the move
    // command puts it down (TMoveBackgroundObjectCommand::EndDrag).
    static void BeginDrag(TMapPictures &APictures, int AIndex);
    static void DragTo(TMapPictures &APictures, const QPoint &APosition);
    static int IndexOf(const TMapPictures &APictures, const TBackgroundObjectEditor *AEntry);
};

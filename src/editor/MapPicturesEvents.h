#pragma once

#include "support/ObserversList.h"

// What the map's pictures announce, on the thread that made the change, so
// that lists of them follow without being filled again. Runs of
// background-object entries (first, count) are told before they come or go
// (the entries still read as they were) and after; an entry whose line
// changed (moved, another picture) after the change. Replacing and Replaced
// frame a replacement of the pictures as a whole (a map loaded, a tone map
// or terrain picture loaded or swapped back): the zones shown and every
// entry may be others then.
struct TMapPicturesEvents {
    TObserversList<> Replacing;
    TObserversList<> Replaced;
    TObserversList<int, int> ObjectsInserting;
    TObserversList<int, int> ObjectsInserted;
    TObserversList<int, int> ObjectsRemoving;
    TObserversList<int, int> ObjectsRemoved;
    TObserversList<int> ObjectChanged;
};

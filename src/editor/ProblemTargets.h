#pragma once

#include "support/Problems.h"

#include <QString>

class TScenarioInfo;

// What going to a problem's cause shows: the zone on the map, the item in
// the item editor, or the file the problem lies in.
struct TProblemTarget {
    enum TKind { tkNone, tkZone, tkItem, tkFile };
    TKind Kind = tkNone;
    int Zone = 0;
    QString Item;
    QString File; // the virtual file name
    QString Path; // the file in its layer on disk, "" when no layer holds it
};

// The zone or item the problem is about, as its reporter named it or as its
// place shows it (a zone's section or key in the map files and the state, an
// item's file, its trade section or text key), when the scenario has it;
// otherwise its file. A place without a disk path gets the one its file
// resolves to now.
TProblemTarget ProblemTarget(const TProblem &AProblem, const TScenarioInfo *AScenario);

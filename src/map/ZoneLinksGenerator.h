#pragma once

#include "map/BitMapFileData.h"

#include <QList>

// Links between zones whose areas touch.
class TZoneLinksGenerator
{
public:
    // For each area a (entry a - 1), the areas met around its outline
    // traced from its centre, in order of discovery, without repeats.
    static QList<QList<qint32>> GenerateLinks(const TBitMapFileData &ABitMap);
};

#pragma once

#include "gamedata/MapRecords.h"
#include "scenario/GameData.h"

#include <QVector>

class TMainData;

// The open project's zones as values: what replacing the map (a shared map,
// a tone map) drops or resets. Restore makes the zone count and every value
// what they were, the factions' zone lists in their order included. Records
// the zones point to (locations, terrain types, factions, buildings) must
// still be there, as they are for the steps of one project's history.
class TZonesSnapshot
{
public:
    explicit TZonesSnapshot(const TMainData &AData);
    void Restore(TMainData &AData) const;
    int Count() const { return int(FZones.size()); }

private:
    struct TZone {
        TZoneInfo Info {0};
        QString Owner;
        int ActiveMutantsPercent = 0;
        int LastArtifactSearch = 0;
        int NeedUnitsForBlockUpActiveMutants = 0;
        TZonePosition Position = zpMain;
        TRecruits Mutants;
        TRecruits Troops;
        QVector<TBuildInfo *> Builds;
    };
    struct TFraction {
        TFractionData *Fraction;
        QVector<int> Zones; // numbers from 1, in the list's order
        int MainZone;       // 0: none
    };
    QVector<TZone> FZones;
    QVector<TFraction> FFractions;
};

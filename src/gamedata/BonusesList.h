#pragma once

#include "gamedata/GameConst.h"

#include <array>

class TGameStream;
class TIniResource;

struct TBattleBonuses {
    qint32 Range = 0;
    qint32 PVP = 0;
    qint32 PVM = 0;
    // PVP and PVM addressed as a pair, PVP first.
    qint32 PVX(int AIndex) const { return AIndex == 0 ? PVP : PVM; }
    bool operator==(const TBattleBonuses &) const = default;
};

// The bonus table shared by terrain types, ideologies, leaders, advisors,
// buildings and rules.
struct TBonusesList {
    qint32 CommandsLimit = 0;
    qint32 SpyBonus = 0;
    qint32 SearchArtsBonus = 0;
    qint32 EnemySpyBonus = 0;
    qint32 Commands = 0;
    TRecruits RecruitsLimit;
    TRecruits Recruits;
    qint32 BootyCash = 0;
    qint32 BootyParts = 0;
    qint32 BonusForCostCPSpy = 0;
    qint32 BonusForCostCPAdvisor = 0;
    qint32 BonusForCostCPMainBase = 0;
    qint32 BonusPercentLostResources = 0;
    TBattleBonuses BonusForDefenders;
    TBattleBonuses BonusForAtackers;

    // Defenders first.
    const TBattleBonuses &BonusFor(int AIndex) const { return AIndex == 0 ? BonusForDefenders : BonusForAtackers; }

    // Every key of the table in the current block, integers with default 0,
    // nothing reported when missing.
    void Load(TGameStream &AReader);
    // The same keys in the same order; zero values are removed from the file.
    void Save(TIniResource &AWriter) const;
    bool operator==(const TBonusesList &) const = default;
};

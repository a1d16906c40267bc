/*
 * Holds one AI profile of a faction as plain data, read from the profile's section and then
 * consulted through accessors. Every unit-buying role uses the same TBuyUnitsInfo shape, a
 * recruit-level preference list with a motivation factor: the garrison, three border guards, four
 * base guards and the attack army. Each other decision block gets a small struct of flags,
 * modifiers and target lists. AIBlockOf turns a block name from the file into a TAIBlock value,
 * and AIBlockNames is sized to hold one name per block.
 */
#pragma once

#include "gamedata/GameConst.h"

#include <QString>
#include <QStringList>
#include <QVector>

class TBuildInfo;
class TGameStream;
class TGoodsInfo;
class TScenarioInfo;

// The decision blocks of an AI profile, with their names in "AI.ini".
enum TAIBlock {
    aibEconomic,
    aibKillMutants,
    aibAtack,
    aibDiplomacy,
    aibBuyGarrison,
    aibBuyAtackArmy,
    aibBuyBorderGuardForEnemy,
    aibAdvisor,
    aibBrainControl,
    aibDiplomacyMoney,
    aibBuyUpgrades,
    aibBuyBorderGuardForNeutral,
    aibBuyBorderGuardForAllies,
    aibBuyBaseGuard,
    aibChangeMainBase,
    aibRelocationArmy,
    aibBuilding,
    aibCheat
};
// The count assumes aibCheat is the last enumerator, and AIBlockNames is sized by it, so a block
// added after aibCheat must change this line too.
constexpr int AIBlockCount = aibCheat + 1;
extern const std::array<const char *, AIBlockCount> AIBlockNames;
// The block whose name equals AText without regard to case.
bool AIBlockOf(const QString &AText, TAIBlock &ABlock);

// One set of buying rules, shared by every guard role and by the attack army through TAIAttack.
struct TBuyUnitsInfo {
    QVector<TTypeRecruit> Priority; // recruit levels in order of preference
    float MotivationModificator = 1;
};

// One resource the AI may buy, kept both as the looked-up goods entry and as the name it came
// from; nothing here deletes Resource.
struct TBuyInfo {
    TGoodsInfo *Resource = nullptr;
    QString ResourceName; // as the file names it, see TResourceQuantity
    float CountModificator = 0;
};

struct TAIEconomic {
    bool CanSearchArts = true;
    bool CanSellGoodsIfUnitDoNotUseIt = true;
    bool CanBuyResources = false;
    bool CanBuyGoodsIfUnitUseIt = true;
    // Pointers into goods held elsewhere; this struct never frees them.
    QVector<TGoodsInfo *> TargetSellResources;
    QStringList TargetSellResourceNames; // beside TargetSellResources, as the file names them
    QVector<TBuyInfo> TargetBuyResource;
};

struct TAIDiplomacy {
    int CanEveryStep = 1;
    bool CanDeaclareMoreOneWar = false;
    bool DeclareWarIfNoBorder = false;
    bool BreakAllianceIfNoBorder = false;
    float ModificatorWithBorderForWar = 0;
    float ModificatorWithoutBorderForWar = 0;
    float ModificatorWithBorderForNeutral = 0;
    float ModificatorWithoutBorderForNeutral = 0;
    float ModificatorWithBorderForAlliance = 0;
    float ModificatorWithoutBorderForAlliance = 0;
    float ModificatorWithBorderForBrokenAlliance = 0;
    float ModificatorWithoutBorderForBrokenAlliance = 0;
    bool MoneyCanOrder = false;
    int MoneyBalanceForOrder = 0;
    int MoneyPercentForOrder = 0;
    bool MoneyCanGive = false;
    int MoneyBalanceForGive = 0;
};

struct TAIAttack {
    TBuyUnitsInfo BuyUnits;
    bool CanAtackAnyWay = false;
    bool UseConquest = false;
};

struct TAIAdvisor {
    bool CanChange = false;
    QString TargetName; // an advisor identificator
};

struct TAIBrainControl {
    bool CanChange = false;
    bool NeedOn = false; // the status the AI wants
};

struct TAIBuilding {
    // Three building lists chosen by where the AI builds; the TBuildInfo pointers are not deleted
    // by this struct.
    QVector<TBuildInfo *> MainBaseBuildings;
    QVector<TBuildInfo *> BorderBuildings;
    QVector<TBuildInfo *> WithoutBorderBuildings;
    int MaxBuildingCount = 1;
};

struct TAICheat {
    int CanEveryStepUseCheat = 1;
    QStringList Resources; // goods identificators
    QVector<int> ResourcesCount;
};

// An AI profile: how the computer player drives a faction, from the section
// of "AI.ini" named by the profile.
class TFractionAIInfo
{
public:
    // Only the name is set here; every other field keeps its default until Load fills it.
    explicit TFractionAIInfo(const QString &AAIName) : FAIName(AAIName) {}
    virtual ~TFractionAIInfo() = default;

    // Reads the profile's section; goods, buildings and upgrades are looked
    // up in AScenario. A motivation that is not positive raises
    // EGameDataException, which ends the scenario load.
    void Load(const TScenarioInfo &AScenario, TGameStream &AReader);

    const QString &Name() const { return FAIName; }
    const TBuyUnitsInfo &Garrison() const { return FGarrison; }
    const TBuyUnitsInfo &BorderGuardForEnemy() const { return FBorderGuardForEnemy; }
    const TBuyUnitsInfo &BorderGuardForNeutral() const { return FBorderGuardForNeutral; }
    const TBuyUnitsInfo &BorderGuardForAllies() const { return FBorderGuardForAllies; }
    const TBuyUnitsInfo &BaseGuardBehind() const { return FBaseGuardBehind; }
    const TBuyUnitsInfo &BaseGuardFrontEnemy() const { return FBaseGuardFrontEnemy; }
    const TBuyUnitsInfo &BaseGuardFrontNeutral() const { return FBaseGuardFrontNeutral; }
    const TBuyUnitsInfo &BaseGuardFrontAllies() const { return FBaseGuardFrontAllies; }
    const QVector<TAIBlock> &AIBlocks() const { return FAIBlocks; }
    int ClearMutantsLimitActive() const { return FClearMutantsLimitActive; }
    bool ClearMutantsAtackAnyWay() const { return FClearMutantsAtackAnyWay; }
    const TAIEconomic &Economic() const { return FEconomic; }
    const TAIDiplomacy &Diplomacy() const { return FDiplomacy; }
    const TAIAttack &Attack() const { return FAttack; }
    const TAIAdvisor &Advisor() const { return FAdvisor; }
    const TAIBrainControl &Psy() const { return FPsy; }
    const TAIBrainControl &Mixer() const { return FMixer; }
    const TAIBuilding &Building() const { return FBuilding; }
    bool UpgradesLockPass() const { return FUpgradesLockPass; }
    const QStringList &Upgrades() const { return FUpgrades; }
    int MainBaseDeepLimit() const { return FMainBaseDeepLimit; }
    const TAICheat &Cheat() const { return FCheat; }

    // The fields are public, so code can change them directly as well as read them through the
    // accessors above.
    QString FAIName;
    // The eight unit-buying roles, each read with its own priority list and motivation.
    TBuyUnitsInfo FGarrison;
    TBuyUnitsInfo FBorderGuardForEnemy;
    TBuyUnitsInfo FBorderGuardForNeutral;
    TBuyUnitsInfo FBorderGuardForAllies;
    TBuyUnitsInfo FBaseGuardBehind;
    TBuyUnitsInfo FBaseGuardFrontEnemy;
    TBuyUnitsInfo FBaseGuardFrontNeutral;
    TBuyUnitsInfo FBaseGuardFrontAllies;
    // The decision blocks the profile lists, as TAIBlock values.
    QVector<TAIBlock> FAIBlocks;
    int FClearMutantsLimitActive = 0;
    bool FClearMutantsAtackAnyWay = false;
    TAIEconomic FEconomic;
    TAIDiplomacy FDiplomacy;
    TAIAttack FAttack;
    TAIAdvisor FAdvisor;
    // FPsy and FMixer share one struct type, each with its own change permission and wanted
    // status.
    TAIBrainControl FPsy;
    TAIBrainControl FMixer;
    TAIBuilding FBuilding;
    bool FUpgradesLockPass = false;
    QStringList FUpgrades;
    int FMainBaseDeepLimit = 0;
    TAICheat FCheat;
};

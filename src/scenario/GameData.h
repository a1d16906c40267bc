/*
 * Holds the changing state of a loaded scenario: TGameData keeps the faction and zone state
 * objects together with relations, event flags, the step counter and the step icon, while each
 * TZoneData and TFractionData points back to its static info record. Zone loading is split into
 * Load, which reads the stream with the game at hand, and LoadFinally, which gets only the game.
 * Changes that other parts follow are announced through observer lists: owner and limited-resource
 * changes on the objects, and faction, owner, diplomacy and brain-control changes on TGameData.
 * The game state in use is reached through CurrentGameData.
 */
#pragma once

#include "gamedata/FractionInfo.h"
#include "gamedata/GameConst.h"
#include "gamedata/Records.h"
#include "support/ObserversList.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <memory>

class TGameStream;
class TScenarioInfo;
class TScenarioSettings;
class TZoneInfo;
class TBuildInfo;
class TIdeologyInfo;
class TAdvisorInfo;
class TLeaderInfo;
class TFractionData;
class TGameData;

// The state of one zone in "main.ini": owner, mutants, garrison, buildings,
// and the zone graph as object links.
class TZoneData : public TIndexedObject
{
public:
    // The index given here is what both ObjectIndex and ZoneIndex return; the info pointer is kept
    // as given.
    TZoneData(int AIndex, TZoneInfo *AZoneInfo);

    int ObjectIndex() const override { return FIndex; }
    int ZoneIndex() const { return FIndex; }
    TZoneInfo *ZoneInfo() const { return FZoneInfo; }
    TFractionData *Owner() const { return FOwner; }
    // The non-const overloads hand out the stored counts themselves, so edits through them change
    // the zone in place.
    TRecruits &Mutants() { return FMutants; }
    TRecruits &Troops() { return FTroops; }
    const TRecruits &Mutants() const { return FMutants; }
    const TRecruits &Troops() const { return FTroops; }

    void Load(TGameStream &AStream, TGameData &AGame);
    void LoadFinally(TGameData &AGame);
    // The game's own layout, every value written.
    void Save(TGameStream &AStream) const;

    int BuildsCount() const { return int(FBuilds.size()); }
    TBuildInfo *GetBuild(int AIndex) const;
    // Compares pointers, so only the same TBuildInfo object counts, not an equal copy.
    bool HasBuilding(TBuildInfo *ABuild) const { return FBuilds.contains(ABuild); }
    const QVector<TBuildInfo *> &Builds() const { return FBuilds; }
    // Replaces the whole list at once; HasBuilding and Builds see the new list right away.
    void SetBuilds(const QVector<TBuildInfo *> &ABuilds) { FBuilds = ABuilds; }
    // None gives the "Mutants" faction (none when the scenario has none).
    void SetOwner(TFractionData *AFraction, TGameData &AGame);

    // Neighbours are held as zone objects rather than indexes, with incoming and outgoing kept as
    // two separate lists.
    const QVector<TZoneData *> &IncomingZones() const { return FIncomingZones; }
    const QVector<TZoneData *> &OutgoingZones() const { return FOutgoingZones; }

    int FActiveMutantsPercent = 0;
    int FLastArtifactSearch = 0;
    int FNeedUnitsForBlockUpActiveMutants = 0;
    TZonePosition FPosition = zpMain;
    TObserversList<TZoneData *, TFractionData *> OnOwnerChanged;

private:
    int FIndex;
    // Starts null, so callers of Owner must allow for a zone without an owner.
    TFractionData *FOwner = nullptr;
    TRecruits FMutants;
    TRecruits FTroops;
    QVector<TBuildInfo *> FBuilds;
    QVector<TZoneData *> FIncomingZones;
    QVector<TZoneData *> FOutgoingZones;
    TZoneInfo *FZoneInfo;
};

// Five texts describing one kind of unit; each faction keeps one per level, four in all.
struct TUnitTemplate {
    QString Weapon;
    QString Armor;
    QString Image;
    QString Identificator;
    QString Title;
};

// The state of one faction in "main.ini".
class TFractionData : public TUniqueNamedObject
{
public:
    explicit TFractionData(TFractionInfo *AInfo);

    // Forwards to the info record, so FInfo must not be null here or in FractionIndex.
    QString Identificator() const override { return FInfo->Identificator(); }
    TFractionInfo *Info() const { return FInfo; }
    int FractionIndex() const { return FInfo->ID(); }

    void Load(TGameStream &AStream, TScenarioInfo &AScenario);
    void Save(TGameStream &AStream, TScenarioInfo &AScenario) const;
    void SaveFinal(TGameStream &AStream) const;

    TZoneData *GetZone(int AIndex) const;
    int ZonesCount() const { return int(FZones.size()); }
    QVector<TZoneData *> &Zones() { return FZones; }
    // Uses std::array::at, so a level outside 0 to 3 throws std::out_of_range instead of reading
    // past the array.
    const TUnitTemplate &GetUnitTemplates(int ALevel) const { return FUnitTemplates.at(size_t(ALevel)); }
    QString GroupTrader() const;
    // Names are lower-cased on the way in and out, so "Ammo" and "ammo" share one entry; a name
    // with no entry reads as 0.
    int GetStock(const QString &AName) const { return FStock.value(AName.toLower(), 0); }
    // Negative amounts are stored as 0: SetStock("ammo", -5) leaves 0.
    void SetStock(const QString &AName, int AValue) { FStock.insert(AName.toLower(), qMax(AValue, 0)); }
    int GetResource(TFractionResources AResource) const;
    void SetResource(TFractionResources AResource, int AValue);
    // Lower-cased lookup like the stock; an ideology with no entry gives 0.
    int IdeologyPercent(const QString &AIdeology) const { return FIdeologyPercent.value(AIdeology.toLower(), 0); }
    // Plain operator[], so the index must already be below FractionLimitedResourcesCount.
    int GetLimitResource(TFractionLimitedResources AIndex) const { return FLimitResources[AIndex]; }
    void SetLimitResource(TFractionLimitedResources AIndex, int AValue);

    TIdeologyInfo *FIdeology = nullptr;
    TAdvisorInfo *FAdvisor = nullptr;
    TLeaderInfo *FLeader = nullptr;
    int FWorkShopCount = 0;
    int FProcessedItemCount = 0;
    QStringList FUpgrades;
    // Four rule values, all zero until set.
    std::array<int, 4> FRules {};
    TZoneData *FMainZone = nullptr;
    // A faction counts as alive until something clears this.
    bool FIsAlive = true;
    TObserversList<TFractionData *, TFractionLimitedResources> OnLimitResourceChanged;

private:
    std::array<int, FractionLimitedResourcesCount> FLimitResources {};
    QHash<QString, int> FStock;           // lower-case names
    QHash<QString, int> FIdeologyPercent; // lower-case ideology names
    QVector<TZoneData *> FZones;
    std::array<TUnitTemplate, 4> FUnitTemplates;
    TFractionInfo *FInfo;
};

// The dynamic part of a scenario: factions, zones, relations, flags, step.
class TGameData
{
public:
    // Only a reference to the scenario is kept, so the scenario must outlive this object.
    explicit TGameData(TScenarioInfo &AScenario);
    ~TGameData();
    // Copying is disabled; the game state is passed around by pointer, as CurrentGameData does.
    TGameData(const TGameData &) = delete;
    TGameData &operator=(const TGameData &) = delete;

    void Load(bool ANewGame, TScenarioSettings *AScenarioSettings, TGameStream &AStream);
    void Save(TGameStream &AStream) const;

    TScenarioInfo &Scenario() const { return FScenario; }
    int FractionsCount() const { return int(FFractionsData.size()); }
    TFractionData *GetFractionData(int AIndex) const;
    TFractionData *FractionByIdentificator(const QString &AName) const;
    int ZonesCount() const { return int(FZones.size()); }
    TZoneData *GetZoneData(int AIndex) const;
    const QVector<TZoneData *> &Zones() const { return FZones; }
    void SetZonesCount(int ACount);

    // The status of every faction pair sits in one flat vector addressed through PairIndex.
    TDiplomacyStatus GetDiplomaticStatus(int AFraction1, int AFraction2) const;
    void SetDiplomaticStatus(int AFraction1, int AFraction2, TDiplomacyStatus AStatus);
    // Flag names are lower-cased, so lookups ignore case; a flag never set reads as false.
    bool GetEventFlag(const QString &AName) const { return FEventFlags.value(AName.toLower(), false); }
    void SetEventFlag(const QString &AName, bool AValue) { FEventFlags.insert(AName.toLower(), AValue); }
    // Keyed by the advisor object's address; an advisor with no entry counts as disabled.
    bool GetIsAdvisorEnabled(TAdvisorInfo *AAdvisor) const { return FAdvisorEnabledStatus.value(AAdvisor, false); }
    void SetIsAdvisorEnabled(TAdvisorInfo *AAdvisor, bool AValue) { FAdvisorEnabledStatus.insert(AAdvisor, AValue); }
    void SetActiveFraction(int AIndex);
    // Only moves the counter; no observer list is tied to the step.
    void GoToNextStep() { ++FCurrentStep; }
    void SetIcon(const QString &AIcon, const QPoint &APosition);
    // Clears only the shown flag; the icon file and position are left as they were.
    void HideIcon() { FIconInThisStep = false; }

    int CurrentFraction() const { return FCurrentFraction; }
    int CurrentStep() const { return FCurrentStep; }
    bool IconInThisStep() const { return FIconInThisStep; }
    const QString &IconFile() const { return FIconFile; }
    QPoint IconPos() const { return FIconPos; }
    bool BrainPsyAtive() const { return FBrainPsyAtive; }
    void SetBrainPsyAtive(bool AValue);
    bool BrainMixerActive() const { return FBrainMixerActive; }
    void SetBrainMixerActive(bool AValue);

    // Each list passes this game first, followed by the zone or the two factions concerned.
    TObserversListWithParamsSync<TGameData *> OnCurrentFractionChanged;
    TObserversListWithParamsSync<TGameData *, TZoneData *> OnZoneOwnerChanged;
    TObserversListWithParamsSync<TGameData *, TFractionData *, TFractionData *> OnDiplomaticStatusChanged;
    TObserversListWithParamsSync<TGameData *> OnAnyBrainControlChanged;

private:
    // Maps two faction indexes to one slot of FDiplomaticStatuses; being static, it uses no member
    // state.
    static int PairIndex(int AFraction1, int AFraction2);

    TScenarioInfo &FScenario;
    QVector<TFractionData *> FFractionsData;
    TScenarioSettings *FScenarioSettings = nullptr;
    int FCurrentFraction = 0;
    QVector<TZoneData *> FZones;
    QHash<TAdvisorInfo *, bool> FAdvisorEnabledStatus;
    bool FBrainPsyAtive = false;
    bool FBrainMixerActive = false;
    // Steps are counted from 1.
    int FCurrentStep = 1;
    QHash<QString, bool> FEventFlags; // lower-case names
    QVector<TDiplomacyStatus> FDiplomaticStatuses;
    bool FIconInThisStep = false;
    QString FIconFile;
    QPoint FIconPos;
};

// The current game state (owned by the editor's data module).
TGameData *CurrentGameData();
// Replaces the pointer that CurrentGameData returns.
void SetCurrentGameData(TGameData *AGameData);

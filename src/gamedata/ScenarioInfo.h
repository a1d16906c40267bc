#pragma once

#include "gamedata/BuildInfo.h"
#include "gamedata/EventInfo.h"
#include "gamedata/FractionAIInfo.h"
#include "gamedata/FractionInfo.h"
#include "gamedata/GameConst.h"
#include "gamedata/GoodsInfo.h"
#include "gamedata/IdeologyInfo.h"
#include "gamedata/LeaderInfo.h"
#include "gamedata/MapInfo.h"
#include "gamedata/MapRecords.h"
#include "gamedata/Receipt.h"
#include "gamedata/RuleInfo.h"
#include "gamedata/TutorialInfo.h"
#include "gamedata/UpgradeInfo.h"
#include "support/ObserversList.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TGameStream;
class TScenarioInfo;
class TScenarioSettingsInfo;

// The choices of a game being set up: players, their factions, difficulty
// and option switches. Setters notify also when the value did not change.
class TScenarioSettings
{
public:
    TScenarioSettings();
    virtual ~TScenarioSettings() = default;

    virtual int AddPlayer(const QString &AName);
    virtual void RemovePlayer(int AIndex);
    void DeletePlayer(int AIndex) { RemovePlayer(AIndex); }
    QString GetPlayerName(int AIndex) const;
    void SetPlayerName(int AIndex, const QString &AValue);
    int GetPlayerFraction(int AIndex) const;
    void SetPlayerFraction(int AIndex, int AValue);
    bool IsPlayerFraction(int AFraction) const { return FPlayersFraction.contains(AFraction); }
    int PlayersCount() const { return int(FPlayersName.size()); }

    TDifficulty Difficulty() const { return FDifficulty; }
    void SetDifficulty(TDifficulty AValue);
    bool EnableRandomEvents() const { return FEnableRandomEvents; }
    void SetEnableRandomEvents(bool AValue);
    bool EnableStoryEvents() const { return FEnableStoryEvents; }
    void SetEnableStoryEvents(bool AValue);
    TThroughAlliesMoveOption ThroughAlliesMoveOption() const { return FThroughAlliesMoveOption; }
    void SetThroughAlliesMoveOption(TThroughAlliesMoveOption AValue);
    bool EnableBurst() const { return FEnableBurst; }
    void SetEnableBurst(bool AValue);

    TObserversListNotifyEvent<TScenarioSettings *> OnDifficultyChange;
    TObserversListNotifyEvent<TScenarioSettings *> OnEnableRandomEvents;
    TObserversListNotifyEvent<TScenarioSettings *> OnEnableStoryEvents;
    TObserversListNotifyEvent<TScenarioSettings *> OnThroughAlliesMoveOption;
    TObserversListNotifyEvent<TScenarioSettings *> OnEnableBurst;
    TObserversListNotifyEvent<TScenarioSettings *> OnPlayerNameChanged;
    TObserversListNotifyEvent<TScenarioSettings *> OnPlayersCountChanged;
    TObserversListNotifyEvent<TScenarioSettings *> OnPlayerFractionChanged;

private:
    void CheckIndex(int AIndex) const;

    TDifficulty FDifficulty = difNovice;
    bool FEnableStoryEvents = false;
    TThroughAlliesMoveOption FThroughAlliesMoveOption = tamoNone;
    bool FEnableRandomEvents = false;
    bool FEnableBurst = false;
    QStringList FPlayersName;
    QVector<int> FPlayersFraction;
};

// Creates each faction on its first mention while a scenario loads.
struct TFractionLoader {
    QVector<TFractionInfo *> FractionsList;
    TScenarioInfo *Scenario = nullptr;

    // An empty name (a required key that was missing) names no faction.
    TFractionInfo *LoadFraction(const QString &AName);
};

// A dictionary whose keys ignore letter case; it owns its values when asked.
template <typename T>
class TNameDictionary
{
public:
    T *Find(const QString &AName) const { return FItems.value(AName.toLower(), nullptr); }
    bool Contains(const QString &AName) const { return FItems.contains(AName.toLower()); }
    void Add(const QString &AName, T *AItem) { FItems.insert(AName.toLower(), AItem); }
    void Remove(const QString &AName) { FItems.remove(AName.toLower()); }
    int Count() const { return int(FItems.size()); }
    QList<T *> Values() const { return FItems.values(); }

private:
    QHash<QString, T *> FItems;
};

// The places outside the goods register that named one goods (receipts,
// events, AI profiles): what taking it out redirected, so that putting it
// back can restore them. Valid only for the scenario that filled it.
struct TGoodsReferences {
    QVector<TGoodsInfo **> Slots;
};

// The static data of one scenario, read from ":active:" in a fixed order in
// which later kinds refer to earlier ones by name.
class TScenarioInfo
{
public:
    TScenarioInfo();
    ~TScenarioInfo();
    TScenarioInfo(const TScenarioInfo &) = delete;
    TScenarioInfo &operator=(const TScenarioInfo &) = delete;

    // Loads everything; AMainStream is ":active:\main.ini" (the zone owners).
    void Load(TScenarioSettings &ASettings, TGameStream &AMainStream);

    const QVector<TUpgradeInfo *> &Upgrades() const { return FUpgrades; }
    TUpgradeInfo *GetUpgradeByName(const QString &AName) const { return FUpgradesByName.Find(AName); }

    const QVector<TReceipt *> &Receipts() const { return FReceipts; }
    // One pair per produced goods, in goods order; receipts in load order.
    const QVector<QPair<TGoodsInfo *, QVector<TReceipt *>>> &ReceiptsByResult() const { return FReceiptsByResult; }
    // The receipts step of Load.
    void LoadReceipts();

    const QVector<TGoodsInfo *> &Goods() const { return FGoods; }
    // Never null: an unknown name gives the shared empty goods.
    TGoodsInfo *GetGoodsByName(const QString &AName) const;
    // Null when unknown.
    TGoodsInfo *FindGoods(const QString &AName) const { return FGoodsByName.Find(AName); }
    QVector<TGoodsInfo *> GetGoodsByGroup(TGoodsGroup AGroup) const { return FGoodsByGroup[AGroup]; }
    QVector<TGoodsInfo *> GetGoodsByCategory(const QString &AName) const;
    // Appends (not at the sorted place) and registers the goods by name,
    // group and category; a name already present fails and changes nothing.
    // Receipts, events and AI profiles that named it while no goods had
    // that name (at load or since a delete) name it from now on.
    void AddGoods(TGoodsInfo *AGoods);
    // Takes the goods at AIndex out of the goods array and every index;
    // receipts, events and AI profiles that named it then name no goods, as
    // when a name is unknown at load. AReferences (when given) gets what was
    // redirected.
    std::unique_ptr<TGoodsInfo> TakeGoods(int AIndex, TGoodsReferences *AReferences = nullptr);
    // Puts goods taken by TakeGoods back at AIndex, registered as before and
    // named again by the records that named it.
    void InsertGoods(int AIndex, std::unique_ptr<TGoodsInfo> AGoods, const TGoodsReferences &AReferences = {});
    void DeleteGoods(int AIndex) { TakeGoods(AIndex); }
    // Group and category are part of the goods' registration: change them here.
    void SetGoodsGroup(TGoodsInfo *AGoods, TGoodsGroup AGroup);
    void SetGoodsCategory(TGoodsInfo *AGoods, const QString &ACategory);
    // Null when unknown; never creates or loads.
    TLocationInfo *FindLocation(const QString &AName) const { return FLocations.Find(AName); }
    TTypeLand *FindTypeLand(const QString &AName) const { return FTypeLand.Find(AName); }

    const QVector<TIdeologyInfo *> &Ideologies() const { return FIdeologies; }
    TIdeologyInfo *GetIdeologyByName(const QString &AName) const { return FIdeologiesByName.Find(AName); }

    const QVector<TAdvisorInfo *> &Advisors() const { return FAdvisorsList; }
    TAdvisorInfo *GetAdvisorByName(const QString &AName) const { return FAdvisorsByName.Find(AName); }
    // The advisors of a faction identificator, in Advisors() order.
    QVector<TAdvisorInfo *> GetAdvisorByFraction(const QString &AFraction) const
    {
        return FAdvisorsByFraction.value(AFraction.toLower());
    }
    const QVector<TLeaderInfo *> &Leaders() const { return FLeaders; }
    TLeaderInfo *GetLeaderByName(const QString &AName) const { return FLeadersByName.Find(AName); }
    const QVector<TBuildInfo *> &Builds() const { return FBuilds; }
    TBuildInfo *GetBuildByName(const QString &AName) const { return FBuildsByName.Find(AName); }

    int FractionsCount() const { return int(FFractionInfo.size()); }
    TFractionInfo *GetFractionInfo(int AIndex) const { return FFractionInfo.at(AIndex); }
    TFractionInfo *GetFractionByName(const QString &AName) const { return FFractionInfoByName.Find(AName); }
    const QVector<TFractionInfo *> &GetFractionsList() const { return FFractionInfo; }
    TFractionAIInfo *GetFractionAIInfo(const QString &AName) const { return FFractionAIInfo.Find(AName); }

    // Zone by 1-based number; 0 or out of range gives null.
    TZoneInfo *GetZoneInfo(int AIndex) const;
    const QVector<TZoneInfo *> &GetZonesList() const { return FZoneInfo; }
    void SetZonesCount(int ACount);

    TTypeLand *GetTypeLand(const QString &AName);
    TLocationInfo *GetLocation(const QString &AName);
    void LoadAllTypeLandsAndLocations();
    const QVector<TTypeLand *> &TypeLandsList() const { return FTypeLandsList; }
    const QVector<TLocationInfo *> &LocationsList() const { return FLocationsList; }

    TMapInfo &Map() const { return *FMap; }
    // The editor replaces the map; the scenario takes ownership.
    void SetMap(std::unique_ptr<TMapInfo> AMap) { FMap = std::move(AMap); }

    const TRuleList &Rules() const { return FRules; }
    // Level 1 to 4, branch 1 to 5.
    TRuleInfo *GetRule(int ALevel, int ABranch) const;
    const QVector<TStoryEventInfo *> &StoryEvents() const { return FStoryEvents; }
    const QVector<TRandomEventInfo *> &RandomEvents() const { return FRandomEvents; }
    TSpecialEventInfo *GetSpecialEvent(TSpecialEvents AKind) const { return FSpecialEvents[AKind].get(); }
    const TTutorialInfo &Tutorial() const { return *FTutorial; }

    const QVector<QPair<QString, int>> &Traders() const { return FTraders; }
    QStringList GetSortedTradersList() const;
    bool IsZoneWithDisabledMainBase(int AZone) const;

private:
    friend struct TFractionLoader;

    void LoadGoods();
    void IndexReceipts();
    void RegisterGoods(TGoodsInfo *AGoods);
    void UnregisterGoods(TGoodsInfo *AGoods);
    // Every record's goods slot: AVisit(slot, the name the file gave, what
    // the slot holds while no goods has that name).
    template <typename TVisit>
    void ForEachGoodsReference(TVisit &&AVisit);
    void LoadUpgrades(const TScenarioSettingsInfo &AInfo);
    void LoadIdeologies();
    void LoadBuildings(const TScenarioSettingsInfo &AInfo);
    void LoadLeaders();
    void LoadSpecialEvents(const TScenarioSettingsInfo &AInfo);
    void LoadZones();
    void LoadAIProfiles();
    void LoadFractions(TScenarioSettings &ASettings, const TScenarioSettingsInfo &AInfo, TGameStream &AMainStream);
    void LoadAdvisors(const TLoadFraction &ALoader);
    void LoadStoryEvents(const TLoadFraction &ALoader);
    void LoadRandomEvents(const TScenarioSettingsInfo &AInfo, const TLoadFraction &ALoader);
    void CheckBrainControl(const TScenarioSettingsInfo &AInfo);
    void FillAdvisorsByFraction();
    void CheckFractionProfiles();
    void LoadTraders();
    void LoadRules();
    void LoadTutorial();

    QVector<TUpgradeInfo *> FUpgrades;
    QVector<TReceipt *> FReceipts;
    QVector<QPair<TGoodsInfo *, QVector<TReceipt *>>> FReceiptsByResult;

    QVector<TGoodsInfo *> FGoods;
    TNameDictionary<TGoodsInfo> FGoodsByName;
    std::array<QVector<TGoodsInfo *>, gtOther + 1> FGoodsByGroup;
    QHash<QString, QVector<TGoodsInfo *>> FGoodsByCategory; // lower-case keys
    QVector<TIdeologyInfo *> FIdeologies;
    TNameDictionary<TIdeologyInfo> FIdeologiesByName;
    QVector<TAdvisorInfo *> FAdvisorsList;
    QHash<QString, QVector<TAdvisorInfo *>> FAdvisorsByFraction; // lower-case keys
    TNameDictionary<TAdvisorInfo> FAdvisorsByName;
    QVector<TLeaderInfo *> FLeaders;
    TNameDictionary<TLeaderInfo> FLeadersByName;
    QVector<TBuildInfo *> FBuilds;
    TNameDictionary<TBuildInfo> FBuildsByName;
    TNameDictionary<TUpgradeInfo> FUpgradesByName;
    TNameDictionary<TFractionAIInfo> FFractionAIInfo;
    QVector<TFractionInfo *> FFractionInfo;
    TNameDictionary<TFractionInfo> FFractionInfoByName;
    TNameDictionary<TTypeLand> FTypeLand;
    QVector<TTypeLand *> FTypeLandsList;
    QVector<TLocationInfo *> FLocationsList;
    TNameDictionary<TLocationInfo> FLocations;
    QVector<QPair<QString, int>> FTraders;
    QVector<TZoneInfo *> FZoneInfo;
    TRuleList FRules;
    std::unique_ptr<TMapInfo> FMap;
    std::unique_ptr<TTutorialInfo> FTutorial;
    QVector<TStoryEventInfo *> FStoryEvents;
    QVector<TRandomEventInfo *> FRandomEvents;
    std::array<std::unique_ptr<TSpecialEventInfo>, SpecialEventsCount> FSpecialEvents;
};

// The current scenario data (owned by the editor's data module).
TScenarioInfo *CurrentScenario();
void SetCurrentScenario(TScenarioInfo *AScenario);

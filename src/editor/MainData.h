#pragma once

#include "editor/FieldTables.h"
#include "gamedata/ScenarioInfo.h"
#include "scenario/GameData.h"
#include "support/ObserversList.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class TEditHistory;
class TMapFiles;
class TMapPictures;
struct TBackgroundMapElement;
struct TMapFilesToSave;
class TScenarioSettingsInfo;

// What deleting an item took out: enough to put it back as it was, with its
// trade columns, texts and place, and named again by the records that
// named it. Only the project it came from can take it back.
struct TDeletedProduct {
    std::unique_ptr<TGoodsInfo> Item;
    int Index = -1;                        // place in the scenario's goods array
    int Row = -1;                          // its row in the goods adapter, -1 when not shown
    QVector<QVector<bool>> FractionColumn; // [faction][ideology]
    QVector<bool> TraderColumn;            // [trader]
    // Its own texts in the current locale (none: it read a default text or its key).
    std::optional<QString> Title;
    std::optional<QString> Description;
    TGoodsReferences References;
    quint64 Project = 0; // the load it belongs to

    explicit operator bool() const { return bool(Item); }
};

// An item's own text in the current locale's table, under AKey; nullopt
// when the table has none (the item then reads a default text or its key).
// Putting back nullopt removes the entry, so the saved table is as before.
std::optional<QString> OwnItemText(const QString &AKey);
void SetOwnItemText(const QString &AKey, const std::optional<QString> &AText);
QString ItemTitleKey(const QString &AIdentificator);
QString ItemDescriptionKey(const QString &AIdentificator);

// The editor's data module: the one owner of the open project, everything a
// save writes included (the records, the text changes, the deleted goods,
// the map's files and, once a window shows the map, its pictures). Windows
// and the command line reach the scenario only through it: its bind
// sources, its notification lists, its trade tables and its load and save.
class TMainData
{
public:
    TMainData();
    ~TMainData();
    TMainData(const TMainData &) = delete;
    TMainData &operator=(const TMainData &) = delete;

    // Opens a scenario of a campaign; on failure the project is left closed
    // (IsProjectLoaded false) and the error goes to the caller. A scenario
    // whose folder no layer holds raises at once and changes nothing.
    void LoadProject(const QString &ACampaignName, const QString &AScenarioName);
    // Writes the project back: the terrain picture chosen and map.bt when
    // they changed, then the project's files; on failure IsProjectChanged
    // stays true. The one save of the window, save-as and the command line.
    void Save();
    // What Save writes, through the same steps, for a recovery copy (the
    // caller captures the writes): deleted items keep their files, the text
    // table is written but stays changed, the map's settings keep naming the
    // scenario's own picture, and the project stays changed.
    void WriteSaveForRecovery();

    void SetAllActive(bool AActive);
    void SelectZone(int AIndex);
    void UpdateZonesCount(int ACount);
    // Uses the shared map AMap ("" the scenario's own); AObjects, when
    // given, replace the background objects the map was read with (an undo
    // gives back those it had).
    void UpdateMap(const QString &AMap, const QVector<TBackgroundMapElement> *AObjects = nullptr);
    void ResetMap();
    bool IsUsedGlobalMap() const;
    void SetProjectChanged();

    // Items (goods).
    // Takes AProduct into the scenario, registered as the loader registers
    // items, with all-false trade columns. A refused identificator raises
    // and leaves AProduct with the caller.
    void AddNewProduct(TGoodsInfo *AProduct);
    // A copy of the current item under a new identificator (trade rows all false).
    void DuplicateProduct(const QString &AIdentificator);
    // Deletes the current item (or AItem): nothing keeps pointing to it;
    // the result can put it back (empty when there was nothing to delete).
    TDeletedProduct DeleteProduct();
    TDeletedProduct DeleteProduct(TGoodsInfo *AItem);
    // Puts a deleted item back where it was and makes it current.
    void RestoreProduct(TDeletedProduct &&ADeleted);
    // Shows the items whose identificator or title holds AFilter (any
    // letter case); told to OnItemsFilterChanged when the filter changes.
    void SetItemsFilter(const QString &AFilter);
    // The filter in upper case ("" shows every item).
    const QString &ItemsFilter() const { return FItemFilter; }
    // The trade flags of the current item; a change is told as the record
    // changed "FractionProducts" or "TraderProducts". Indexes out of range raise.
    void UpdateFractionTrader(int AFraction, int AIdeology, bool AValue);
    void UpdateGlobalTrader(int ATrader, bool AIsEnabled);
    // The same for AItem, current or not (an undo puts back an item's flags).
    void UpdateFractionTrader(TGoodsInfo *AItem, int AFraction, int AIdeology, bool AValue);
    void UpdateGlobalTrader(TGoodsInfo *AItem, int ATrader, bool AIsEnabled);
    // Why an identificator cannot name a new item ("" when it can).
    QString CheckNewProductName(const QString &AIdentificator) const;
    bool GoodsFilter(TGoodsInfo *AItem) const;
    void SetAddProduct(bool AValue) { FAddProduct = AValue; }

    TZoneInfo *ZoneInfo() const { return pbsZoneInfo.CurrentAs<TZoneInfo>(); }
    TZoneData *ZoneData() const { return pbsZoneData.CurrentAs<TZoneData>(); }
    TGoodsInfo *ProductInfo() const { return pbsProductInfo.CurrentAs<TGoodsInfo>(); }
    TScenarioSettingsInfo *ScenarioSettings() const;
    TScenarioInfo *Scenario() const { return FScenario.get(); }
    TGameData *GameData() const { return FGameData.get(); }
    const QStringList &Traders() const { return FTraders; }
    const QVector<QVector<QVector<bool>>> &FractionProducts() const { return FFractionProducts; }
    const QVector<QVector<bool>> &TraderProducts() const { return FTraderProducts; }
    QStringList DeletedGoods() const { return FDeletedGoods.values(); }

    bool IsProjectLoaded() const { return FIsProjectLoaded; }
    // Counts the projects loaded: what keeps a copy of a project's records
    // knows it belongs to one no longer open.
    quint64 ProjectLoads() const { return FProjectLoads; }
    // Counts the changes announced (every edit announces its change): what
    // keeps pictures of the data knows whether anything changed since.
    quint64 Changes() const { return FChanges; }
    void SetIsProjectLoaded(bool AValue);
    // Changed since the last load or save: the edit history is away from
    // the state saved, or an edit was made that the history does not hold.
    bool IsProjectChanged() const;
    // The edits of the open project that can be undone.
    TEditHistory &History() const { return *FHistory; }
    // The map's files: which of them a save writes.
    TMapFiles &MapFiles() const { return *FMapFiles; }
    // The map's pictures (terrain picture, tone map, background objects),
    // made when first asked: only what shows the map decodes them.
    TMapPictures &Pictures();
    bool HasPictures() const { return bool(FPictures); }

    // Bind sources.
    TArrayBindSourceAdapter<TZoneInfo> pbsZoneInfo;
    TListBindSourceAdapter<TLocationInfo> pbsLocation;
    TListBindSourceAdapter<TTypeLand> pbsTypeLand;
    TArrayBindSourceAdapter<TGoodsInfo> pbsProductInfo;
    TListBindSourceAdapter<TZoneData> pbsZoneData;
    TArrayBindSourceAdapter<TFractionInfo> pbsFractionInfo;
    TObjectBindSourceAdapter<TRecruits> pbsZoneInfoRecruits;
    TObjectBindSourceAdapter<TRecruits> pbsZoneDataMutants;
    TObjectBindSourceAdapter<TRecruits> pbsZoneDataTroops;

    TObserversList<> OnZoneScroll;
    TObserversList<> OnProjectLoaded;
    TObserversList<> OnMapLoaded;
    TObserversList<> OnGoodsScroll;
    TObserversList<> OnGoodsOpenClose;
    // The items' filter changed (also when not by the filter's own edit).
    TObserversList<> OnItemsFilterChanged;
    TObserversList<> OnBeforeProjectLoaded;
    // During LoadProject, on the loading thread, once the scenario's folders
    // are connected and before its files are read: a file may be read
    // beside the load from here (the terrain picture).
    TObserversList<> OnProjectConnected;
    // Before UpdateMap replaces the map: nothing may draw through the old one.
    TObserversList<> OnBeforeMapReplaced;
    // Told when IsProjectLoaded changes value.
    TObserversList<bool> OnIsProjectLoadedChanged;
    // Told whenever the project-changed flag is set or cleared.
    TObserversList<> OnProjectChanged;

private:
    void ZoneInfoAfterScroll();
    void ZoneDataAfterScroll();
    void FreeProject();
    void FillTradeTables();
    void SaveMapData(TGameStream &AMain);
    void SaveMapChoice();
    void WriteProject(bool AForRecovery);
    TMapFilesToSave WriteSave(bool AForRecovery);
    void SaveTradeTable(bool AKeepTexts);
    void SaveGoods();
    void PostZoneEdits();
    void NotifyProjectChanged();
    friend class TEditHistory;

    // The data module's own hooks on its bind sources; a window's
    // subscriptions sit beside them and cannot replace them.
    TSubscriptions FHooks;
    quint64 FProjectLoads = 0;
    quint64 FChanges = 0;

    std::unique_ptr<TScenarioSettings> FSettings;
    std::unique_ptr<TScenarioInfo> FScenario;
    std::unique_ptr<TGameData> FGameData;
    QString FItemFilter;
    bool FAddProduct = false;
    bool FIsProjectLoaded = false;
    bool FIsProjectChanged = false; // by an edit outside the history
    std::unique_ptr<TEditHistory> FHistory;
    std::unique_ptr<TMapFiles> FMapFiles;
    std::unique_ptr<TMapPictures> FPictures;
    QStringList FTraders;
    QVector<QVector<QVector<bool>>> FFractionProducts; // [faction][ideology][item]
    QVector<QVector<bool>> FTraderProducts;            // [trader][item]
    QHash<QString, QString> FDeletedGoods;             // lower-case -> identificator
};

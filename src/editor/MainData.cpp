/*
 * Holds the editor's loaded project: the scenario and game data, the bind sources the views use,
 * the item catalogue with its two trade tables, and the map files. It writes all of these back to
 * the scenario's INI files. LoadProject frees the old project, reads the new one inside a
 * file-manager batch, then attaches each bind source and builds the trade tables from
 * TraderGoods.ini; a failed load leaves no project. Item edits keep each trade row's entries
 * aligned with the goods list by item index. Deleted items are remembered until a save removes
 * their files, trade blocks and texts.
 */
#include "editor/MainData.h"

#include "config/FoldedNameIndex.h"
#include "config/IniResource.h"
#include "config/TextTables.h"
#include "editor/EditHistory.h"
#include "editor/EditorTexts.h"
#include "editor/MapFiles.h"
#include "editor/MapOperations.h"
#include "editor/MapPictures.h"
#include "gamedata/MapInfo.h"
#include "gamedata/ScenarioSettingsInfo.h"
#include "scenario/CampaignController.h"
#include "shell/FolderPlan.h"
#include "support/Exceptions.h"
#include "support/Parallel.h"
#include "support/SupportTexts.h"
#include "vfs/FileManager.h"

#include <QScopeGuard>
#include <functional>

namespace {

// The zone a name belongs to ("Zona12", "Zona-12", "Zona12-X",
// "Zona12-Novice"); 0 for any other name.
int ZoneNumberOf(QStringView AName)
{
    // The prefix match ignores case, a '-' may follow it, and the digits must end the name or be
    // followed by '-'. For example, "Zona12-X" gives 12 and "Zona-3" gives 3, while "Zonal" and
    // "Zona12X" give 0.
    if (!AName.startsWith(u"Zona", Qt::CaseInsensitive))
        return 0;
    qsizetype i = 4;
    if (i < AName.size() && AName[i] == u'-')
        ++i;
    const qsizetype start = i;
    while (i < AName.size() && AName[i].isDigit())
        ++i;
    if (i == start || (i < AName.size() && AName[i] != u'-'))
        return 0;
    return AName.mid(start, i - start).toInt();
}

// After the zone count shrank nothing may name a dropped zone: its sections
// ("[Zona13]", "[Zona-13]") and its keys in shared sections ("Zona13-X") go.
void DropZonesAbove(TIniResource &AResource, int ACount)
{
    TCachedMemIniFile &ini = AResource.Ini();
    for (const QString &section : ini.ReadSections()) {
        // A section of a dropped zone is erased whole, so its keys need no look.
        if (ZoneNumberOf(section) > ACount) {
            ini.EraseSection(section);
            continue;
        }
        for (const QString &key : ini.ReadSection(section))
            if (ZoneNumberOf(key) > ACount)
                ini.DeleteKey(section, key);
    }
}

// Numbered entries beyond a count just written (key prefix + number) go, so
// the count and its entries agree.
void DropEntriesAbove(TIniResource &AResource, const QString &ASection, const QString &APrefix, int ACount)
{
    TCachedMemIniFile &ini = AResource.Ini();
    for (const QString &key : ini.ReadSection(ASection)) {
        if (!key.startsWith(APrefix, Qt::CaseInsensitive))
            continue;
        bool number = false;
        // toInt runs before number is tested, so the test sees its result. A key with non-digits
        // after the prefix stays. For example, a count of 2 drops Build3 and Build4 but keeps
        // Build2.
        if (key.mid(APrefix.size()).toInt(&number) > ACount && number)
            ini.DeleteKey(ASection, key);
    }
}

// The keys of a goods block of "TraderGoods.ini": every faction-ideology
// pair ("Faction-Ideology", position f * ideologies + j), then every trader.
// Keys match without regard to letter case; a trader named like a pair
// key is read and written as the pair.
struct TTradeKeys
{
    // The pair keys in faction-major order, followed by the traders in the order given.
    QStringList Keys;
    int FractionKeys = 0;
    int IdeologiesCount = 0;
    // Folded keys give case-insensitive lookup. A pair key and a trader with the same folded name
    // share one entry.
    QHash<QString, int> Index; // folded key -> position in Keys

    TTradeKeys(const QVector<TFractionInfo *> &AFractions, const QVector<TIdeologyInfo *> &AIdeologies,
               const QStringList &ATraders)
        : IdeologiesCount(int(AIdeologies.size()))
    {
        for (const TFractionInfo *fraction : AFractions)
            for (const TIdeologyInfo *ideology : AIdeologies) {
                // The position is f * IdeologiesCount + j. For example, with 3 ideologies, faction
                // 2 with ideology 1 lands at 7.
                const QString key = fraction->Identificator() + QLatin1Char('-') + ideology->Identificator();
                Index.insert(FoldedName(key), int(Keys.size()));
                Keys.append(key);
            }
        FractionKeys = int(Keys.size());
        for (const QString &trader : ATraders) {
            const QString folded = FoldedName(trader);
            // A trader that folds to a pair key keeps the pair's position in Index but still takes
            // a place in Keys. When two traders share a folded name, the later position wins.
            if (Index.value(folded, FractionKeys) >= FractionKeys) // a pair key stays the pair's
                Index.insert(folded, int(Keys.size()));
            Keys.append(trader);
        }
    }

    // Position of a key present in a block, or -1 for a key of neither kind.
    int Find(const QString &AKey) const { return Index.value(FoldedName(AKey), -1); }
    bool IsFraction(int APosition) const { return APosition < FractionKeys; }
    // Called only for positions below FractionKeys. Such positions exist only when there is at
    // least one ideology, so the divisor is never 0.
    int Fraction(int APosition) const { return APosition / IdeologiesCount; }
    int Ideology(int APosition) const { return APosition % IdeologiesCount; }
    // For example, with 6 pair keys, position 8 is trader 2.
    int Trader(int APosition) const { return APosition - FractionKeys; }
};

// Writes a file's changes now, so that a failure reaches the caller.
template <typename F>
void WithResource(const QString &AFileName, F AWrite)
{
    TIniResource resource(AFileName);
    AWrite(resource);
    resource.UpdateFile();
}

} // namespace

QString ItemTitleKey(const QString &AIdentificator)
{
    // The locale keys of an item's title and description. Delete, restore, duplicate and save all
    // build an item's text keys from these two functions.
    return QStringLiteral("[Goods.%1].Name").arg(AIdentificator);
}

QString ItemDescriptionKey(const QString &AIdentificator)
{
    return QStringLiteral("[Goods.%1].Desc").arg(AIdentificator);
}

std::optional<QString> OwnItemText(const QString &AKey)
{
    QString text;
    // nullopt means the locale table has no entry of its own under the key, which differs from an
    // empty text.
    if (GetLocaleTexts()->TryGetValue(AKey, text))
        return text;
    return std::nullopt;
}

void SetOwnItemText(const QString &AKey, const std::optional<QString> &AText)
{
    // nullopt removes the own entry. A value, even an empty one, is stored as the item's own text.
    if (AText)
        SetLocalizedText(AKey, *AText);
    else
        GetLocaleTexts()->Remove(AKey);
}

TMainData::TMainData()
    : FHistory(std::make_unique<TEditHistory>(*this))
    , FMapFiles(std::make_unique<TMapFiles>(*this))
{
    // A post on any of the bound sources below marks the project changed.
    auto changed = [this] { SetProjectChanged(); };
    FHooks += pbsZoneInfo.AfterScroll.Subscribe([this] { ZoneInfoAfterScroll(); });
    FHooks += pbsZoneData.AfterScroll.Subscribe([this] { ZoneDataAfterScroll(); });
    // Closed zone sources leave no zone's counts open for editing (the
    // catalogue closes them before a load that may fail).
    FHooks += pbsZoneInfo.AfterClose.Subscribe([this] { pbsZoneInfoRecruits.SetDataObject(nullptr); });
    FHooks += pbsZoneData.AfterClose.Subscribe([this] {
        pbsZoneDataMutants.SetDataObject(nullptr);
        pbsZoneDataTroops.SetDataObject(nullptr);
    });
    for (TBindSourceAdapter *source : std::initializer_list<TBindSourceAdapter *> {
             &pbsZoneInfo, &pbsZoneData, &pbsLocation, &pbsTypeLand, &pbsFractionInfo, &pbsProductInfo,
             &pbsZoneInfoRecruits, &pbsZoneDataMutants, &pbsZoneDataTroops})
        FHooks += source->AfterPost.Subscribe(changed);
    // The goods source lists only the items GoodsFilter accepts.
    pbsProductInfo.FilterFunction = [this](TGoodsInfo *AItem) { return GoodsFilter(AItem); };
    FHooks += pbsProductInfo.AfterScroll.Subscribe([this] {
        // A scroll that lands on no item sends no goods notice.
        if (ProductInfo())
            OnGoodsScroll.Notify();
    });
    FHooks += pbsProductInfo.AfterOpen.Subscribe([this] { OnGoodsOpenClose.Notify(); });
    FHooks += pbsProductInfo.AfterClose.Subscribe([this] { OnGoodsOpenClose.Notify(); });
    // The zone counts are also posted as they are edited, so each count edit goes through
    // AfterPost at once.
    for (TObjectBindSourceAdapter<TRecruits> *counts : {&pbsZoneInfoRecruits, &pbsZoneDataMutants, &pbsZoneDataTroops})
        counts->AutoPost = true;
    // An item's field is posted as it is set, so each edit marks the project
    // changed at once: the save action and the question on closing see it
    // without the user first moving to another item.
    pbsProductInfo.AutoPost = true;
    // With no project the sources start inactive and the loaded flag is false.
    SetAllActive(false);
}

TMainData::~TMainData()
{
    // The pictures borrow the scenario's bitmap: they go first.
    FPictures.reset();
    // Freed before the campaign is cleared, which happens only while a file manager exists.
    FreeProject();
    if (FileManager())
        CampaignController().SetCampaign(QString(), QString());
}

TScenarioSettingsInfo *TMainData::ScenarioSettings() const
{
    return CampaignController().ScenarioSettings();
}

void TMainData::FreeProject()
{
    // The count sources point into zone records, so they are detached before the zone lists and
    // game data go.
    pbsZoneInfoRecruits.SetDataObject(nullptr);
    pbsZoneDataMutants.SetDataObject(nullptr);
    pbsZoneDataTroops.SetDataObject(nullptr);
    pbsZoneInfo.ChangeArray({});
    pbsZoneData.SetList(nullptr);
    pbsFractionInfo.ChangeArray({});
    pbsTypeLand.SetList(nullptr);
    pbsLocation.SetList(nullptr);
    pbsProductInfo.ChangeArray({});
    // Every source is detached before the game data and scenario are freed. The game data goes
    // first because it was built on the scenario.
    SetCurrentGameData(nullptr);
    FGameData.reset();
    SetCurrentScenario(nullptr);
    FScenario.reset();
}

void TMainData::LoadProject(const QString &ACampaignName, const QString &AScenarioName)
{
    // Before anything changes: opening a scenario that does not exist would
    // otherwise create its folders at the first save.
    TCampaignController::RequireScenario(ACampaignName, AScenarioName);
    OnBeforeProjectLoaded.Notify();
    try {
        TFileManager &manager = *FileManager();
        // The file-manager work of the load runs in one batch, which ends once the scenario is
        // read.
        TFileManagerBatchConnection batch;
        batch.BeginUpdate(&manager);
        FreeProject();
        // Each load gets a new number. A deleted-item record stamped with an earlier number is
        // refused by RestoreProduct.
        ++FProjectLoads;
        // Drops the cached changes of the active folder, so the new project is read from the
        // files.
        manager.ResetCache(manager.TranslateFileName(QStringLiteral(":active:")), coDropChanges);
        CampaignController().SetCampaign(ACampaignName, AScenarioName);
        CampaignController().DropCurrentSave();
        OnProjectConnected.Notify();
        FScenario = std::make_unique<TScenarioInfo>();
        SetCurrentScenario(FScenario.get());
        FGameData = std::make_unique<TGameData>(*FScenario);
        SetCurrentGameData(FGameData.get());
        FSettings = std::make_unique<TScenarioSettings>();
        FSettings->AddPlayer(QStringLiteral("editor"));
        FSettings->SetPlayerFraction(0, -2);
        {
            TIniResource main(QStringLiteral(":active:\\main.ini"));
            FScenario->Load(*FSettings, main);
            FGameData->Load(false, FSettings.get(), main);
        }
        FScenario->LoadAllTypeLandsAndLocations();
        batch.EndUpdate();
    } catch (...) {
        FreeProject();
        FHistory->ProjectLoaded(); // nothing left to undo
        SetIsProjectLoaded(false);
        throw;
    }

    // The sources are attached only after the whole load has succeeded.
    pbsZoneData.SetList(&FGameData->Zones());
    pbsZoneInfo.ChangeArray(FScenario->GetZonesList());
    pbsFractionInfo.ChangeArray(FScenario->GetFractionsList());
    pbsTypeLand.SetList(&FScenario->TypeLandsList());
    pbsLocation.SetList(&FScenario->LocationsList());
    pbsProductInfo.ChangeArray(FScenario->Goods());

    // A trader's position in FTraders, after the YourGroup and OtherGroup entries are left out in
    // any letter case, is its index in FTraderProducts and in the trade keys.
    FTraders.clear();
    for (const QString &trader : FScenario->GetSortedTradersList())
        if (trader.compare(QLatin1String("YourGroup"), Qt::CaseInsensitive) != 0
            && trader.compare(QLatin1String("OtherGroup"), Qt::CaseInsensitive) != 0)
            FTraders.append(trader);
    FillTradeTables();

    SetIsProjectLoaded(true);
    FMapFiles->Loaded();
    OnMapLoaded.Notify();
    OnProjectLoaded.Notify();
    // Cleared after the load notices, so a project just loaded reads as unchanged even when a
    // handler marked it.
    FIsProjectChanged = false;
    FHistory->ProjectLoaded();
    NotifyProjectChanged();
}

void TMainData::FillTradeTables()
{
    const QVector<TFractionInfo *> &fractions = FScenario->GetFractionsList();
    const QVector<TIdeologyInfo *> &ideologies = FScenario->Ideologies();
    const QVector<TGoodsInfo *> &goods = FScenario->Goods();
    // The tables are [faction][ideology][item] and [trader][item], all false, sized from the
    // scenario's current lists.
    FFractionProducts = QVector<QVector<QVector<bool>>>(
        fractions.size(), QVector<QVector<bool>>(ideologies.size(), QVector<bool>(goods.size(), false)));
    FTraderProducts = QVector<QVector<bool>>(FTraders.size(), QVector<bool>(goods.size(), false));
    // Only the entries present in the file can be true: each block's keys
    // are looked up among the faction-ideology and trader keys, instead of
    // asking the file for every combination.
    const TTradeKeys keys(fractions, ideologies, FTraders);
    TIniResource trade(QStringLiteral(":active:\\TraderGoods.ini"));
    TCachedMemIniFile &ini = trade.Ini();
    for (int i = 0; i < goods.size(); ++i) {
        const QString &block = goods[i]->FIdentificator;
        // Only the keys present in the item's block are read, and keys of neither kind are
        // skipped. An item with no block stays all false.
        for (const QString &key : ini.ReadSection(block)) {
            const int k = keys.Find(key);
            if (k < 0)
                continue;
            const bool value = ini.ReadBool(block, key, false);
            if (keys.IsFraction(k))
                FFractionProducts[keys.Fraction(k)][keys.Ideology(k)][i] = value;
            else
                FTraderProducts[keys.Trader(k)][i] = value;
        }
    }
}

void TMainData::SetAllActive(bool AActive)
{
    pbsZoneInfo.SetActive(AActive);
    pbsZoneData.SetActive(AActive);
    pbsFractionInfo.SetActive(AActive);
    pbsTypeLand.SetActive(AActive);
    pbsLocation.SetActive(AActive);
    pbsProductInfo.SetActive(AActive);
    SetIsProjectLoaded(AActive);
}

void TMainData::SetIsProjectLoaded(bool AValue)
{
    // Notifies only on an actual change.
    if (FIsProjectLoaded == AValue)
        return;
    FIsProjectLoaded = AValue;
    OnIsProjectLoadedChanged.Notify(AValue);
}

void TMainData::PostZoneEdits()
{
    // Only sources in edit state are posted: the counts first, then zone data and zone info.
    for (TBindSourceAdapter *source : std::initializer_list<TBindSourceAdapter *> {
             &pbsZoneInfoRecruits, &pbsZoneDataMutants, &pbsZoneDataTroops, &pbsZoneData, &pbsZoneInfo})
        if (source->State() == bssEdit)
            source->Post();
}

void TMainData::SelectZone(int AIndex)
{
    // Pending zone edits are posted first, so they land on the zone they were made on.
    PostZoneEdits();
    pbsZoneInfo.SetItemIndex(AIndex);
}

void TMainData::ZoneInfoAfterScroll()
{
    // Zone info and zone data share row positions, so zone data follows to the same row.
    pbsZoneData.SetItemIndex(pbsZoneInfo.ItemIndex());
    if (TZoneInfo *zone = ZoneInfo()) {
        // The recruit counts of the new zone become editable; with no zone they are detached.
        pbsZoneInfoRecruits.SetDataObject(&zone->FRecruits);
        pbsZoneInfoRecruits.SetActive(true);
        if (zone->FLocation)
            pbsLocation.SetItemIndex(zone->FLocation->Index);
        if (zone->FTerrainType)
            pbsTypeLand.SetItemIndex(zone->FTerrainType->Index);
    } else {
        pbsZoneInfoRecruits.SetDataObject(nullptr);
    }
    OnZoneScroll.Notify();
}

void TMainData::ZoneDataAfterScroll()
{
    if (TZoneData *zone = ZoneData()) {
        pbsZoneDataMutants.SetDataObject(&zone->Mutants());
        pbsZoneDataTroops.SetDataObject(&zone->Troops());
        pbsZoneDataMutants.SetActive(true);
        pbsZoneDataTroops.SetActive(true);
        if (zone->Owner())
            pbsFractionInfo.SetItemIndex(zone->Owner()->Info()->ID());
    } else {
        pbsZoneDataMutants.SetDataObject(nullptr);
        pbsZoneDataTroops.SetDataObject(nullptr);
    }
}

void TMainData::UpdateZonesCount(int ACount)
{
    // The row is kept while it is still in range; otherwise zone 0 is selected. For example, at
    // row 7, shrinking to 5 zones selects row 0.
    const int position = pbsZoneInfo.ItemIndex();
    // Zone info is inactive while both models change their zone count. Both lists are then
    // attached again and activated.
    pbsZoneInfo.SetActive(false);
    FScenario->SetZonesCount(ACount);
    FGameData->SetZonesCount(ACount);
    pbsZoneInfo.ChangeArray(FScenario->GetZonesList());
    pbsZoneData.SetList(&FGameData->Zones());
    pbsZoneInfo.SetActive(true);
    pbsZoneData.SetActive(true);
    SelectZone(position < 0 || position >= ACount ? 0 : position);
}

void TMainData::UpdateMap(const QString &AMap, const QVector<TBackgroundMapElement> *AObjects)
{
    OnBeforeMapReplaced.Notify();
    TFileManager &manager = *FileManager();
    // Cache keys are the names as given: a translated name drops nothing
    // and the old map's files would still be found.
    manager.ResetCache(QStringLiteral(":active:\\map"), coDropChanges);
    CampaignController().ReplaceMap(AMap);
    auto map = std::make_unique<TMapInfo>();
    map->Load();
    if (AObjects != nullptr) {
        // Given objects replace the map's background objects entirely; the old ones are deleted
        // from the end.
        while (map->BackgroundObjectsCount() > 0)
            map->DeleteBackgroundObject(map->BackgroundObjectsCount() - 1);
        for (const TBackgroundMapElement &element : *AObjects)
            map->AddBackgroundObject(element);
    }
    // The area count is read before the map is moved into the scenario, and it becomes the new
    // zone count.
    const int areas = map->AreasCount();
    FScenario->SetMap(std::move(map));
    UpdateZonesCount(areas);
    FMapFiles->Loaded();
    OnMapLoaded.Notify();
}

void TMainData::ResetMap()
{
    auto map = std::make_unique<TMapInfo>();
    // The new empty map keeps the old map's extension.
    map->SetExtension(FScenario->Map().Extension());
    FScenario->SetMap(std::move(map));
}

bool TMainData::IsUsedGlobalMap() const
{
    TScenarioSettingsInfo *settings = ScenarioSettings();
    return settings && !settings->FMap.isEmpty();
}

bool TMainData::IsProjectChanged() const
{
    // Changed when marked outside the history, or when the history's stack is not at its clean
    // state.
    return FIsProjectChanged || !FHistory->Stack().isClean();
}

void TMainData::SetProjectChanged()
{
    // An edit the history records marks the change by its place in the stack.
    if (!FHistory->Running())
        FIsProjectChanged = true;
    NotifyProjectChanged();
}

void TMainData::NotifyProjectChanged()
{
    // The counter grows with every notice, whether or not the change flag was set.
    ++FChanges;
    OnProjectChanged.Notify();
}

// ---------------------------------------------------------------- items

bool TMainData::GoodsFilter(TGoodsInfo *AItem) const
{
    // The filter is stored upper-case, so comparing the upper-cased identificator and title
    // ignores letter case.
    if (FItemFilter.isEmpty())
        return true;
    if (AItem->FIdentificator.toUpper().contains(FItemFilter) || AItem->Title().toUpper().contains(FItemFilter))
        return true;
    // While an add is under way the scenario's last item always passes, so a new item stays listed
    // even when the filter does not match it.
    return FAddProduct && FScenario && !FScenario->Goods().isEmpty() && FScenario->Goods().last() == AItem;
}

QString TMainData::CheckNewProductName(const QString &AIdentificator) const
{
    // The general name rules come first, then whether the scenario already has an item by that
    // name.
    const QString refusal =
        SupportTexts::NameRefusal(AIdentificator, EditorTexts::NewItemPrompt(), EditorTexts::ForbiddenCharacters());
    if (!refusal.isEmpty())
        return refusal;
    // Any result other than EmptyGoods() is an item already using the name.
    if (FScenario && FScenario->GetGoodsByName(AIdentificator) != EmptyGoods())
        return EditorTexts::ItemIdInUse(AIdentificator);
    return QString();
}

void TMainData::AddNewProduct(TGoodsInfo *AProduct)
{
    // A refused identificator changes nothing (the scenario checks before it grows).
    FScenario->AddGoods(AProduct);
    // Every trade row gains one false entry, a new column for the item added to the goods.
    for (auto &byIdeology : FFractionProducts)
        for (auto &row : byIdeology)
            row.append(false);
    for (auto &row : FTraderProducts)
        row.append(false);
    pbsProductInfo.ItemInserted(FScenario->Goods(), AProduct);
    // With the add flag set, the new item becomes current, and an inactive source with items is
    // activated first.
    if (FAddProduct) {
        if (!pbsProductInfo.Active() && !pbsProductInfo.Array().isEmpty())
            pbsProductInfo.SetActive(true);
        pbsProductInfo.SetItemIndex(pbsProductInfo.RowOf(AProduct));
    }
    // The flag applies to this add only. A name reused from a deleted item is no longer among the
    // files the save deletes.
    FAddProduct = false;
    FDeletedGoods.remove(AProduct->FIdentificator.toLower());
}

void TMainData::DuplicateProduct(const QString &AIdentificator)
{
    TGoodsInfo *source = ProductInfo();
    if (source == nullptr)
        return;
    const QString problem = CheckNewProductName(AIdentificator);
    if (!problem.isEmpty())
        throw EBaseException(problem);
    auto *copy = new TGoodsInfo();
    copy->FIdentificator = AIdentificator;
    // Every field a user can change is copied; the identificator is the new one.
    for (const TBindFieldTable::TField &field : FieldTableOf<TGoodsInfo>().Items())
        if (field.Editable())
            field.Set(copy, field.Get(source));
    // A text the source has in no table reads as its key in angle brackets:
    // the copy gets no text rather than that key as a text of its own.
    const auto dropMissing = [](const QString &ASourceKey, const QString &AShown, const QString &ACopyKey) {
        // For example, a source "A" with no title entry shows "<[Goods.A].Name>", so any own title
        // of the copy's key is removed.
        if (AShown == QLatin1Char('<') + ASourceKey + QLatin1Char('>'))
            SetOwnItemText(ACopyKey, std::nullopt);
    };
    dropMissing(ItemTitleKey(source->FIdentificator), source->Title(), ItemTitleKey(AIdentificator));
    dropMissing(ItemDescriptionKey(source->FIdentificator), source->Description(), ItemDescriptionKey(AIdentificator));
    // The copy becomes current and stays listed whatever the filter.
    FAddProduct = true;
    try {
        AddNewProduct(copy);
    } catch (...) {
        // The name was checked before anything changed. On failure only the copy and the flag need
        // undoing.
        delete copy;
        FAddProduct = false;
        throw;
    }
}

TDeletedProduct TMainData::DeleteProduct()
{
    return DeleteProduct(ProductInfo());
}

TDeletedProduct TMainData::DeleteProduct(TGoodsInfo *AItem)
{
    TDeletedProduct deleted;
    // Nothing is taken for a null item, a missing scenario, or an item not in the goods; the
    // result is then empty.
    if (AItem == nullptr || FScenario == nullptr || !FScenario->Goods().contains(AItem))
        return deleted;
    if (pbsProductInfo.State() == bssEdit)
        pbsProductInfo.Post(); // the edit belongs to the item it was made on
    // Everything below goes by the item's index in the goods, taken before the scenario removes
    // it.
    const int index = AItem->FIndex;
    deleted.Index = index;
    // The row in the filtered list, -1 when the filter hides the item.
    deleted.Row = pbsProductInfo.RowOf(AItem);
    // Stamped with the load number, so the record can be restored only into this project.
    deleted.Project = FProjectLoads;
    // The own texts are recorded, not removed. They stay in the locale until a save deletes them.
    deleted.Title = OwnItemText(ItemTitleKey(AItem->FIdentificator));
    deleted.Description = OwnItemText(ItemDescriptionKey(AItem->FIdentificator));
    for (auto &byIdeology : FFractionProducts) {
        QVector<bool> &column = deleted.FractionColumn.emplace_back();
        for (auto &values : byIdeology)
            column.append(values.takeAt(index));
    }
    for (auto &values : FTraderProducts)
        deleted.TraderColumn.append(values.takeAt(index));
    // Remembered under the lowered name with the spelling kept, so the save can remove the item's
    // file, trade block and texts.
    FDeletedGoods.insert(AItem->FIdentificator.toLower(), AItem->FIdentificator);
    deleted.Item = FScenario->TakeGoods(index, &deleted.References);
    pbsProductInfo.ItemRemoved(FScenario->Goods(), AItem);
    return deleted;
}

void TMainData::RestoreProduct(TDeletedProduct &&ADeleted)
{
    // Refused when the record is empty, when there is no scenario, or when it comes from another
    // load. For example, a record taken before another project was loaded throws.
    if (!ADeleted || FScenario == nullptr || ADeleted.Project != FProjectLoads)
        throw EBaseException(EditorTexts::ItemCannotBeRestored());
    TGoodsInfo *item = ADeleted.Item.get();
    const int index = ADeleted.Index;
    // Put back at its old index together with its references, so later items move back up one
    // place.
    FScenario->InsertGoods(index, std::move(ADeleted.Item), ADeleted.References);
    for (int f = 0; f < FFractionProducts.size(); ++f)
        for (int j = 0; j < FFractionProducts[f].size(); ++j)
            FFractionProducts[f][j].insert(index, ADeleted.FractionColumn.value(f).value(j));
    for (int t = 0; t < FTraderProducts.size(); ++t)
        FTraderProducts[t].insert(index, ADeleted.TraderColumn.value(t));
    // A save since the delete dropped the texts with the file; a text the
    // item only read from the default texts stays theirs.
    SetOwnItemText(ItemTitleKey(item->FIdentificator), ADeleted.Title);
    SetOwnItemText(ItemDescriptionKey(item->FIdentificator), ADeleted.Description);
    // No longer deleted, so the save keeps its file and texts.
    FDeletedGoods.remove(item->FIdentificator.toLower());
    pbsProductInfo.ItemInserted(FScenario->Goods(), item);
    // The source may have gone inactive when the list was emptied, so it is activated again.
    if (!pbsProductInfo.Active() && !pbsProductInfo.Array().isEmpty())
        pbsProductInfo.SetActive(true);
    const int row = pbsProductInfo.RowOf(item);
    if (row >= 0)
        pbsProductInfo.SetItemIndex(row);
}

void TMainData::SetItemsFilter(const QString &AFilter)
{
    const QString filter = AFilter.toUpper();
    const bool changed = filter != FItemFilter;
    FItemFilter = filter;
    // The filter is applied again even when it is unchanged; only a change sends a notice.
    pbsProductInfo.UpdateFilter();
    if (changed)
        OnItemsFilterChanged.Notify();
}

void TMainData::UpdateFractionTrader(int AFraction, int AIdeology, bool AValue)
{
    UpdateFractionTrader(ProductInfo(), AFraction, AIdeology, AValue);
}

void TMainData::UpdateFractionTrader(TGoodsInfo *AItem, int AFraction, int AIdeology, bool AValue)
{
    TGoodsInfo *item = AItem;
    if (item == nullptr)
        return;
    // Out-of-range indexes throw; a null item returns quietly above.
    if (AFraction < 0 || AFraction >= FFractionProducts.size() || AIdeology < 0
        || AIdeology >= FFractionProducts[AFraction].size())
        throw EArgumentOutOfRangeException();
    // Indexed by the item's FIndex, its position in the goods list.
    bool &slot = FFractionProducts[AFraction][AIdeology][item->FIndex];
    // Only a real flip notifies the item's row and marks the project, so setting a flag to its
    // current value does nothing.
    if (slot != AValue) {
        slot = AValue;
        pbsProductInfo.NotifyRecordChanged(item, QStringLiteral("FractionProducts"));
        SetProjectChanged();
    }
}

void TMainData::UpdateGlobalTrader(int ATrader, bool AIsEnabled)
{
    UpdateGlobalTrader(ProductInfo(), ATrader, AIsEnabled);
}

void TMainData::UpdateGlobalTrader(TGoodsInfo *AItem, int ATrader, bool AIsEnabled)
{
    TGoodsInfo *item = AItem;
    if (item == nullptr)
        return;
    if (ATrader < 0 || ATrader >= FTraderProducts.size())
        throw EArgumentOutOfRangeException();
    bool &slot = FTraderProducts[ATrader][item->FIndex];
    if (slot != AIsEnabled) {
        slot = AIsEnabled;
        pbsProductInfo.NotifyRecordChanged(item, QStringLiteral("TraderProducts"));
        SetProjectChanged();
    }
}

// ---------------------------------------------------------------- saving

void TMainData::Save()
{
    // Files changed outside the editor since they were listed are seen.
    RequireFileManager().ResetCache(QString(), coDropChanges);
    // The map files get the files written as saved. Then the flag is cleared and the history is
    // told, so both sides read as unchanged.
    FMapFiles->Saved(WriteSave(false));
    FIsProjectChanged = false;
    FHistory->ProjectSaved();
    NotifyProjectChanged();
}

void TMainData::WriteSaveForRecovery()
{
    WriteSave(true);
}

TMapFilesToSave TMainData::WriteSave(bool AForRecovery)
{
    // The map files to write are gathered first; terrain and bitmap are written from them below.
    TMapFilesToSave map = FMapFiles->ToSave(false);
    TMapInfo &settings = FScenario->Map();
    const QString extension = settings.Extension();
    // The map's settings name the picture the save copies; a recovery
    // leaves the scenario naming its own.
    auto keepExtension = qScopeGuard([&] {
        if (AForRecovery)
            settings.SetExtension(extension);
    });
    FMapFiles->WriteTerrain(map);
    // map.bt is coded on a pool thread while the INI files are written
    // (they do not touch the bitmap); written here, as every file is.
    const bool bitmap = FMapFiles->BitmapEdited();
    // bitmap is read on this thread before the work starts; the worker only fills map.Bitmap.
    TPendingWork coding([&] {
        if (bitmap)
            map.Bitmap = TMapOperations::BitMapBytes(*this);
    });
    WriteProject(AForRecovery);
    // The wait comes before WriteBitmap reads map.Bitmap.
    coding.Wait();
    FMapFiles->WriteBitmap(map.Bitmap);
    return map;
}

TMapPictures &TMainData::Pictures()
{
    if (!FPictures)
        FPictures = std::make_unique<TMapPictures>(*this);
    return *FPictures;
}

void TMainData::WriteProject(bool AForRecovery)
{
    // The current item's pending edit is posted before anything is written.
    if (pbsProductInfo.State() == bssEdit)
        pbsProductInfo.Post();
    PostZoneEdits();
    TIniResource main(QStringLiteral(":active:\\Main.ini"));
    SaveMapChoice();
    SaveMapData(main);
    // The recovery flag doubles as keep-texts, so a recovery save leaves the deleted items' texts
    // in the locale.
    SaveTradeTable(AForRecovery);
    SaveGoods();
    // Only a real save deletes the files of deleted items and forgets them; a recovery keeps the
    // list for the real save.
    if (!AForRecovery) {
        const QString folder = CampaignController().ScenarioFolder();
        for (const QString &deleted : FDeletedGoods)
            FileManager()->DeleteFile(folder + QStringLiteral("\\Goods\\") + deleted + QStringLiteral(".ini"));
        FDeletedGoods.clear();
        SaveLocaleTexts();
    } else if (const TTextDictionaryPtr texts = GetLocaleTexts(); texts && texts->Changed()) {
        // Written as the save would, but left marked changed: the real save
        // still has to write it.
        FileManager()->ReplaceFileContents(
            QStringLiteral(":active:\\locale\\") + CurrentLocale() + QStringLiteral("\\Messages.csv"),
            texts->SaveToBytes());
    }
    // Main.ini is written last, after the zone blocks SaveMapData put into it.
    main.UpdateFile();
}

// The shared map the scenario plays on is a key of its settings file; the
// rest of that file is the modder's and stays as it is. Written only when
// the choice differs from the file, so an unchanged save writes nothing; the
// scenario's own map is no key at all.
void TMainData::SaveMapChoice()
{
    const TScenarioSettingsInfo *settings = ScenarioSettings();
    if (settings == nullptr)
        return;
    TIniResource file(QStringLiteral(":active:\\settings.ini"));
    file.BeginBlock(QStringLiteral("Main"));
    file.WriteValueDef(QStringLiteral("Map"), settings->FMap, QString());
    file.EndBlock();
    file.UpdateFile();
}

void TMainData::SaveMapData(TGameStream &AMain)
{
    // The stream is the resource WriteProject opened, and the cast relies on that.
    TIniResource &main = static_cast<TIniResource &>(AMain);
    for (TLocationInfo *location : FScenario->LocationsList())
        WithResource(QStringLiteral(":active:\\map\\Locations\\") + location->Identificator() + QStringLiteral(".ini"),
                     [&](TIniResource &r) { location->Save(r); });
    for (TTypeLand *typeLand : FScenario->TypeLandsList())
        WithResource(QStringLiteral(":active:\\map\\TypeLands\\") + typeLand->Identificator() + QStringLiteral(".ini"),
                     [&](TIniResource &r) { typeLand->Save(r); });
    FScenario->Map().SaveSettings();

    const int areas = FScenario->Map().AreasCount();
    // Blocks are written up to the smaller of the area count and the zone count. For example, 10
    // areas and 12 zones write 10 blocks, and every Zona11 or higher section and key is then
    // dropped.
    for (int z = 1; z <= areas && z <= FGameData->ZonesCount(); ++z) {
        TZoneData *zone = FGameData->GetZoneData(z);
        main.BeginBlock(QStringLiteral("Zona%1").arg(zone->ZoneIndex()));
        // Four mutant and four unit counts, numbered from 1 in the keys and from 0 in the counts.
        for (int k = 1; k <= 4; ++k) {
            main.WriteValueDef(QStringLiteral("Mutant%1").arg(k), zone->Mutants().GetValues(k - 1), 0);
            main.WriteValueDef(QStringLiteral("Unit%1").arg(k), zone->Troops().GetValues(k - 1), 0);
        }
        main.WriteValueDef(QStringLiteral("MutantsActive"), zone->FActiveMutantsPercent, 0);
        main.WriteValueDef(QStringLiteral("NumStepAfterSearchArts"), zone->FLastArtifactSearch, 0);
        main.WriteValueDef(QStringLiteral("NeedUnitsForBlockUpActiveMutants"), zone->FNeedUnitsForBlockUpActiveMutants, 0);
        // Owner is always written, and is empty for a zone without one.
        main.WriteValue(QStringLiteral("Owner"), zone->Owner() ? zone->Owner()->Identificator() : QString());
        main.WriteValueDef(QStringLiteral("Buildings-Count"), zone->BuildsCount(), 0);
        for (int b = 0; b < zone->BuildsCount(); ++b)
            main.WriteValue(QStringLiteral("Build%1").arg(b + 1), zone->GetBuild(b)->Identificator());
        main.EndBlock();
        // For example, a zone whose buildings went from 5 to 3 loses Build4 and Build5.
        DropEntriesAbove(main, QStringLiteral("Zona%1").arg(zone->ZoneIndex()), QStringLiteral("Build"),
                         zone->BuildsCount());
    }
    DropZonesAbove(main, qMin(areas, FGameData->ZonesCount()));

    const QVector<TZoneInfo *> &zones = FScenario->GetZonesList();
    WithResource(QStringLiteral(":active:\\map\\Territories_Icon_Coordinates.ini"), [&](TIniResource &r) {
        r.BeginBlock(QStringLiteral("Icons"));
        for (TZoneInfo *zone : zones) {
            // The zone's position is written as integers under keys ZonaN-X and ZonaN-Y.
            r.WriteValue(QStringLiteral("Zona%1-X").arg(zone->ID()), qint64(zone->FPosition.x()));
            r.WriteValue(QStringLiteral("Zona%1-Y").arg(zone->ID()), qint64(zone->FPosition.y()));
        }
        r.EndBlock();
        DropZonesAbove(r, int(zones.size()));
    });
    WithResource(QStringLiteral(":active:\\map\\Links.ini"), [&](TIniResource &r) {
        for (TZoneInfo *zone : zones) {
            r.BeginBlock(QStringLiteral("Zona-%1").arg(zone->ID()));
            r.WriteValueDef(QStringLiteral("Count"), int(zone->FOutgoingZones.size()), 0);
            // Outgoing zones get the keys 1 to n.
            for (int i = 0; i < zone->FOutgoingZones.size(); ++i)
                r.WriteValue(QString::number(i + 1), qint64(zone->FOutgoingZones[i]));
            r.EndBlock();
            // With an empty prefix every numeric key above the count goes, while Count, not a
            // number, stays.
            DropEntriesAbove(r, QStringLiteral("Zona-%1").arg(zone->ID()), QString(),
                             int(zone->FOutgoingZones.size()));
        }
        DropZonesAbove(r, int(zones.size()));
    });
    WithResource(QStringLiteral(":active:\\map\\TerritoriesInfo.ini"), [&](TIniResource &r) {
        r.BeginBlock(QStringLiteral("Name"));
        for (TZoneInfo *zone : zones)
            r.WriteValue(QStringLiteral("Zona%1").arg(zone->ID()), zone->Title());
        r.EndBlock();
        r.BeginBlock(QStringLiteral("Image"));
        for (TZoneInfo *zone : zones)
            r.WriteValue(QStringLiteral("Zona%1").arg(zone->ID()), zone->FImage);
        r.EndBlock();
        r.BeginBlock(QStringLiteral("Location"));
        for (TZoneInfo *zone : zones)
            r.WriteValue(QStringLiteral("Zona%1").arg(zone->ID()),
                         zone->FLocation ? zone->FLocation->Identificator() : QString());
        r.EndBlock();
        DropZonesAbove(r, int(zones.size()));
    });
    WithResource(QStringLiteral(":active:\\map\\Territories.ini"), [&](TIniResource &r) {
        r.BeginBlock(QStringLiteral("TypeArts"));
        for (TZoneInfo *zone : zones)
            r.WriteValue(QStringLiteral("Zona%1").arg(zone->ID()), qint64(zone->FArtifacts.Mask()));
        r.EndBlock();
        r.BeginBlock(QStringLiteral("Zona-Recruits"));
        for (TZoneInfo *zone : zones)
            for (int k = 0; k < TypeRecruitCount; ++k)
                r.WriteValueDef(QStringLiteral("Zona%1-").arg(zone->ID()) + QLatin1String(TypeRecruitNames[size_t(k)]),
                                zone->FRecruits.GetValues(k), 0);
        r.EndBlock();
        r.BeginBlock(QStringLiteral("Zona-TypeLand"));
        for (TZoneInfo *zone : zones)
            r.WriteValue(QStringLiteral("Zona%1").arg(zone->ID()),
                         zone->FTerrainType ? zone->FTerrainType->Identificator() : QString());
        r.EndBlock();
        DropZonesAbove(r, int(zones.size()));
    });
}

void TMainData::SaveTradeTable(bool AKeepTexts)
{
    const QVector<TFractionInfo *> &fractions = FScenario->GetFractionsList();
    const QVector<TIdeologyInfo *> &ideologies = FScenario->Ideologies();
    const QVector<TGoodsInfo *> &goods = FScenario->Goods();
    // Writing false with the default false only removes a key, so only the
    // keys a block already holds and the true entries need writing; the
    // result is the same as writing every faction-ideology and trader key.
    const TTradeKeys tradeKeys(fractions, ideologies, FTraders);
    const QStringList &keys = tradeKeys.Keys;
    // Asked for every key of every item: looked at in place, no copies.
    auto valueOf = [&](int AKey, int AItem) {
        const QVector<bool> *row = nullptr;
        if (tradeKeys.IsFraction(AKey)) {
            const int fraction = tradeKeys.Fraction(AKey), ideology = tradeKeys.Ideology(AKey);
            if (fraction < FFractionProducts.size() && ideology < FFractionProducts.at(fraction).size())
                row = &FFractionProducts.at(fraction).at(ideology);
        } else if (tradeKeys.Trader(AKey) < FTraderProducts.size()) {
            row = &FTraderProducts.at(tradeKeys.Trader(AKey));
        }
        // Indexes outside the tables read as false, so a key with no table entry is removed.
        return row != nullptr && AItem < row->size() && row->at(AItem);
    };
    // Returns whether a key went.
    auto removeKnownKeys = [&](TIniResource &ATrade, const QString &ABlock, const std::function<bool(int)> &AKeep) {
        bool removed = false;
        for (const QString &present : ATrade.Ini().ReadSection(ABlock)) {
            const int known = tradeKeys.Find(present);
            if (known >= 0 && !AKeep(known)) {
                // Writing false with a default of false removes the key.
                ATrade.WriteValueDef(keys[known], false, false);
                removed = true;
            }
        }
        return removed;
    };
    // A block the save left without lines goes as a whole: no block reads
    // as all false, and a deleted item leaves no empty section behind.
    auto dropIfEmptied = [](TIniResource &ATrade, const QString &ABlock, bool ARemoved) {
        // The block is erased only when this save removed a key, so an empty block it did not
        // touch is left as it is.
        if (ARemoved && ATrade.Ini().SectionLineCount(ABlock) == 0)
            ATrade.Ini().EraseSection(ABlock);
    };

    TIniResource trade(QStringLiteral(":active:\\TraderGoods.ini"));
    for (int j = 0; j < goods.size(); ++j) {
        const QString &block = goods[j]->FIdentificator;
        trade.BeginBlock(block);
        // Present keys that are now false are removed, keys of neither kind stay, and then every
        // true key is written. For example, a present trader key set false goes while a true pair
        // key is written.
        const bool removed = removeKnownKeys(trade, block, [&](int AKey) { return valueOf(AKey, j); });
        for (int k = 0; k < keys.size(); ++k)
            if (valueOf(k, j))
                trade.WriteValueDef(keys[k], true, false);
        trade.EndBlock();
        dropIfEmptied(trade, block, removed);
    }
    for (const QString &deleted : FDeletedGoods) {
        trade.BeginBlock(deleted);
        // Every known key of a deleted item goes. Keys of neither kind stay, and then the block is
        // kept.
        const bool removed = removeKnownKeys(trade, deleted, [](int) { return false; });
        trade.EndBlock();
        dropIfEmptied(trade, deleted, removed);
        if (AKeepTexts)
            continue;
        // The deleted item's texts go only in a real save.
        RemoveLocalizedText(ItemTitleKey(deleted));
        RemoveLocalizedText(ItemDescriptionKey(deleted));
    }
    // Written once, after every item and every deleted block has been handled.
    trade.UpdateFile();
}

void TMainData::SaveGoods()
{
    // Each item is written to its own file named by its identificator, and each file is written at
    // once.
    for (TGoodsInfo *goods : FScenario->Goods())
        WithResource(QStringLiteral(":active:\\Goods\\") + goods->FIdentificator + QStringLiteral(".ini"),
                     [&](TIniResource &r) { goods->Save(r); });
}

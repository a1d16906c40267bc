/*
 * Loads a whole scenario from data files into name dictionaries and ordered arrays, in an order
 * where each kind looks up earlier kinds by name. Factions are created lazily by a loader the
 * first time anything names them. Errors in the data are either reported and skipped, or thrown,
 * which ends the load. Player settings with change notifications and zone-count editing live here
 * as well, and a global pointer records which scenario is current.
 */
#include "gamedata/ScenarioInfo.h"

#include "gamedata/DataFiles.h"
#include "gamedata/ScenarioSettingsInfo.h"
#include "gamedata/Texts.h"
#include "support/Exceptions.h"
#include "support/GameStream.h"

#include <QHash>
#include <QSet>
#include <QtAlgorithms>

#include <algorithm>
#include <atomic>

namespace {

// Atomic so the pointer can be read and replaced from different threads without a torn value. It
// does not own the scenario.
std::atomic<TScenarioInfo *> GCurrentScenario {nullptr};

template <typename T>
void DeleteValues(TNameDictionary<T> &ADictionary)
{
    // Frees only the values; the dictionary keeps the freed pointers, so this is called only when
    // the dictionary is being discarded.
    for (T *item : ADictionary.Values())
        delete item;
}

// Two records whose names differ only in letter case cannot both be kept.
template <typename T>
void CheckUnique(const TNameDictionary<T> &ADictionary, const QString &AName)
{
    // Throws rather than reports, so a duplicate name ends the load.
    if (ADictionary.Contains(AName))
        throw EGameDataException(GameDataTexts::DuplicatesNotAllowed());
}

// Stable: before the first record whose sort order is greater.
template <typename T>
void InsertBySortOrder(QVector<T *> &AList, T *AItem)
{
    // upper_bound on FSortOrder: given orders 1, 2, 2, 3, a new 2 goes after both existing 2s and
    // before the 3.
    auto at = std::upper_bound(AList.begin(), AList.end(), AItem->FSortOrder,
                               [](int AOrder, const T *AOther) { return AOrder < AOther->FSortOrder; });
    AList.insert(at, AItem);
}

bool IsListed(const QStringList &AList, const QString &AName)
{
    // Case-insensitive, so an exclusion entry matches a record name in any letter case.
    return AList.contains(AName, Qt::CaseInsensitive);
}

// The files of AFiles whose records are not named in AExcluded.
QStringList Included(const QStringList &AFiles, const QStringList &AExcluded)
{
    QStringList files;
    for (const QString &file : AFiles)
        if (!IsListed(AExcluded, IdentificatorOf(file)))
            files.append(file);
    return files;
}

QString FractionFileName(const QString &AName)
{
    return QStringLiteral(":active:\\Groups\\") + AName + QStringLiteral(".ini");
}

// A value of the scenario's settings file, read before the scenario.
TProblemPlace SettingsPlace(const QString &AKey)
{
    // No file name is given: the place is key AKey of section Main in the settings.
    return TProblemPlace(QString(), QStringLiteral("Main"), AKey);
}

} // namespace

TScenarioInfo *CurrentScenario()
{
    return GCurrentScenario.load();
}

void SetCurrentScenario(TScenarioInfo *AScenario)
{
    GCurrentScenario.store(AScenario);
}

// ---------------------------------------------------------------- settings

TScenarioSettings::TScenarioSettings()
    : OnDifficultyChange(this)
    , OnEnableRandomEvents(this)
    , OnEnableStoryEvents(this)
    , OnThroughAlliesMoveOption(this)
    , OnEnableBurst(this)
    , OnPlayerNameChanged(this)
    , OnPlayersCountChanged(this)
    , OnPlayerFractionChanged(this)
{
}

void TScenarioSettings::CheckIndex(int AIndex) const
{
    // The name and faction lists always grow and shrink together, so the name list's size bounds
    // both.
    if (AIndex < 0 || AIndex >= FPlayersName.size())
        throw EArgumentOutOfRangeException();
}

int TScenarioSettings::AddPlayer(const QString &AName)
{
    FPlayersName.append(AName);
    // A new player starts with faction -1.
    FPlayersFraction.append(-1);
    OnPlayerNameChanged.Notify();
    OnPlayerFractionChanged.Notify();
    OnPlayersCountChanged.Notify();
    // The new player's index is its position, the last one.
    return int(FPlayersName.size()) - 1;
}

void TScenarioSettings::RemovePlayer(int AIndex)
{
    CheckIndex(AIndex);
    // Both parallel lists lose the same entry, so they stay aligned.
    FPlayersName.removeAt(AIndex);
    FPlayersFraction.removeAt(AIndex);
    OnPlayerNameChanged.Notify();
    OnPlayerFractionChanged.Notify();
    OnPlayersCountChanged.Notify();
}

QString TScenarioSettings::GetPlayerName(int AIndex) const
{
    CheckIndex(AIndex);
    return FPlayersName.at(AIndex);
}

void TScenarioSettings::SetPlayerName(int AIndex, const QString &AValue)
{
    CheckIndex(AIndex);
    FPlayersName[AIndex] = AValue;
    OnPlayerNameChanged.Notify();
}

int TScenarioSettings::GetPlayerFraction(int AIndex) const
{
    CheckIndex(AIndex);
    return FPlayersFraction.at(AIndex);
}

void TScenarioSettings::SetPlayerFraction(int AIndex, int AValue)
{
    CheckIndex(AIndex);
    FPlayersFraction[AIndex] = AValue;
    OnPlayerFractionChanged.Notify();
}

void TScenarioSettings::SetDifficulty(TDifficulty AValue)
{
    // Each setter assigns first and notifies after, so listeners read the new value.
    FDifficulty = AValue;
    OnDifficultyChange.Notify();
}

void TScenarioSettings::SetEnableRandomEvents(bool AValue)
{
    FEnableRandomEvents = AValue;
    OnEnableRandomEvents.Notify();
}

void TScenarioSettings::SetEnableStoryEvents(bool AValue)
{
    FEnableStoryEvents = AValue;
    OnEnableStoryEvents.Notify();
}

void TScenarioSettings::SetThroughAlliesMoveOption(TThroughAlliesMoveOption AValue)
{
    FThroughAlliesMoveOption = AValue;
    OnThroughAlliesMoveOption.Notify();
}

void TScenarioSettings::SetEnableBurst(bool AValue)
{
    FEnableBurst = AValue;
    OnEnableBurst.Notify();
}

// ---------------------------------------------------------------- factions

TFractionInfo *TFractionLoader::LoadFraction(const QString &AName)
{
    // The missing key was reported already; a faction named "" would only
    // read a file that cannot exist and report its every key.
    if (AName.isEmpty())
        return nullptr;
    // Lookup first, so each name creates at most one faction; later mentions return the same
    // object.
    if (TFractionInfo *known = Scenario->FFractionInfoByName.Find(AName))
        return known;
    // The index is the faction's position in FractionsList. The faction is registered before its
    // file is read.
    auto *fraction = new TFractionInfo(int(FractionsList.size()));
    FractionsList.append(fraction);
    Scenario->FFractionInfoByName.Add(AName, fraction);
    {
        // The reader is closed at the end of this block, once the faction and its AI links have
        // been read.
        std::unique_ptr<TGameStream> reader = OpenIniResource(FractionFileName(AName));
        fraction->Load(AName, Scenario->FIdeologies, *reader);

        // AI profiles: the default block first, then one per ideology.
        QVector<QPair<QString, const TIdeologyInfo *>> blocks;
        // The ":Main" block carries a null ideology; every other block is keyed by its ideology.
        blocks.append({QStringLiteral(":Main"), nullptr});
        for (const TIdeologyInfo *ideology : Scenario->FIdeologies)
            blocks.append({ideology->Identificator(), ideology});
        for (const auto &block : blocks) {
            reader->BeginBlock(block.first);
            const QString profileName = reader->ReadStrWithDefault(QStringLiteral("AI"), QString());
            reader->EndBlock();
            // A block without an "AI" key leaves that ideology without a profile.
            if (profileName.isEmpty())
                continue;
            TFractionAIInfo *profile = Scenario->FFractionAIInfo.Find(profileName);
            if (profile == nullptr) {
                // An unknown profile is reported and replaced by the profile named "None". If
                // "None" is missing too, the load stops with an exception.
                ReportException(79, {profileName}, reader->PlaceOf(block.first, QStringLiteral("AI")));
                profile = Scenario->FFractionAIInfo.Find(QStringLiteral("None"));
                if (profile == nullptr)
                    throw EGameDataException(ExceptionText(79, {QStringLiteral("None")}));
            }
            fraction->EnsureIdeologyInfo(block.second).AIInfo = profile;
        }
    }
    return fraction;
}

// ---------------------------------------------------------------- scenario

TScenarioInfo::TScenarioInfo()
    : FMap(std::make_unique<TMapInfo>())
    , FTutorial(std::make_unique<TTutorialInfo>())
{
}

TScenarioInfo::~TScenarioInfo()
{
    // Each record kept in a dictionary is freed through that dictionary. Arrays that hold the same
    // pointers (goods, buildings, upgrades, leaders, ideologies, advisors, factions, terrain
    // types, locations) are not freed again.
    qDeleteAll(FStoryEvents);
    qDeleteAll(FRandomEvents);
    qDeleteAll(FReceipts);
    DeleteValues(FUpgradesByName);
    qDeleteAll(FZoneInfo);
    DeleteValues(FFractionInfoByName);
    DeleteValues(FFractionAIInfo);
    DeleteValues(FAdvisorsByName);
    DeleteValues(FLeadersByName);
    DeleteValues(FBuildsByName);
    DeleteValues(FIdeologiesByName);
    DeleteValues(FGoodsByName);
    DeleteValues(FTypeLand);
    DeleteValues(FLocations);
}

void TScenarioInfo::Load(TScenarioSettings &ASettings, TGameStream &AMainStream)
{
    const TScenarioSettingsInfo defaults;
    // With no current settings, a default-constructed settings record is used.
    const TScenarioSettingsInfo &info = CurrentScenarioSettings() ? *CurrentScenarioSettings() : defaults;
    // The map's BeginLoad comes before any loader, and its Load comes before special events and
    // zones, which follow it.
    FMap->BeginLoad();
    // Later kinds refer to earlier ones by name: keep this order.
    LoadGoods();
    LoadUpgrades(info);
    LoadIdeologies();
    LoadBuildings(info);
    LoadLeaders();
    // Receipts resolve both goods and buildings by name, so they come after both.
    LoadReceipts();
    FMap->Load();
    LoadSpecialEvents(info);
    // The zone count comes from the map's area count, so zones come after FMap->Load.
    LoadZones();
    LoadAIProfiles();
    // Factions read AI profiles and the special events' faction names, so they follow both.
    LoadFractions(ASettings, info, AMainStream);
    // The check steps only report problems, and run once everything they compare has been loaded.
    CheckBrainControl(info);
    FillAdvisorsByFraction();
    CheckFractionProfiles();
    LoadTraders();
    LoadRules();
    LoadTutorial();
}

void TScenarioInfo::LoadGoods()
{
    const QStringList files = ListFiles(QStringLiteral(":active:\\goods"));
    std::vector<std::unique_ptr<TGameStream>> readers = OpenIniResources(files);
    for (int i = 0; i < files.size(); ++i) {
        const QString name = IdentificatorOf(files[i]);
        CheckUnique(FGoodsByName, name);
        const std::unique_ptr<TGameStream> reader = std::move(readers[size_t(i)]);
        // i is the file's position; the final FIndex is set further down, after sorting.
        auto *goods = new TGoodsInfo(name, i, reader.get());
        FGoodsByName.Add(name, goods);
        // The first position whose goods is not less than the new one.
        auto at = std::lower_bound(FGoods.begin(), FGoods.end(), goods, [](TGoodsInfo *a, TGoodsInfo *b) {
            return TGoodsInfo::Compare(a, b) < 0;
        });
        FGoods.insert(at, goods);
    }
    // Indexes and the group and category lists are built only after every item is placed, so they
    // follow the sorted order.
    for (int i = 0; i < FGoods.size(); ++i) {
        TGoodsInfo *goods = FGoods[i];
        goods->FIndex = i;
        FGoodsByGroup[goods->FGroup].append(goods);
        FGoodsByCategory[goods->FCategory.toLower()].append(goods);
    }
}

void TScenarioInfo::LoadUpgrades(const TScenarioSettingsInfo &AInfo)
{
    // Upgrade files named in the settings' exclusion list are never opened.
    const QStringList files = Included(ListFiles(QStringLiteral(":active:\\upgrades")), AInfo.FExcludedUpgrades);
    std::vector<std::unique_ptr<TGameStream>> readers = OpenIniResources(files);
    for (int i = 0; i < files.size(); ++i) {
        const QString name = IdentificatorOf(files[i]);
        CheckUnique(FUpgradesByName, name);
        const std::unique_ptr<TGameStream> reader = std::move(readers[size_t(i)]);
        // Held by a unique_ptr until the dictionary takes it, so a throw from Load frees it.
        auto upgrade = std::make_unique<TUpgradeInfo>();
        upgrade->Load(name, *reader);
        InsertBySortOrder(FUpgrades, upgrade.get());
        FUpgradesByName.Add(name, upgrade.release());
    }
}

void TScenarioInfo::LoadBuildings(const TScenarioSettingsInfo &AInfo)
{
    const QStringList files = Included(ListFiles(QStringLiteral(":active:\\buildings")), AInfo.FExcludedBuildings);
    std::vector<std::unique_ptr<TGameStream>> readers = OpenIniResources(files);
    // Maps each building to its file, so a problem report can point at that file.
    QHash<const TBuildInfo *, QString> fileOf; // for the reports below
    for (int i = 0; i < files.size(); ++i) {
        const QString name = IdentificatorOf(files[i]);
        CheckUnique(FBuildsByName, name);
        const std::unique_ptr<TGameStream> reader = std::move(readers[size_t(i)]);
        auto build = std::make_unique<TBuildInfo>(name, reader.get());
        InsertBySortOrder(FBuilds, build.get());
        fileOf.insert(build.get(), files[i]);
        FBuildsByName.Add(name, build.release());
    }
    // Production must name goods that exist.
    const auto place = [&](const TBuildInfo *ABuild, const char *AKey) {
        return TProblemPlace(fileOf.value(ABuild), QStringLiteral("main"), QLatin1String(AKey));
    };
    for (const TBuildInfo *build : FBuilds) {
        // Only production buildings are checked; other kinds have no goods to name.
        if (build->FBuildBonus != bbProduction)
            continue;
        if (!FGoodsByName.Contains(build->FResultResource))
            ReportException(39, {build->FIdentificator, build->FResultResource}, place(build, "ProductionNameTo"));
        // The consumed resource is checked only when the consume count is non-zero. A report lets
        // the load go on.
        if (build->FConsumeCount != 0 && !FGoodsByName.Contains(build->FConsumedResource))
            ReportException(40, {build->FIdentificator, build->FConsumedResource}, place(build, "ProductionNameFrom"));
    }
}

void TScenarioInfo::LoadLeaders()
{
    const QStringList files = ListFiles(QStringLiteral(":active:\\leaders"));
    std::vector<std::unique_ptr<TGameStream>> readers = OpenIniResources(files);
    for (int i = 0; i < files.size(); ++i) {
        const QString name = IdentificatorOf(files[i]);
        CheckUnique(FLeadersByName, name);
        const std::unique_ptr<TGameStream> reader = std::move(readers[size_t(i)]);
        auto leader = std::make_unique<TLeaderInfo>(name, reader.get());
        // Leaders keep file order; no sort order is applied.
        FLeaders.append(leader.get());
        FLeadersByName.Add(name, leader.release());
    }
}

void TScenarioInfo::LoadReceipts()
{
    std::vector<std::unique_ptr<TGameStream>> readers = OpenIniResources(ListFiles(QStringLiteral(":active:\\receipts")));
    for (std::unique_ptr<TGameStream> &opened : readers) {
        // Moved into a local, so each file is closed at the end of its iteration.
        const std::unique_ptr<TGameStream> reader = std::move(opened);
        auto receipt = std::make_unique<TReceipt>();
        reader->BeginBlock(QStringLiteral("main"));
        const bool keep = receipt->Load(*this, *reader);
        reader->EndBlock();
        // A dropped receipt is freed by its unique_ptr and takes no index, so indexes stay dense:
        // from files A, B (dropped) and C, A gets index 0 and C gets 1.
        if (!keep)
            continue;
        receipt->FIndex = int(FReceipts.size());
        FReceipts.append(receipt.release());
    }
    // The result index is built once, after every receipt is kept.
    IndexReceipts();
}

void TScenarioInfo::IndexReceipts()
{
    // Rebuilt from scratch on every call, so the redirects in the goods catalogue are reflected.
    FReceiptsByResult.clear();
    for (TReceipt *receipt : FReceipts) {
        TGoodsInfo *goods = receipt->FResultResource.FResource;
        // A receipt without a result (quantity 0) produces nothing to index.
        if (goods == nullptr)
            continue;
        // FReceiptsByResult is kept sorted by goods Compare. Binary search finds either the entry
        // for this result or where to insert one, so two receipts with the same result share one
        // entry, in receipt order.
        auto at = std::lower_bound(FReceiptsByResult.begin(), FReceiptsByResult.end(), goods,
                                   [](const QPair<TGoodsInfo *, QVector<TReceipt *>> &APair, TGoodsInfo *AGoods) {
                                       return TGoodsInfo::Compare(APair.first, AGoods) < 0;
                                   });
        if (at != FReceiptsByResult.end() && at->first == goods)
            at->second.append(receipt);
        else
            FReceiptsByResult.insert(at, {goods, {receipt}});
    }
}

void TScenarioInfo::LoadSpecialEvents(const TScenarioSettingsInfo &AInfo)
{
    for (int kind = 0; kind < SpecialEventsCount; ++kind) {
        // One file per special event kind, named in the settings; the loop index becomes the
        // event's kind.
        const QString name = AInfo.FSpecialEventNamesList[size_t(kind)];
        auto event = std::make_unique<TSpecialEventInfo>(name);
        std::unique_ptr<TGameStream> reader =
            OpenIniResource(QStringLiteral(":active:\\SpecialEvents\\") + name + QStringLiteral(".ini"));
        event->Load(*reader, TSpecialEvents(kind));
        FSpecialEvents[size_t(kind)] = std::move(event);
    }
}

void TScenarioInfo::LoadIdeologies()
{
    const QStringList files = ListFiles(QStringLiteral(":active:\\ideologies"));
    std::vector<std::unique_ptr<TGameStream>> readers = OpenIniResources(files);
    for (int i = 0; i < files.size(); ++i) {
        const QString name = IdentificatorOf(files[i]);
        CheckUnique(FIdeologiesByName, name);
        const std::unique_ptr<TGameStream> reader = std::move(readers[size_t(i)]);
        auto *ideology = new TIdeologyInfo(name, reader.get());
        FIdeologies.append(ideology);
        FIdeologiesByName.Add(name, ideology);
    }
}

void TScenarioInfo::LoadZones()
{
    const std::vector<std::unique_ptr<TGameStream>> files = OpenIniResources(
        {QStringLiteral(":active:\\map\\Links.ini"), QStringLiteral(":active:\\map\\Territories.ini"),
         QStringLiteral(":active:\\map\\TerritoriesInfo.ini"),
         QStringLiteral(":active:\\map\\Territories_Icon_Coordinates.ini")});
    // The four files open in the order listed above, so positions 0 to 3 match these names.
    TGameStream &links = *files[0], &terr = *files[1], &terrInfo = *files[2], &icons = *files[3];
    const int count = FMap->AreasCount();
    FZoneInfo.reserve(count);
    // Zones are numbered from 1, so zone n is stored at FZoneInfo[n - 1], as GetZoneInfo expects.
    for (int n = 1; n <= count; ++n) {
        auto *zone = new TZoneInfo(n);
        // Appended before Load, so the scenario owns the zone even if Load throws.
        FZoneInfo.append(zone);
        zone->Load(*this, links, terr, terrInfo, icons);
    }
}

void TScenarioInfo::LoadAIProfiles()
{
    std::unique_ptr<TGameStream> ai = OpenIniResource(QStringLiteral(":active:\\AI.ini"));
    for (const QString &section : IniSections(*ai)) {
        // A name already present is skipped, so the first profile of that name is kept.
        if (FFractionAIInfo.Contains(section))
            continue;
        auto profile = std::make_unique<TFractionAIInfo>(section);
        profile->Load(*this, *ai);
        FFractionAIInfo.Add(section, profile.release());
    }
}

void TScenarioInfo::LoadFractions(TScenarioSettings &ASettings, const TScenarioSettingsInfo &AInfo,
                                  TGameStream &AMainStream)
{
    TFractionLoader loader;
    loader.Scenario = this;
    // Given to advisors and events so they can create the factions they name. It captures the
    // local loader by reference, so it is usable only during this call.
    const TLoadFraction loadFraction = [&loader](const QString &AName) { return loader.LoadFraction(AName); };
    // Load order fixes faction indexes: player groups, then "Mutants", the owner of abandoned
    // zones, the brain event factions, advisors' factions, zone owners, and finally event
    // factions.
    for (const QString &group : AInfo.FPlayerGroups)
        loader.LoadFraction(group);
    loader.LoadFraction(QStringLiteral("Mutants"));
    loader.LoadFraction(AInfo.FOwnerFractionOfAbandonedZone);
    // A brain event's faction is loaded only when that brain is enabled in the settings.
    if (AInfo.FBrainPsy)
        loader.LoadFraction(FSpecialEvents[seBrainPsyWorkEvent]->FNewFraction);
    if (AInfo.FBrainMixer)
        loader.LoadFraction(FSpecialEvents[seBrainMixerWorkEvent]->FNewFraction);

    LoadAdvisors(loadFraction);
    for (int n = 1; n <= FZoneInfo.size(); ++n) {
        AMainStream.BeginBlock(QStringLiteral("Zona") + QString::number(n));
        const QString owner = AMainStream.ReadStrWithDefault(QStringLiteral("Owner"), QString());
        AMainStream.EndBlock();
        // An empty owner means an unowned zone, which needs no faction.
        if (!owner.isEmpty())
            loader.LoadFraction(owner);
    }
    // The editor plays no events: their files are not even opened then.
    if (ASettings.EnableStoryEvents())
        LoadStoryEvents(loadFraction);
    if (ASettings.EnableRandomEvents())
        LoadRandomEvents(AInfo, loadFraction);
    // FFractionInfo receives the list only after every mention has been loaded.
    FFractionInfo = loader.FractionsList;
}

void TScenarioInfo::LoadAdvisors(const TLoadFraction &ALoader)
{
    std::unique_ptr<TGameStream> reader = OpenIniResource(QStringLiteral(":active:\\Advisors.ini"));
    QStringList sections = IniSections(*reader);
    // Sorting makes duplicates adjacent, and stability keeps equal names in file order, so
    // comparing with the previous name is enough.
    std::stable_sort(sections.begin(), sections.end(),
                     [](const QString &a, const QString &b) { return CompareTextAscii(a, b) < 0; });
    for (int i = 0; i < sections.size(); ++i) {
        const QString &name = sections[i];
        // Each extra copy is reported and skipped: sections X, Y, X sort to X, X, Y, and the
        // second X is reported.
        if (i > 0 && name == sections[i - 1]) {
            ReportException(58, {name}, reader->PlaceOf(name, QString()));
            continue;
        }
        CheckUnique(FAdvisorsByName, name);
        auto advisor = std::make_unique<TAdvisorInfo>(name, ALoader, reader.get());
        FAdvisorsList.append(advisor.get());
        FAdvisorsByName.Add(name, advisor.release());
    }
}

void TScenarioInfo::LoadStoryEvents(const TLoadFraction &ALoader)
{
    std::unique_ptr<TGameStream> reader = OpenIniResource(QStringLiteral(":active:\\Events_Story.ini"));
    QSet<QString> seen;
    for (const QString &section : IniSections(*reader)) {
        // Section names containing a comma are reported and skipped.
        if (section.contains(QLatin1Char(','))) {
            ReportException(74, {section}, reader->PlaceOf(section, QString()));
            continue;
        }
        // seen matches exact names; CheckUnique is not used for story events.
        if (seen.contains(section)) {
            ReportException(57, {section}, reader->PlaceOf(section, QString()));
            continue;
        }
        seen.insert(section);
        // The index is the count of events kept so far, so indexes stay dense. An event of unknown
        // type is freed, not kept.
        auto event = std::make_unique<TStoryEventInfo>(int(FStoryEvents.size()), section, ALoader, *this, reader.get());
        if (event->EventType() != setUnknown)
            FStoryEvents.append(event.release());
    }
}

void TScenarioInfo::LoadRandomEvents(const TScenarioSettingsInfo &AInfo, const TLoadFraction &ALoader)
{
    int index = 0;
    for (const QString &file : ListFiles(QStringLiteral(":active:\\RandomEvents"))) {
        const QString name = IdentificatorOf(file);
        if (IsListed(AInfo.FDisabledRandomEvents, name))
            continue;
        // index advances for every file not disabled, including events refused below, so kept
        // random events can skip numbers.
        auto event = std::make_unique<TRandomEventInfo>(index++, name);
        {
            std::unique_ptr<TGameStream> reader = OpenIniResource(file);
            reader->BeginBlock(QStringLiteral("main"));
            event->Load(ALoader, *this, *reader);
            reader->EndBlock();
        }
        // A refused event is freed by its unique_ptr when the iteration ends.
        switch (event->EventType()) {
        case setInfo:
        case setChangeZonaOwner:
        case setAvailableAdvisor:
        case setMCMove:
        case setMCAttack:
        case setCheckBuilding:
            // Kinds that only a story can play.
            ReportException(5, {FileNameOf(file), StoryEventTypeName(event->EventType())}, TProblemPlace(file));
            break;
        default:
            FRandomEvents.append(event.release());
        }
    }
}

void TScenarioInfo::CheckBrainControl(const TScenarioSettingsInfo &AInfo)
{
    const int areas = FMap->AreasCount();
    // Valid zone numbers run from 1 to the area count.
    const auto isZone = [areas](int AZone) { return AZone > 0 && AZone <= areas; };
    QList<TFractionAIInfo *> profiles = FFractionAIInfo.Values();
    // Any order would do; the profile names make the reports repeatable.
    std::sort(profiles.begin(), profiles.end(),
              [](const TFractionAIInfo *a, const TFractionAIInfo *b) { return a->FAIName < b->FAIName; });
    for (const TFractionAIInfo *profile : profiles) {
        // Reported only when the profile can change it, that brain is enabled, and its base zone
        // is out of range. With 40 areas, zone 0 or 41 is reported once for each such profile.
        if (profile->FPsy.CanChange && AInfo.FBrainPsy && !isZone(AInfo.FBrainPsyBasedZona))
            ReportException(62, {profile->FAIName}, SettingsPlace(QStringLiteral("BrainPsyBasedZona")));
        if (profile->FMixer.CanChange && AInfo.FBrainMixer && !isZone(AInfo.FBrainMixerBasedZona))
            ReportException(61, {profile->FAIName}, SettingsPlace(QStringLiteral("BrainMixerBasedZona")));
    }
}

void TScenarioInfo::FillAdvisorsByFraction()
{
    // Advisors without a faction are left out; keys are lowercased faction identificators.
    for (TAdvisorInfo *advisor : FAdvisorsList)
        if (advisor->FFraction != nullptr)
            FAdvisorsByFraction[advisor->FFraction->Identificator().toLower()].append(advisor);
}

void TScenarioInfo::CheckFractionProfiles()
{
    for (TFractionInfo *fraction : FFractionInfo) {
        const TProblemPlace place(FractionFileName(fraction->Identificator()));
        // Keys can include null for the ":Main" block. The advisor check covers it, but the
        // missing-AI check below skips it.
        for (const TIdeologyInfo *ideology : fraction->IdeologyInfoKeys()) {
            const TFractionIdeologyInfo *entry = fraction->GetIdeologyInfo(ideology);
            const TFractionAIInfo *profile = entry->AIInfo;
            if (profile != nullptr && profile->FAdvisor.CanChange) {
                const QString &target = profile->FAdvisor.TargetName;
                const TAdvisorInfo *advisor = GetAdvisorByName(target);
                if (advisor == nullptr)
                    ReportException(60, {fraction->Identificator(), target}, place);
                else if (advisor->FFraction != fraction)
                    ReportException(59, {fraction->Identificator(), advisor->Identificator()}, place);
            }
            if (ideology != nullptr && fraction->GetAI(ideology) == nullptr)
                ReportException(73, {fraction->Identificator(), ideology->Identificator()}, place);
        }
    }
}

void TScenarioInfo::LoadTraders()
{
    std::unique_ptr<TGameStream> traders = OpenIniResource(QStringLiteral(":active:\\Traders.ini"));
    for (const QString &section : IniSections(*traders)) {
        traders->BeginBlock(section);
        const int order = traders->ReadInt(QStringLiteral("SortOrder"), 0);
        traders->EndBlock();
        // Stable: before the first trader whose order is greater.
        auto at = std::upper_bound(FTraders.begin(), FTraders.end(), order,
                                   [](int v, const QPair<QString, int> &t) { return v < t.second; });
        FTraders.insert(at, {section, order});
    }
}

void TScenarioInfo::LoadRules()
{
    std::unique_ptr<TGameStream> reader = OpenIniResource(QStringLiteral(":active:\\rules.ini"));
    // Builds all 20 rules, and each one reads its own block from the same reader.
    for (int level = 1; level <= RuleLevelCount; ++level)
        for (int branch = 1; branch <= RuleBranchCount; ++branch)
            FRules[size_t(level - 1)][size_t(branch - 1)] = std::make_unique<TRuleInfo>(branch, level, reader.get());
}

void TScenarioInfo::LoadTutorial()
{
    // Reset first, so a scenario without the file gets an empty tutorial, not a leftover one.
    FTutorial = std::make_unique<TTutorialInfo>();
    const QString file = QStringLiteral(":active:\\tutorial.ini");
    if (!DataFileExists(file))
        return;
    std::unique_ptr<TGameStream> reader = OpenIniResource(file);
    FTutorial->Load(*reader);
}

TRuleInfo *TScenarioInfo::GetRule(int ALevel, int ABranch) const
{
    // Level and branch are 1-based; the array is 0-based.
    if (ALevel < 1 || ALevel > RuleLevelCount || ABranch < 1 || ABranch > RuleBranchCount)
        throw EArgumentOutOfRangeException();
    return FRules[size_t(ALevel - 1)][size_t(ABranch - 1)].get();
}

TZoneInfo *TScenarioInfo::GetZoneInfo(int AIndex) const
{
    // Out of range gives null instead of throwing, unlike GetRule.
    if (AIndex < 1 || AIndex > FZoneInfo.size())
        return nullptr;
    return FZoneInfo[AIndex - 1];
}

void TScenarioInfo::SetZonesCount(int ACount)
{
    if (ACount < 0)
        throw EArgumentOutOfRangeException();
    // Growing needs at least one location and one terrain type, because new zones take the first
    // of each.
    if (ACount > FZoneInfo.size() && (FLocationsList.isEmpty() || FTypeLandsList.isEmpty()))
        throw EArgumentOutOfRangeException();
    if (FZoneInfo.size() > ACount) {
        // Zones are dropped from the end, so the remaining zone numbers do not change.
        while (FZoneInfo.size() > ACount)
            delete FZoneInfo.takeLast();
        // A link to a dropped zone would end the next load.
        for (TZoneInfo *zone : std::as_const(FZoneInfo))
            zone->FOutgoingZones.removeIf([ACount](int ATarget) { return ATarget > ACount; });
    }
    while (FZoneInfo.size() < ACount) {
        // New numbers continue the sequence: growing from 3 to 5 adds zones 4 and 5.
        auto *zone = new TZoneInfo(int(FZoneInfo.size()) + 1);
        zone->FLocation = FLocationsList.first();
        zone->FTerrainType = FTypeLandsList.first();
        FZoneInfo.append(zone);
    }
}

TTypeLand *TScenarioInfo::GetTypeLand(const QString &AName)
{
    // Cached by name; the file is opened only on the first request.
    if (TTypeLand *known = FTypeLand.Find(AName))
        return known;
    std::unique_ptr<TGameStream> reader =
        OpenIniResource(QStringLiteral(":active:\\Map\\TypeLands\\") + AName + QStringLiteral(".ini"));
    auto *typeLand = new TTypeLand(reader.get(), AName);
    // Index is the position in FTypeLandsList, which stays in order of first request.
    typeLand->Index = int(FTypeLandsList.size());
    FTypeLandsList.append(typeLand);
    FTypeLand.Add(AName, typeLand);
    return typeLand;
}

TLocationInfo *TScenarioInfo::GetLocation(const QString &AName)
{
    if (TLocationInfo *known = FLocations.Find(AName))
        return known;
    // Locations are created without a reader, so no file is opened for them.
    auto *location = new TLocationInfo(nullptr, AName);
    location->Index = int(FLocationsList.size());
    FLocationsList.append(location);
    FLocations.Add(AName, location);
    return location;
}

void TScenarioInfo::LoadAllTypeLandsAndLocations()
{
    // Names already cached are reused, so calling this after a load adds only missing entries.
    for (const QString &file : ListFiles(QStringLiteral(":active:\\Map\\TypeLands")))
        GetTypeLand(IdentificatorOf(file));
    for (const QString &file : ListFiles(QStringLiteral(":active:\\Map\\Locations")))
        GetLocation(IdentificatorOf(file));
}

QStringList TScenarioInfo::GetSortedTradersList() const
{
    QStringList result;
    // FTraders is already ordered by SortOrder, so only the names are copied.
    for (const auto &trader : FTraders)
        result.append(trader.first);
    return result;
}

bool TScenarioInfo::IsZoneWithDisabledMainBase(int AZone) const
{
    TScenarioSettingsInfo *settings = CurrentScenarioSettings();
    // False when no settings are current.
    return settings && settings->FDisabledZonesForMainBase.contains(AZone);
}

#include "gamedata/ScenarioInfo.h"

#include "gamedata/DataFiles.h"
#include "gamedata/ScenarioSettingsInfo.h"
#include "gamedata/Texts.h"
#include "support/Exceptions.h"
#include "support/GameStream.h"

#include <QtAlgorithms>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<TScenarioInfo *> GCurrentScenario {nullptr};

template <typename T>
void DeleteValues(TNameDictionary<T> &ADictionary)
{
    for (T *item : ADictionary.Values())
        delete item;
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
    if (AIndex < 0 || AIndex >= FPlayersName.size())
        throw EArgumentOutOfRangeException();
}

int TScenarioSettings::AddPlayer(const QString &AName)
{
    FPlayersName.append(AName);
    FPlayersFraction.append(-1);
    OnPlayerNameChanged.Notify();
    OnPlayerFractionChanged.Notify();
    OnPlayersCountChanged.Notify();
    return int(FPlayersName.size()) - 1;
}

void TScenarioSettings::RemovePlayer(int AIndex)
{
    CheckIndex(AIndex);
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
    if (TFractionInfo *known = Scenario->FFractionInfoByName.Find(AName))
        return known;
    auto *fraction = new TFractionInfo(int(FractionsList.size()));
    FractionsList.append(fraction);
    Scenario->FFractionInfoByName.Add(AName, fraction);
    {
        std::unique_ptr<TGameStream> reader =
            OpenIniResource(QStringLiteral(":active:\\Groups\\") + AName + QStringLiteral(".ini"));
        fraction->Load(AName, Scenario->FIdeologies, *reader);

        // AI profiles: the default block first, then one per ideology.
        QVector<QPair<QString, const TIdeologyInfo *>> blocks;
        blocks.append({QStringLiteral(":Main"), nullptr});
        for (const TIdeologyInfo *ideology : Scenario->FIdeologies)
            blocks.append({ideology->Identificator(), ideology});
        for (const auto &block : blocks) {
            reader->BeginBlock(block.first);
            const QString profileName = reader->ReadStrWithDefault(QStringLiteral("AI"), QString());
            reader->EndBlock();
            if (profileName.isEmpty())
                continue;
            TFractionAIInfo *profile = Scenario->FFractionAIInfo.Find(profileName);
            if (profile == nullptr) {
                ReportException(79, {profileName});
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
{
}

TScenarioInfo::~TScenarioInfo()
{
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
    LoadGoods();
    // Upgrades, buildings, leaders and receipts are read by their own steps.
    LoadIdeologies();
    FMap->Load();
    // Special events are read by their own step.
    LoadZones();
    LoadAIProfiles();
    LoadFractions(ASettings, AMainStream);
    LoadTraders();
}

void TScenarioInfo::LoadGoods()
{
    const QStringList files = ListFiles(QStringLiteral(":active:\\goods"));
    for (int i = 0; i < files.size(); ++i) {
        const QString name = IdentificatorOf(files[i]);
        std::unique_ptr<TGameStream> reader = OpenIniResource(files[i]);
        auto *goods = new TGoodsInfo(name, i, reader.get());
        if (FGoodsByName.Contains(name)) {
            delete goods;
            throw EGameDataException(QStringLiteral("Duplicates not allowed"));
        }
        FGoodsByName.Add(name, goods);
        // The first position whose goods is not less than the new one.
        auto at = std::lower_bound(FGoods.begin(), FGoods.end(), goods, [](TGoodsInfo *a, TGoodsInfo *b) {
            return TGoodsInfo::Compare(a, b) < 0;
        });
        FGoods.insert(at, goods);
    }
    for (int i = 0; i < FGoods.size(); ++i) {
        TGoodsInfo *goods = FGoods[i];
        goods->FIndex = i;
        FGoodsByGroup[goods->FGroup].append(goods);
        FGoodsByCategory[goods->FCategory.toLower()].append(goods);
    }
}

void TScenarioInfo::LoadIdeologies()
{
    for (const QString &file : ListFiles(QStringLiteral(":active:\\ideologies"))) {
        const QString name = IdentificatorOf(file);
        std::unique_ptr<TGameStream> reader = OpenIniResource(file);
        auto *ideology = new TIdeologyInfo(name, reader.get());
        if (FIdeologiesByName.Contains(name)) {
            delete ideology;
            throw EGameDataException(QStringLiteral("Duplicates not allowed"));
        }
        FIdeologies.append(ideology);
        FIdeologiesByName.Add(name, ideology);
    }
}

void TScenarioInfo::LoadZones()
{
    std::unique_ptr<TGameStream> links = OpenIniResource(QStringLiteral(":active:\\map\\Links.ini"));
    std::unique_ptr<TGameStream> terr = OpenIniResource(QStringLiteral(":active:\\map\\Territories.ini"));
    std::unique_ptr<TGameStream> terrInfo = OpenIniResource(QStringLiteral(":active:\\map\\TerritoriesInfo.ini"));
    std::unique_ptr<TGameStream> icons =
        OpenIniResource(QStringLiteral(":active:\\map\\Territories_Icon_Coordinates.ini"));
    const int count = FMap->AreasCount();
    FZoneInfo.reserve(count);
    for (int n = 1; n <= count; ++n) {
        auto *zone = new TZoneInfo(n);
        FZoneInfo.append(zone);
        zone->Load(*this, *links, *terr, *terrInfo, *icons);
    }
}

void TScenarioInfo::LoadAIProfiles()
{
    std::unique_ptr<TGameStream> ai = OpenIniResource(QStringLiteral(":active:\\AI.ini"));
    for (const QString &section : IniSections(*ai)) {
        if (FFractionAIInfo.Contains(section))
            continue;
        FFractionAIInfo.Add(section, new TFractionAIInfo(section, ai.get()));
    }
}

void TScenarioInfo::LoadFractions(TScenarioSettings &ASettings, TGameStream &AMainStream)
{
    TFractionLoader loader;
    loader.Scenario = this;
    TScenarioSettingsInfo *settings = CurrentScenarioSettings();
    if (settings) {
        for (const QString &group : settings->FPlayerGroups)
            loader.LoadFraction(group);
    }
    loader.LoadFraction(QStringLiteral("Mutants"));
    loader.LoadFraction(settings ? settings->FOwnerFractionOfAbandonedZone : QStringLiteral("Mutants"));
    // The owners of the brain-control events come with the special events.

    for (int n = 1; n <= FZoneInfo.size(); ++n) {
        AMainStream.BeginBlock(QStringLiteral("Zona%1").arg(n));
        const QString owner = AMainStream.ReadStrWithDefault(QStringLiteral("Owner"), QString());
        AMainStream.EndBlock();
        if (!owner.isEmpty())
            loader.LoadFraction(owner);
    }
    Q_UNUSED(ASettings); // story and random events read their switches
    FFractionInfo = loader.FractionsList;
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

TGoodsInfo *TScenarioInfo::GetGoodsByName(const QString &AName) const
{
    if (TGoodsInfo *goods = FGoodsByName.Find(AName))
        return goods;
    return EmptyGoods();
}

QVector<TGoodsInfo *> TScenarioInfo::GetGoodsByCategory(const QString &AName) const
{
    return FGoodsByCategory.value(AName.toLower());
}

void TScenarioInfo::AddGoods(TGoodsInfo *AGoods)
{
    // Checked before the array grows, so a refused goods leaves no trace.
    if (FGoodsByName.Contains(AGoods->FIdentificator))
        throw EBaseException(QStringLiteral("Duplicates not allowed"));
    FGoods.append(AGoods);
    AGoods->FIndex = int(FGoods.size()) - 1;
    FGoodsByName.Add(AGoods->FIdentificator, AGoods);
}

void TScenarioInfo::DeleteGoods(int AIndex)
{
    if (AIndex < 0 || AIndex >= FGoods.size())
        throw EArgumentOutOfRangeException();
    TGoodsInfo *goods = FGoods.takeAt(AIndex);
    for (int i = AIndex; i < FGoods.size(); ++i)
        FGoods[i]->FIndex -= 1;
    if (FGoodsByName.Find(goods->FIdentificator) == goods)
        FGoodsByName.Remove(goods->FIdentificator);
    delete goods;
}

TZoneInfo *TScenarioInfo::GetZoneInfo(int AIndex) const
{
    if (AIndex < 1 || AIndex > FZoneInfo.size())
        return nullptr;
    return FZoneInfo[AIndex - 1];
}

void TScenarioInfo::SetZonesCount(int ACount)
{
    if (ACount < 0)
        throw EArgumentOutOfRangeException();
    if (ACount > FZoneInfo.size() && (FLocationsList.isEmpty() || FTypeLandsList.isEmpty()))
        throw EArgumentOutOfRangeException();
    while (FZoneInfo.size() > ACount)
        delete FZoneInfo.takeLast();
    while (FZoneInfo.size() < ACount) {
        auto *zone = new TZoneInfo(int(FZoneInfo.size()) + 1);
        zone->FLocation = FLocationsList.first();
        zone->FTerrainType = FTypeLandsList.first();
        FZoneInfo.append(zone);
    }
}

TTypeLand *TScenarioInfo::GetTypeLand(const QString &AName)
{
    if (TTypeLand *known = FTypeLand.Find(AName))
        return known;
    std::unique_ptr<TGameStream> reader =
        OpenIniResource(QStringLiteral(":active:\\Map\\TypeLands\\") + AName + QStringLiteral(".ini"));
    auto *typeLand = new TTypeLand(reader.get(), AName);
    typeLand->Index = int(FTypeLandsList.size());
    FTypeLandsList.append(typeLand);
    FTypeLand.Add(AName, typeLand);
    return typeLand;
}

TLocationInfo *TScenarioInfo::GetLocation(const QString &AName)
{
    if (TLocationInfo *known = FLocations.Find(AName))
        return known;
    auto *location = new TLocationInfo(nullptr, AName);
    location->Index = int(FLocationsList.size());
    FLocationsList.append(location);
    FLocations.Add(AName, location);
    return location;
}

void TScenarioInfo::LoadAllTypeLandsAndLocations()
{
    for (const QString &file : ListFiles(QStringLiteral(":active:\\Map\\TypeLands")))
        GetTypeLand(IdentificatorOf(file));
    for (const QString &file : ListFiles(QStringLiteral(":active:\\Map\\Locations")))
        GetLocation(IdentificatorOf(file));
}

QStringList TScenarioInfo::GetSortedTradersList() const
{
    QStringList result;
    for (const auto &trader : FTraders)
        result.append(trader.first);
    return result;
}

bool TScenarioInfo::IsZoneWithDisabledMainBase(int AZone) const
{
    TScenarioSettingsInfo *settings = CurrentScenarioSettings();
    return settings && settings->FDisabledZonesForMainBase.contains(AZone);
}

/*
 * Holds the editable state of a running scenario: zones, factions, diplomacy between factions,
 * advisors, psy controls and the step's icon and event flags, all read from and written to a
 * TGameStream. TGameData::Load clears everything, then reads blocks in a fixed order. Factions are
 * created and loaded before zones, because a zone's Load looks its owner up among the faction
 * data. Zone links are resolved only once every zone exists. A new game then adds difficulty
 * handicaps to the stocks. Save writes the same blocks in the same order, and ends with each
 * faction's main zone. A global pointer marks which TGameData is current.
 */
#include "scenario/GameData.h"

#include "config/IniResource.h"
#include "gamedata/ScenarioInfo.h"
#include "gamedata/ScenarioSettingsInfo.h"
#include "gamedata/Texts.h"
#include "scenario/ScenarioTexts.h"
#include "support/Exceptions.h"
#include "support/GameStream.h"

#include <atomic>

namespace {

// Process-wide pointer to the current game. It does not own the object: the caller keeps it alive
// while it is set and clears it before deleting it.
std::atomic<TGameData *> GCurrentGameData {nullptr};

// Maps a stored integer to a status: -1 always war, 0 war, 1 neutral, 2 ally. Any other value,
// such as 3 or 7, becomes always ally.
TDiplomacyStatus StatusOfValue(int AValue)
{
    switch (AValue) {
    case -1:
        return dsAlwaysWar;
    case 0:
        return dsWar;
    case 1:
        return dsNeutral;
    case 2:
        return dsAlly;
    default:
        return dsAlwaysAlly;
    }
}

// Inverse of StatusOfValue. dsAlwaysAlly and any other status fall to 3, which StatusOfValue reads
// back as dsAlwaysAlly.
int ValueOfStatus(TDiplomacyStatus AStatus)
{
    switch (AStatus) {
    case dsWar:
        return 0;
    case dsNeutral:
        return 1;
    case dsAlly:
        return 2;
    case dsAlwaysWar:
        return -1;
    default:
        return 3;
    }
}

} // namespace

TGameData *CurrentGameData()
{
    return GCurrentGameData.load();
}

void SetCurrentGameData(TGameData *AGameData)
{
    GCurrentGameData.store(AGameData);
}

// ---------------------------------------------------------------- zones

TZoneData::TZoneData(int AIndex, TZoneInfo *AZoneInfo)
    : FIndex(AIndex)
    , FZoneInfo(AZoneInfo)
{
    FBuilds.reserve(4);
}

// Reads block "Zona<index>". The owner is found by name in the scenario and then among the faction
// data, so TGameData::Load must create the factions first. Ownership is applied after the block is
// closed, and an empty or unknown owner ends up as the "Mutants" faction through SetOwner.
void TZoneData::Load(TGameStream &AStream, TGameData &AGame)
{
    TFractionData *owner = nullptr;
    {
        // Thousands of zones: fixed names are made once, others without
        // QString::arg.
        static const QString mutantKeys[] = {QStringLiteral("Mutant1"), QStringLiteral("Mutant2"),
                                             QStringLiteral("Mutant3"), QStringLiteral("Mutant4")};
        static const QString unitKeys[] = {QStringLiteral("Unit1"), QStringLiteral("Unit2"), QStringLiteral("Unit3"),
                                           QStringLiteral("Unit4")};
        TGameStreamBlock block(AStream, QStringLiteral("Zona") + QString::number(FIndex));
        for (int i = 1; i <= 4; ++i) {
            // Keys are 1-based and slots 0-based: "Mutant1" fills slot 0 and "Mutant4" fills slot
            // 3.
            FMutants.SetValues(i - 1, AStream.ReadInt(mutantKeys[i - 1], 0));
            FTroops.SetValues(i - 1, AStream.ReadInt(unitKeys[i - 1], 0));
        }
        FActiveMutantsPercent = AStream.ReadInt(QStringLiteral("MutantsActive"), 0);
        FLastArtifactSearch = AStream.ReadInt(QStringLiteral("NumStepAfterSearchArts"), 0);
        FNeedUnitsForBlockUpActiveMutants = AStream.ReadInt(QStringLiteral("NeedUnitsForBlockUpActiveMutants"), 0);
        const QString ownerName = AStream.ReadStr(QStringLiteral("Owner"));
        if (TFractionInfo *info = AGame.Scenario().GetFractionByName(ownerName))
            owner = AGame.GetFractionData(info->ID());
        // The lambda tells the stream whether entry n exists by checking for key "Build<n>".
        const int count = AStream.ReadValueCount(QStringLiteral("Buildings-Count"), [&](int AEntry) {
            return AStream.HasValue(QStringLiteral("Build") + QString::number(AEntry));
        });
        for (int j = 1; j <= count; ++j) {
            const QString key = QStringLiteral("Build") + QString::number(j);
            const QString name = AStream.ReadStr(key);
            TBuildInfo *build = AGame.Scenario().GetBuildByName(name);
            // A non-empty name that matches no building is reported and skipped. An empty name is
            // skipped silently.
            if (build == nullptr && !name.isEmpty())
                AStream.InvalidValue(ProblemCode::UnknownBuilding, key, name, ScenarioTexts::NoSuchBuilding());
            // A building listed twice is kept once, at its first position.
            if (build && !FBuilds.contains(build))
                FBuilds.append(build);
        }
    }
    SetOwner(owner, AGame);
}

void TZoneData::LoadFinally(TGameData &AGame)
{
    // Resolves the zone info's outgoing indexes into zone objects and adds this zone to each
    // target's incoming list. Load calls it once per zone after every zone exists, since
    // GetZoneData throws for indexes outside 1..count. A zone without info gets no links.
    const QVector<int> links = FZoneInfo ? FZoneInfo->FOutgoingZones : QVector<int>();
    FOutgoingZones.resize(links.size());
    for (int i = 0; i < links.size(); ++i) {
        TZoneData *target = AGame.GetZoneData(links[i]);
        FOutgoingZones[i] = target;
        target->FIncomingZones.append(this);
    }
}

void TZoneData::Save(TGameStream &AStream) const
{
    // Writes the same keys that Load reads; "Zona%1" with 5 gives "Zona5", just as concatenation
    // does.
    TGameStreamBlock block(AStream, QStringLiteral("Zona%1").arg(FIndex));
    for (int i = 1; i <= 4; ++i) {
        AStream.WriteValue(QStringLiteral("Mutant%1").arg(i), qint64(FMutants.GetValues(i - 1)));
        AStream.WriteValue(QStringLiteral("Unit%1").arg(i), qint64(FTroops.GetValues(i - 1)));
    }
    AStream.WriteValue(QStringLiteral("MutantsActive"), qint64(FActiveMutantsPercent));
    AStream.WriteValue(QStringLiteral("NumStepAfterSearchArts"), qint64(FLastArtifactSearch));
    AStream.WriteValue(QStringLiteral("NeedUnitsForBlockUpActiveMutants"), qint64(FNeedUnitsForBlockUpActiveMutants));
    // No owner is written as an empty name, which Load turns back into the "Mutants" faction.
    AStream.WriteValue(QStringLiteral("Owner"), FOwner ? FOwner->Identificator() : QString());
    // The count is written first, then "Build1".."BuildN" in list order, matching the 1-based loop
    // in Load.
    AStream.WriteValue(QStringLiteral("Buildings-Count"), qint64(FBuilds.size()));
    for (int j = 0; j < FBuilds.size(); ++j)
        AStream.WriteValue(QStringLiteral("Build%1").arg(j + 1), FBuilds[j]->Identificator());
}

TBuildInfo *TZoneData::GetBuild(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FBuilds.size())
        throw EArgumentOutOfRangeException();
    return FBuilds[AIndex];
}

// Keeps the owning faction's zone list in step with FOwner. Null means the "Mutants" faction. If
// that faction is not found, the zone is left with no owner. Assigning the current owner returns
// early, so a zone is never appended twice.
void TZoneData::SetOwner(TFractionData *AFraction, TGameData &AGame)
{
    if (AFraction == nullptr)
        AFraction = AGame.FractionByIdentificator(QStringLiteral("Mutants"));
    if (AFraction == FOwner)
        return;
    if (FOwner)
        FOwner->Zones().removeOne(this);
    FOwner = AFraction;
    if (FOwner)
        FOwner->Zones().append(this);
}

// ---------------------------------------------------------------- factions

TFractionData::TFractionData(TFractionInfo *AInfo)
    : FInfo(AInfo)
{
    FUpgrades.reserve(10);
}

// Reads this faction's part of blocks shared by all factions, with keys being the identificator or
// the identificator followed by "-". Each unit slot i first reads its unit identificator from
// section "Group-UnitIndex", key "<id>-i". That identificator then keys the unit's name, image,
// weapon and armor in "Units-About", where the image, weapon and armor are lowercased.
void TFractionData::Load(TGameStream &AStream, TScenarioInfo &AScenario)
{
    const QString id = Identificator();
    const QString prefix = id + QLatin1Char('-');
    FStock.clear();
    for (int i = 1; i <= 4; ++i) {
        TUnitTemplate &unit = FUnitTemplates[size_t(i - 1)];
        unit.Identificator = AStream.ReadStr(QStringLiteral("Group-UnitIndex"), prefix + QString::number(i));
        TGameStreamBlock block(AStream, QStringLiteral("Units-About"));
        const QString &u = unit.Identificator;
        unit.Title = AStream.ReadStr(u + QStringLiteral("-Name"));
        unit.Image = AStream.ReadStr(u + QStringLiteral("-Img")).toLower();
        unit.Weapon = AStream.ReadStr(u + QStringLiteral("-Weapon")).toLower();
        unit.Armor = AStream.ReadStr(u + QStringLiteral("-Armor")).toLower();
    }
    // Limits start from the faction info's values for every load.
    for (int r = 0; r < FractionLimitedResourcesCount; ++r)
        FLimitResources[size_t(r)] = FInfo->FLimitResources[size_t(r)];
    {
        // The block holds the stocks of every faction; only the goods it
        // names can have a stock other than 0, so the keys present are
        // matched to goods instead of asking for every goods of the
        // scenario (40 factions x 1500 goods would be 60,000 look-ups).
        const QString section = QStringLiteral("Group-Resources");
        // Keys are listed before the block is opened, then read inside it.
        const QStringList keys = AStream.BlockKeys(section);
        TGameStreamBlock block(AStream, section);
        for (const QString &key : keys) {
            // Matching is case-insensitive: for id "Red", key "red-Food" looks up goods "Food",
            // while "Blue-Food" is skipped.
            if (!key.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            const TGoodsInfo *goods = AScenario.FindGoods(key.mid(prefix.size()));
            if (!goods)
                continue;
            // Stocks are keyed by lowercased goods identificator. If "Red-Food" and "Red-FOOD"
            // both resolve to the same goods, only the value of the first listed key is stored.
            const QString name = goods->FIdentificator.toLower();
            if (!FStock.contains(name)) // the first key of a name is the one a look-up finds
                FStock.insert(name, AStream.ReadInt(key, 0));
        }
    }
    {
        TGameStreamBlock block(AStream, QStringLiteral("Group-Upgrades"));
        AStream.ReadStrArray(id); // read and dropped: the editor keeps no upgrades
        FUpgrades.clear();
    }
    {
        TGameStreamBlock block(AStream, QStringLiteral("Group-Ideology"));
        // A faction with no entry asks the scenario for ideology "unknow".
        FIdeology = AScenario.GetIdeologyByName(AStream.ReadStrWithDefault(id, QStringLiteral("unknow")));
    }
    {
        TGameStreamBlock block(AStream, QStringLiteral("Group-Ideology-Percent"));
        int sum = 0;
        for (TIdeologyInfo *ideology : AScenario.Ideologies()) {
            // An absent percentage defaults to 100 for the faction's own ideology and 0 for the
            // others, so a missing block sums to 100. Stored values such as 60 and 30 sum to 90
            // and raise report 52.
            const int percent = AStream.ReadInt(prefix + ideology->Identificator(), ideology == FIdeology ? 100 : 0);
            FIdeologyPercent.insert(ideology->Identificator().toLower(), percent);
            sum += percent;
        }
        if (sum != 100)
            ReportException(52, {id, sum}, AStream.Place(QString()));
    }
    FAdvisor = AScenario.GetAdvisorByName(AStream.ReadStr(QStringLiteral("Group-Advisor"), id));
    FLeader = AScenario.GetLeaderByName(AStream.ReadStr(QStringLiteral("Group-Leaders"), id));
    {
        TGameStreamBlock block(AStream, QStringLiteral("Group-Rules"));
        int value = 0;
        for (int k = 1; k <= 4; ++k) {
            const QString key = id + QStringLiteral("-Rule%1").arg(k);
            // A missing rule is reported and repeats the previous rule's value. With Rule1=5 and
            // Rule2 absent, Rule2 becomes 5. If Rule1 is absent, it becomes 0.
            if (AStream.HasValue(key))
                value = AStream.ReadInt(key, 0);
            else
                AStream.ValueNotFound(key);
            FRules[size_t(k - 1)] = value;
        }
    }
    {
        TGameStreamBlock block(AStream, QStringLiteral("ProcessedItemCount"));
        FProcessedItemCount = AStream.ReadInt(id, 0);
    }
}

// Mirrors Load. The stock of every goods of the scenario is written, zeros included, although Load
// keeps only the keys it finds.
void TFractionData::Save(TGameStream &AStream, TScenarioInfo &AScenario) const
{
    const QString id = Identificator();
    const QString prefix = id + QLatin1Char('-');
    for (int i = 1; i <= 4; ++i) {
        const TUnitTemplate &unit = FUnitTemplates[size_t(i - 1)];
        AStream.WriteValue(QStringLiteral("Group-UnitIndex"), prefix + QString::number(i), unit.Identificator);
        TGameStreamBlock block(AStream, QStringLiteral("Units-About"));
        AStream.WriteValue(unit.Identificator + QStringLiteral("-Name"), unit.Title);
        AStream.WriteValue(unit.Identificator + QStringLiteral("-Img"), unit.Image);
        AStream.WriteValue(unit.Identificator + QStringLiteral("-Weapon"), unit.Weapon);
        AStream.WriteValue(unit.Identificator + QStringLiteral("-Armor"), unit.Armor);
    }
    {
        TGameStreamBlock block(AStream, QStringLiteral("Group-Resources"));
        for (TGoodsInfo *goods : AScenario.Goods())
            AStream.WriteValue(prefix + goods->FIdentificator, qint64(GetStock(goods->FIdentificator)));
    }
    // Upgrades are written comma-joined under the faction id, even though Load drops them.
    AStream.WriteValue(QStringLiteral("Group-Upgrades"), id, FUpgrades.join(QLatin1Char(',')));
    AStream.WriteValue(QStringLiteral("Group-Ideology"), id, FIdeology ? FIdeology->Identificator() : QString());
    {
        TGameStreamBlock block(AStream, QStringLiteral("Group-Ideology-Percent"));
        for (TIdeologyInfo *ideology : AScenario.Ideologies())
            AStream.WriteValue(prefix + ideology->Identificator(), qint64(IdeologyPercent(ideology->Identificator())));
    }
    AStream.WriteValue(QStringLiteral("Group-Advisor"), id, FAdvisor ? FAdvisor->Identificator() : QString());
    AStream.WriteValue(QStringLiteral("Group-Leaders"), id, FLeader ? FLeader->Identificator() : QString());
    {
        TGameStreamBlock block(AStream, QStringLiteral("Group-Rules"));
        for (int k = 1; k <= 4; ++k)
            AStream.WriteValue(id + QStringLiteral("-Rule%1").arg(k), qint64(FRules[size_t(k - 1)]));
    }
    AStream.WriteValue(QStringLiteral("ProcessedItemCount"), id, qint64(FProcessedItemCount));
}

// Called after all zones are saved. Zones are numbered from 1, so 0 stands for no main zone.
void TFractionData::SaveFinal(TGameStream &AStream) const
{
    AStream.WriteValue(QStringLiteral("MainZoneFraction"), Identificator(),
                       qint64(FMainZone ? FMainZone->ZoneIndex() : 0));
}

TZoneData *TFractionData::GetZone(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FZones.size())
        throw EArgumentOutOfRangeException();
    return FZones[AIndex];
}

// Faction id, "-", then ideology id, for example "Red-Capitalism". With no ideology, the result
// ends in "-".
QString TFractionData::GroupTrader() const
{
    return Identificator() + QLatin1Char('-') + (FIdeology ? FIdeology->Identificator() : QString());
}

// A resource is the stock of the goods that the current scenario settings name for it. Without
// current settings it reads as 0, and SetResource does nothing.
int TFractionData::GetResource(TFractionResources AResource) const
{
    TScenarioSettingsInfo *settings = CurrentScenarioSettings();
    return settings ? GetStock(settings->GetFractionResourcesString(AResource)) : 0;
}

void TFractionData::SetResource(TFractionResources AResource, int AValue)
{
    if (TScenarioSettingsInfo *settings = CurrentScenarioSettings())
        SetStock(settings->GetFractionResourcesString(AResource), AValue);
}

void TFractionData::SetLimitResource(TFractionLimitedResources AIndex, int AValue)
{
    // Negative limits are clamped, so -5 stores 0. Listeners are notified even when the value did
    // not change.
    FLimitResources[AIndex] = qMax(AValue, 0);
    OnLimitResourceChanged.Notify(this, AIndex);
}

// ---------------------------------------------------------------- game

TGameData::TGameData(TScenarioInfo &AScenario)
    : FScenario(AScenario)
{
}

// The game owns its zone and faction objects and frees them here and at the start of Load.
TGameData::~TGameData()
{
    qDeleteAll(FZones);
    qDeleteAll(FFractionsData);
}

// Packs an unordered pair of distinct factions into a triangle index. Pairs with larger index j
// fill j(j-1)/2..j(j+1)/2-1, in reverse order of i. With 4 factions: (0,1)→0, (1,2)→1, (0,2)→2,
// (2,3)→3, (1,3)→4, (0,3)→5. Equal indexes must not reach it.
int TGameData::PairIndex(int AFraction1, int AFraction2)
{
    const int i = qMin(AFraction1, AFraction2);
    const int j = qMax(AFraction1, AFraction2);
    return j * (j + 1) / 2 - i - 1;
}

// Reads in a fixed order: advisors, psy controls, diplomacy, factions, zones, zone links, the
// "Scenario" block, then new-game handicaps. Zones need the factions loaded, and links need all
// zones created.
void TGameData::Load(bool ANewGame, TScenarioSettings *AScenarioSettings, TGameStream &AStream)
{
    FEventFlags.clear();
    FAdvisorEnabledStatus.clear();
    qDeleteAll(FZones);
    FZones.clear();
    qDeleteAll(FFractionsData);
    FFractionsData.clear();
    FScenarioSettings = AScenarioSettings;

    {
        TGameStreamBlock block(AStream, QStringLiteral("Advisors"));
        for (TAdvisorInfo *advisor : FScenario.Advisors())
            FAdvisorEnabledStatus.insert(advisor, AStream.ReadBool(advisor->Identificator(), true));
    }
    {
        TGameStreamBlock block(AStream, QStringLiteral("PsyControl"));
        FBrainPsyAtive = AStream.ReadBool(QStringLiteral("BrainPsy"), false);
        FBrainMixerActive = AStream.ReadBool(QStringLiteral("BrainMixer"), false);
    }
    const int n = FScenario.FractionsCount();
    // n factions give n(n-1)/2 pairs; 4 factions give 6. Zero or one faction gives none.
    FDiplomaticStatuses.fill(dsNeutral, n * (n - 1) / 2);
    {
        TGameStreamBlock block(AStream, QStringLiteral("Diplomacy"));
        for (int j = 1; j < n; ++j)
            for (int i = 0; i < j; ++i) {
                const QString a = FScenario.GetFractionInfo(i)->Identificator();
                const QString b = FScenario.GetFractionInfo(j)->Identificator();
                // -2 marks "absent": the key "A-B" is tried first, then "B-A", and if both are
                // missing the pair is neutral (1).
                int v = AStream.ReadInt(a + QLatin1Char('-') + b, -2);
                if (v == -2)
                    v = AStream.ReadInt(b + QLatin1Char('-') + a, -2);
                if (v == -2)
                    v = 1;
                FDiplomaticStatuses[PairIndex(i, j)] = StatusOfValue(v);
            }
    }
    // Faction data index k matches the faction info index k, which FractionByIdentificator relies
    // on through the info ID.
    for (int k = 0; k < n; ++k) {
        auto *fraction = new TFractionData(FScenario.GetFractionInfo(k));
        FFractionsData.append(fraction);
        fraction->Load(AStream, FScenario);
    }
    const int zones = FScenario.Map().AreasCount();
    for (int k = 1; k <= zones; ++k) {
        auto *zone = new TZoneData(k, FScenario.GetZoneInfo(k));
        FZones.append(zone);
        zone->Load(AStream, *this);
    }
    for (TZoneData *zone : std::as_const(FZones))
        zone->LoadFinally(*this);
    {
        TGameStreamBlock block(AStream, QStringLiteral("Scenario"));
        FIconInThisStep = AStream.ReadBool(QStringLiteral("IconInThisStep"), false);
        FIconFile = AStream.ReadStrWithDefault(QStringLiteral("IconFile"), QString());
        FIconPos = QPoint(AStream.ReadInt(QStringLiteral("IconPos-X"), 0), AStream.ReadInt(QStringLiteral("IconPos-Y"), 0));
        for (const QString &flag : AStream.ReadStrArray(QStringLiteral("EventFlags")))
            SetEventFlag(flag, true);
        // A new game keeps the step already held and reads no "Step".
        if (!ANewGame)
            FCurrentStep = AStream.ReadInt(QStringLiteral("Step"), 1);
    }
    // Difficulty handicaps apply only to a new game with settings. They are read from sections
    // "<level>-AI" and "<level>-Player" of the active Difficulty.ini.
    if (ANewGame && AScenarioSettings) {
        // Handicaps of the difficulty: one record for players, one for the AI.
        TIniResource difficulty(QStringLiteral(":active:\\Difficulty.ini"));
        const QString level = QString::fromLatin1(TypeRecruitNames[AScenarioSettings->Difficulty()]);
        const char *keys[FractionResourcesCount] = {
            "AddMoney",    "AddComands",    "AddSupplies",   "AddMedic",       "AddFood",
            "AddLowArts",  "AddMediumArts", "AddHightArts",  "AddLowParts",    "AddMediumParts",
            "AddHightParts", "AddNovice",   "AddSkilled",    "AddVeteran",     "AddMaster"};
        std::array<int, FractionResourcesCount> ai {}, player {};
        // Absent handicaps are 0 and not reported.
        auto readRecord = [&](const QString &ASection, std::array<int, FractionResourcesCount> &ARecord) {
            TGameStreamBlock block(difficulty, ASection);
            for (int r = 0; r < FractionResourcesCount; ++r)
                ARecord[size_t(r)] = difficulty.ReadInt(QString::fromLatin1(keys[r]), 0);
        };
        readRecord(level + QStringLiteral("-AI"), ai);
        readRecord(level + QStringLiteral("-Player"), player);
        for (TFractionData *fraction : std::as_const(FFractionsData)) {
            // Player factions get the player record and the others the AI record. Each bonus is
            // added to the current stock, so a stock of 100 with "AddMoney"=50 becomes 150. Get
            // and SetResource resolve goods through CurrentScenarioSettings, not through
            // AScenarioSettings.
            const auto &bonus = AScenarioSettings->IsPlayerFraction(fraction->FractionIndex()) ? player : ai;
            for (int r = 0; r < FractionResourcesCount; ++r)
                fraction->SetResource(TFractionResources(r),
                                      fraction->GetResource(TFractionResources(r)) + bonus[size_t(r)]);
        }
    }
}

// Uses the same block order as Load. Diplomacy is written only as "A-B" with A at the lower index,
// which Load tries first.
void TGameData::Save(TGameStream &AStream) const
{
    {
        TGameStreamBlock block(AStream, QStringLiteral("Advisors"));
        for (TAdvisorInfo *advisor : FScenario.Advisors())
            AStream.WriteValue(advisor->Identificator(), GetIsAdvisorEnabled(advisor));
    }
    {
        TGameStreamBlock block(AStream, QStringLiteral("PsyControl"));
        AStream.WriteValue(QStringLiteral("BrainPsy"), FBrainPsyAtive);
        AStream.WriteValue(QStringLiteral("BrainMixer"), FBrainMixerActive);
    }
    {
        TGameStreamBlock block(AStream, QStringLiteral("Diplomacy"));
        // Its pair count follows the faction data list, which Load built with one entry per
        // scenario faction.
        const int n = FFractionsData.size();
        for (int j = 1; j < n; ++j)
            for (int i = 0; i < j; ++i)
                AStream.WriteValue(FFractionsData[i]->Identificator() + QLatin1Char('-') + FFractionsData[j]->Identificator(),
                                   qint64(ValueOfStatus(FDiplomaticStatuses[PairIndex(i, j)])));
    }
    // Zones are saved after factions, and main zones come last, after every zone block.
    for (TFractionData *fraction : FFractionsData)
        fraction->Save(AStream, FScenario);
    for (TZoneData *zone : FZones)
        zone->Save(AStream);
    for (TFractionData *fraction : FFractionsData)
        fraction->SaveFinal(AStream);
    TGameStreamBlock block(AStream, QStringLiteral("Scenario"));
    AStream.WriteValue(QStringLiteral("IconInThisStep"), FIconInThisStep);
    AStream.WriteValue(QStringLiteral("IconFile"), FIconFile);
    AStream.WriteValue(QStringLiteral("IconPos-X"), qint64(FIconPos.x()));
    AStream.WriteValue(QStringLiteral("IconPos-Y"), qint64(FIconPos.y()));
    // Only flags that are set are written, sorted so the output does not depend on hash order.
    QStringList flags;
    for (auto it = FEventFlags.cbegin(); it != FEventFlags.cend(); ++it)
        if (it.value())
            flags.append(it.key());
    flags.sort();
    AStream.WriteValue(QStringLiteral("EventFlags"), flags);
    AStream.WriteValue(QStringLiteral("Step"), qint64(FCurrentStep));
}

// An index outside the list raises EGameDataException rather than returning null.
TFractionData *TGameData::GetFractionData(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FFractionsData.size())
        throw EGameDataException(ScenarioTexts::UnknownFraction(AIndex));
    return FFractionsData[AIndex];
}

// Returns null for an unknown name or for an ID outside the faction data list.
TFractionData *TGameData::FractionByIdentificator(const QString &AName) const
{
    TFractionInfo *info = FScenario.GetFractionByName(AName);
    if (info == nullptr || info->ID() < 0 || info->ID() >= FFractionsData.size())
        return nullptr;
    return FFractionsData[info->ID()];
}

// Zone indexes are 1-based: index 1 is the first element.
TZoneData *TGameData::GetZoneData(int AIndex) const
{
    if (AIndex < 1 || AIndex > FZones.size())
        throw EGameDataException(ScenarioTexts::UnknownZone(AIndex));
    return FZones[AIndex - 1];
}

// Shrinking removes zones from the end. Growing appends zones numbered from the current size plus
// one, owned by "Mutants" and with no links, since LoadFinally is not run for them.
void TGameData::SetZonesCount(int ACount)
{
    if (ACount < 0)
        throw EArgumentOutOfRangeException();
    while (FZones.size() > ACount) {
        // Before deletion, the removed zone is taken out of its owner's list, out of every
        // remaining zone's link lists, and out of every faction's main zone.
        TZoneData *zone = FZones.takeLast();
        // Nothing may keep pointing at a dropped zone.
        if (zone->Owner())
            zone->Owner()->Zones().removeOne(zone);
        for (TZoneData *other : std::as_const(FZones)) {
            // The accessors return const references, so the lists are cast to be edited in place.
            auto &out = const_cast<QVector<TZoneData *> &>(other->OutgoingZones());
            auto &in = const_cast<QVector<TZoneData *> &>(other->IncomingZones());
            out.removeAll(zone);
            in.removeAll(zone);
        }
        for (TFractionData *fraction : std::as_const(FFractionsData))
            if (fraction->FMainZone == zone)
                fraction->FMainZone = nullptr;
        delete zone;
    }
    while (FZones.size() < ACount) {
        const int number = int(FZones.size()) + 1;
        auto *zone = new TZoneData(number, FScenario.GetZoneInfo(number));
        FZones.append(zone);
        zone->SetOwner(nullptr, *this);
    }
}

// A faction paired with itself is dsSelf, which is never stored. at() checks the computed index.
TDiplomacyStatus TGameData::GetDiplomaticStatus(int AFraction1, int AFraction2) const
{
    if (AFraction1 == AFraction2)
        return dsSelf;
    return FDiplomaticStatuses.at(PairIndex(AFraction1, AFraction2));
}

void TGameData::SetDiplomaticStatus(int AFraction1, int AFraction2, TDiplomacyStatus AStatus)
{
    if (AFraction1 == AFraction2)
        return;
    // Listeners are notified only when the status actually changes.
    TDiplomacyStatus &slot = FDiplomaticStatuses[PairIndex(AFraction1, AFraction2)];
    if (slot == AStatus)
        return;
    slot = AStatus;
    OnDiplomaticStatusChanged.Notify(this, GetFractionData(AFraction1), GetFractionData(AFraction2));
}

void TGameData::SetActiveFraction(int AIndex)
{
    FCurrentFraction = AIndex;
    OnCurrentFractionChanged.Notify(this);
}

// The icon is shown this step exactly when a non-empty file name is given.
void TGameData::SetIcon(const QString &AIcon, const QPoint &APosition)
{
    FIconFile = AIcon;
    FIconPos = APosition;
    FIconInThisStep = !AIcon.isEmpty();
}

// Listeners are notified only on a change; the mixer setter below follows the same rule.
void TGameData::SetBrainPsyAtive(bool AValue)
{
    if (FBrainPsyAtive == AValue)
        return;
    FBrainPsyAtive = AValue;
    OnAnyBrainControlChanged.Notify(this);
}

void TGameData::SetBrainMixerActive(bool AValue)
{
    if (FBrainMixerActive == AValue)
        return;
    FBrainMixerActive = AValue;
    OnAnyBrainControlChanged.Notify(this);
}

/*
 * Reads a scenario's settings from block "Main" and the "AmbientSounds" and "Music" blocks into
 * TScenarioSettingsInfo. Tables pair each file key with a member pointer, so one loop reads all
 * the plain switches, numbers and lists. The constructor sets default names for special events and
 * faction resources, and Load overwrites them where the file gives a key. A process-wide atomic
 * pointer holds the current settings. The title and description texts are looked up on each call,
 * and the sound and music getters pick a random entry each time.
 */
#include "gamedata/ScenarioSettingsInfo.h"

#include "gamedata/Texts.h"
#include "support/GameStream.h"

#include <QRandomGenerator>

#include <atomic>
#include <utility>
#include <variant>

// Parallel to SpecialEventNameDefaults and FSpecialEventNamesList by index: entry i of each
// describes the same special event, so all three must keep one order.
const std::array<const char *, SpecialEventsCount> SpecialEventNameKeys = {
    "MoveMoneyNumEvent",     "BurstNumEvent",           "NoFoodNumEvent",
    "BrainPsyWorkNumEvent",  "BrainMixerWorkNumEvent",  "BrainPsyAlarmNumEvent",
    "BrainMixerAlarmNumEvent", "IdeologyLeaveUnitsNumEvent", "AutoSearchMaxArtsNumEvent",
    "AutoSearchPartArtsNumEvent",
};

const std::array<const char *, SpecialEventsCount> SpecialEventNameDefaults = {
    "MoneySend",        "Burst",        "NoFood",
    "BrainPsy",         "BrainMixer",   "BrainPsyStatus",
    "BrainMixerStatus", "IdeologyUnitsLeave", "MaxAutoSearchArts",
    "PartAutoSearchArts",
};

namespace {

// Only the pointer is atomic; the settings object it points to has no guard of its own.
std::atomic<TScenarioSettingsInfo *> GCurrentSettings {nullptr};

// Keeps the block's lines in order, trimmed, with blank lines dropped: "  a.wav " becomes "a.wav",
// and an empty line never reaches the random pickers below.
QStringList RawLines(TGameStream &AIni, const QString &ASection)
{
    QStringList result;
    for (const QString &line : AIni.BlockAsArray(ASection)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            result.append(trimmed);
    }
    return result;
}

QVector<int> ToVector(const QVector<qint32> &AList)
{
    // Copies element by element through the iterator range, turning qint32 values into int.
    return QVector<int>(AList.begin(), AList.end());
}

// The plain switches and numbers of block "Main": key, field and the value
// of a missing key (0 or false unless given).
struct TMainKey {
    const char *Key;
    // Which alternative is held decides the reader Load uses: a bool member is read with ReadBool
    // and an int member with ReadInt.
    std::variant<bool TScenarioSettingsInfo::*, int TScenarioSettingsInfo::*> Field;
    // Also serves bool fields, where any nonzero default means true.
    int Default = 0;
};

// Key strings are matched against the file as written and must not be respelled to match the field
// names. Only MoneyRequestLimit has a nonzero default (50000).
const TMainKey MainKeys[] = {
    {"Achievements", &TScenarioSettingsInfo::FAchievements},
    {"AchievementsCount", &TScenarioSettingsInfo::FAchievementsCount},
    {"EventsRandomCanChange", &TScenarioSettingsInfo::FEventsRandomCanChange},
    {"EventsStoryCanChange", &TScenarioSettingsInfo::FEventsStoryCanChange},
    {"BurstCanChange", &TScenarioSettingsInfo::FBurstCanChange},
    {"BasedCostNewAdvisor", &TScenarioSettingsInfo::FBasedCostNewAdvisor},
    {"BasedCostChangeMainZone", &TScenarioSettingsInfo::FBasedCostChangeMainZone},
    {"BasedPercentLostResources", &TScenarioSettingsInfo::FBasedPercentLostResources},
    {"BasedCostForLeaveZone", &TScenarioSettingsInfo::FBasedCostForLeaveZone},
    {"SpyCostCRModificator", &TScenarioSettingsInfo::FSpyCostCRModificator},
    {"EndRoundChangeResources", &TScenarioSettingsInfo::FEndRoundChangeResources},
    {"ActiveMutantsEveryRound", &TScenarioSettingsInfo::FActiveMutantsEveryRound},
    {"ActiveMutantAddEveryPercent", &TScenarioSettingsInfo::FActiveMutantAddEveryPercent},
    {"UnitCostModificator", &TScenarioSettingsInfo::FUnitCostModificator},
    {"BasedChanceForSearchArts", &TScenarioSettingsInfo::FBasedChanceForSearchArts},
    {"BasedChanceOfDethForSearchArts", &TScenarioSettingsInfo::FBasedChanceOfDeathForSearchArts},
    {"BasedCostArmyMove", &TScenarioSettingsInfo::FBasedCostArmyMove},
    {"BasedCostAtackType1", &TScenarioSettingsInfo::FBasedCostAtackType1},
    {"BasedCostAtackType2", &TScenarioSettingsInfo::FBasedCostAtackType2},
    {"BasedCostKillMutants", &TScenarioSettingsInfo::FBasedCostKillMutants},
    {"SpyBasedChanceCountForReconnaissance", &TScenarioSettingsInfo::FSpyBasedChanceCountForReconnaissance},
    {"SpyBasedCostMoneyForReconnaissance", &TScenarioSettingsInfo::FSpyBasedCostMoneyForReconnaissance},
    {"BasedCashBooty", &TScenarioSettingsInfo::FBasedCashBooty},
    {"BasedCostNewRule", &TScenarioSettingsInfo::FBasedCostNewRule},
    {"BrainPsy", &TScenarioSettingsInfo::FBrainPsy},
    {"BrainMixer", &TScenarioSettingsInfo::FBrainMixer},
    {"BrainControlChangeBasedCost", &TScenarioSettingsInfo::FBrainControlChangeBasedCost},
    {"BrainPsyBasedZona", &TScenarioSettingsInfo::FBrainPsyBasedZona},
    {"BrainMixerBasedZona", &TScenarioSettingsInfo::FBrainMixerBasedZona},
    {"DiplomacyActionCost", &TScenarioSettingsInfo::FDiplomacyActionCost},
    {"MaxAutoArtsNameRule", &TScenarioSettingsInfo::FIndexRuleForMaxAutoSearchArts},
    {"PartAutoArtsNameRule", &TScenarioSettingsInfo::FIndexRuleForPartAutoSearchArts},
    {"BasedCostDestroyBuildComands", &TScenarioSettingsInfo::FBasedCostDestroyBuildComands},
    {"BasedCostForUpgradeAmmo-Comands", &TScenarioSettingsInfo::FBasedCostForUpgradeAmmoComands},
    {"BasedImprovementProductivityWorkshop", &TScenarioSettingsInfo::FBasedImprovementProductivityWorkshop},
    {"BrainPsy-PlayerCanChangeStatus", &TScenarioSettingsInfo::FBrainPsyPlayerCanChangeStatus},
    {"BrainMixer-PlayerCanChangeStatus", &TScenarioSettingsInfo::FBrainMixerPlayerCanChangeStatus},
    {"End-Standart-Victory", &TScenarioSettingsInfo::FEndStandardVictory},
    {"End-Standart-Lose", &TScenarioSettingsInfo::FEndStandardLose},
    {"End-Step-Victory", &TScenarioSettingsInfo::FEndStepVictory},
    {"End-Step-Lose", &TScenarioSettingsInfo::FEndStepLose},
    {"End-EventFlag-Victory", &TScenarioSettingsInfo::FEndEventFlagVictory},
    {"End-EventFlag-Lose", &TScenarioSettingsInfo::FEndEventFlagLose},
    {"EndStep", &TScenarioSettingsInfo::FEndStep},
    {"AmbientSoundTimer", &TScenarioSettingsInfo::FAmbientSoundTimer},
    {"EventsRandomDefault", &TScenarioSettingsInfo::FEventsRandomDefault},
    {"EventsStoryDefault", &TScenarioSettingsInfo::FEventsStoryDefault},
    {"BurstDefault", &TScenarioSettingsInfo::FBurstDefault},
    {"FogOfWar", &TScenarioSettingsInfo::FFogOfWar},
    {"IsTutorial", &TScenarioSettingsInfo::FIsTutorial},
    {"MoneyRequestLimit", &TScenarioSettingsInfo::FMoneyRequestLimit, 50000},
};

// The lists of block "Main": names, and zone numbers.
const std::pair<const char *, QStringList TScenarioSettingsInfo::*> MainNameLists[] = {
    {"GroupsForPlayer", &TScenarioSettingsInfo::FPlayerGroups},
    {"DisabledRandomEvents", &TScenarioSettingsInfo::FDisabledRandomEvents},
    {"ExcludedBuildings", &TScenarioSettingsInfo::FExcludedBuildings},
    {"ExcludedUpgrades", &TScenarioSettingsInfo::FExcludedUpgrades},
    {"NoBaseNeeded", &TScenarioSettingsInfo::FNoBaseNeeded},
};
// Read as integer arrays and converted to QVector<int> through ToVector.
const std::pair<const char *, QVector<int> TScenarioSettingsInfo::*> MainZoneLists[] = {
    {"DisabledZonesForMainBase", &TScenarioSettingsInfo::FDisabledZonesForMainBase},
    {"BrainMixerAffectedZones", &TScenarioSettingsInfo::FBrainMixerAffectedZones},
    {"BrainPsyAffectedZones", &TScenarioSettingsInfo::FBrainPsyAffectedZones},
};

} // namespace

TScenarioSettingsInfo *CurrentScenarioSettings()
{
    return GCurrentSettings.load();
}

// Stores the pointer only; nothing here deletes the settings it replaces.
void SetCurrentScenarioSettings(TScenarioSettingsInfo *ASettings)
{
    GCurrentSettings.store(ASettings);
}

// Fills defaults so that settings never passed to Load still have a name for every special event
// and resource.
TScenarioSettingsInfo::TScenarioSettingsInfo()
{
    for (int i = 0; i < SpecialEventsCount; ++i)
        FSpecialEventNamesList[size_t(i)] = QString::fromLatin1(SpecialEventNameDefaults[size_t(i)]);
    // The order must follow the TFractionResources values, because Load writes by enum index and
    // IsStandardResource turns the matching index back into the enum.
    const char *names[FractionResourcesCount] = {"Money",     "Comands",     "Supplies",   "Medic",      "Food",
                                                 "LowArts",   "MediumArts",  "HightArts",  "LowParts",   "MediumParts",
                                                 "HightParts", "Novice",     "Skilled",    "Veteran",    "Master"};
    for (int i = 0; i < FractionResourcesCount; ++i)
        FFractionResourcesString[size_t(i)] = QString::fromLatin1(names[i]);
}

// Lines outside "Main" are read first, each as its own block.
void TScenarioSettingsInfo::Load(TGameStream &AIni)
{
    FAmbientSounds = RawLines(AIni, QStringLiteral("AmbientSounds"));
    FMusic = RawLines(AIni, QStringLiteral("Music"));

    {
        // The braces bound this block object's lifetime, so every Read call between them runs
        // while it exists.
        TGameStreamBlock block(AIni, QStringLiteral("Main"));
        for (const TMainKey &key : MainKeys) {
            const QString name = QString::fromLatin1(key.Key);
            // get_if yields non-null only when the variant holds a bool member pointer; otherwise
            // the int alternative must be held, so std::get cannot fail.
            if (const auto *flag = std::get_if<bool TScenarioSettingsInfo::*>(&key.Field))
                this->*(*flag) = AIni.ReadBool(name, bool(key.Default));
            else
                this->*std::get<int TScenarioSettingsInfo::*>(key.Field) = AIni.ReadInt(name, key.Default);
        }
        for (const auto &[key, field] : MainNameLists)
            this->*field = AIni.ReadStrArray(QString::fromLatin1(key));
        for (const auto &[key, field] : MainZoneLists)
            this->*field = ToVector(AIni.ReadIntArray(QString::fromLatin1(key)));
        // A missing key gives option value 0 for both the switch and its default.
        FThroughAlliesMoveOption =
            TThroughAlliesMoveOption(AIni.ReadInt(QStringLiteral("MoveAndAtackArmyThroughAllyCanChange"), 0));
        FThroughAlliesMoveOptionDefault =
            TThroughAlliesMoveOption(AIni.ReadInt(QStringLiteral("MoveAndAtackArmyThroughAllyDefault"), 0));
        // Unlike the other numbers, a missing RearmRule gives 1.
        FRearmRule = TRearmRule(AIni.ReadInt(QStringLiteral("RearmRule"), 1));
        // Keys are numbered from 1: i = 0 reads "ActiveMutantScaleForMutantUnit1".
        for (int i = 0; i < TypeRecruitCount; ++i)
            FActiveMutantScaleForMutant.SetValues(
                i, AIni.ReadInt(QStringLiteral("ActiveMutantScaleForMutantUnit%1").arg(i + 1), 0));
        FBasedCostForUpgradeAmmoMoney = AIni.ReadReal(QStringLiteral("BasedCostForUpgradeAmmo-Money"), 0.0f);
        FOwnerFractionOfAbandonedZone =
            AIni.ReadStrWithDefault(QStringLiteral("OwnerFractionOfAbandonedZone"), QStringLiteral("Mutants"));
        FMap = AIni.ReadStrWithDefault(QStringLiteral("Map"), QString());
        // A missing key falls back to the same default the constructor set, so the name is never
        // empty unless the file gives an empty value.
        for (int i = 0; i < SpecialEventsCount; ++i)
            FSpecialEventNamesList[size_t(i)] =
                AIni.ReadStrWithDefault(QString::fromLatin1(SpecialEventNameKeys[size_t(i)]),
                                        QString::fromLatin1(SpecialEventNameDefaults[size_t(i)]));
        // Only Supplies, Medic and Food can be renamed by the file; the other resource names keep
        // their constructor values.
        FFractionResourcesString[frSupplies] =
            AIni.ReadStrWithDefault(QStringLiteral("SuppliesName"), QStringLiteral("Supplies"));
        FFractionResourcesString[frMedic] = AIni.ReadStrWithDefault(QStringLiteral("MedicName"), QStringLiteral("Medic"));
        FFractionResourcesString[frFood] = AIni.ReadStrWithDefault(QStringLiteral("FoodName"), QStringLiteral("Food"));
        // Stored lower-case, so "RURU" and "ruru" give the same value.
        FDefaultLocale = AIni.ReadStrWithDefault(QStringLiteral("DefaultLocale"), QStringLiteral("ruru")).toLower();
        // Index 0 holds the standard logo and index 1 the active one; ReadStr is called with no
        // default.
        FScenarioLogo[0] = AIni.ReadStr(QStringLiteral("ScenarioLogo-Standart"));
        FScenarioLogo[1] = AIni.ReadStr(QStringLiteral("ScenarioLogo-Active"));
    }
}

QString TScenarioSettingsInfo::Title() const
{
    // Not stored: each call looks the text up again by this fixed key.
    return GetLocalizedText(QStringLiteral("ScenarioName"));
}

QString TScenarioSettingsInfo::Description() const
{
    return GetLocalizedText(QStringLiteral("ScenarioDescription"));
}

QString TScenarioSettingsInfo::ScenarioVictoryDescription() const
{
    return GetLocalizedText(QStringLiteral("ScenarioVictoryDescription"));
}

QString TScenarioSettingsInfo::ScenarioLoseDescription() const
{
    return GetLocalizedText(QStringLiteral("ScenarioLoseDescription"));
}

bool TScenarioSettingsInfo::IsEnableAutoMainBase(const QString &AFraction) const
{
    // The comparison ignores letter case, and an empty NoBaseNeeded list gives true for every
    // faction.
    return !FNoBaseNeeded.contains(AFraction, Qt::CaseInsensitive);
}

// Compares against the current names, including those renamed by Load. The first match sets
// AResource and returns true; on false AResource is left untouched. For example, with
// SuppliesName=Ammo, "ammo" gives frSupplies, while "Supplies" now matches nothing.
bool TScenarioSettingsInfo::IsStandardResource(const QString &AName, TFractionResources &AResource) const
{
    for (int i = 0; i < FractionResourcesCount; ++i)
        if (AName.compare(FFractionResourcesString[size_t(i)], Qt::CaseInsensitive) == 0) {
            AResource = TFractionResources(i);
            return true;
        }
    return false;
}

QString TScenarioSettingsInfo::GetNameAmbientSoundFileScenario() const
{
    // The empty check keeps bounded from being called with 0.
    if (FAmbientSounds.isEmpty())
        return QString();
    // bounded(n) returns 0 to n-1, so any line may come back and two calls can differ.
    return FAmbientSounds.at(QRandomGenerator::global()->bounded(int(FAmbientSounds.size())));
}

QString TScenarioSettingsInfo::GetNameMusicFileScenario() const
{
    // Same as the ambient pick: an empty list gives an empty string, otherwise a uniformly random
    // line.
    if (FMusic.isEmpty())
        return QString();
    return FMusic.at(QRandomGenerator::global()->bounded(int(FMusic.size())));
}

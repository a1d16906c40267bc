#include "gamedata/ScenarioSettingsInfo.h"

#include "gamedata/Texts.h"
#include "support/GameStream.h"

#include <QRandomGenerator>

#include <atomic>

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

std::atomic<TScenarioSettingsInfo *> GCurrentSettings {nullptr};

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
    return QVector<int>(AList.begin(), AList.end());
}

} // namespace

TScenarioSettingsInfo *CurrentScenarioSettings()
{
    return GCurrentSettings.load();
}

void SetCurrentScenarioSettings(TScenarioSettingsInfo *ASettings)
{
    GCurrentSettings.store(ASettings);
}

TScenarioSettingsInfo::TScenarioSettingsInfo()
{
    for (int i = 0; i < SpecialEventsCount; ++i)
        FSpecialEventNamesList[size_t(i)] = QString::fromLatin1(SpecialEventNameDefaults[size_t(i)]);
    const char *names[FractionResourcesCount] = {"Money",     "Comands",     "Supplies",   "Medic",      "Food",
                                                 "LowArts",   "MediumArts",  "HightArts",  "LowParts",   "MediumParts",
                                                 "HightParts", "Novice",     "Skilled",    "Veteran",    "Master"};
    for (int i = 0; i < FractionResourcesCount; ++i)
        FFractionResourcesString[size_t(i)] = QString::fromLatin1(names[i]);
}

void TScenarioSettingsInfo::Load(TGameStream &AIni)
{
    FAmbientSounds = RawLines(AIni, QStringLiteral("AmbientSounds"));
    FMusic = RawLines(AIni, QStringLiteral("Music"));

    {
        TGameStreamBlock block(AIni, QStringLiteral("Main"));
        FAchievements = AIni.ReadBool(QStringLiteral("Achievements"), false);
        FAchievementsCount = AIni.ReadInt(QStringLiteral("AchievementsCount"), 0);
        FPlayerGroups = AIni.ReadStrArray(QStringLiteral("GroupsForPlayer"));
        FEventsRandomCanChange = AIni.ReadBool(QStringLiteral("EventsRandomCanChange"), false);
        FEventsStoryCanChange = AIni.ReadBool(QStringLiteral("EventsStoryCanChange"), false);
        FBurstCanChange = AIni.ReadBool(QStringLiteral("BurstCanChange"), false);
        FThroughAlliesMoveOption =
            TThroughAlliesMoveOption(AIni.ReadInt(QStringLiteral("MoveAndAtackArmyThroughAllyCanChange"), 0));
        FRearmRule = TRearmRule(AIni.ReadInt(QStringLiteral("RearmRule"), 1));
        FBasedCostNewAdvisor = AIni.ReadInt(QStringLiteral("BasedCostNewAdvisor"), 0);
        FBasedCostChangeMainZone = AIni.ReadInt(QStringLiteral("BasedCostChangeMainZone"), 0);
        FBasedPercentLostResources = AIni.ReadInt(QStringLiteral("BasedPercentLostResources"), 0);
        FBasedCostForLeaveZone = AIni.ReadInt(QStringLiteral("BasedCostForLeaveZone"), 0);
        FSpyCostCRModificator = AIni.ReadInt(QStringLiteral("SpyCostCRModificator"), 0);
        FOwnerFractionOfAbandonedZone =
            AIni.ReadStrWithDefault(QStringLiteral("OwnerFractionOfAbandonedZone"), QStringLiteral("Mutants"));
        FEndRoundChangeResources = AIni.ReadBool(QStringLiteral("EndRoundChangeResources"), false);
        FActiveMutantsEveryRound = AIni.ReadBool(QStringLiteral("ActiveMutantsEveryRound"), false);
        for (int i = 0; i < TypeRecruitCount; ++i)
            FActiveMutantScaleForMutant.SetValues(
                i, AIni.ReadInt(QStringLiteral("ActiveMutantScaleForMutantUnit%1").arg(i + 1), 0));
        FActiveMutantAddEveryPercent = AIni.ReadInt(QStringLiteral("ActiveMutantAddEveryPercent"), 0);
        FUnitCostModificator = AIni.ReadInt(QStringLiteral("UnitCostModificator"), 0);
        FBasedChanceForSearchArts = AIni.ReadInt(QStringLiteral("BasedChanceForSearchArts"), 0);
        FBasedChanceOfDeathForSearchArts = AIni.ReadInt(QStringLiteral("BasedChanceOfDethForSearchArts"), 0);
        FBasedCostArmyMove = AIni.ReadInt(QStringLiteral("BasedCostArmyMove"), 0);
        FBasedCostAtackType1 = AIni.ReadInt(QStringLiteral("BasedCostAtackType1"), 0);
        FBasedCostAtackType2 = AIni.ReadInt(QStringLiteral("BasedCostAtackType2"), 0);
        FBasedCostKillMutants = AIni.ReadInt(QStringLiteral("BasedCostKillMutants"), 0);
        FSpyBasedChanceCountForReconnaissance =
            AIni.ReadInt(QStringLiteral("SpyBasedChanceCountForReconnaissance"), 0);
        FSpyBasedCostMoneyForReconnaissance = AIni.ReadInt(QStringLiteral("SpyBasedCostMoneyForReconnaissance"), 0);
        FBasedCashBooty = AIni.ReadInt(QStringLiteral("BasedCashBooty"), 0);
        FBasedCostNewRule = AIni.ReadInt(QStringLiteral("BasedCostNewRule"), 0);
        FBrainPsy = AIni.ReadBool(QStringLiteral("BrainPsy"), false);
        FBrainMixer = AIni.ReadBool(QStringLiteral("BrainMixer"), false);
        FBrainControlChangeBasedCost = AIni.ReadInt(QStringLiteral("BrainControlChangeBasedCost"), 0);
        FBrainPsyBasedZona = AIni.ReadInt(QStringLiteral("BrainPsyBasedZona"), 0);
        FBrainMixerBasedZona = AIni.ReadInt(QStringLiteral("BrainMixerBasedZona"), 0);
        FDiplomacyActionCost = AIni.ReadInt(QStringLiteral("DiplomacyActionCost"), 0);
        FIndexRuleForMaxAutoSearchArts = AIni.ReadInt(QStringLiteral("MaxAutoArtsNameRule"), 0);
        FIndexRuleForPartAutoSearchArts = AIni.ReadInt(QStringLiteral("PartAutoArtsNameRule"), 0);
        FBasedCostDestroyBuildComands = AIni.ReadInt(QStringLiteral("BasedCostDestroyBuildComands"), 0);
        FBasedCostForUpgradeAmmoComands = AIni.ReadInt(QStringLiteral("BasedCostForUpgradeAmmo-Comands"), 0);
        FBasedCostForUpgradeAmmoMoney = AIni.ReadReal(QStringLiteral("BasedCostForUpgradeAmmo-Money"), 0.0f);
        FBasedImprovementProductivityWorkshop =
            AIni.ReadInt(QStringLiteral("BasedImprovementProductivityWorkshop"), 0);
        FBrainPsyPlayerCanChangeStatus = AIni.ReadBool(QStringLiteral("BrainPsy-PlayerCanChangeStatus"), false);
        FBrainMixerPlayerCanChangeStatus = AIni.ReadBool(QStringLiteral("BrainMixer-PlayerCanChangeStatus"), false);
        FEndStandardVictory = AIni.ReadBool(QStringLiteral("End-Standart-Victory"), false);
        FEndStandardLose = AIni.ReadBool(QStringLiteral("End-Standart-Lose"), false);
        FEndStepVictory = AIni.ReadBool(QStringLiteral("End-Step-Victory"), false);
        FEndStepLose = AIni.ReadBool(QStringLiteral("End-Step-Lose"), false);
        FEndEventFlagVictory = AIni.ReadBool(QStringLiteral("End-EventFlag-Victory"), false);
        FEndEventFlagLose = AIni.ReadBool(QStringLiteral("End-EventFlag-Lose"), false);
        FEndStep = AIni.ReadInt(QStringLiteral("EndStep"), 0);
        FDisabledRandomEvents = AIni.ReadStrArray(QStringLiteral("DisabledRandomEvents"));
        FAmbientSoundTimer = AIni.ReadInt(QStringLiteral("AmbientSoundTimer"), 0);
        FEventsRandomDefault = AIni.ReadBool(QStringLiteral("EventsRandomDefault"), false);
        FEventsStoryDefault = AIni.ReadBool(QStringLiteral("EventsStoryDefault"), false);
        FThroughAlliesMoveOptionDefault =
            TThroughAlliesMoveOption(AIni.ReadInt(QStringLiteral("MoveAndAtackArmyThroughAllyDefault"), 0));
        FBurstDefault = AIni.ReadBool(QStringLiteral("BurstDefault"), false);
        FDisabledZonesForMainBase = ToVector(AIni.ReadIntArray(QStringLiteral("DisabledZonesForMainBase")));
        FBrainMixerAffectedZones = ToVector(AIni.ReadIntArray(QStringLiteral("BrainMixerAffectedZones")));
        FBrainPsyAffectedZones = ToVector(AIni.ReadIntArray(QStringLiteral("BrainPsyAffectedZones")));
        FExcludedBuildings = AIni.ReadStrArray(QStringLiteral("ExcludedBuildings"));
        FExcludedUpgrades = AIni.ReadStrArray(QStringLiteral("ExcludedUpgrades"));
        FMap = AIni.ReadStrWithDefault(QStringLiteral("Map"), QString());
        for (int i = 0; i < SpecialEventsCount; ++i)
            FSpecialEventNamesList[size_t(i)] =
                AIni.ReadStrWithDefault(QString::fromLatin1(SpecialEventNameKeys[size_t(i)]),
                                        QString::fromLatin1(SpecialEventNameDefaults[size_t(i)]));
        FNoBaseNeeded = AIni.ReadStrArray(QStringLiteral("NoBaseNeeded"));
        FFractionResourcesString[frSupplies] =
            AIni.ReadStrWithDefault(QStringLiteral("SuppliesName"), QStringLiteral("Supplies"));
        FFractionResourcesString[frMedic] = AIni.ReadStrWithDefault(QStringLiteral("MedicName"), QStringLiteral("Medic"));
        FFractionResourcesString[frFood] = AIni.ReadStrWithDefault(QStringLiteral("FoodName"), QStringLiteral("Food"));
        FFogOfWar = AIni.ReadBool(QStringLiteral("FogOfWar"), false);
        FIsTutorial = AIni.ReadBool(QStringLiteral("IsTutorial"), false);
        FDefaultLocale = AIni.ReadStrWithDefault(QStringLiteral("DefaultLocale"), QStringLiteral("ruru")).toLower();
        FScenarioLogo[0] = AIni.ReadStr(QStringLiteral("ScenarioLogo-Standart"));
        FScenarioLogo[1] = AIni.ReadStr(QStringLiteral("ScenarioLogo-Active"));
        FMoneyRequestLimit = AIni.ReadInt(QStringLiteral("MoneyRequestLimit"), 50000);
    }
}

QString TScenarioSettingsInfo::Title() const
{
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
    return !FNoBaseNeeded.contains(AFraction, Qt::CaseInsensitive);
}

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
    if (FAmbientSounds.isEmpty())
        return QString();
    return FAmbientSounds.at(QRandomGenerator::global()->bounded(int(FAmbientSounds.size())));
}

QString TScenarioSettingsInfo::GetNameMusicFileScenario() const
{
    if (FMusic.isEmpty())
        return QString();
    return FMusic.at(QRandomGenerator::global()->bounded(int(FMusic.size())));
}

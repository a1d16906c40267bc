/*
 * Holds the settings of one scenario as public fields with their defaults in place, which Load
 * takes from a TGameStream and the rest of the game reads directly or through a few queries. The
 * zone queries search the affected-zone vectors, and the resource names sit in an array indexed by
 * TFractionResources. The special-event names have the same length as the key and default tables
 * declared after the class. A free getter and setter hold the settings currently in use.
 */
#pragma once

#include "gamedata/GameConst.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <memory>

// A declaration is enough because Load only takes the stream by reference.
class TGameStream;

// The scenario's "settings.ini": rule constants, switches, the map it plays
// on, its default language and the names of resources and special events.
class TScenarioSettingsInfo
{
public:
    TScenarioSettingsInfo();

    void Load(TGameStream &AIni);

    QString Title() const;
    QString Description() const;
    QString ScenarioVictoryDescription() const;
    QString ScenarioLoseDescription() const;

    // Both zone tests scan their vector linearly: a zone number listed twice still gives true, and
    // an empty vector gives false for every zone.
    bool BrainMixerWorkForZona(int AZone) const { return FBrainMixerAffectedZones.contains(AZone); }
    bool BrainPsyWorkForZona(int AZone) const { return FBrainPsyAffectedZones.contains(AZone); }
    bool IsEnableAutoMainBase(const QString &AFraction) const;
    bool IsStandardResource(const QString &AName, TFractionResources &AResource) const;
    // Indexes the array without a check, so AIndex must be below FractionResourcesCount.
    QString GetFractionResourcesString(TFractionResources AIndex) const { return FFractionResourcesString[AIndex]; }
    // These two test only whether any name was listed, not whether a file exists.
    bool HasAmbient() const { return !FAmbientSounds.isEmpty(); }
    bool HasMusic() const { return !FMusic.isEmpty(); }
    QString GetNameAmbientSoundFileScenario() const;
    QString GetNameMusicFileScenario() const;

    // Fields keep their file's names; all are read-write.
    bool FAchievements = false;
    int FAchievementsCount = 0;
    QStringList FAmbientSounds;
    QStringList FMusic;
    QStringList FPlayerGroups;
    bool FEventsRandomCanChange = false;
    bool FEventsStoryCanChange = false;
    bool FBurstCanChange = false;
    TThroughAlliesMoveOption FThroughAlliesMoveOption = tamoNone;
    TRearmRule FRearmRule = trrDefault;
    int FBasedCostNewAdvisor = 0;
    int FBasedCostChangeMainZone = 0;
    int FBasedPercentLostResources = 0;
    int FBasedCostForLeaveZone = 0;
    int FSpyCostCRModificator = 0;
    QString FOwnerFractionOfAbandonedZone = QStringLiteral("Mutants");
    bool FEndRoundChangeResources = false;
    bool FActiveMutantsEveryRound = false;
    TRecruits FActiveMutantScaleForMutant;
    int FActiveMutantAddEveryPercent = 0;
    int FUnitCostModificator = 0;
    int FBasedChanceForSearchArts = 0;
    int FBasedChanceOfDeathForSearchArts = 0;
    int FBasedCostArmyMove = 0;
    int FBasedCostAtackType1 = 0;
    int FBasedCostAtackType2 = 0;
    int FBasedCostKillMutants = 0;
    int FSpyBasedChanceCountForReconnaissance = 0;
    int FSpyBasedCostMoneyForReconnaissance = 0;
    int FBasedCashBooty = 0;
    int FBasedCostNewRule = 0;
    bool FBrainPsy = false;
    bool FBrainMixer = false;
    int FBrainControlChangeBasedCost = 0;
    int FBrainPsyBasedZona = 0;
    int FBrainMixerBasedZona = 0;
    int FDiplomacyActionCost = 0;
    int FIndexRuleForMaxAutoSearchArts = 0;
    int FIndexRuleForPartAutoSearchArts = 0;
    int FBasedCostDestroyBuildComands = 0;
    int FBasedCostForUpgradeAmmoComands = 0;
    double FBasedCostForUpgradeAmmoMoney = 0;
    int FBasedImprovementProductivityWorkshop = 0;
    bool FBrainPsyPlayerCanChangeStatus = false;
    bool FBrainMixerPlayerCanChangeStatus = false;
    bool FEndStandardVictory = false;
    bool FEndStandardLose = false;
    bool FEndStepVictory = false;
    bool FEndStepLose = false;
    bool FEndEventFlagVictory = false;
    bool FEndEventFlagLose = false;
    int FEndStep = 0;
    QStringList FDisabledRandomEvents;
    int FAmbientSoundTimer = 0;
    bool FEventsRandomDefault = false;
    bool FEventsStoryDefault = false;
    TThroughAlliesMoveOption FThroughAlliesMoveOptionDefault = tamoNone;
    bool FBurstDefault = false;
    // Zone numbers as plain ints. The two affected-zone vectors below back BrainMixerWorkForZona
    // and BrainPsyWorkForZona.
    QVector<int> FDisabledZonesForMainBase;
    QVector<int> FBrainMixerAffectedZones;
    QVector<int> FBrainPsyAffectedZones;
    QStringList FExcludedBuildings;
    QStringList FExcludedUpgrades;
    QString FMap;
    // One name per special event, sized by SpecialEventsCount like SpecialEventNameKeys and
    // SpecialEventNameDefaults, so one event index reaches all three.
    std::array<QString, SpecialEventsCount> FSpecialEventNamesList;
    QStringList FNoBaseNeeded;
    // One string per fraction resource, read back through GetFractionResourcesString.
    std::array<QString, FractionResourcesCount> FFractionResourcesString;
    bool FFogOfWar = false;
    bool FIsTutorial = false;
    QString FDefaultLocale = QStringLiteral("ruru");
    std::array<QString, 2> FScenarioLogo; // index false, index true
    int FMoneyRequestLimit = 50000;
};

// Both hold SpecialEventsCount C strings, one per special event, the same length as
// FSpecialEventNamesList.
extern const std::array<const char *, SpecialEventsCount> SpecialEventNameKeys;
extern const std::array<const char *, SpecialEventsCount> SpecialEventNameDefaults;

// The settings of the active scenario (owned by the campaign controller);
// null before the first scenario is opened.
TScenarioSettingsInfo *CurrentScenarioSettings();
// Only a raw pointer is handed over, so the settings must outlive their time as the current ones.
void SetCurrentScenarioSettings(TScenarioSettingsInfo *ASettings);

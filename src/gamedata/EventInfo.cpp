/*
 * Reads the three kinds of game events from their data blocks. Story and random events share
 * TEventInfoBase::Load: it first decides the event type, then reads only that type's parameters
 * and the sound and display options for non-owners and the owner. A story event then adds step,
 * flags, zone, icon and count. A random event adds a clamped count range. Special events are read
 * on their own from block "main", and the keys they read depend on which built-in event they are.
 * Unknown references are reported through ReportException, and loading goes on.
 */
#include "gamedata/EventInfo.h"

#include "config/ProblemReports.h"
#include "gamedata/ScenarioInfo.h"
#include "gamedata/Texts.h"
#include "support/GameStream.h"

#include <initializer_list>

namespace {

// A linear scan; the lists passed in are short and fixed, so no lookup table is needed.
bool IsOneOf(TStoryEventType AType, std::initializer_list<TStoryEventType> ATypes)
{
    for (TStoryEventType type : ATypes)
        if (type == AType)
            return true;
    return false;
}

bool IsResourceCheck(TStoryEventType AType)
{
    // Relies on the resource-check enumerators of TStoryEventType lying between setCheckEResources
    // and setCheckLResources; a new enumerator placed in that range would count as a resource
    // check.
    return AType >= setCheckEResources && AType <= setCheckLResources;
}

bool IsCheck(TStoryEventType AType)
{
    // Check events test a condition instead of changing the game, so LoadStoryPart requires them
    // to have a result flag.
    return IsResourceCheck(AType) || AType == setCheckBuilding;
}

// Four required counts, one per recruit level; ANonNegative turns a
// negative count into 0.
void ReadRecruits(TGameStream &AReader, const QString &APrefix, TRecruits &ARecruits, bool ANonNegative)
{
    // Keys run from APrefix + "1" up to APrefix + TypeRecruitCount; key k goes to index k - 1.
    // Example: "CountUnit1" fills index 0.
    for (int k = 1; k <= TypeRecruitCount; ++k) {
        const int value = AReader.ReadInt(APrefix + QString::number(k));
        ARecruits.SetValues(k - 1, ANonNegative ? qMax(value, 0) : value);
    }
}

} // namespace

// ---------------------------------------------------------------- common part

void TEventInfoBase::Load(const TLoadFraction &AFractionLoader, const TScenarioInfo &AScenarioInfo,
                          TGameStream &AReader)
{
    // The type must be decided first, because LoadParameters and the story and random parts all
    // branch on it.
    const QString type = AReader.ReadStr(QStringLiteral("Type"));
    FMainEventData.EventType = GetStoryEventType(type);
    // On an unknown type nothing else is read; EventType stays setUnknown, which TStoryEventInfo's
    // constructor checks before reading its own part.
    if (FMainEventData.EventType == setUnknown) {
        ReportException(32, {type}, AReader.Place(QStringLiteral("Type")));
        return;
    }
    LoadParameters(AFractionLoader, AScenarioInfo, AReader);
    FImage = AReader.ReadStr(QStringLiteral("Img"));
    // Index 0 is for non-owners and index 1 is for the owner, matching the order of
    // TEventOptionsByOwner.
    LoadOptions(FEventOptions[0], QStringLiteral("NonOwner"), AReader);
    LoadOptions(FEventOptions[1], QStringLiteral("Owner"), AReader);
    FCustomImage = AReader.ReadStrWithDefault(QStringLiteral("TargetResourceImg"), QString());
    // Only factions already known: a name here never creates one.
    for (const QString &name : AReader.ReadStrArray(QStringLiteral("NotWorkFractions")))
        if (TFractionInfo *fraction = AScenarioInfo.GetFractionByName(name))
            FNotForkForFractions.append(fraction);
    FNeedAddToLog = AReader.ReadBool(QStringLiteral("AddToGameLog"), true);
}

void TEventInfoBase::LoadParameters(const TLoadFraction &AFractionLoader, const TScenarioInfo &AScenarioInfo,
                                    TGameStream &AReader)
{
    TEventParameters &p = FMainEventData;
    // A given fraction loader wins over the scenario's lookup. Neither result is checked here, so
    // Owner can stay null with no report.
    const auto fraction = [&](const QString &AName) {
        return AFractionLoader ? AFractionLoader(AName) : AScenarioInfo.GetFractionByName(AName);
    };
    // Reads the advisor name under AKey, reports exception 34 with that name and key place if no
    // advisor matches, and returns the lookup result, possibly null.
    const auto advisor = [&](const QString &AKey) {
        const QString name = AReader.ReadStr(AKey);
        TAdvisorInfo *result = AScenarioInfo.GetAdvisorByName(name);
        if (result == nullptr)
            ReportException(34, {name}, AReader.Place(AKey));
        return result;
    };

    switch (p.EventType) {
    case setChangeZonaOwner:
        p.Owner = fraction(AReader.ReadStr(QStringLiteral("NewOwner")));
        break;
    case setInvasion:
        p.Owner = fraction(AReader.ReadStr(QStringLiteral("InvasionOwner")));
        ReadRecruits(AReader, QStringLiteral("InvasionUnit"), p.Troupes, false);
        break;
    case setChangeLeader: {
        const QString name = AReader.ReadStr(QStringLiteral("NewLeader"));
        p.NewLeader = AScenarioInfo.GetLeaderByName(name);
        if (p.NewLeader == nullptr)
            ReportException(37, {name}, AReader.Place(QStringLiteral("NewLeader")));
        break;
    }
    case setChangeAdvisor:
        p.NewAdvisor = advisor(QStringLiteral("NewAdvisor"));
        break;
    // The replacement advisor is read only when the target advisor is being disabled; when it is
    // enabled, NewAdvisor stays null.
    case setAvailableAdvisor:
        p.TargetAdvisor = advisor(QStringLiteral("TargetAdvisor"));
        p.TargetAdvisorIsEnabled = AReader.ReadBool(QStringLiteral("StatusAdvisor"));
        if (!p.TargetAdvisorIsEnabled)
            p.NewAdvisor = advisor(QStringLiteral("NewAdvisor"));
        break;
    case setChangeStatusUpgrade: {
        const QString name = AReader.ReadStr(QStringLiteral("TargetUpgradeIndex"));
        p.TargetUpgrade = AScenarioInfo.GetUpgradeByName(name);
        if (p.TargetUpgrade == nullptr)
            ReportException(38, {name}, AReader.Place(QStringLiteral("TargetUpgradeIndex")));
        break;
    }
    case setChangeStatusBrainPsy:
    case setChangeStatusBrainMixer:
        p.NewStatus = AReader.ReadBool(QStringLiteral("Status"));
        break;
    case setMCAttack:
    case setRemoveUnits:
    case setAddUnits:
        // Unit and mutant counts are clamped to at least 0 here, whereas invasion counts above are
        // kept as written, negatives included.
        ReadRecruits(AReader, QStringLiteral("CountUnit"), p.Troupes, true);
        break;
    case setCheckEResources:
    case setCheckNEResources:
    case setCheckGEResources:
    case setCheckLEResources:
    case setCheckGResources:
    case setCheckLResources:
    case setRemoveResources:
    case setAddResources: {
        const QString name = AReader.ReadStr(QStringLiteral("NameResources"));
        p.Resource = AScenarioInfo.FindGoods(name);
        // The name is kept even when the lookup fails, so the text from the file is still
        // available after the report.
        p.ResourceName = name;
        if (p.Resource == nullptr)
            ReportException(56, {name}, AReader.Place(QStringLiteral("NameResources")));
        break;
    }
    case setCheckBuilding:
    case setDestroy:
    case setBuild: {
        const QString name = AReader.ReadStr(QStringLiteral("BuildingName"));
        p.Building = AScenarioInfo.GetBuildByName(name);
        if (p.Building == nullptr)
            ReportException(35, {name}, AReader.Place(QStringLiteral("BuildingName")));
        break;
    }
    case setAddMutants:
    case setRemoveMutants:
        ReadRecruits(AReader, QStringLiteral("CountMutants"), p.Mutants, true);
        break;
    case setRemoveArmor:
    case setRemoveWeapon:
    case setAddArmor:
    case setAddWeapon: {
        // 1 to 4 for Novice to Master; anything else is held to that range
        // so the level always indexes a real recruit kind.
        const int level = AReader.ReadInt(QStringLiteral("FromUnitType"));
        // Example: FromUnitType 0 becomes 1 and gives trNovice; a value above TypeRecruitCount
        // becomes the last level.
        p.TypeRecruit = TTypeRecruit(qBound(1, level, TypeRecruitCount) - 1);
        break;
    }
    case setChangeIdeologyPercent:
    case setChangeIdeology: {
        const QString name = AReader.ReadStr(QStringLiteral("IdeologyName"));
        p.Ideology = AScenarioInfo.GetIdeologyByName(name);
        if (p.Ideology == nullptr)
            ReportException(36, {name}, AReader.Place(QStringLiteral("IdeologyName")));
        break;
    }
    // Every other known type reads no parameters, and the fields of TEventParameters keep their
    // defaults.
    default:
        break;
    }
}

void TEventInfoBase::LoadOptions(TEventOptions &AOptions, const QString &AWho, TGameStream &AReader)
{
    // Example: AWho "Owner" reads "SoundFXForOwnerFile", "SoundFXForOwner" and "ShowForOwner".
    const QString sound = QStringLiteral("SoundFXFor") + AWho;
    AOptions.Sound = AReader.ReadStrWithDefault(sound + QStringLiteral("File"), QString());
    AOptions.NeedSound = AReader.ReadBool(sound, false);
    AOptions.NeedShow = AReader.ReadBool(QStringLiteral("ShowFor") + AWho, false);
    // Title() is virtual. It is reached through the story constructor after FName is set in the
    // member initializer list, so the report can name the event.
    if (AOptions.NeedSound && AOptions.Sound.isEmpty())
        ReportProblem(ProblemCode::EventWithoutSound, GameDataTexts::EventWithoutSound(Title()),
                      AReader.Place(sound + QStringLiteral("File")));
}

// ---------------------------------------------------------------- story events

TStoryEventInfo::TStoryEventInfo(int AIndex, const QString &ALocation, const TLoadFraction &AFractionLoader,
                                 const TScenarioInfo &AScenarioInfo, TGameStream *AReader)
    : TEventInfoBase(AIndex)
    , FName(ALocation)
{
    if (AReader == nullptr)
        return;
    {
        // The guard's inner scope limits the reads of block ALocation to the common part and the
        // story part.
        TGameStreamBlock block(*AReader, ALocation);
        Load(AFractionLoader, AScenarioInfo, *AReader);
        // An event of unknown type is dropped, so nothing more is read.
        if (EventType() != setUnknown)
            LoadStoryPart(*AReader);
    }
}

void TStoryEventInfo::LoadStoryPart(TGameStream &AReader)
{
    const TStoryEventType type = EventType();
    // A missing Step or Zona reads as 0.
    FStep = AReader.ReadInt(QStringLiteral("Step"), 0);
    FRepeatable = AReader.ReadBool(QStringLiteral("Repeatable"), false);

    FEventFlags = AReader.ReadStrArray(QStringLiteral("EventFlag"));
    // The required status is read only when at least one flag is given; with no flags
    // FEventFlagStatusNeed stays false.
    if (!FEventFlags.isEmpty())
        FEventFlagStatusNeed = AReader.ReadBool(QStringLiteral("EventFlagStatusNeed"));

    FResultFlag = AReader.ReadStrWithDefault(QStringLiteral("EventFlagResult"), QString());
    // A non-check event with a result flag reads the status it sets, and a check event must have a
    // result flag or exception 55 is reported. A check event that has a flag reads no status, and
    // a non-check event without one reads nothing.
    if (!FResultFlag.isEmpty() && !IsCheck(type))
        FResultFlagStatusNeed = AReader.ReadBool(QStringLiteral("EventFlagStatusSet"));
    else if (FResultFlag.isEmpty() && IsCheck(type))
        ReportException(55, {FName}, AReader.Place(QStringLiteral("EventFlagResult")));

    FZone = AReader.ReadInt(QStringLiteral("Zona"), 0);
    const bool needsZone =
        IsResourceCheck(type)
        || IsOneOf(type, {setChangeZonaOwner, setInvasion, setChangeLeader, setChangeAdvisor, setChangeStatusUpgrade,
                          setMCAttack, setCheckBuilding, setRemoveUnits, setRemoveResources, setAddMutantsActive,
                          setAddMutants, setRemoveArmor, setRemoveWeapon, setAddUnits, setAddResources,
                          setRemoveMutantsActive, setRemoveMutants, setAddArmor, setAddWeapon,
                          setChangeIdeologyPercent});
    // 0 means no zone, so for these types a zone numbered 0 cannot be given and is reported as
    // missing (exception 54).
    if (needsZone && FZone == 0)
        ReportException(54, {FName}, AReader.Place(QStringLiteral("Zona")));

    // Only MC move and MC attack events get an icon, and each has its own default path; for every
    // other type FIcon stays empty.
    if (type == setMCMove)
        FIcon = AReader.ReadStrWithDefault(QStringLiteral("Icon"), QStringLiteral("gfx\\icons\\map\\MCIcon-Move.png"));
    else if (type == setMCAttack)
        FIcon =
            AReader.ReadStrWithDefault(QStringLiteral("Icon"), QStringLiteral("gfx\\icons\\map\\MCIcon-Attack.png"));

    QString countKey;
    // Resource events count resources; the listed unit, equipment, mutant and ideology events use
    // CountParam; every other type reads no count, and FParamCount stays 0.
    if (IsResourceCheck(type) || type == setRemoveResources || type == setAddResources)
        countKey = QStringLiteral("CountResources");
    else if (IsOneOf(type, {setAddMutantsActive, setRemoveArmor, setRemoveWeapon, setRemoveMutantsActive, setAddArmor,
                            setAddWeapon, setChangeIdeologyPercent}))
        countKey = QStringLiteral("CountParam");
    if (!countKey.isEmpty()) {
        FParamCount = AReader.ReadInt(countKey);
        // A negative count is reported (exception 53) but kept as read.
        if (FParamCount < 0)
            ReportException(53, {FName, countKey}, AReader.Place(countKey));
    }
}

QString TStoryEventInfo::Title() const
{
    return GetLocalizedText(QStringLiteral("[StoryEvents.%1].Name").arg(FName));
}

QString TStoryEventInfo::GetDescription(bool AForOwner) const
{
    // AForOwner picks "Desc-Owner" over "Desc-NonOwner" under the story event's section.
    return GetLocalizedText(QStringLiteral("[StoryEvents.%1].%2")
                    .arg(FName, AForOwner ? QStringLiteral("Desc-Owner") : QStringLiteral("Desc-NonOwner")));
}

// ---------------------------------------------------------------- random events

void TRandomEventInfo::Load(const TLoadFraction &AFractionLoader, const TScenarioInfo &AScenarioInfo,
                            TGameStream &AReader)
{
    // The common part comes first, so EventType() is known before deciding whether counts apply.
    TEventInfoBase::Load(AFractionLoader, AScenarioInfo, AReader);
    // An unknown type also returns here, since setUnknown is not in the list.
    if (!IsOneOf(EventType(), {setRemoveResources, setAddMutantsActive, setRemoveArmor, setRemoveWeapon,
                               setAddResources, setRemoveMutantsActive, setAddArmor, setAddWeapon,
                               setChangeIdeologyPercent}))
        return;
    // Min is clamped to at least 0, and max to at least min. Example: CountMin -3 and CountMax 2
    // give 0 and 2; CountMin 5 and CountMax 2 give 5 and 5.
    FCountMin = qMax(AReader.ReadInt(QStringLiteral("CountMin")), 0);
    FCountMax = qMax(AReader.ReadInt(QStringLiteral("CountMax")), FCountMin);
}

QString TRandomEventInfo::Title() const
{
    return GetLocalizedText(QStringLiteral("[RandomEvents.%1].Name").arg(FIdentificator));
}

QString TRandomEventInfo::GetDescription(bool AYes) const
{
    return GetLocalizedText(QStringLiteral("[RandomEvents.%1].%2")
                    .arg(FIdentificator, AYes ? QStringLiteral("Desc-Yes") : QStringLiteral("Desc-No")));
}

// ---------------------------------------------------------------- special events

void TSpecialEventInfo::Load(TGameStream &AReader, TSpecialEvents AEventType)
{
    // Every read below happens inside block "main", which EndBlock closes at the end; there is no
    // early return between them.
    AReader.BeginBlock(QStringLiteral("main"));
    FImage = AReader.ReadStr(QStringLiteral("Img"));
    FSoundFXForOwner = AReader.ReadBool(QStringLiteral("SoundFXForOwner"), false);
    // The sound file is read only when the owner sound is switched on, so FSoundFXForOwnerFile
    // stays empty otherwise.
    if (FSoundFXForOwner)
        FSoundFXForOwnerFile = AReader.ReadStr(QStringLiteral("SoundFXForOwnerFile"));
    FAddToGameLog = AReader.ReadBool(QStringLiteral("AddToGameLog"), false);
    // The count comes from NotWorkFractionCount through ReadValueCount, which gets a probe for
    // each "FractionN" key. The names are then read from Fraction1 up to that count, and kept as
    // text.
    const int count = AReader.ReadValueCount(QStringLiteral("NotWorkFractionCount"), [&](int AEntry) {
        return AReader.HasValue(QStringLiteral("Fraction%1").arg(AEntry));
    });
    for (int i = 1; i <= count; ++i)
        FNotForkForFractionsStr.append(AReader.ReadStr(QStringLiteral("Fraction%1").arg(i)));
    // Both alarm events skip the resource image; every other special event reads it.
    if (AEventType != seBrainPsyAlarmEvent && AEventType != seBrainMixerAlarmEvent)
        FResourceImage = AReader.ReadStr(QStringLiteral("TargetResourceImg"));
    if (AEventType == seBrainPsyWorkEvent || AEventType == seBrainMixerWorkEvent) {
        FNewFraction = AReader.ReadStr(QStringLiteral("NewFractionOwner"));
        FDeathChance = AReader.ReadInt(QStringLiteral("DeathChance"));
    }
    // The save count and the mutant-up count are read only when their switches are on; otherwise
    // they stay 0.
    if (AEventType == seBurstEvent) {
        FKillUnits = AReader.ReadBool(QStringLiteral("KillUnits"));
        FMedicCanSave = AReader.ReadBool(QStringLiteral("MedicCanSave"));
        FBurstEverySteps = AReader.ReadInt(QStringLiteral("BurstEverySteps"));
        if (FMedicCanSave)
            FMedicForSaveCount = AReader.ReadInt(QStringLiteral("MedicForSaveCount"));
        FActiveMuntantUp = AReader.ReadBool(QStringLiteral("ActiveMuntantUp"));
        if (FActiveMuntantUp)
            FBurstActiveMutantUpCount = AReader.ReadInt(QStringLiteral("BurstActiveMutantUpCount"));
    }
    AReader.EndBlock();
}

QString TSpecialEventInfo::Title() const
{
    return GetLocalizedText(QStringLiteral("[SpecialEvents.%1].Name").arg(FIdentificator));
}

QString TSpecialEventInfo::GetDescription(bool AYes) const
{
    // AYes picks "Desc-Yes" over "Desc-No" under the special event's section.
    return GetLocalizedText(QStringLiteral("[SpecialEvents.%1].%2")
                    .arg(FIdentificator, AYes ? QStringLiteral("Desc-Yes") : QStringLiteral("Desc-No")));
}

/*
 * Declares the event descriptions read from the scenario data. TEventParameters holds what one
 * event does, and TEventInfoBase reads it together with the image, per-owner options and excluded
 * factions. TStoryEventInfo and TRandomEventInfo derive from that base, add their own fields, and
 * supply Title. TSpecialEventInfo is separate, because it reads only a fixed block "main" whose
 * keys depend on the built-in event type.
 */
#pragma once

#include "gamedata/GameConst.h"
#include "gamedata/Records.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

class TAdvisorInfo;
class TBuildInfo;
class TFractionInfo;
class TGameStream;
class TGoodsInfo;
class TIdeologyInfo;
class TLeaderInfo;
class TScenarioInfo;
class TUpgradeInfo;

// What an event does: its type and the parameters that type reads (the
// others stay empty).
struct TEventParameters {
    // setUnknown marks an event whose Type text was not recognised; none of its parameters are
    // read.
    TStoryEventType EventType = setUnknown;
    // The owner named by NewOwner or InvasionOwner. It can be null, since the lookup result is not
    // checked.
    TFractionInfo *Owner = nullptr;
    TLeaderInfo *NewLeader = nullptr;
    TAdvisorInfo *NewAdvisor = nullptr;
    TUpgradeInfo *TargetUpgrade = nullptr;
    bool NewStatus = false;
    // Filled only for setAddMutants and setRemoveMutants, with counts clamped to at least 0.
    TRecruits Mutants;
    TGoodsInfo *Resource = nullptr;
    // Set for every resource event even when Resource is null, so the name from the file is never
    // lost.
    QString ResourceName; // as the file names it, see TResourceQuantity
    TBuildInfo *Building = nullptr;
    // Always a real recruit level, because the read value is clamped to the level range before the
    // cast.
    TTypeRecruit TypeRecruit = trNovice;
    TIdeologyInfo *Ideology = nullptr;
    // Filled for invasions as written, and for MC attack, add units and remove units with counts
    // clamped to at least 0.
    TRecruits Troupes;
    // For setAvailableAdvisor; NewAdvisor is read for it only when TargetAdvisorIsEnabled is
    // false.
    TAdvisorInfo *TargetAdvisor = nullptr;
    bool TargetAdvisorIsEnabled = false;
};

struct TEventOptions {
    QString Sound;
    bool NeedSound = false;
    bool NeedShow = false;
};

// Sound and display for the other factions (first) and for the owner.
using TEventOptionsByOwner = std::array<TEventOptions, 2>;

// The description shared by story and random events.
class TEventInfoBase : public TIndexedObject
{
public:
    explicit TEventInfoBase(int AIndex) : FID(AIndex) {}

    // Returns the index given at construction; loading never changes it.
    int ObjectIndex() const override { return FID; }
    virtual QString Title() const = 0;

    // Reads the common part in the current block.
    void Load(const TLoadFraction &AFractionLoader, const TScenarioInfo &AScenarioInfo, TGameStream &AReader);
    // True unless the faction was listed in NotWorkFractions. Load appends only non-null factions,
    // so a null AFraction always gets true.
    bool IsWorkForFraction(const TFractionInfo *AFraction) const { return !FNotForkForFractions.contains(AFraction); }

    const TEventParameters &MainEventData() const { return FMainEventData; }
    TStoryEventType EventType() const { return FMainEventData.EventType; }
    const QString &Image() const { return FImage; }
    const TEventOptionsByOwner &EventOptions() const { return FEventOptions; }
    const QString &CustomImage() const { return FCustomImage; }
    const QVector<TFractionInfo *> &NotForkForFractions() const { return FNotForkForFractions; }
    bool NeedAddToLog() const { return FNeedAddToLog; }

    // The index passed to the constructor and returned by ObjectIndex.
    int FID;
    TEventParameters FMainEventData;
    QString FImage;
    TEventOptionsByOwner FEventOptions;
    QString FCustomImage;
    QVector<TFractionInfo *> FNotForkForFractions;
    // True by default and when AddToGameLog is absent.
    bool FNeedAddToLog = true;

private:
    void LoadParameters(const TLoadFraction &AFractionLoader, const TScenarioInfo &AScenarioInfo,
                        TGameStream &AReader);
    // Reads the sound file, sound switch and show switch for one audience; AWho is "NonOwner" or
    // "Owner".
    void LoadOptions(TEventOptions &AOptions, const QString &AWho, TGameStream &AReader);
};

// A scripted event: a section of ":active:\Events_Story.ini".
class TStoryEventInfo : public TEventInfoBase
{
public:
    // Reads block ALocation (null reader: nothing read).
    TStoryEventInfo(int AIndex, const QString &ALocation, const TLoadFraction &AFractionLoader,
                    const TScenarioInfo &AScenarioInfo, TGameStream *AReader);

    // Uses FName as the section key, so it works as soon as the constructor has started.
    QString Title() const override;
    QString GetDescription(bool AForOwner) const;
    // A story event changes a flag exactly when EventFlagResult was given; check events must have
    // one.
    bool IsChangeEventFlag() const { return !FResultFlag.isEmpty(); }

    const QString &Name() const { return FName; }
    int Step() const { return FStep; }
    int Zone() const { return FZone; }
    const QStringList &EventFlags() const { return FEventFlags; }
    bool EventFlagStatusNeed() const { return FEventFlagStatusNeed; }
    const QString &ResultFlag() const { return FResultFlag; }
    bool ResultFlagStatusNeed() const { return FResultFlagStatusNeed; }
    int ParamCount() const { return FParamCount; }
    bool Repeatable() const { return FRepeatable; }
    const QString &Icon() const { return FIcon; }

    // The block name the event was read from; it also forms the localized text keys.
    QString FName;
    int FStep = 0;
    // 0 means no zone was given; several types report that as an error.
    int FZone = 0;
    QStringList FEventFlags;
    bool FEventFlagStatusNeed = false;
    QString FResultFlag;
    // Read only for non-check events that have a result flag; otherwise false.
    bool FResultFlagStatusNeed = false;
    // From CountResources or CountParam depending on the type; 0 for types that read neither.
    int FParamCount = 0;
    bool FRepeatable = false;
    // Empty except for MC move and MC attack events, which fall back to their default icon paths.
    QString FIcon;

private:
    void LoadStoryPart(TGameStream &AReader);
};

// An event that fires by chance: a file of ":active:\RandomEvents".
class TRandomEventInfo : public TEventInfoBase
{
public:
    TRandomEventInfo(int AIndex, const QString &AIdentificator)
        : TEventInfoBase(AIndex)
        , FIdentificator(AIdentificator)
    {
    }

    // The common part and the counts, in the current block.
    void Load(const TLoadFraction &AFractionLoader, const TScenarioInfo &AScenarioInfo, TGameStream &AReader);
    QString Title() const override;
    QString GetDescription(bool AYes) const;

    const QString &Identificator() const { return FIdentificator; }
    int CountMax() const { return FCountMax; }
    int CountMin() const { return FCountMin; }

    QString FIdentificator;
    // Set only for the event types listed in Load. After loading, 0 <= FCountMin <= FCountMax.
    int FCountMax = 0;
    int FCountMin = 0;
};

// One of the built-in situations, configured by block "main" of
// ":active:\SpecialEvents\" + identificator + ".ini".
class TSpecialEventInfo
{
public:
    // Nothing is read until Load is called with a reader and the built-in event type.
    explicit TSpecialEventInfo(const QString &AIdentificator) : FIdentificator(AIdentificator) {}

    // AEventType decides which optional keys are read in addition to the common ones.
    void Load(TGameStream &AReader, TSpecialEvents AEventType);
    QString Title() const;
    QString GetDescription(bool AYes) const;
    // The factions' names are kept as text only, so the event works for all.
    bool IsWorkForFraction(const TFractionInfo *AFraction) const { return !FNotForkForFractions.contains(AFraction); }

    const QString &Identificator() const { return FIdentificator; }
    const QString &Image() const { return FImage; }
    const QString &ResourceImage() const { return FResourceImage; }
    const QString &NewFraction() const { return FNewFraction; }
    const QString &SoundFXForOwnerFile() const { return FSoundFXForOwnerFile; }
    bool SoundFXForOwner() const { return FSoundFXForOwner; }
    bool AddToGameLog() const { return FAddToGameLog; }
    bool MedicCanSave() const { return FMedicCanSave; }
    bool KillUnits() const { return FKillUnits; }
    bool ActiveMuntantUp() const { return FActiveMuntantUp; }
    int BurstActiveMutantUpCount() const { return FBurstActiveMutantUpCount; }
    int MedicForSaveCount() const { return FMedicForSaveCount; }
    int DeathChance() const { return FDeathChance; }
    // Read only for the burst event.
    int BurstEverySteps() const { return FBurstEverySteps; }
    const QVector<TFractionInfo *> &NotForkForFractions() const { return FNotForkForFractions; }
    const QStringList &NotForkForFractionsStr() const { return FNotForkForFractionsStr; }

    QString FIdentificator;
    QString FImage;
    QString FResourceImage;
    QString FNewFraction;
    QString FSoundFXForOwnerFile;
    bool FSoundFXForOwner = false;
    bool FAddToGameLog = false;
    bool FMedicCanSave = false;
    bool FKillUnits = false;
    bool FActiveMuntantUp = false;
    int FBurstActiveMutantUpCount = 0;
    int FMedicForSaveCount = 0;
    int FDeathChance = 0;
    int FBurstEverySteps = 0;
    QVector<TFractionInfo *> FNotForkForFractions;
    QStringList FNotForkForFractionsStr;
};

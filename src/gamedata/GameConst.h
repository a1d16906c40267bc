/*
 * Declares the game's fixed enumerations, the counts derived from their last members, and the name
 * tables that map ordinals to file texts. It also declares two small value types: a one-byte set
 * of artifact types and a four-slot table with one value per recruit level. The counts size the
 * name arrays and TRecruits, so a member added after an enum's last one changes those sizes, and
 * the matching name table must grow with it.
 */
#pragma once

#include <QString>
#include <array>

enum TDifficulty { difNovice, difSkilled, difVeteran, difMaster };
enum TGameEndReason { gerStandart, gerStep, gerEventFlag };
enum TThroughAlliesMoveOption { tamoNone, tamoMove, tamoMoveAndAttack };
enum TRearmRule { trrDisabled, trrDefault, trrExactlyTheSame };
enum TSpecialEvents {
    seMoveMoneyEvent,
    seBurstEvent,
    seNoFoodEvent,
    seBrainPsyWorkEvent,
    seBrainMixerWorkEvent,
    seBrainPsyAlarmEvent,
    seBrainMixerAlarmEvent,
    seIdeologyLeaveUnitsEvent,
    seSearchArtsMaxAutoEvent,
    seSearchArtsPartAutoEvent
};
enum TFractionResources {
    frMoney,
    frCommands,
    frSupplies,
    frMedic,
    frFood,
    frLowArts,
    frMediumArts,
    frHightArts,
    frLowParts,
    frMediumParts,
    frHightParts,
    frNovice,
    frSkilled,
    frVeteran,
    frMaster
};
enum TFractionLimitedResources { flrCommands, flrNovice, flrSkilled, flrVeteran, flrMaster };
enum TDiplomacyStatus { dsWar, dsNeutral, dsAlly, dsSelf, dsAlwaysWar, dsAlwaysNeutral, dsAlwaysAlly };
enum TGoodsGroup { gtUnknown, gtSystem, gtResources, gtAmmunition, gtOther };
enum TArtifactType { atLow, atMedium, atHigh };
enum TTypeRecruit { trNovice, trSkilled, trVeteran, trMaster };

// Each count is the last member plus one, which holds while the enums keep default ordinals from
// zero: SpecialEventsCount is 10 and FractionResourcesCount is 15.
constexpr int SpecialEventsCount = seSearchArtsPartAutoEvent + 1;
constexpr int FractionResourcesCount = frMaster + 1;
constexpr int FractionLimitedResourcesCount = flrMaster + 1;
constexpr int TypeRecruitCount = trMaster + 1;

// A set of artifact types, stored in files as the bit mask 1, 2, 4. A file's
// stray higher bits are kept as they were read (one byte, like the game).
class TArtifactTypes
{
public:
    constexpr TArtifactTypes() = default;
    // Keeps only the low byte of AMask: 0x105 becomes 5, the set of atLow and atHigh.
    static constexpr TArtifactTypes FromMask(int AMask) { return TArtifactTypes(quint8(AMask & 0xFF)); }
    constexpr int Mask() const { return FBits; }
    // Bit n of the byte stands for the artifact type with ordinal n, so atMedium is bit 1 (mask
    // 2).
    constexpr bool Contains(TArtifactType AType) const { return (FBits >> int(AType)) & 1; }
    // Include and Exclude change only their own bit, so stray higher bits read from a file survive
    // an edit.
    constexpr void Include(TArtifactType AType) { FBits = quint8(FBits | (1 << int(AType))); }
    constexpr void Exclude(TArtifactType AType) { FBits = quint8(FBits & ~(1 << int(AType))); }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr bool operator==(const TArtifactTypes &) const = default;

private:
    // Private, so a set built from an integer goes through FromMask and its byte truncation.
    constexpr explicit TArtifactTypes(quint8 ABits) : FBits(ABits) {}
    quint8 FBits = 0;
};

enum TStoryEventType {
    setUnknown,
    setInfo,
    setChangeZonaOwner,
    setInvasion,
    setChangeLeader,
    setChangeAdvisor,
    setAvailableAdvisor,
    setChangeStatusUpgrade,
    setChangeStatusBrainPsy,
    setChangeStatusBrainMixer,
    setMCMove,
    setMCAttack,
    setCheckEResources,
    setCheckNEResources,
    setCheckGEResources,
    setCheckLEResources,
    setCheckGResources,
    setCheckLResources,
    setCheckBuilding,
    setRemoveUnits,
    setRemoveResources,
    setAddMutantsActive,
    setAddMutants,
    setRemoveArmor,
    setRemoveWeapon,
    setDestroy,
    setAddUnits,
    setAddResources,
    setRemoveMutantsActive,
    setRemoveMutants,
    setAddArmor,
    setAddWeapon,
    setBuild,
    setChangeIdeologyPercent,
    setChangeIdeology
};
// Sizes StoryEventTypeNames, so each new event type needs its name at the same position there.
constexpr int StoryEventTypeCount = setChangeIdeology + 1;

extern const std::array<const char *, TypeRecruitCount> TypeRecruitNames;
extern const std::array<const char *, gerEventFlag + 1> GameEndReasonNames;
extern const std::array<const char *, StoryEventTypeCount> StoryEventTypeNames;

// The first event type whose name equals AText without regard to letter case;
// setUnknown when none does (an empty text matches setUnknown's empty name).
TStoryEventType GetStoryEventType(const QString &AText);
// The name of AType; setUnknown gives the empty text.
QString StoryEventTypeName(TStoryEventType AType);

// One value per recruit level; V1 to V4 are the levels by ordinal.
class TRecruits
{
public:
    // GetItems and SetItems index directly by the enum; GetValues and SetValues take a plain int
    // and go through at(), which throws std::out_of_range outside 0..3.
    int GetItems(TTypeRecruit AIndex) const { return FValues[AIndex]; }
    void SetItems(TTypeRecruit AIndex, int AValue) { FValues[AIndex] = AValue; }
    int GetValues(int AIndex) const { return FValues.at(size_t(AIndex)); }
    void SetValues(int AIndex, int AValue) { FValues.at(size_t(AIndex)) = AValue; }

    int V1() const { return FValues[0]; }
    int V2() const { return FValues[1]; }
    int V3() const { return FValues[2]; }
    int V4() const { return FValues[3]; }
    void SetV1(int AValue) { FValues[0] = AValue; }
    void SetV2(int AValue) { FValues[1] = AValue; }
    void SetV3(int AValue) { FValues[2] = AValue; }
    void SetV4(int AValue) { FValues[3] = AValue; }

    bool operator==(const TRecruits &) const = default;

private:
    // One value per TTypeRecruit in ordinal order, all zero on construction.
    std::array<qint32, TypeRecruitCount> FValues {0, 0, 0, 0};
};

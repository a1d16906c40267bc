/*
 * Holds the text names of recruit levels, game end reasons and story event types, each array
 * indexed by its enum's ordinal. It converts a story event type to and from its name by position
 * in StoryEventTypeNames.
 */
#include "gamedata/GameConst.h"

const std::array<const char *, TypeRecruitCount> TypeRecruitNames = {"Novice", "Skilled", "Veteran", "Master"};

const std::array<const char *, gerEventFlag + 1> GameEndReasonNames = {"Standart", "Step", "EventFlag"};

// Entries must stay in TStoryEventType order, since both lookups go by position; the empty first
// entry is setUnknown's name.
const std::array<const char *, StoryEventTypeCount> StoryEventTypeNames = {
    "",
    "Info",
    "ChangeZonaOwner",
    "Invasion",
    "ChangeLeader",
    "ChangeAdvisor",
    "AvailableAdvisor",
    "ChangeStatusUpgrade",
    "ChangeStatusBrainPsy",
    "ChangeStatusBrainMixer",
    "MCMove",
    "MCAttack",
    "CheckEqualResources",
    "CheckNotEqualResources",
    "CheckGreaterOrEqualResources",
    "CheckLessOrEqualResources",
    "CheckGreaterResources",
    "CheckLessResources",
    "CheckBuilding",
    "RemoveUnits",
    "RemoveResources",
    "AddMutantsActive",
    "AddMutants",
    "RemoveArmor",
    "RemoveWeapon",
    "Destroy",
    "AddUnits",
    "AddResources",
    "RemoveMutantsActive",
    "RemoveMutants",
    "AddArmor",
    "AddWeapon",
    "Build",
    "ChangeIdeologyPercent",
    "ChangeIdeology",
};

// A linear search over every name, so the index found is the type: "invasion" matches entry 3 and
// gives setInvasion.
TStoryEventType GetStoryEventType(const QString &AText)
{
    for (int i = 0; i < StoryEventTypeCount; ++i)
        if (AText.compare(QLatin1String(StoryEventTypeNames[size_t(i)]), Qt::CaseInsensitive) == 0)
            return TStoryEventType(i);
    return setUnknown;
}

QString StoryEventTypeName(TStoryEventType AType)
{
    // at() throws std::out_of_range for a value outside 0 to StoryEventTypeCount - 1.
    return QString::fromLatin1(StoryEventTypeNames.at(size_t(AType)));
}

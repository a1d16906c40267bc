/*
 * Copies each zone's scenario record and game-state values into the snapshot, with each faction's
 * zone numbers in list order and its main zone, and writes them back later. Restore first brings
 * back the zone count, then rewrites each zone, then puts the faction lists back in order, then
 * announces the changes so the views repaint. An owner is kept by identificator and looked up
 * again. Factions and buildings are kept as pointers, so those records must outlive the snapshot.
 */
#include "editor/ZonesSnapshot.h"

#include "editor/MainData.h"
#include "gamedata/ScenarioInfo.h"

namespace {

// Zone ANumber (from 1) of the game state, null beyond its zones.
TZoneData *ZoneOf(const TGameData &AGame, int ANumber)
{
    return ANumber >= 1 && ANumber <= AGame.ZonesCount() ? AGame.GetZoneData(ANumber) : nullptr;
}

} // namespace

TZonesSnapshot::TZonesSnapshot(const TMainData &AData)
{
    const TScenarioInfo *scenario = AData.Scenario();
    const TGameData *game = AData.GameData();
    if (scenario == nullptr || game == nullptr)
        return;
    for (const TZoneInfo *info : scenario->GetZonesList()) {
        TZone zone;
        zone.Info = *info;
        if (const TZoneData *data = ZoneOf(*game, info->ID())) {
            // A zone without an owner keeps a null string.
            zone.Owner = data->Owner() ? data->Owner()->Identificator() : QString();
            zone.ActiveMutantsPercent = data->FActiveMutantsPercent;
            zone.LastArtifactSearch = data->FLastArtifactSearch;
            zone.NeedUnitsForBlockUpActiveMutants = data->FNeedUnitsForBlockUpActiveMutants;
            zone.Position = data->FPosition;
            zone.Mutants = data->Mutants();
            zone.Troops = data->Troops();
            zone.Builds = data->Builds();
        }
        FZones.append(zone);
    }
    for (int i = 0; i < game->FractionsCount(); ++i) {
        TFractionData *fraction = game->GetFractionData(i);
        // 0 marks a faction without a main zone.
        TFraction kept {fraction, {}, fraction->FMainZone ? fraction->FMainZone->ZoneIndex() : 0};
        for (const TZoneData *zone : fraction->Zones())
            kept.Zones.append(zone->ZoneIndex());
        FFractions.append(kept);
    }
}

void TZonesSnapshot::Restore(TMainData &AData) const
{
    TScenarioInfo *scenario = AData.Scenario();
    TGameData *game = AData.GameData();
    if (scenario == nullptr || game == nullptr)
        return;
    // If either list has a different zone count from the snapshot, both are first set back to the
    // snapshot's count.
    if (scenario->GetZonesList().size() != FZones.size() || game->ZonesCount() != FZones.size())
        AData.UpdateZonesCount(int(FZones.size()));
    QVector<const TZoneInfo *> moved;
    for (const TZone &zone : FZones) {
        const int id = zone.Info.ID();
        TZoneInfo *info = scenario->GetZoneInfo(id);
        TZoneData *data = ZoneOf(*game, id);
        // A zone that cannot be found after the count change is skipped.
        if (info == nullptr || data == nullptr)
            continue;
        info->FLocation = zone.Info.FLocation;
        info->FImage = zone.Info.FImage;
        info->FTerrainType = zone.Info.FTerrainType;
        info->FArtifacts = zone.Info.FArtifacts;
        info->FRecruits = zone.Info.FRecruits;
        // Only zones whose icon really moved are collected, so only their rows get a "Position"
        // announcement below.
        if (info->FPosition != zone.Info.FPosition) {
            info->FPosition = zone.Info.FPosition;
            moved.append(info);
        }
        info->FOutgoingZones = zone.Info.FOutgoingZones;
        // The owner is set for each zone first; the factions' list order is put right after this
        // loop.
        data->SetOwner(game->FractionByIdentificator(zone.Owner), *game);
        data->FActiveMutantsPercent = zone.ActiveMutantsPercent;
        data->FLastArtifactSearch = zone.LastArtifactSearch;
        data->FNeedUnitsForBlockUpActiveMutants = zone.NeedUnitsForBlockUpActiveMutants;
        data->FPosition = zone.Position;
        data->Mutants() = zone.Mutants;
        data->Troops() = zone.Troops;
        data->SetBuilds(zone.Builds);
    }
    // Every zone is with its old owner now: the lists take their old order.
    for (const TFraction &kept : FFractions) {
        QVector<TZoneData *> zones;
        for (int number : kept.Zones)
            if (TZoneData *zone = ZoneOf(*game, number); zone && zone->Owner() == kept.Fraction)
                zones.append(zone);
        // The list is replaced only when the rebuilt one is as long as the faction's current list,
        // so no zone is dropped. A faction kept as 3, 1, 7 that now owns those zones gets them
        // back in that order.
        if (zones.size() == kept.Fraction->Zones().size())
            kept.Fraction->Zones() = zones;
        // A main zone number beyond the zones gives null.
        kept.Fraction->FMainZone = kept.MainZone > 0 ? ZoneOf(*game, kept.MainZone) : nullptr;
    }
    // The panel and the lists show the values put back.
    for (const TZoneInfo *zone : moved)
        AData.pbsZoneInfo.NotifyRecordChanged(zone, QStringLiteral("Position"));
    // "" announces every field, so the panel reloads the whole current record.
    if (const TZoneInfo *current = AData.ZoneInfo())
        AData.pbsZoneInfo.NotifyRecordChanged(current, QString());
    if (const TZoneData *current = AData.ZoneData())
        AData.pbsZoneData.NotifyRecordChanged(current, QString());
}

/*
 * Keeps one window's selection as one flag per zone, a running count and a current zone, and
 * rebuilds the sorted zone list only when it is asked for after a change. Every edit goes through
 * Set, which flips one flag, keeps FCount in step and marks the list stale, and ends with Done. So
 * changed is emitted at most once per call, and only when a flag or the current zone really moved.
 * ZonesLike holds no selection state: it reads the data module and groups zones that point to one
 * record.
 */
#include "editor/ZoneSelection.h"

#include "editor/MainData.h"

TZoneSelection::TZoneSelection(QObject *AParent) : QObject(AParent)
{
}

void TZoneSelection::SetZoneCount(int AZones)
{
    AZones = std::max(AZones, 0);
    if (AZones == ZoneCount())
        return;
    bool changed = false;
    // This runs before the resize, while Set still accepts the dropped zones, so their flags and
    // FCount go down with them: with zones 4 and 5 selected, shrinking to 3 takes FCount from 2 to
    // 0.
    for (int k = AZones + 1; k <= ZoneCount(); ++k)
        changed = Set(k, false) || changed;
    // Growing adds zones that are not selected.
    FSelected.resize(size_t(AZones), 0);
    if (FCurrent > AZones) {
        FCurrent = 0;
        changed = true;
    }
    Done(changed);
}

bool TZoneSelection::Contains(int AZone) const
{
    return AZone >= 1 && AZone <= ZoneCount() && FSelected[size_t(AZone - 1)];
}

const QVector<int> &TZoneSelection::Zones() const
{
    if (!FZonesValid) {
        FZones.clear();
        FZones.reserve(FCount);
        for (int k = 1; k <= ZoneCount(); ++k)
            if (FSelected[size_t(k - 1)])
                FZones.append(k);
        FZonesValid = true;
    }
    return FZones;
}

bool TZoneSelection::Set(int AZone, bool ASelected)
{
    if (AZone < 1 || AZone > ZoneCount() || bool(FSelected[size_t(AZone - 1)]) == ASelected)
        return false;
    FSelected[size_t(AZone - 1)] = ASelected;
    FCount += ASelected ? 1 : -1;
    FZonesValid = false;
    return true;
}

void TZoneSelection::Done(bool AChanged)
{
    if (AChanged)
        Q_EMIT changed();
}

void TZoneSelection::SelectOnly(int AZone)
{
    bool changed = false;
    // When AZone is already the only selected zone, this step is skipped. AZone 0 or out of range
    // clears everything and selects nothing.
    if (FCount > 1 || !Contains(AZone)) {
        for (const int k : Zones())
            changed = Set(k, false) || changed;
        changed = Set(AZone, true) || changed;
    }
    // The current zone moves only to 0 or to a zone now selected; an out-of-range AZone leaves it
    // as it was.
    if (FCurrent != AZone && (AZone == 0 || Contains(AZone))) {
        FCurrent = AZone;
        changed = true;
    }
    Done(changed);
}

void TZoneSelection::SetZones(const QVector<int> &AZones)
{
    // A mask first, so each zone is set once and repeats in AZones cannot count twice.
    std::vector<char> wanted(FSelected.size(), 0);
    for (const int k : AZones)
        if (k >= 1 && k <= ZoneCount())
            wanted[size_t(k - 1)] = 1;
    bool changed = false;
    for (int k = 1; k <= ZoneCount(); ++k)
        changed = Set(k, wanted[size_t(k - 1)]) || changed;
    Done(changed);
}

void TZoneSelection::Add(const QVector<int> &AZones)
{
    bool changed = false;
    for (const int k : AZones)
        changed = Set(k, true) || changed;
    Done(changed);
}

void TZoneSelection::Remove(const QVector<int> &AZones)
{
    bool changed = false;
    for (const int k : AZones)
        changed = Set(k, false) || changed;
    Done(changed);
}

bool TZoneSelection::Toggle(int AZone)
{
    // Out of range, Set changes nothing and this returns false.
    Done(Set(AZone, !Contains(AZone)));
    return Contains(AZone);
}

void TZoneSelection::SelectAll()
{
    bool changed = false;
    for (int k = 1; k <= ZoneCount(); ++k)
        changed = Set(k, true) || changed;
    Done(changed);
}

void TZoneSelection::SetCurrent(int AZone)
{
    // 0 is accepted and means no current zone.
    if (AZone < 0 || AZone > ZoneCount() || AZone == FCurrent)
        return;
    FCurrent = AZone;
    Done(true);
}

QVector<int> TZoneSelection::ZonesLike(const TMainData &AData, int AZone, TLikeness ALikeness)
{
    const TScenarioInfo *scenario = AData.Scenario();
    const TGameData *game = AData.GameData();
    if (scenario == nullptr || game == nullptr)
        return {};
    const QVector<TZoneInfo *> &zones = scenario->GetZonesList();
    const QVector<TZoneData *> &states = game->Zones();
    // What zone k is compared by; nullptr: it has none.
    const auto key = [&](int k) -> const void * {
        if (k < 1 || k > zones.size())
            return nullptr;
        switch (ALikeness) {
        case zlOwner:
            // A zone beyond the game state's zones has no owner.
            return k <= states.size() ? states[k - 1]->Owner() : nullptr;
        case zlLocation:
            return zones[k - 1]->FLocation;
        case zlTerrainType:
            return zones[k - 1]->FTerrainType;
        }
        return nullptr;
    };
    const void *wanted = key(AZone);
    QVector<int> like;
    if (wanted == nullptr)
        return like;
    for (int k = 1; k <= zones.size(); ++k)
        if (key(k) == wanted)
            like.append(k);
    return like;
}

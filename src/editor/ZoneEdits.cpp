/*
 * Edits zones on the data module at the lowest level. It looks up a zone's info and state by
 * number from 1, moves icons, toggles one-way and two-way links, lists and chooses the shared map,
 * writes zone fields and gives zones to factions. An edit of the current zone goes through the
 * bind sources and is posted at once. An edit of any other zone writes the record through the
 * field table and announces it. Link, field, owner and map changes mark the project changed, but
 * MoveIcon does not; TZoneCommand's icon command announces that change itself.
 */
#include "editor/ZoneEdits.h"

#include "editor/EditorTexts.h"
#include "editor/MainData.h"
#include "gamedata/ScenarioSettingsInfo.h"
#include "vfs/FileManager.h"

#include <QMap>

const QString TZoneEdits::LocalMap = QStringLiteral("<local>");

TZoneInfo *TZoneEdits::Zone(const TMainData &AData, int AZone)
{
    const TScenarioInfo *scenario = AData.Scenario();
    // Zone n is at index n - 1. Zero, negatives and numbers past the list give null.
    if (scenario == nullptr || AZone < 1 || AZone > scenario->GetZonesList().size())
        return nullptr;
    return scenario->GetZonesList()[AZone - 1];
}

void TZoneEdits::MoveIcon(TMainData &AData, int AZone, const QPoint &APosition)
{
    if (TZoneInfo *zone = Zone(AData, AZone))
        zone->FPosition = APosition;
}

bool TZoneEdits::ToggleLink(TMainData &AData, int AArea)
{
    TZoneInfo *zone = AData.ZoneInfo();
    if (zone == nullptr || AArea == 0)
        return false;
    // If the area is present, its first occurrence is removed; if not, it is appended at the end.
    // Whether the area exists is not checked.
    QVector<int> links = zone->FOutgoingZones;
    const qsizetype at = links.indexOf(AArea);
    if (at >= 0)
        links.remove(at);
    else
        links.append(AArea);
    zone->FOutgoingZones = links;
    AData.SetProjectChanged();
    return true;
}

bool TZoneEdits::ToggleTwoWayLink(TMainData &AData, int AArea)
{
    TZoneInfo *zone = AData.ZoneInfo();
    TZoneInfo *other = Zone(AData, AArea);
    if (zone == nullptr || other == nullptr)
        return false;
    // A link from a zone to itself is one entry, so it is toggled one way.
    if (other == zone)
        return ToggleLink(AData, AArea);
    // Both links are removed only when both exist; otherwise both are made present. If zone 3
    // lists 5 but 5 does not list 3, the toggle adds 3 to zone 5.
    const bool both = zone->FOutgoingZones.contains(AArea) && other->FOutgoingZones.contains(zone->ID());
    const auto set = [both](TZoneInfo &AFrom, int ATo) {
        QVector<int> links = AFrom.FOutgoingZones;
        if (both)
            links.removeOne(ATo);
        else if (!links.contains(ATo))
            links.append(ATo);
        AFrom.FOutgoingZones = links;
    };
    set(*zone, AArea);
    set(*other, zone->ID());
    AData.SetProjectChanged();
    return true;
}

QStringList TZoneEdits::KnownSharedMaps()
{
    TFileManager &files = RequireFileManager();
    const QString folder = QStringLiteral("maps");
    // Full entries sorted without regard to case, one of each: archives
    // without their extension, folders with their trailing "\".
    QMap<QString, QString> entries;
    QStringList found;
    files.GetFilesInDir(folder, QStringLiteral("*.zip"), found, ftFiles);
    for (QString entry : std::as_const(found)) {
        entry.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const qsizetype dot = entry.lastIndexOf(QLatin1Char('.'));
        // Only a dot after the last separator is an extension, so "maps/a.b/c" keeps its dots and
        // "maps/a.zip" becomes "maps\a".
        if (dot > entry.lastIndexOf(QLatin1Char('\\')))
            entry.truncate(dot);
        // Keys are lowercased, so entries differing only in case collapse, and QMap's key order
        // gives the sort without regard to case.
        entries.insert(entry.toLower(), entry);
    }
    found.clear();
    files.GetFilesInDir(folder, QStringLiteral("*"), found, ftFolders);
    for (QString entry : std::as_const(found)) {
        entry.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (!entry.endsWith(QLatin1Char('\\')))
            entry += QLatin1Char('\\');
        entries.insert(entry.toLower(), entry);
    }
    QStringList names;
    for (QString entry : std::as_const(entries)) {
        if (entry.endsWith(QLatin1Char('\\')))
            entry.chop(1);
        // The trailing separator goes and only the last part is kept: "maps\b\" gives "b".
        names.append(entry.mid(entry.lastIndexOf(QLatin1Char('\\')) + 1));
    }
    return names;
}

QString TZoneEdits::CurrentSharedMap(const TMainData &AData)
{
    const TScenarioSettingsInfo *settings = AData.ScenarioSettings();
    if (settings == nullptr)
        return QString();
    QString map = settings->FMap;
    // Trailing separators are stripped so the stored name compares equal to a chosen name written
    // without them.
    while (map.endsWith(QLatin1Char('\\')) || map.endsWith(QLatin1Char('/')))
        map.chop(1);
    return map;
}

bool TZoneEdits::ChooseSharedMap(TMainData &AData, const QString &AChoice,
                                 const QVector<TBackgroundMapElement> *AObjects)
{
    if (AData.ScenarioSettings() == nullptr)
        return false;
    // The local choice is stored as no shared map. A choice equal to the present map, ignoring
    // case, changes nothing and returns false.
    const QString map = AChoice == LocalMap ? QString() : AChoice;
    if (map.compare(CurrentSharedMap(AData), Qt::CaseInsensitive) == 0)
        return false;
    AData.UpdateMap(map, AObjects);
    // The choice lives in the scenario's settings: without this mark the
    // save action stays off and the choice would be lost on closing.
    AData.SetProjectChanged();
    return true;
}

QString TZoneEdits::SetZoneField(TMainData &AData, TBindSourceAdapter &ASource, const QString &AField,
                                 const QVariant &AValue)
{
    Q_ASSERT(&ASource == &AData.pbsZoneInfo || &ASource == &AData.pbsZoneData ||
             &ASource == &AData.pbsZoneInfoRecruits || &ASource == &AData.pbsZoneDataMutants ||
             &ASource == &AData.pbsZoneDataTroops);
    const QString refusal = ASource.SetField(AField, AValue);
    if (!refusal.isEmpty())
        return refusal;
    // The zone sources keep edits until the next post; a panel edit is the
    // zone's at once.
    if (ASource.State() == bssEdit)
        ASource.Post();
    // The lists of choices stand on the zone's own, as after choosing the zone.
    if (&ASource == &AData.pbsZoneInfo)
        if (const TZoneInfo *zone = AData.ZoneInfo()) {
            if (zone->FLocation && AData.pbsLocation.ItemIndex() != zone->FLocation->Index)
                AData.pbsLocation.SetItemIndex(zone->FLocation->Index);
            if (zone->FTerrainType && AData.pbsTypeLand.ItemIndex() != zone->FTerrainType->Index)
                AData.pbsTypeLand.SetItemIndex(zone->FTerrainType->Index);
        }
    return QString();
}

namespace {

// AZone's owner made AFraction's; the faction list follows the current zone's.
QString GiveZone(TMainData &AData, TZoneData *AZone, const QString &AFraction, bool ACurrent)
{
    TGameData *game = AData.GameData();
    if (AZone == nullptr || game == nullptr)
        return EditorTexts::NoCurrentRecord();
    TFractionData *before = AZone->Owner();
    AZone->SetOwner(game->FractionByIdentificator(AFraction), *game);
    // An unchanged owner sends no notification and does not mark the project.
    if (AZone->Owner() == before)
        return QString();
    // The faction list follows only when this zone is the current one.
    if (ACurrent && AZone->Owner())
        AData.pbsFractionInfo.SetItemIndex(AZone->Owner()->Info()->ID());
    AData.pbsZoneData.NotifyRecordChanged(AZone, QStringLiteral("Owner"));
    AData.SetProjectChanged();
    return QString();
}

} // namespace

QString TZoneEdits::SetOwner(TMainData &AData, const QString &AFraction)
{
    return GiveZone(AData, AData.ZoneData(), AFraction, true);
}

TZoneData *TZoneEdits::State(const TMainData &AData, int AZone)
{
    const TGameData *game = AData.GameData();
    // Game states are indexed by zone number too; a number beyond the state list gives null.
    if (game == nullptr || Zone(AData, AZone) == nullptr || AZone > game->Zones().size())
        return nullptr;
    return game->Zones()[AZone - 1];
}

void *TZoneEdits::Record(const TMainData &AData, const TBindSourceAdapter &ASource, int AZone)
{
    // Each zone source edits a different object for the zone: the info, its recruits, the state,
    // its mutants or its troops. Any other source gives null.
    TZoneInfo *zone = Zone(AData, AZone);
    TZoneData *state = State(AData, AZone);
    if (&ASource == &AData.pbsZoneInfo)
        return zone;
    if (&ASource == &AData.pbsZoneInfoRecruits)
        return zone ? &zone->FRecruits : nullptr;
    if (&ASource == &AData.pbsZoneData)
        return state;
    if (&ASource == &AData.pbsZoneDataMutants)
        return state ? &state->Mutants() : nullptr;
    if (&ASource == &AData.pbsZoneDataTroops)
        return state ? &state->Troops() : nullptr;
    return nullptr;
}

QString TZoneEdits::SetZoneField(TMainData &AData, TBindSourceAdapter &ASource, int AZone, const QString &AField,
                                 const QVariant &AValue)
{
    // The current zone goes through the source, so the panels and the lists of choices follow it.
    if (AData.ZoneInfo() && AData.ZoneInfo()->ID() == AZone)
        return SetZoneField(AData, ASource, AField, AValue);
    void *record = Record(AData, ASource, AZone);
    const TBindFieldTable::TField *field = ASource.Fields().Find(AField);
    if (record == nullptr)
        return EditorTexts::NoCurrentRecord();
    if (field == nullptr)
        return EditorTexts::UnknownField(AField);
    const QString refusal = TBindFieldTable::SetValue(*field, record, AValue);
    if (!refusal.isEmpty())
        return refusal;
    // Announced under the table's spelling of the field name.
    ASource.NotifyRecordChanged(record, field->Name);
    // As a posted edit of the current zone marks it.
    AData.SetProjectChanged();
    return QString();
}

QString TZoneEdits::SetOwner(TMainData &AData, int AZone, const QString &AFraction)
{
    const bool current = AData.ZoneInfo() && AData.ZoneInfo()->ID() == AZone;
    // For the current zone, the data module's zone state is used and the faction list follows. For
    // any other zone, the state is taken by number and the selection is left alone.
    return GiveZone(AData, current ? AData.ZoneData() : State(AData, AZone), AFraction, current);
}

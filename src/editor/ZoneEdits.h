#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class TBindSourceAdapter;
struct TBackgroundMapElement;
class TMainData;
class TZoneData;
class TZoneInfo;

// Edits of the zones on the map and of the map a scenario uses, shared by
// the map window and the command line (and a later undo stack).
class TZoneEdits
{
public:
    // Zone AZone (from 1) of the open project, nullptr when there is none.
    static TZoneInfo *Zone(const TMainData &AData, int AZone);
    // Puts the icon of zone AZone (from 1) at APosition (map pixels). The
    // project is not marked changed: a drag moves the icon many times and
    // marks the change once, when it ends.
    static void MoveIcon(TMainData &AData, int AZone, const QPoint &APosition);
    // Toggles area AArea in the current zone's links: its first occurrence
    // is removed, else it is appended (also the zone itself). Area 0 and no
    // current zone change nothing. Marks the project changed; true when
    // something changed.
    static bool ToggleLink(TMainData &AData, int AArea);
    // The two-way link between the current zone and zone AArea: removed in
    // both directions when both are there, else made in both (one missing
    // direction is added). The zone itself toggles as ToggleLink does.
    // Marks the project changed; true when something changed.
    static bool ToggleTwoWayLink(TMainData &AData, int AArea);

    // The shared maps under "maps" (folders and ".zip" archives), sorted by
    // their full names; a folder and an archive of one name both appear.
    static QStringList KnownSharedMaps();
    // The choice meaning the scenario's own map.
    static const QString LocalMap;
    // The settings' map as the choice shows it: trailing "\" or "/" removed.
    static QString CurrentSharedMap(const TMainData &AData);
    // Makes the scenario use the map chosen (LocalMap: its own) unless it
    // already does (letter case ignored); true when the map was replaced.
    // AObjects: see TMainData::UpdateMap.
    static bool ChooseSharedMap(TMainData &AData, const QString &AChoice,
                                const QVector<TBackgroundMapElement> *AObjects = nullptr);

    // Sets a field of the current zone and writes it to the zone at once:
    // ASource is one of the data module's zone sources (the zone, its state,
    // its recruits, mutants or garrison). Posting marks the project changed;
    // a new location or terrain type also becomes the current one of its
    // list. Returns why the value was refused ("" when it was written); a
    // refused value changes nothing.
    static QString SetZoneField(TMainData &AData, TBindSourceAdapter &ASource, const QString &AField,
                                const QVariant &AValue);
    // Gives the current zone to the faction AFraction (an identificator;
    // letter case ignored): the zone leaves the old owner's zone list and
    // ends the new one's. A name no faction has gives the "Mutants" faction.
    // An unchanged owner changes nothing. Returns why nothing could be set
    // ("" when the owner is AFraction's now).
    static QString SetOwner(TMainData &AData, const QString &AFraction);

    // The same edits of zone AZone (from 1), current or not: a zone not
    // current is changed where it is, and the change announced as any
    // other; the current zone stays.
    static QString SetZoneField(TMainData &AData, TBindSourceAdapter &ASource, int AZone, const QString &AField,
                                const QVariant &AValue);
    static QString SetOwner(TMainData &AData, int AZone, const QString &AFraction);
    // The record of zone AZone that ASource (one of the data module's zone
    // sources) shows while the zone is current; nullptr when there is none.
    static void *Record(const TMainData &AData, const TBindSourceAdapter &ASource, int AZone);
    static TZoneData *State(const TMainData &AData, int AZone);
};

#pragma once

#include "editor/EditHistory.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TBindSourceAdapter;
class TZoneData;

// The edits of zones as commands for TEditHistory::Push. Zones are named by
// number (from 1): a map replaced and put back gives them new records. After
// undo and redo the zone touched is the current one. Each announces what it
// changed as the bind sources' record change of the zone and field.
class TZoneCommand : public TEditCommand
{
public:
    // One of an edit of several zones: the zone is changed where it is, and
    // the current zone stays the current one through do, undo and redo.
    void KeepCurrent() { FKeepCurrent = true; }

protected:
    // AZone 0: the current zone.
    TZoneCommand(TMainData &AData, int AZone);
    void Focus() override;
    // Makes the zone current unless it is; false when there is no such zone.
    bool MakeCurrent() const;
    int Zone() const { return FZone; }
    bool KeepsCurrent() const { return FKeepCurrent; }

private:
    int FZone;
    bool FKeepCurrent = false;
};

// The icon of zone AZone goes to ATo (map pixels). AFrom: where it was, when
// a drag moved it there already ("Position").
class TMoveIconCommand : public TZoneCommand
{
public:
    TMoveIconCommand(TMainData &AData, int AZone, const QPoint &ATo, std::optional<QPoint> AFrom = std::nullopt);
    bool Changes() const override;

protected:
    void Redo() override;
    void Undo() override;

private:
    void Move(const QPoint &APosition);
    QPoint FTo;
    std::optional<QPoint> FFrom;
};

// Toggles AArea in the links of zone AZone (0: the current zone), with
// ATwoWay in both directions (see TZoneEdits::ToggleLink and
// ToggleTwoWayLink) ("OutgoingZones" of each zone changed).
class TToggleLinkCommand : public TZoneCommand
{
public:
    TToggleLinkCommand(TMainData &AData, int AArea, bool ATwoWay = false, int AZone = 0);
    bool Changes() const override;

protected:
    void Redo() override;
    void Undo() override;

private:
    void SetLinks(const QVector<int> &AOwn, const QVector<int> &AOther);
    int FArea;
    bool FTwoWay;
    QVector<int> FBefore[2], FAfter[2]; // the zone's links, the other's
};

// Every zone's links replaced by the ones the map's outlines give.
class TGenerateLinksCommand : public TEditCommand
{
public:
    explicit TGenerateLinksCommand(TMainData &AData);
    bool Changes() const override;

protected:
    void Redo() override;
    void Undo() override;

private:
    void SetAll(const QVector<QVector<int>> &ALinks);
    // Tells the zones whose links differ before and after.
    void Announce();
    QVector<QVector<int>> FBefore, FAfter;
};

// A panel edit of a field of the current zone (or of AZone) through ASource,
// one of the data module's zone sources (see TZoneEdits::SetZoneField). A value that
// changes nothing is no step; edits of one field of one zone that follow
// each other are one (a title typed undoes as a whole).
class TSetZoneFieldCommand : public TZoneCommand
{
public:
    TSetZoneFieldCommand(TMainData &AData, TBindSourceAdapter &ASource, const QString &AField,
                         const QVariant &AValue, int AZone = 0);
    QString Check() override;
    bool Changes() const override;
    int id() const override { return miZoneField; }
    bool mergeWith(const QUndoCommand *AOther) override;

protected:
    void Redo() override;
    void Undo() override;

private:
    void Set(const QVariant &AValue);
    QVariant Value() const;
    // The zone's title is text of the locale's table: its key there when
    // this edit is of the title.
    std::optional<QString> TitleKey() const;
    TBindSourceAdapter &FSource;
    QString FField;
    QVariant FBefore, FAfter;
    // The zone's own title before the first run (none: it showed the map's
    // or the default text), put back by the undo as it was.
    std::optional<QString> FOwnTitleBefore;
};

// The current zone's (or AZone's) owner (see TZoneEdits::SetOwner); undo puts the zone
// back at its place in the old owner's zone list ("Owner").
class TSetOwnerCommand : public TZoneCommand
{
public:
    TSetOwnerCommand(TMainData &AData, const QString &AFraction, int AZone = 0);
    QString Check() override;
    bool Changes() const override;

protected:
    void Redo() override;
    void Undo() override;

private:
    void Set(const QString &AOwner, qsizetype APlace);
    // The zone's state, made current first unless it keeps the current zone.
    TZoneData *State() const;
    QString FBefore, FAfter;
    qsizetype FPlace = -1;
};

// Edits of several zones (from 1), each one step named AText: the commands
// of single edits, one per zone, keeping the current zone. Every command is
// checked before any runs, so a value refused for one zone is refused for
// all and nothing changes. They return the refusal ("" when taken).
namespace TZonesEdits {
// AValue: the value zone k gets (an artifact box sets its bit in masks that differ).
QString SetField(TMainData &AData, TBindSourceAdapter &ASource, const QVector<int> &AZones, const QString &AField,
                 const std::function<QVariant(int AZone)> &AValue, const QString &AText);
QString SetOwner(TMainData &AData, const QVector<int> &AZones, const QString &AFraction, const QString &AText);
// Every icon moves by the same distance: ADelta (map pixels) shortened so
// that none leaves the map.
QString MoveIcons(TMainData &AData, const QVector<int> &AZones, const QPoint &ADelta, const QString &AText);
// The bounding box of the icons' positions, and how far of ADelta it may
// move staying on the map.
QRect IconsBox(const TMainData &AData, const QVector<int> &AZones);
QPoint ClampedMove(const TMainData &AData, const QRect &AIcons, const QPoint &ADelta);
// The commands checked and pushed as one step.
QString Push(TMainData &AData, const QString &AText, std::vector<std::unique_ptr<TZoneCommand>> ACommands);
} // namespace TZonesEdits

#pragma once

#include "editor/EditHistory.h"

#include <QPoint>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

class TBindSourceAdapter;

// The edits of zones as commands for TEditHistory::Push. Zones are named by
// number (from 1): a map replaced and put back gives them new records. After
// undo and redo the zone touched is the current one. Each announces what it
// changed as the bind sources' record change of the zone and field.
class TZoneCommand : public TEditCommand
{
protected:
    // AZone 0: the current zone.
    TZoneCommand(TMainData &AData, int AZone);
    void Focus() override;
    // Makes the zone current unless it is; false when there is no such zone.
    bool MakeCurrent() const;
    int Zone() const { return FZone; }

private:
    int FZone;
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

// A panel edit of a field of the current zone through ASource, one of the
// data module's zone sources (see TZoneEdits::SetZoneField). A value that
// changes nothing is no step; edits of one field of one zone that follow
// each other are one (a title typed undoes as a whole).
class TSetZoneFieldCommand : public TZoneCommand
{
public:
    TSetZoneFieldCommand(TMainData &AData, TBindSourceAdapter &ASource, const QString &AField,
                         const QVariant &AValue);
    QString Check() override;
    bool Changes() const override;
    int id() const override { return miZoneField; }
    bool mergeWith(const QUndoCommand *AOther) override;

protected:
    void Redo() override;
    void Undo() override;

private:
    void Set(const QVariant &AValue);
    TBindSourceAdapter &FSource;
    QString FField;
    QVariant FBefore, FAfter;
};

// The current zone's owner (see TZoneEdits::SetOwner); undo puts the zone
// back at its place in the old owner's zone list ("Owner").
class TSetOwnerCommand : public TZoneCommand
{
public:
    TSetOwnerCommand(TMainData &AData, const QString &AFraction);
    QString Check() override;
    bool Changes() const override;

protected:
    void Redo() override;
    void Undo() override;

private:
    void Set(const QString &AOwner, qsizetype APlace);
    QString FBefore, FAfter;
    qsizetype FPlace = -1;
};

#pragma once

#include <QObject>
#include <QVector>

#include <vector>

class TMainData;

// The zones a window has selected (numbered from 1) and its current one:
// what an edit of several zones applies to. View state of one window; a
// second window on the same scenario has its own. The current zone is the
// last one clicked, as the data module's current zone, and need not be
// selected (a Ctrl+click in the list may take it out).
class TZoneSelection : public QObject
{
    Q_OBJECT

public:
    explicit TZoneSelection(QObject *AParent = nullptr);

    // Zones 1 to AZones may be selected; those beyond are dropped.
    void SetZoneCount(int AZones);
    int ZoneCount() const { return int(FSelected.size()); }

    bool Contains(int AZone) const;
    int Count() const { return FCount; }
    // The selected zones in ascending order.
    const QVector<int> &Zones() const;
    int Current() const { return FCurrent; }
    // More than one zone selected: the edits apply to all of them.
    bool Several() const { return FCount > 1; }

    // AZone alone, and current (0: none).
    void SelectOnly(int AZone);
    // AZones (any order, repeats and zones out of range ignored) instead of
    // what was selected; the current zone stays.
    void SetZones(const QVector<int> &AZones);
    void Add(const QVector<int> &AZones);
    void Remove(const QVector<int> &AZones);
    // Adds AZone, or removes it when selected; true when it is selected now.
    bool Toggle(int AZone);
    void SelectAll();
    void SetCurrent(int AZone);

    // The zones that share the owner, location or terrain type of AZone
    // (from 1), AZone among them; none when AZone has no such value.
    enum TLikeness { zlOwner, zlLocation, zlTerrainType };
    static QVector<int> ZonesLike(const TMainData &AData, int AZone, TLikeness ALikeness);

Q_SIGNALS:
    // Once per change of the selected zones or the current one.
    void changed();

private:
    bool Set(int AZone, bool ASelected);
    void Done(bool AChanged);

    std::vector<char> FSelected; // index: zone - 1
    int FCount = 0;
    int FCurrent = 0;
    mutable QVector<int> FZones;
    mutable bool FZonesValid = true;
};

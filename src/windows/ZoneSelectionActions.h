#pragma once

#include <QObject>

class QAction;
class QItemSelection;
class QLabel;
class QListView;
class QMenuBar;
class QStatusBar;
class TMapEditorForm;
class TZoneSelection;

// The map window's selection of several zones, a part of the window: kept
// in step with the zone list's own selection (Ctrl and Shift clicks there),
// the "Select" menu (all zones, those of the current zone's owner, location
// or terrain type, none), the count in the status bar and the map repainted
// with the selected icons framed.
class TZoneSelectionActions : public QObject
{
    Q_OBJECT
public:
    TZoneSelectionActions(TMapEditorForm &AForm, QListView &AList, QMenuBar &AMenus, QStatusBar &AStatus);
    ~TZoneSelectionActions() override;

    TZoneSelection &Selection() const { return *FSelection; }
    // The data module's current zone became AZone: it stays among the
    // selected when it is one of them (or the list chose it), else it is
    // selected alone.
    void FollowCurrent(int AZone);
    // AZone alone selected (0: none); the data module follows separately.
    void SelectOnly(int AZone);

private:
    void SelectLike(int ALikeness);
    void ListChanged(const QItemSelection &ASelected, const QItemSelection &ADeselected);
    void ListCurrentChanged(int ARow);
    void ListReset();
    // The list's selection made the selection's, in runs of rows.
    void ToList();
    void Changed();

    TMapEditorForm &FForm;
    QListView &FList;
    TZoneSelection *FSelection;
    QLabel *lblSelection;
    QAction *aSelectAll, *aSelectSameOwner, *aSelectSameLocation, *aSelectSameTerrain, *aSelectNone;
    // The list and the selection tell each other of a change: not back again.
    bool FSyncing = false;
};

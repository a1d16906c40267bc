#pragma once

#include "editor/ZoneBorders.h"

#include <QObject>
#include <QPoint>

class QAction;
class QCompleter;
class QLineEdit;
class QMenu;
class QStringListModel;
class TAutosave;
class TMainDataNotifier;
class TMapEditorForm;

// What modders expect of a desktop editor, beside the map window's own
// actions: save as a new scenario, the recent scenarios, the layout kept
// between runs, zooming with Ctrl and the wheel, the zone borders over the
// terrain and finding a zone. Owned by the map window.
class TMapEditorExtras : public QObject
{
    Q_OBJECT
public:
    explicit TMapEditorExtras(TMapEditorForm &AForm);
    ~TMapEditorExtras() override;

    // Asks a name (the catalogue's checks and messages) and saves the open
    // project as that new scenario of "mods", which is then the one edited.
    void SaveAs();
    // Saves as ANewName without asking; false (the error shown) on failure.
    bool SaveAsNamed(const QString &ANewName);
    // Selects the first zone matching AText and scrolls it to the centre of
    // the view; false when nothing matches.
    bool FindZone(const QString &AText);
    // Scrolls the map so that zone AZone's icon is in the middle of the view.
    void CentreOnZone(int AZone);
    void RebuildRecentMenu();
    // The matches of AText offered under the find field.
    void OfferMatches(const QString &AText);
    // The window's layout into the settings, and back.
    void SaveLayout();
    void RestoreLayout();
    // At start: a recovery left by a run that did not end is offered
    // (restore, or discard). True when it was restored.
    bool OfferRecovery();
    TAutosave *Autosave() const { return FAutosave; }

    QAction *aSaveAs, *aFindZone, *aZoneBorders, *aAutosaveInterval;
    QMenu *mmRecent;
    QLineEdit *eFindZone;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreateActions();
    void MapLoaded();
    // Ctrl + wheel: one zoom level per notch (in for away from the user).
    void WheelZoom(int ADelta, const QPoint &AViewportPoint);

    TMapEditorForm &FForm;
    TMainDataNotifier *FNotifier;
    TZoneBorders FBorders;
    TAutosave *FAutosave;
    QStringListModel *FMatches;
    QCompleter *FCompleter;
    int FWheelZoomRest = 0;  // wheel angle not yet turned into a zoom step
    int FZoomToRestore = -1; // the remembered level, applied to the first map shown
};

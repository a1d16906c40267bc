#pragma once

#include "editor/ZoneBorders.h"

#include <QObject>

class QAction;
class QMenu;
class TMapEditorForm;

// What the map draws beside the zones, switched in the View menu and kept
// between runs: the zone borders over the terrain, the link lines of the
// current zone and the decluttered labels. A part of the map window.
class TMapDrawingOptions : public QObject
{
    Q_OBJECT
public:
    // The actions go into AView before ABefore, a separator after them.
    TMapDrawingOptions(TMapEditorForm &AForm, QMenu &AView, QAction *ABefore);
    ~TMapDrawingOptions() override;

private:
    QAction *Toggle(const QString &AName, const QString &ACaption, const QString &AHint, bool AChecked);
    void SaveSettings() const;

    TMapEditorForm &FForm;
    TZoneBorders FBorders;
    QAction *aZoneBorders, *aDeclutterLabels, *aLinkLines;
};

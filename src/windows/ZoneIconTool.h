#pragma once

#include "windows/MapTool.h"

#include <QPoint>

class QWidget;
class TMapEditorForm;

// The map's usual mode: a click selects the zone under it without editing,
// a drag moves a zone's icon, Ctrl+click toggles the link from the current
// zone to the clicked area, Ctrl+Shift+click both directions.
class TZoneIconTool : public TMapTool
{
public:
    TZoneIconTool(TMapEditorForm &AForm, QWidget &ABox);

    bool MousePressed(const QMouseEvent &AEvent) override;
    bool MouseMoved(const QMouseEvent &AEvent) override;
    bool MouseReleased(const QMouseEvent &AEvent) override;

    // The first zone (from 1) whose icon square holds the paint-box point, 0: none.
    int ZoneIconAt(const QPoint &APoint) const;

private:
    void EndDrag();
    void ClickedAt(const QPoint &APoint, Qt::KeyboardModifiers AModifiers);

    TMapEditorForm &FForm;
    QWidget &FBox;
    // The dragged zone, its icon's position when the drag began (map
    // pixels) and the mouse then (paint-box pixels).
    int FZone = 0;
    QPoint FOldPos;
    QPoint FOldMouse;
};

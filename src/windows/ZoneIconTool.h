#pragma once

#include "windows/MapTool.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QVector>

class QRubberBand;
class QWidget;
class TMapEditorForm;

// The map's usual mode: a click selects the zone under it without editing,
// a drag moves a zone's icon, Ctrl+click toggles the link from the current
// zone to the clicked area, Ctrl+Shift+click both directions. Shift+click
// adds a zone to the selection or takes it out, Shift+drag from off the
// icons draws a band that adds the zones whose icons lie inside; a drag of
// one of several selected icons moves them all, and so do the arrow keys
// (Shift: ten map pixels).
class TZoneIconTool : public TMapTool
{
public:
    TZoneIconTool(TMapEditorForm &AForm, QWidget &ABox);

    bool MousePressed(const QMouseEvent &AEvent) override;
    bool MouseMoved(const QMouseEvent &AEvent) override;
    bool MouseReleased(const QMouseEvent &AEvent) override;
    bool KeyPressed(const QKeyEvent &AEvent) override;

    // The first zone (from 1) whose icon square holds the paint-box point, 0: none.
    int ZoneIconAt(const QPoint &APoint) const;

private:
    void EndDrag();
    void EndGroupDrag(const QPoint &APoint);
    void EndShift(const QPoint &APoint);
    // The map distance of a mouse move from AFrom to ATo (paint-box pixels).
    QPoint MapDistance(const QPoint &AFrom, const QPoint &ATo) const;
    // The undo text of a move of AZones icons.
    static QString MoveText(int AZones);
    void ClickedAt(const QPoint &APoint, Qt::KeyboardModifiers AModifiers);

    TMapEditorForm &FForm;
    QWidget &FBox;
    // The dragged zone, its icon's position when the drag began (map
    // pixels) and the mouse then (paint-box pixels).
    int FZone = 0;
    QPoint FOldPos;
    QPoint FOldMouse;
    // The selected zones dragged together, their icons' positions when the
    // drag began and the box around them; whether the mouse moved.
    QVector<int> FGroup;
    QVector<QPoint> FGroupFrom;
    QRect FGroupBox;
    int FGroupZone = 0;
    bool FGroupMoved = false;
    // A press with Shift: where, on which icon (0: off the icons), and the
    // band it draws once it moves.
    bool FShifting = false;
    QPoint FShiftPress;
    int FShiftIcon = 0;
    QPointer<QRubberBand> FBand;
};

#include "windows/ZoneIconTool.h"

#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/ZoneCommands.h"
#include "editor/ZoneEdits.h"
#include "windows/TMapEditorForm.h"

#include <QMouseEvent>
#include <QWidget>

TZoneIconTool::TZoneIconTool(TMapEditorForm &AForm, QWidget &ABox)
    : FForm(AForm)
    , FBox(ABox)
{
}

int TZoneIconTool::ZoneIconAt(const QPoint &APoint) const
{
    const TScenarioInfo *scenario = FForm.Data().Scenario();
    if (scenario == nullptr || !FForm.MapShown())
        return 0;
    const TMapView &view = FForm.MapView();
    const int zones = TMapPainter::ZonesShown(view.Pictures());
    const QPoint half(TMapPainter::IconSize / 2, TMapPainter::IconSize / 2);
    const QSize icon(TMapPainter::IconSize, TMapPainter::IconSize);
    for (int k = 1; k <= zones; ++k) {
        const QPoint p = TMapPainter::OutputPoint(view, scenario->GetZonesList()[k - 1]->FPosition);
        if (QRect(p - half, icon).contains(APoint))
            return k;
    }
    return 0;
}

bool TZoneIconTool::MousePressed(const QMouseEvent &AEvent)
{
    // With Ctrl the click is for links, which the release toggles.
    if (AEvent.button() != Qt::LeftButton || AEvent.modifiers().testFlag(Qt::ControlModifier))
        return false;
    const QPoint point = AEvent.position().toPoint();
    const int zone = ZoneIconAt(point);
    if (zone == 0)
        return false;
    FOldMouse = point;
    FOldPos = FForm.Data().Scenario()->GetZonesList()[zone - 1]->FPosition;
    FForm.SelectZone(zone);
    FZone = zone;
    FForm.Painter().SetFloatingZone(zone);
    return true;
}

bool TZoneIconTool::MouseMoved(const QMouseEvent &AEvent)
{
    if (FZone == 0 || !AEvent.buttons().testFlag(Qt::LeftButton))
        return false;
    const QPoint point = AEvent.position().toPoint();
    TMapView &view = FForm.MapView();
    TMapPainter &painter = FForm.Painter();
    TMainData &data = FForm.Data();
    const QPoint d(view.ConvertToDefaultScale(point.x() - FOldMouse.x()),
                   view.ConvertToDefaultScale(point.y() - FOldMouse.y()));
    const TMapLabels labels = FForm.Labels();
    // Only what the icon and its labels covered before and cover now, as
    // one rectangle: a step moves them a few pixels, and the painter copies
    // rows within a rectangular clip but goes span by span through a
    // region's (the L shape of a slanting step paints about 8 times slower).
    const QRect before = painter.ZoneBounds(view, labels, FZone);
    const quint64 changes = data.Changes();
    TZoneEdits::MoveIcon(data, FZone, FOldPos + d);
    painter.FloatingMoved(changes, data.Changes());
    FBox.update(before | painter.ZoneBounds(view, labels, FZone));
    return true;
}

bool TZoneIconTool::MouseReleased(const QMouseEvent &AEvent)
{
    if (AEvent.button() != Qt::LeftButton)
        return false;
    if (FZone != 0)
        EndDrag();
    else
        ClickedAt(AEvent.position().toPoint(), AEvent.modifiers());
    return true;
}

void TZoneIconTool::EndDrag()
{
    const int zone = FZone;
    FZone = 0;
    TMapPainter &painter = FForm.Painter();
    painter.SetFloatingZone(0);
    // A click that only selected the zone is no step and marks nothing.
    TMainData &data = FForm.Data();
    if (const TZoneInfo *info = TZoneEdits::Zone(data, zone))
        data.History().Push(new TMoveIconCommand(data, zone, info->FPosition, FOldPos));
    // Put down, the icon's labels may hide or uncover others anywhere.
    if (painter.Declutter())
        FBox.update();
    else
        FBox.update(painter.ZoneBounds(FForm.MapView(), FForm.Labels(), zone));
}

void TZoneIconTool::ClickedAt(const QPoint &APoint, Qt::KeyboardModifiers AModifiers)
{
    if (!FForm.MapShown())
        return;
    const TMapView &view = FForm.MapView();
    const int area = view.GetAreaAt(view.ConvertToReal(APoint.x(), APoint.y()));
    if (AModifiers.testFlag(Qt::ControlModifier)) {
        TMainData &data = FForm.Data();
        // With Shift both directions: the links generated are two-way.
        const bool twoWay = AModifiers.testFlag(Qt::ShiftModifier);
        if (data.History().Push(new TToggleLinkCommand(data, area, twoWay)).isEmpty()) {
            FForm.RehighlightZone();
            FBox.update();
        }
        return;
    }
    if (area != 0)
        FForm.SelectZone(area);
}

/*
 * Turns mouse and arrow-key input over the map box into zone-icon edits. A press starts one of
 * three gestures, held in member state until the matching release: a single-icon drag (FZone), a
 * drag of the selected group (FGroup with its start positions), or a Shift gesture (FShifting)
 * that ends as a toggle click or a rubber band. Moves change positions live through TZoneEdits,
 * and the release reverts or records them as one history step. A release that started no gesture
 * selects the area under the cursor or, with Ctrl, toggles a link. Each handler returns whether it
 * took the event.
 */
#include "windows/ZoneIconTool.h"

#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/ZoneCommands.h"
#include "editor/ZoneEdits.h"
#include "editor/ZoneSelection.h"
#include "windows/TMapEditorForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWidget>

TZoneIconTool::TZoneIconTool(TMapEditorForm &AForm, QWidget &ABox)
    : FForm(AForm)
    , FBox(ABox)
{
}

// Returns the 1-based number of the first shown zone whose icon square contains APoint, or 0 when
// there is none or no map is shown. For example, were IconSize 16, an icon at output point (100,
// 100) would cover x 92..107.
int TZoneIconTool::ZoneIconAt(const QPoint &APoint) const
{
    const TScenarioInfo *scenario = FForm.Data().Scenario();
    if (scenario == nullptr || !FForm.MapShown())
        return 0;
    const TMapView &view = FForm.MapView();
    const int zones = TMapPainter::ZonesShown(view.Pictures());
    const QPoint half(TMapPainter::IconSize / 2, TMapPainter::IconSize / 2);
    const QSize icon(TMapPainter::IconSize, TMapPainter::IconSize);
    // Where icons overlap the lower-numbered zone wins, since the loop returns on the first hit.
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
    if (AEvent.modifiers().testFlag(Qt::ShiftModifier)) {
        // A click or a band: the release or the move tells.
        FShifting = FForm.MapShown();
        FShiftPress = point;
        FShiftIcon = zone;
        return FShifting;
    }
    if (zone == 0)
        return false;
    FOldMouse = point;
    const TZoneSelection &selection = FForm.Selection();
    // A press on one of several selected icons starts a group drag. A press on an unselected icon,
    // or with one zone selected, drags that icon alone.
    if (selection.Several() && selection.Contains(zone)) {
        // The zone becomes current among the selected; they all move.
        FGroup = selection.Zones();
        FGroupFrom.clear();
        // Start positions are kept in FGroup's order, because every move is applied from them
        // rather than added step by step.
        for (const int k : std::as_const(FGroup))
            FGroupFrom.append(TZoneEdits::Zone(FForm.Data(), k)->FPosition);
        // The group's bounding box is what ClampedMove uses to limit the shared offset.
        FGroupBox = TZonesEdits::IconsBox(FForm.Data(), FGroup);
        FGroupZone = zone;
        FGroupMoved = false;
        if (FForm.Data().ZoneInfo() == nullptr || FForm.Data().ZoneInfo()->ID() != zone)
            FForm.Data().SelectZone(zone - 1);
        return true;
    }
    // FOldPos is the drag's origin: each move places the icon at FOldPos plus the mouse distance,
    // and EndDrag hands it to the history command.
    FOldPos = FForm.Data().Scenario()->GetZonesList()[zone - 1]->FPosition;
    FForm.SelectZone(zone);
    FZone = zone;
    FForm.Painter().SetFloatingZone(zone);
    return true;
}

QPoint TZoneIconTool::MapDistance(const QPoint &AFrom, const QPoint &ATo) const
{
    const TEditGB &view = FForm.MapView();
    // Positions are stored at the map's default scale, so screen distances are converted per axis
    // before being added to them.
    return QPoint(view.ConvertToDefaultScale(ATo.x() - AFrom.x()), view.ConvertToDefaultScale(ATo.y() - AFrom.y()));
}

QString TZoneIconTool::MoveText(int AZones)
{
    // %n takes the zone count for plural forms, %1 the translated action word.
    return QCoreApplication::translate("TZoneIconTool", "%1: %n зон", nullptr, AZones)
        .arg(QCoreApplication::translate("TZoneIconTool", "перемещение"));
}

bool TZoneIconTool::MouseMoved(const QMouseEvent &AEvent)
{
    if (!AEvent.buttons().testFlag(Qt::LeftButton))
        return false;
    const QPoint point = AEvent.position().toPoint();
    if (FShifting) {
        // A band starts only when the press missed every icon and the mouse has travelled the
        // platform drag distance. A press on an icon stays a toggle click.
        if (!FBand && FShiftIcon == 0 && (point - FShiftPress).manhattanLength() >= QApplication::startDragDistance()) {
            FBand = new QRubberBand(QRubberBand::Rectangle, &FBox);
            FBand->show();
        }
        if (FBand)
            FBand->setGeometry(QRect(FShiftPress, point).normalized());
        return true;
    }
    if (!FGroup.isEmpty()) {
        // All by the same distance, as far as the map lets the group go.
        TMainData &data = FForm.Data();
        // The offset is always measured from the press and applied to the saved start positions,
        // so repeated clamping cannot accumulate drift.
        const QPoint d = TZonesEdits::ClampedMove(data, FGroupBox, MapDistance(FOldMouse, point));
        // Once the mouse has left the press point the gesture counts as moved, even if it returns
        // there.
        FGroupMoved = FGroupMoved || point != FOldMouse;
        for (qsizetype i = 0; i < FGroup.size(); ++i)
            TZoneEdits::MoveIcon(data, FGroup[i], FGroupFrom[i] + d);
        FBox.update();
        return true;
    }
    if (FZone == 0)
        return false;
    TMapView &view = FForm.MapView();
    TMapPainter &painter = FForm.Painter();
    TMainData &data = FForm.Data();
    const QPoint d = MapDistance(FOldMouse, point);
    const TMapLabels labels = FForm.Labels();
    // Only what the icon and its labels covered before and cover now, as
    // one rectangle: a step moves them a few pixels, and the painter copies
    // rows within a rectangular clip but goes span by span through a
    // region's (the L shape of a slanting step paints about 8 times slower).
    const QRect before = painter.ZoneBounds(view, labels, FZone);
    // The change counter before and after the move is given to the painter with the floating zone.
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
    // Exactly one ending runs, in the same order of precedence MouseMoved uses.
    if (FShifting)
        EndShift(AEvent.position().toPoint());
    else if (!FGroup.isEmpty())
        EndGroupDrag(AEvent.position().toPoint());
    else if (FZone != 0)
        EndDrag();
    else
        ClickedAt(AEvent.position().toPoint(), AEvent.modifiers());
    return true;
}

void TZoneIconTool::EndDrag()
{
    const int zone = FZone;
    // Cleared first, so the tool is idle again whatever the rest does.
    FZone = 0;
    TMapPainter &painter = FForm.Painter();
    painter.SetFloatingZone(0);
    // A click that only selected the zone is no step and marks nothing.
    TMainData &data = FForm.Data();
    // The command gets the icon's current position together with FOldPos, where the drag began.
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
    // area is the zone under the point; 0 stands for none and selects nothing below.
    const int area = view.GetAreaAt(view.ConvertToReal(APoint.x(), APoint.y()));
    if (AModifiers.testFlag(Qt::ControlModifier)) {
        TMainData &data = FForm.Data();
        // With Shift both directions: the links generated are two-way.
        const bool twoWay = AModifiers.testFlag(Qt::ShiftModifier);
        // An empty result from Push is taken as success, after which the highlight and the map are
        // redrawn.
        if (data.History().Push(new TToggleLinkCommand(data, area, twoWay)).isEmpty()) {
            FForm.RehighlightZone();
            FBox.update();
        }
        return;
    }
    if (area != 0)
        FForm.SelectZone(area);
}

void TZoneIconTool::EndGroupDrag(const QPoint &APoint)
{
    TMainData &data = FForm.Data();
    // std::exchange empties FGroup at once, ending the group gesture before anything else runs.
    const QVector<int> zones = std::exchange(FGroup, {});
    const QPoint d = TZonesEdits::ClampedMove(data, FGroupBox, MapDistance(FOldMouse, APoint));
    // The step moves them from where they were.
    for (qsizetype i = 0; i < zones.size(); ++i)
        TZoneEdits::MoveIcon(data, zones[i], FGroupFrom[i]);
    // A press and release without movement is a click.
    if (!FGroupMoved) {
        // A click on one of the selected icons selects it alone.
        FForm.SelectZone(FGroupZone);
    } else if (!d.isNull()) {
        // A zero clamped offset, such as a group held against the map's edge, adds no history
        // step.
        TZonesEdits::MoveIcons(data, zones, d, MoveText(int(zones.size())));
    }
    FBox.update();
}

void TZoneIconTool::EndShift(const QPoint &APoint)
{
    FShifting = false;
    TZoneSelection &selection = FForm.Selection();
    if (FBand) {
        const QRect band = FBand->geometry();
        delete FBand;
        QVector<int> inside;
        const TScenarioInfo *scenario = FForm.Data().Scenario();
        const int zones = TMapPainter::ZonesShown(FForm.Pictures());
        const TMapView &view = FForm.MapView();
        // Band membership is tested on each icon's output point, not its whole square.
        for (int k = 1; k <= zones; ++k)
            if (band.contains(TMapPainter::OutputPoint(view, scenario->GetZonesList()[k - 1]->FPosition)))
                inside.append(k);
        // Zones inside the band are added to the selection; none are removed.
        selection.Add(inside);
        return;
    }
    int zone = FShiftIcon;
    // A Shift click off every icon falls back to the area under the cursor.
    if (zone == 0) {
        const TEditGB &view = FForm.MapView();
        zone = view.GetAreaAt(view.ConvertToReal(APoint.x(), APoint.y()));
    }
    // Numbers outside 1..ZoneCount, including 0 for no area, change nothing.
    if (zone < 1 || zone > selection.ZoneCount())
        return;
    // One added becomes current, the last one clicked.
    if (selection.Toggle(zone) && (FForm.Data().ZoneInfo() == nullptr || FForm.Data().ZoneInfo()->ID() != zone))
        FForm.Data().SelectZone(zone - 1);
}

bool TZoneIconTool::KeyPressed(const QKeyEvent &AEvent)
{
    QPoint d;
    switch (AEvent.key()) {
    case Qt::Key_Left:
        d = QPoint(-1, 0);
        break;
    case Qt::Key_Right:
        d = QPoint(1, 0);
        break;
    case Qt::Key_Up:
        d = QPoint(0, -1);
        break;
    case Qt::Key_Down:
        d = QPoint(0, 1);
        break;
    default:
        return false;
    }
    // Only plain or Shift arrows are handled, keypad arrows alike, and never during a mouse
    // gesture.
    if ((AEvent.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != 0 || !FForm.MapShown() ||
        FShifting || FZone != 0 || !FGroup.isEmpty())
        return false;
    QVector<int> zones = FForm.Selection().Zones();
    TMainData &data = FForm.Data();
    // Without a selection, the current zone alone is moved.
    if (zones.isEmpty() && data.ZoneInfo())
        zones.append(data.ZoneInfo()->ID());
    if (zones.isEmpty())
        return false;
    if (AEvent.modifiers().testFlag(Qt::ShiftModifier))
        d *= 10;
    d = TZonesEdits::ClampedMove(data, TZonesEdits::IconsBox(data, zones), d);
    if (zones.size() == 1) // a step as a drag of the one icon makes
        data.History().Push(new TMoveIconCommand(data, zones[0], TZoneEdits::Zone(data, zones[0])->FPosition + d));
    else
        TZonesEdits::MoveIcons(data, zones, d, MoveText(int(zones.size())));
    FBox.update();
    return true;
}

/*
 * Lets the left mouse button drag a background object across the map. A press picks the object
 * under the cursor and remembers both the mouse point and the object's top-left, moves place the
 * object at that start plus the mouse offset, and the release records the drag as one undo
 * command. Each handler returns true when it took the event and false to leave it to other
 * handling.
 */
#include "windows/BackgroundObjectTool.h"

#include "editor/BackgroundObjectEdits.h"
#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/MapCommands.h"
#include "editor/MapPainter.h"
#include "gamedata/MapInfo.h"
#include "windows/BackgroundObjectsPage.h"
#include "windows/TMapEditorForm.h"

#include <QMouseEvent>
#include <QWidget>

TBackgroundObjectTool::TBackgroundObjectTool(TMapEditorForm &AForm, TBackgroundObjectsPage &APage, QWidget &ABox)
    : FForm(AForm)
    , FPage(APage)
    , FBox(ABox)
{
}

bool TBackgroundObjectTool::MousePressed(const QMouseEvent &AEvent)
{
    if (AEvent.button() != Qt::LeftButton)
        return false;
    // During a drag, or with no map shown, a left press is taken but starts nothing.
    if (FDragging || !FForm.MapShown())
        return true;
    const QPoint point = AEvent.position().toPoint();
    TMapPictures &pictures = FForm.Pictures();
    const int index = TBackgroundObjectEdits::ObjectAt(FForm.MapView(), point);
    // A press on empty map is taken too, without starting a drag.
    if (index < 0)
        return true;
    FOldMouse = point;
    FOldPos = pictures.BackgroundObjects()[size_t(index)]->Rectangle.topLeft();
    TBackgroundObjectEdits::BeginDrag(pictures, index);
    FPage.ObjectPicked(index);
    FDragging = true;
    return true;
}

bool TBackgroundObjectTool::MouseMoved(const QMouseEvent &AEvent)
{
    if (!FDragging)
        return false;
    // Moves without the left button held are taken but move nothing; the drag lasts until the
    // release.
    if (!AEvent.buttons().testFlag(Qt::LeftButton))
        return true;
    const QPoint point = AEvent.position().toPoint();
    TMapView &view = FForm.MapView();
    TMapPictures &pictures = view.Pictures();
    // The offset is measured from the press point, not the last move, so rounding in the scale
    // conversion never piles up.
    const QPoint d(view.ConvertToDefaultScale(point.x() - FOldMouse.x()),
                   view.ConvertToDefaultScale(point.y() - FOldMouse.y()));
    // Only what the object covered and covers now: on a large map a paint
    // of the whole view draws thousands of icons and labels.
    const QRect before = TMapPainter::ActiveObjectBounds(view);
    TBackgroundObjectEdits::DragTo(pictures, FOldPos + d);
    FBox.update(before | TMapPainter::ActiveObjectBounds(view));
    return true;
}

bool TBackgroundObjectTool::MouseReleased(const QMouseEvent &AEvent)
{
    // Other buttons, or a release with no drag, are left to other handling.
    if (AEvent.button() != Qt::LeftButton || !FDragging)
        return false;
    FDragging = false;
    // Also a press without a move counts as an edit.
    if (TMoveBackgroundObjectCommand *move = TMoveBackgroundObjectCommand::EndDrag(FForm.Pictures(), FOldPos))
        FForm.Data().History().Push(move);
    // The whole box is repainted once the drag ends.
    FBox.update();
    return true;
}

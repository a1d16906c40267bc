#include "windows/PanTool.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

TPanTool::TPanTool(QScrollArea &AScrollArea)
    : FScrollArea(AScrollArea)
{
}

bool TPanTool::MousePressed(const QMouseEvent &AEvent)
{
    // While a button is held Qt sends every move and the release to the
    // map box: the capture comes with the press.
    if (AEvent.button() != Qt::RightButton)
        return false;
    FStart = AEvent.position().toPoint();
    FPanning = true;
    return true;
}

bool TPanTool::MouseMoved(const QMouseEvent &AEvent)
{
    if (!FPanning || !AEvent.buttons().testFlag(Qt::RightButton))
        return false;
    const QPoint point = AEvent.position().toPoint();
    QScrollBar *h = FScrollArea.horizontalScrollBar();
    QScrollBar *v = FScrollArea.verticalScrollBar();
    h->setValue(h->value() + FStart.x() - point.x());
    v->setValue(v->value() + FStart.y() - point.y());
    return true;
}

bool TPanTool::MouseReleased(const QMouseEvent &AEvent)
{
    if (AEvent.button() != Qt::RightButton)
        return false;
    FPanning = false;
    return true;
}

Qt::CursorShape TPanTool::Cursor() const
{
    return FPanning ? Qt::ClosedHandCursor : Qt::ArrowCursor;
}

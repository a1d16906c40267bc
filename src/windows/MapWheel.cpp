/*
 * Filters wheel events on the scroll area's viewport and on the map box, taking the position into
 * viewport coordinates for both. With Ctrl the angle is gathered into whole zoom levels about that
 * point, with Shift it scrolls sideways, and without either it is left to the scroll area.
 */
#include "windows/MapWheel.h"

#include "windows/TMapEditorForm.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Qt's angle delta for one usual wheel notch (eighths of a degree).
constexpr int WheelNotch = 120;

} // namespace

TMapWheel::TMapWheel(TMapEditorForm &AForm, QScrollArea &AArea, QWidget &ABox)
    : QObject(&AForm)
    , FForm(AForm)
    , FArea(AArea)
    , FBox(ABox)
{
    FArea.viewport()->installEventFilter(this);
    FBox.installEventFilter(this);
}

bool TMapWheel::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() != QEvent::Wheel)
        return QObject::eventFilter(AWatched, AEvent);
    auto *wheel = static_cast<QWheelEvent *>(AEvent);
    QWidget *viewport = FArea.viewport();
    const QPoint point =
        AWatched == viewport ? wheel->position().toPoint() : FBox.mapTo(viewport, wheel->position().toPoint());
    // A tilt or a horizontal-only wheel has no y part, so its x part zooms or scrolls instead.
    const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
    if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
        Zoom(delta, point);
        return true;
    }
    if (wheel->modifiers().testFlag(Qt::ShiftModifier)) {
        QScrollBar *h = FArea.horizontalScrollBar();
        // With delta 120, three scroll lines and a step of 20 the bar moves back by 120 × 3 × 20 /
        // 120 = 60.
        h->setValue(h->value() - delta * QApplication::wheelScrollLines() * h->singleStep() / WheelNotch);
        return true;
    }
    if (AWatched != viewport) {
        // The map box passes it to the scroll area, which scrolls vertically.
        return false;
    }
    return QObject::eventFilter(AWatched, AEvent);
}

void TMapWheel::Zoom(int ADelta, const QPoint &AViewportPoint)
{
    if (!FForm.MapShown())
        return;
    // Fine-grained wheels and touch pads send parts of a notch.
    FZoomRest += ADelta;
    // Integer division truncates towards zero: a rest of 200 gives 1 step and keeps 80, one of
    // −130 gives −1 and keeps −10.
    const int steps = FZoomRest / WheelNotch;
    if (steps == 0)
        return;
    FZoomRest -= steps * WheelNotch;
    const int level = FForm.MapView().Scale();
    // A positive step lowers the level, which zooms in; the result stays within 0 to
    // ZoomedOutLevel.
    const int next = std::clamp(level - steps, 0, TMapEditorForm::ZoomedOutLevel);
    if (next != level)
        FForm.ZoomAt(next, AViewportPoint);
}

#pragma once

#include "windows/MapTool.h"

#include <QPoint>

class QWidget;
class TBackgroundObjectsPage;
class TMapEditorForm;

// The map's mode while the background-objects page is shown: a press picks
// the object under the mouse (its line in the page's list becomes the
// selected one) and a drag moves it; the release is one step of the history.
class TBackgroundObjectTool : public TMapTool
{
public:
    TBackgroundObjectTool(TMapEditorForm &AForm, TBackgroundObjectsPage &APage, QWidget &ABox);

    bool MousePressed(const QMouseEvent &AEvent) override;
    bool MouseMoved(const QMouseEvent &AEvent) override;
    bool MouseReleased(const QMouseEvent &AEvent) override;
    bool Dragging() const { return FDragging; }

private:
    TMapEditorForm &FForm;
    TBackgroundObjectsPage &FPage;
    QWidget &FBox;
    // The drag: the object's position when it began (map pixels) and the
    // mouse then (paint-box pixels).
    QPoint FOldPos;
    QPoint FOldMouse;
    bool FDragging = false;
};

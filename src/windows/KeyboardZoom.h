#pragma once

#include <QObject>

class QAction;
class QMenu;
class TMapEditorForm;

// View > "Zoom in" and "Zoom out": one zoom level at a time from the
// keyboard, about the middle of the view. A part of the map window.
class TKeyboardZoom : public QObject
{
    Q_OBJECT
public:
    // The actions go into AView before ABefore, a separator after them.
    TKeyboardZoom(TMapEditorForm &AForm, QMenu &AView, QAction *ABefore);

private:
    // One zoom level in (-1) or out (+1).
    void ZoomStep(int AStep);

    TMapEditorForm &FForm;
};

#pragma once

#include <QObject>
#include <QPoint>

class QScrollArea;
class QWidget;
class TMapEditorForm;

// The wheel over the map: Ctrl zooms about the cursor (one level a notch,
// in for away from the user), Shift scrolls sideways, alone it scrolls as
// the map area does. A part of the map window.
class TMapWheel : public QObject
{
    Q_OBJECT
public:
    TMapWheel(TMapEditorForm &AForm, QScrollArea &AArea, QWidget &ABox);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void Zoom(int ADelta, const QPoint &AViewportPoint);

    TMapEditorForm &FForm;
    QScrollArea &FArea;
    QWidget &FBox;
    int FZoomRest = 0; // wheel angle not yet turned into a zoom step
};

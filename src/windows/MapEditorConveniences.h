#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class TfKeyboardShortcuts;
class TMapEditorForm;

// What every desktop editor has, beside the map window's own actions:
// File > Quit, zooming from the keyboard, the link lines and decluttered
// labels of the View menu (kept between runs) and Help > the table of
// shortcuts. Owned by the map window.
class TMapEditorConveniences : public QObject
{
    Q_OBJECT
public:
    explicit TMapEditorConveniences(TMapEditorForm &AForm);

    // Shows the shortcuts table (not modally), made on first use.
    TfKeyboardShortcuts *ShowShortcuts();

    QAction *aQuit, *aZoomIn, *aZoomOut, *aLinkLines, *aDeclutterLabels, *aShortcuts;
    QMenu *mmHelp;

private:
    // One zoom level in (-1) or out (+1) about the middle of the view.
    void ZoomStep(int AStep);

    TMapEditorForm &FForm;
    QPointer<TfKeyboardShortcuts> FShortcuts;
};

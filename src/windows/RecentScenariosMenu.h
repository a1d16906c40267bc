#pragma once

#include <QObject>

class QAction;
class QMenu;
class TMapEditorForm;

// File > "Recent scenarios": the scenarios opened last, greyed when gone
// from the disk. A part of the map window.
class TRecentScenariosMenu : public QObject
{
    Q_OBJECT
public:
    // The submenu goes into AFile before ABefore.
    TRecentScenariosMenu(TMapEditorForm &AForm, QMenu &AFile, QAction *ABefore);

    // The scenario edited now goes to the top of the list.
    void RememberCurrent();
    void Rebuild();

private:
    TMapEditorForm &FForm;
    QMenu *mmRecent;
};

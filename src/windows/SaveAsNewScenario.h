#pragma once

#include <QObject>

class QAction;
class QMenu;
class TMainDataNotifier;
class TMapEditorForm;

// File > "Save as new scenario...": asks a name (the catalogue's checks and
// messages) and saves the open project as that new scenario of "mods",
// which is then the one edited. A part of the map window.
class TSaveAsNewScenario : public QObject
{
    Q_OBJECT
public:
    // The action goes into AFile before ABefore.
    TSaveAsNewScenario(TMapEditorForm &AForm, QMenu &AFile, QAction *ABefore);

    void SaveAs();
    // Saves as ANewName without asking; false (the error shown) on failure.
    bool SaveAsNamed(const QString &ANewName);

Q_SIGNALS:
    // The copy was written and is the scenario edited now.
    void savedAs();

private:
    TMapEditorForm &FForm;
    TMainDataNotifier *FNotifier;
    QAction *aSaveAs;
};

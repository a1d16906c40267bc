#pragma once

#include <QObject>

class QMenu;
class TAutosave;
class TMapEditorForm;

// The map window's autosave: File > "Autosave interval...", the recovery
// offered at start, and nothing left to recover once the window closed.
class TAutosaveActions : public QObject
{
    Q_OBJECT
public:
    // The action goes at the end of AFile, after a separator.
    TAutosaveActions(TMapEditorForm &AForm, QMenu &AFile);

    // A recovery left by a run that did not end is offered (restore, or
    // discard). True when it was restored.
    bool OfferRecovery();
    TAutosave &Autosave() const { return *FAutosave; }

private:
    void AskInterval();

    TMapEditorForm &FForm;
    TAutosave *FAutosave;
};

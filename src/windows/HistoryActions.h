#pragma once

class QAction;
class QObject;
class QUndoStack;

// Undo and Redo over the project's edit history, as every window that
// edits offers them: the step's name in the text, Ctrl+Z, and Ctrl+Shift+Z
// or Ctrl+Y. Each window makes its own pair, so the shortcuts work while it
// is the active one.
struct THistoryActions {
    QAction *Undo;
    QAction *Redo;
};
THistoryActions CreateHistoryActions(QObject *AParent, QUndoStack &AStack);

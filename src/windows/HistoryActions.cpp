#include "windows/HistoryActions.h"

#include <QAction>
#include <QKeySequence>
#include <QUndoStack>

THistoryActions CreateHistoryActions(QObject *AParent, QUndoStack &AStack)
{
    QAction *undo = AStack.createUndoAction(AParent, QStringLiteral("Отменить"));
    undo->setObjectName(QStringLiteral("aUndo"));
    // Ctrl+Z alone: the same key on every platform, as the shortcuts table says.
    undo->setShortcut(QKeySequence::Undo);
    // The text names the step; lists of actions show this.
    undo->setIconText(QStringLiteral("Отменить"));
    QAction *redo = AStack.createRedoAction(AParent, QStringLiteral("Повторить"));
    redo->setObjectName(QStringLiteral("aRedo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redo->setIconText(QStringLiteral("Повторить"));
    return {undo, redo};
}

#include "windows/HistoryActions.h"

#include <QAction>
#include <QKeySequence>
#include <QUndoStack>

THistoryActions CreateHistoryActions(QObject *AParent, QUndoStack &AStack)
{
    QAction *undo = AStack.createUndoAction(AParent, QStringLiteral("Отменить"));
    undo->setObjectName(QStringLiteral("aUndo"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction *redo = AStack.createRedoAction(AParent, QStringLiteral("Повторить"));
    redo->setObjectName(QStringLiteral("aRedo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    return {undo, redo};
}

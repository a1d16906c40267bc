#include "windows/HistoryActions.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QUndoStack>

THistoryActions CreateHistoryActions(QObject *AParent, QUndoStack &AStack)
{
    QAction *undo = AStack.createUndoAction(AParent, QCoreApplication::translate("THistoryActions", "Отменить"));
    undo->setObjectName(QStringLiteral("aUndo"));
    // Ctrl+Z alone: the same key on every platform, as the shortcuts table says.
    undo->setShortcut(QKeySequence::Undo);
    // The text names the step; lists of actions show this.
    undo->setIconText(QCoreApplication::translate("THistoryActions", "Отменить"));
    QAction *redo = AStack.createRedoAction(AParent, QCoreApplication::translate("THistoryActions", "Повторить"));
    redo->setObjectName(QStringLiteral("aRedo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redo->setIconText(QCoreApplication::translate("THistoryActions", "Повторить"));
    return {undo, redo};
}

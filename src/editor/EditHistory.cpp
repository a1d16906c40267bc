#include "editor/EditHistory.h"

#include "editor/MainData.h"

#include <QThread>

#include <memory>

// ---------------------------------------------------------------- commands

TEditCommand::TEditCommand(TMainData &AData, const QString &AText) : QUndoCommand(AText), FData(AData)
{
}

void TEditCommand::redo()
{
    {
        TEditHistory::TRecording running(FData.History());
        Redo();
        FDone = true;
    }
    // The windows follow the current record: make it the one touched.
    Focus();
}

void TEditCommand::undo()
{
    {
        TEditHistory::TRecording running(FData.History());
        Undo();
    }
    Focus();
}

// ---------------------------------------------------------------- history

TEditHistory::TEditHistory(TMainData &AData) : FData(AData)
{
    // Back at the saved state (or away from it): the save action follows.
    QObject::connect(&FStack, &QUndoStack::cleanChanged, &FStack, [this] { FData.NotifyProjectChanged(); });
}

TEditHistory::~TEditHistory() = default;

QString TEditHistory::Push(TEditCommand *ACommand)
{
    std::unique_ptr<TEditCommand> command(ACommand);
    const QString refusal = command->Check();
    if (!refusal.isEmpty() || !command->Changes())
        return refusal;
    // The window that made the edit shows it already: a push is no step
    // to follow (see Running).
    TRecording recording(*this);
    if (FMacroDepth > 0 && !FMacroBegun) {
        FStack.beginMacro(FMacroText);
        FMacroBegun = true;
    }
    // The stack runs the command's redo first: one that raises is not kept.
    FStack.push(command.get());
    command.release();
    return QString();
}

TEditHistory::TMacro::TMacro(TEditHistory &AHistory, const QString &AText) : FHistory(AHistory)
{
    if (FHistory.FMacroDepth++ == 0) {
        FHistory.FMacroText = AText;
        FHistory.FMacroBegun = false;
        FHistory.FMacroCancelled = false;
    }
}

TEditHistory::TMacro::~TMacro()
{
    if (--FHistory.FMacroDepth > 0 || !FHistory.FMacroBegun)
        return;
    FHistory.FMacroBegun = false;
    QUndoStack &stack = FHistory.FStack;
    stack.endMacro();
    if (!FHistory.FMacroCancelled)
        return;
    FHistory.FMacroCancelled = false;
    // Undone here, then dropped by the stack's own undo: an obsolete step
    // is taken off the stack without a second undo, and the clean state
    // before it stays clean.
    auto *step = const_cast<QUndoCommand *>(stack.command(stack.index() - 1));
    step->undo();
    step->setObsolete(true);
    stack.undo();
}

void TEditHistory::OnStackThread(std::function<void()> AProc)
{
    // Loads and saves may run on a pool thread; the stack and the views
    // over it live on the thread that made it. Queued to the stack itself,
    // the call is dropped if the stack goes first.
    if (QThread::currentThread() == FStack.thread())
        AProc();
    else
        QMetaObject::invokeMethod(&FStack, std::move(AProc), Qt::QueuedConnection);
}

void TEditHistory::ProjectLoaded()
{
    OnStackThread([this] { FStack.clear(); });
}

void TEditHistory::ProjectSaved()
{
    OnStackThread([this] { FStack.setClean(); });
}

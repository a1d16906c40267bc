#pragma once

#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

#include <functional>

class TMainData;

// One edit of the open project: redo makes it (the first time too, when
// TEditHistory::Push keeps it), undo puts back what it changed. Both run
// under the history's guard, so the project-changed mark follows the stack
// instead of being set by the edit; afterwards what the edit touched is
// current, so the user sees it. Each kind of edit is a subclass (see
// ZoneCommands, ItemCommands, MapCommands).
class TEditCommand : public QUndoCommand
{
public:
    // Why the edit cannot be made ("" when it can). Runs just before the
    // first redo; it may make what the edit touches current, nothing else.
    virtual QString Check() { return QString(); }
    // False when the edit would change nothing: no step is kept.
    virtual bool Changes() const { return true; }

    void undo() final;
    void redo() final;

    // Merge identifiers of the edits that merge (typing into a field).
    enum TMergeId { miZoneField = 1, miItemField = 2 };

protected:
    TEditCommand(TMainData &AData, const QString &AText = QString());
    TMainData &Data() const { return FData; }
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    // After undo and redo: makes what the edit touched current.
    virtual void Focus() {}
    // False until the first Redo ran: that one makes the edit, the later
    // ones put back its result.
    bool Done() const { return FDone; }

private:
    TMainData &FData;
    bool FDone = false;
};

// The edits of the open project that can be undone: one stack per project,
// emptied when a project loads; a save marks its state as the clean one, and
// the project counts as changed whenever the stack is away from that state
// (or an edit was made that the stack does not hold). Windows, velmora-mod
// and scripts all change the project by pushing commands here.
class TEditHistory
{
public:
    explicit TEditHistory(TMainData &AData);
    ~TEditHistory();
    TEditHistory(const TEditHistory &) = delete;
    TEditHistory &operator=(const TEditHistory &) = delete;

    QUndoStack &Stack() { return FStack; }
    const QUndoStack &Stack() const { return FStack; }
    // Makes the edit and keeps it as a step (merged into the previous one
    // where they merge), taking ACommand. A refused edit changes nothing
    // and gives its reason; an edit that changes nothing is no step (the
    // steps undone stay there to redo). An edit that raises changes
    // nothing either and is not kept.
    QString Push(TEditCommand *ACommand);
    // True while a command runs: the change belongs to the stack, not to
    // the project outside it.
    bool Running() const { return FRunning > 0; }

    // Held while a command's edit runs.
    class TRecording
    {
    public:
        explicit TRecording(TEditHistory &AHistory) : FHistory(AHistory) { ++FHistory.FRunning; }
        ~TRecording() { --FHistory.FRunning; }
        TRecording(const TRecording &) = delete;
        TRecording &operator=(const TRecording &) = delete;

    private:
        TEditHistory &FHistory;
    };

    // While one is held, the commands pushed make one step named AText
    // (undone and redone as a whole): a script's or a bulk edit's. A macro
    // that changed nothing is no step. Edits made before one raised stay,
    // as one step, unless the macro is cancelled. Nested macros are part of
    // the outermost.
    class TMacro
    {
    public:
        TMacro(TEditHistory &AHistory, const QString &AText);
        ~TMacro();
        TMacro(const TMacro &) = delete;
        TMacro &operator=(const TMacro &) = delete;
        // When the outermost macro ends, what it did is undone and leaves
        // no step (a script that failed half-way changes nothing).
        void Cancel() { FHistory.FMacroCancelled = true; }

    private:
        TEditHistory &FHistory;
    };

private:
    friend class TMainData;
    // Called by the data module.
    void ProjectLoaded();
    void ProjectSaved();

    void OnStackThread(std::function<void()> AProc);

    TMainData &FData;
    QUndoStack FStack;
    int FRunning = 0;
    // The open macro: its depth, its text and whether the stack has begun it
    // (at its first command that changes something).
    int FMacroDepth = 0;
    QString FMacroText;
    bool FMacroBegun = false;
    bool FMacroCancelled = false;
};

#pragma once

#include <QPoint>
#include <QString>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVariant>
#include <QVector>

#include <functional>

class TBindSourceAdapter;
class TMainData;

// One edit of the open project that undo puts back and redo does again.
// The edit itself has already run when the command is pushed: the first
// redo only makes the touched zone current. Undo and redo run the state
// setters given, under the history's guard, so the project-changed mark
// follows the stack instead of being set by the setters.
class TEditCommand : public QUndoCommand
{
public:
    using TApply = std::function<void()>;

    // AZone (from 1, 0 for none) becomes the current zone after undo and
    // redo. Commands of equal AMergeId (not -1) on the same AMergeTarget
    // that follow each other become one.
    TEditCommand(TMainData &AData, const QString &AText, TApply AUndo, TApply ARedo, int AZone = 0,
                 int AMergeId = -1, quint64 AMergeTarget = 0);

    void undo() override;
    void redo() override;
    int id() const override { return FMergeId; }
    bool mergeWith(const QUndoCommand *AOther) override;

    // Merge identifiers of the edits that merge.
    enum TMergeId { miZoneField = 1, miItemField = 2 };

    // Runs after every undo and redo (after the current zone was set): an
    // edit that is not of a zone makes what it touched current here.
    void SetFocus(TApply AFocus) { FFocus = std::move(AFocus); }

private:
    void Apply(const TApply &AApply);

    TMainData &FData;
    TApply FUndo;
    TApply FRedo;
    TApply FFocus;
    int FZone;
    int FMergeId;
    quint64 FMergeTarget;
    bool FDone = true; // pushed after the edit ran
};

// The edits of the open project that can be undone: one stack per project,
// emptied when a project loads; a save marks its state as the clean one, and
// the project counts as changed whenever the stack is away from that state
// (or an edit was made that the stack does not hold). Each recording method
// runs one edit through the operation the command line uses and keeps it.
class TEditHistory
{
public:
    explicit TEditHistory(TMainData &AData);
    ~TEditHistory();
    TEditHistory(const TEditHistory &) = delete;
    TEditHistory &operator=(const TEditHistory &) = delete;

    QUndoStack &Stack() { return FStack; }
    const QUndoStack &Stack() const { return FStack; }
    // Keeps a command whose edit has already run (merging it with the
    // previous one when they merge).
    void Push(TEditCommand *ACommand);
    // True while a recorded edit runs or a command puts its state back: the
    // change belongs to the stack, not to the project outside it.
    bool Running() const { return FRunning > 0; }

    // Held while an edit that will be pushed runs: its changed mark is the
    // stack's, not one kept outside it.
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

    // Zone edits. Zones are numbered from 1.
    // A drag ended: the icon went from AFrom to where it is now. A release
    // where it is still at AFrom (a click that selected the zone) is no step.
    void IconMoved(int AZone, const QPoint &AFrom);
    // Toggles AArea in the current zone's links (see TZoneEdits::ToggleLink).
    bool ToggleLink(int AArea);
    // The two-way link with zone AArea toggled as one step (see
    // TZoneEdits::ToggleTwoWayLink).
    bool ToggleTwoWayLink(int AArea);
    // Replaces every zone's links by the ones the map's outlines give.
    void GenerateLinks();
    // A panel edit of the current zone (see TZoneEdits::SetZoneField); a
    // value that changes nothing is no step, and consecutive edits of one
    // field of one zone are one (typing a title undoes as a whole).
    QString SetZoneField(TBindSourceAdapter &ASource, const QString &AField, const QVariant &AValue);
    // The current zone's owner (see TZoneEdits::SetOwner); undo puts the
    // zone back at its place in the old owner's zone list.
    QString SetOwner(const QString &AFraction);
    // See TZoneEdits::ChooseSharedMap; undo chooses the map before and puts
    // back every zone's values (the new map may have had fewer zones).
    bool ChooseSharedMap(const QString &AChoice);

private:
    friend class TEditCommand;
    friend class TMainData;
    // Called by the data module.
    void ProjectLoaded();
    void ProjectSaved();

    void OnStackThread(std::function<void()> AProc);
    QVector<QVector<int>> AllLinks() const;
    void SetAllLinks(const QVector<QVector<int>> &ALinks);

    TMainData &FData;
    QUndoStack FStack;
    int FRunning = 0;
};

/*
 * Records background-object edits and map loads in the edit history as plain TEditCommands built
 * from an undo and a redo lambda. Each function performs the edit at once, keeps the snapshots it
 * needs in shared_ptrs captured by both lambdas, and pushes only afterwards. An edit that fails or
 * raises therefore pushes nothing. The lambdas hold a raw pointer to the pictures, which must
 * outlive the history's entries.
 */
#include "editor/MapHistory.h"

#include "editor/BackgroundObjectEdits.h"
#include "editor/EditHistory.h"
#include "editor/EditorTexts.h"
#include "editor/MainData.h"
#include "editor/MapOperations.h"
#include "editor/MapPictures.h"
#include "editor/ZonesSnapshot.h"

#include <memory>

namespace {

using TSaved = TBackgroundObjectEdits::TSaved;

void Push(TMapPictures &APictures, const QString &AText, TEditCommand::TApply AUndo, TEditCommand::TApply ARedo)
{
    TMainData &data = APictures.Data();
    // The command gets its behaviour from the two functions rather than from overridden Redo and
    // Undo.
    data.History().Push(new TEditCommand(data, AText, std::move(AUndo), std::move(ARedo)));
}

} // namespace

int TMapHistory::AddBackgroundObject(TMapPictures &APictures, const QPoint &APosition, const QString &AFileName)
{
    const int index = TBackgroundObjectEdits::Add(APictures, APosition, AFileName);
    // Snapshotted after Add, so a redo reinserts this same object at the same index.
    auto saved = std::make_shared<TSaved>(TBackgroundObjectEdits::Snapshot(APictures, index));
    TMapPictures *pictures = &APictures;
    Push(
        APictures, EditorTexts::UndoAddBackgroundObject(),
        [pictures, index] { TBackgroundObjectEdits::Delete(*pictures, index); },
        [pictures, index, saved] { TBackgroundObjectEdits::Insert(*pictures, index, *saved); });
    return index;
}

void TMapHistory::DeleteBackgroundObject(TMapPictures &APictures, int AIndex)
{
    // The snapshot must come before the delete; undo reinserts it at AIndex.
    auto saved = std::make_shared<TSaved>(TBackgroundObjectEdits::Snapshot(APictures, AIndex));
    TBackgroundObjectEdits::Delete(APictures, AIndex);
    TMapPictures *pictures = &APictures;
    Push(
        APictures, EditorTexts::UndoDeleteBackgroundObject(),
        [pictures, AIndex, saved] { TBackgroundObjectEdits::Insert(*pictures, AIndex, *saved); },
        [pictures, AIndex] { TBackgroundObjectEdits::Delete(*pictures, AIndex); });
}

bool TMapHistory::SetBackgroundObjectPicture(TMapPictures &APictures, int AIndex, const QString &AFileName)
{
    auto before = std::make_shared<TSaved>(TBackgroundObjectEdits::Snapshot(APictures, AIndex));
    {
        TEditHistory::TRecording recording(APictures.Data().History());
        // A failed change returns false before any push, and the before-snapshot is discarded.
        if (!TBackgroundObjectEdits::SetPicture(APictures, AIndex, AFileName))
            return false;
    }
    auto after = std::make_shared<TSaved>(TBackgroundObjectEdits::Snapshot(APictures, AIndex));
    TMapPictures *pictures = &APictures;
    Push(
        APictures, EditorTexts::UndoBackgroundObjectPicture(),
        [pictures, AIndex, before] { TBackgroundObjectEdits::Restore(*pictures, AIndex, *before); },
        [pictures, AIndex, after] { TBackgroundObjectEdits::Restore(*pictures, AIndex, *after); });
    return true;
}

int TMapHistory::EndBackgroundObjectDrag(TMapPictures &APictures, const QPoint &AFrom)
{
    int index;
    {
        TEditHistory::TRecording recording(APictures.Data().History());
        // A negative index means no object was being dragged, and no step is pushed.
        index = TBackgroundObjectEdits::EndDrag(APictures);
    }
    if (index < 0)
        return index;
    // The redo target is the object's position after the drop, read from its snapshot.
    const QPoint to = TBackgroundObjectEdits::Snapshot(APictures, index).Element.Position;
    TMapPictures *pictures = &APictures;
    Push(
        APictures, EditorTexts::UndoMoveBackgroundObject(),
        [pictures, index, AFrom] { TBackgroundObjectEdits::Move(*pictures, index, AFrom); },
        [pictures, index, to] { TBackgroundObjectEdits::Move(*pictures, index, to); });
    return index;
}

namespace {

bool RecordLoad(TMapPictures &APictures, const QString &AText,
                const std::function<void(std::shared_ptr<TReplacedMap> *)> &ALoad, const TMapHistory::TRun &ARun)
{
    TMainData &data = APictures.Data();
    auto before = std::make_shared<TZonesSnapshot>(data);
    std::shared_ptr<TReplacedMap> replaced;
    {
        TEditHistory::TRecording recording(data.History());
        // The load runs through ARun, which returns false on failure; a load that leaves replaced
        // null is not recorded either.
        if (!ARun([&] { ALoad(&replaced); }) || !replaced)
            return false;
    }
    auto after = std::make_shared<TZonesSnapshot>(data);
    TMapPictures *pictures = &APictures;
    // Undo and redo both swap the same replaced pictures and then restore the matching zones
    // snapshot, so applying them in turn alternates the two maps.
    const auto swap = [pictures, replaced](const std::shared_ptr<TZonesSnapshot> &AZones) {
        pictures->Swap(*replaced);
        AZones->Restore(pictures->Data());
    };
    Push(
        APictures, AText, [swap, before] { swap(before); }, [swap, after] { swap(after); });
    return true;
}

} // namespace

bool TMapHistory::LoadToneMap(TMapPictures &APictures, const QString &AFileName, const TRun &ARun)
{
    return RecordLoad(
        APictures, EditorTexts::UndoToneMap(),
        [&](std::shared_ptr<TReplacedMap> *AReplaced) {
            // The tone map is read inside the load, so the reading also runs through ARun.
            APictures.LoadToneMap(TMapOperations::ReadToneMap(AFileName), AReplaced);
        },
        ARun);
}

bool TMapHistory::LoadTerrainPicture(TMapPictures &APictures, const QImage &APicture, const QString &AFileName,
                                     const TRun &ARun)
{
    return RecordLoad(
        APictures, EditorTexts::UndoTerrainPicture(),
        [&](std::shared_ptr<TReplacedMap> *AReplaced) { APictures.LoadTerrainPicture(APicture, AFileName, AReplaced); },
        ARun);
}

/*
 * Implements the undoable map edits: choosing a shared map, replacing the map's pictures, and
 * adding, deleting, re-picturing and moving background objects. Most commands do their work on the
 * first Redo and save what later steps need: a TState, zone snapshots or a TSaved. Once Done()
 * reports true, a Redo replays that saved result instead of redoing the work. TReplaceMapCommand
 * leaves the load itself to its subclasses through Load and afterwards only swaps the replaced
 * pictures in and out.
 */
#include "editor/MapCommands.h"

#include "editor/EditorTexts.h"
#include "editor/MainData.h"
#include "editor/MapPictures.h"
#include "editor/ZoneEdits.h"
#include "gamedata/MapInfo.h"
#include "vfs/FileManager.h"

// ---------------------------------------------------------------- shared map

TChooseSharedMapCommand::TChooseSharedMapCommand(TMainData &AData, const QString &AChoice)
    : TEditCommand(AData, EditorTexts::UndoSharedMap()), FChoice(AChoice)
{
}

bool TChooseSharedMapCommand::Changes() const
{
    // Without scenario settings or a scenario there is nothing to switch, so the command reports
    // no change.
    if (Data().ScenarioSettings() == nullptr || Data().Scenario() == nullptr)
        return false;
    // LocalMap is compared as an empty name, and names compare case-insensitively: choosing "MapA"
    // while "mapa" is current is no change.
    const QString map = FChoice == TZoneEdits::LocalMap ? QString() : FChoice;
    return map.compare(TZoneEdits::CurrentSharedMap(Data()), Qt::CaseInsensitive) != 0;
}

TChooseSharedMapCommand::TState TChooseSharedMapCommand::State() const
{
    // Holds the current shared map, every zone's values and, filled below, a copy of each
    // background object in index order.
    TState state {TZoneEdits::CurrentSharedMap(Data()), TZonesSnapshot(Data()), {}};
    const TMapInfo &map = Data().Scenario()->Map();
    for (int i = 0; i < map.BackgroundObjectsCount(); ++i)
        state.Objects.append(map.GetBackgroundObject(i));
    return state;
}

void TChooseSharedMapCommand::Choose(const TState &AState)
{
    // An empty saved name is turned back into LocalMap, and the saved objects are passed so that
    // the map chosen again gets them rather than what its files hold.
    TZoneEdits::ChooseSharedMap(Data(), AState.Map.isEmpty() ? TZoneEdits::LocalMap : AState.Map, &AState.Objects);
    // Zones are restored only after the choice, because a chosen map is read from its files, which
    // lack unsaved edits.
    AState.Zones->Restore(Data());
}

void TChooseSharedMapCommand::Redo()
{
    if (Done()) {
        Choose(FAfter);
        return;
    }
    // The before-state is taken ahead of the choice and the after-state after it, so later undos
    // and redos switch between the two recorded states.
    FBefore = State();
    TZoneEdits::ChooseSharedMap(Data(), FChoice);
    FAfter = State();
}

void TChooseSharedMapCommand::Undo()
{
    Choose(FBefore);
}

// ---------------------------------------------------------------- pictures

TReplaceMapCommand::TReplaceMapCommand(TMapPictures &APictures, const QString &AText)
    : TEditCommand(APictures.Data(), AText), FPictures(APictures)
{
}

TReplaceMapCommand::~TReplaceMapCommand() = default;

void TReplaceMapCommand::Redo()
{
    if (Done()) {
        Swap(*FAfter);
        return;
    }
    // The load raises before it changes anything.
    TZonesSnapshot before(Data());
    // Load fills FReplaced with what it replaced; if that stays null, Swap treats every later undo
    // and redo as nothing to do.
    Load(&FReplaced);
    FBefore = std::move(before);
    FAfter.emplace(Data());
}

void TReplaceMapCommand::Undo()
{
    Swap(*FBefore);
}

void TReplaceMapCommand::Swap(const TZonesSnapshot &AZones)
{
    if (!FReplaced)
        return;
    // The same FReplaced is passed on both undo and redo; the zones snapshot chosen by the caller
    // is then restored on top.
    FPictures.Swap(*FReplaced);
    AZones.Restore(Data());
}

TLoadToneMapCommand::TLoadToneMapCommand(TMapPictures &APictures, TBuiltToneMap &&ABuilt)
    : TReplaceMapCommand(APictures, EditorTexts::UndoToneMap()), FBuilt(std::move(ABuilt))
{
}

void TLoadToneMapCommand::Load(std::shared_ptr<TReplacedMap> *AReplaced)
{
    // FBuilt is moved out, so Load can run only once; later redos go through Swap.
    Pictures().LoadToneMap(std::move(FBuilt), AReplaced);
}

TLoadTerrainPictureCommand::TLoadTerrainPictureCommand(TMapPictures &APictures, const QImage &APicture,
                                                       const QString &AFileName)
    : TReplaceMapCommand(APictures, EditorTexts::UndoTerrainPicture()), FPicture(APicture), FFileName(AFileName)
{
}

void TLoadTerrainPictureCommand::Load(std::shared_ptr<TReplacedMap> *AReplaced)
{
    Pictures().LoadTerrainPicture(FPicture, FFileName, AReplaced);
    FPicture = QImage(); // the map holds it now
}

// ---------------------------------------------------------------- background objects

TAddBackgroundObjectCommand::TAddBackgroundObjectCommand(TMapPictures &APictures, const QPoint &APosition,
                                                         const QString &AFileName)
    : TEditCommand(APictures.Data(), EditorTexts::UndoAddBackgroundObject()), FPictures(APictures),
      FPosition(APosition), FFileName(AFileName)
{
}

void TAddBackgroundObjectCommand::Redo()
{
    if (Done()) {
        // A redo after an undo reinserts the saved object at its old index instead of adding a new
        // one.
        TBackgroundObjectEdits::Insert(FPictures, FIndex, FSaved);
        return;
    }
    // Add returns the new object's index, which Undo deletes and Index() reports.
    FIndex = TBackgroundObjectEdits::Add(FPictures, FPosition, FFileName);
    FSaved = TBackgroundObjectEdits::Snapshot(FPictures, FIndex);
}

void TAddBackgroundObjectCommand::Undo()
{
    TBackgroundObjectEdits::Delete(FPictures, FIndex);
}

TDeleteBackgroundObjectCommand::TDeleteBackgroundObjectCommand(TMapPictures &APictures, int AIndex)
    : TEditCommand(APictures.Data(), EditorTexts::UndoDeleteBackgroundObject()), FPictures(APictures), FIndex(AIndex)
{
}

bool TDeleteBackgroundObjectCommand::Changes() const
{
    // An index outside 0..size-1 is no change: with 3 objects, index 3 gives false.
    return FIndex >= 0 && size_t(FIndex) < FPictures.BackgroundObjects().size();
}

void TDeleteBackgroundObjectCommand::Redo()
{
    // The snapshot is retaken on every redo before the delete, so Undo reinserts exactly what was
    // removed.
    FSaved = TBackgroundObjectEdits::Snapshot(FPictures, FIndex);
    TBackgroundObjectEdits::Delete(FPictures, FIndex);
}

void TDeleteBackgroundObjectCommand::Undo()
{
    TBackgroundObjectEdits::Insert(FPictures, FIndex, FSaved);
}

namespace {

// As the file manager compares names.
QString SameName(const QString &AFileName)
{
    TFileManager *files = FileManager();
    // Without a file manager, names are compared lowercased.
    return files ? files->TranslateFileName(AFileName) : AFileName.toLower();
}

} // namespace

TSetBackgroundObjectPictureCommand::TSetBackgroundObjectPictureCommand(TMapPictures &APictures, int AIndex,
                                                                       const QString &AFileName)
    : TEditCommand(APictures.Data(), EditorTexts::UndoBackgroundObjectPicture()), FPictures(APictures),
      FIndex(AIndex), FFileName(AFileName)
{
}

bool TSetBackgroundObjectPictureCommand::Changes() const
{
    const TScenarioInfo *scenario = Data().Scenario();
    if (scenario == nullptr || FIndex < 0 || FIndex >= scenario->Map().BackgroundObjectsCount())
        return false;
    // Compares as the file manager names files; without one, "Tree.png" and "tree.png" count as
    // the same picture.
    return SameName(scenario->Map().GetBackgroundObject(FIndex).FileName) != SameName(FFileName);
}

void TSetBackgroundObjectPictureCommand::Redo()
{
    if (Done()) {
        // FAfter stays empty when the first SetPicture failed, and then a redo does nothing.
        if (FAfter)
            TBackgroundObjectEdits::Restore(FPictures, FIndex, *FAfter);
        return;
    }
    TBackgroundObjectEdits::TSaved before = TBackgroundObjectEdits::Snapshot(FPictures, FIndex);
    // The before-snapshot is kept only if SetPicture succeeds, so after a failure both optionals
    // stay empty and Undo does nothing.
    if (!TBackgroundObjectEdits::SetPicture(FPictures, FIndex, FFileName))
        return;
    FBefore = std::move(before);
    FAfter = TBackgroundObjectEdits::Snapshot(FPictures, FIndex);
}

void TSetBackgroundObjectPictureCommand::Undo()
{
    if (FBefore)
        TBackgroundObjectEdits::Restore(FPictures, FIndex, *FBefore);
}

TMoveBackgroundObjectCommand::TMoveBackgroundObjectCommand(TMapPictures &APictures, int AIndex, const QPoint &AFrom,
                                                           const QPoint &ATo)
    : TEditCommand(APictures.Data(), EditorTexts::UndoMoveBackgroundObject()), FPictures(APictures), FIndex(AIndex),
      FFrom(AFrom), FTo(ATo)
{
}

TMoveBackgroundObjectCommand *TMoveBackgroundObjectCommand::EndDrag(TMapPictures &APictures, const QPoint &AFrom)
{
    const TBackgroundObjectEditor *dragged = APictures.ActiveBackgroundObject();
    if (dragged == nullptr)
        return nullptr;
    const int index = TBackgroundObjectEdits::IndexOf(APictures, dragged);
    // Drawn with the others again once the step puts it down.
    APictures.SetActiveBackgroundObject(nullptr);
    if (index < 0)
        return nullptr;
    // The target is the top-left corner where the drag left the object's rectangle.
    return new TMoveBackgroundObjectCommand(APictures, index, AFrom, dragged->Rectangle.topLeft());
}

void TMoveBackgroundObjectCommand::Redo()
{
    // Moves to absolute positions, so repeated redos and undos always land on FTo and FFrom.
    TBackgroundObjectEdits::Move(FPictures, FIndex, FTo);
}

void TMoveBackgroundObjectCommand::Undo()
{
    TBackgroundObjectEdits::Move(FPictures, FIndex, FFrom);
}

/*
 * Carries out each edit of a map's background objects on three lists at once: the entries of
 * TMapPictures, the pictures stamped into its image by identifier, and the scenario map's
 * elements, all indexed alike. Every edit checks the index against both lists and loads any new
 * picture before it touches them, so a failed load changes nothing. Insertions and removals are
 * announced through the pictures' Events before and after the lists change. Other edits announce
 * the changed index afterwards. A drag takes the entry out of the stamped image as the active
 * object, and DragTo then moves only its rectangle.
 */
#include "editor/BackgroundObjectEdits.h"

#include "editor/MainData.h"
#include "editor/MapPictures.h"
#include "editor/MapView.h"
#include "gamedata/DataFiles.h"
#include "gamedata/MapInfo.h"
#include "gamedata/ScenarioInfo.h"
#include "map/view/GraphicLoader.h"
#include "support/Exceptions.h"
#include "vfs/FileManager.h"

namespace {

// Throws when no scenario is open, so an edit with no map to change fails before it changes
// anything.
TMapInfo &MapOf(const TMapPictures &APictures)
{
    TScenarioInfo *scenario = APictures.Data().Scenario();
    if (scenario == nullptr)
        throw EBaseException(QStringLiteral("No scenario is open"));
    return scenario->Map();
}

void CheckIndex(const TMapPictures &APictures, int AIndex)
{
    // The index must fit both the entries and the map's elements; if the two lists differ in
    // length, only indexes that both of them hold pass.
    if (AIndex < 0 || size_t(AIndex) >= APictures.BackgroundObjects().size() ||
        AIndex >= MapOf(APictures).BackgroundObjectsCount())
        throw EArgumentOutOfRangeException();
}

QString SameName(const QString &AFileName)
{
    TFileManager *files = FileManager();
    // Both names go through the file manager's own translation, so two spellings that it maps to
    // one name compare equal. Without a file manager, names are compared in lower case.
    return files ? files->TranslateFileName(AFileName) : AFileName.toLower();
}

} // namespace

int TBackgroundObjectEdits::Add(TMapPictures &APictures, const QPoint &APosition, const QString &AFileName)
{
    // Called only for its check: with no scenario open, the add fails before the picture is
    // loaded.
    MapOf(APictures);
    // The picture loads before the entry exists: one that fails adds nothing.
    TSaved added;
    added.Entry.Image = LoadGraphic(AFileName);
    added.Entry.Rectangle = QRect(APosition, added.Entry.Image.size());
    added.Entry.Name = FileNameOf(AFileName);
    added.Element = TBackgroundMapElement {APosition, AFileName};
    // The new entry goes at the end: with three entries it gets index 3, which Insert accepts
    // because it equals the count.
    const int index = int(APictures.FBackgroundObjects.size());
    Insert(APictures, index, added);
    return index;
}

void TBackgroundObjectEdits::Delete(TMapPictures &APictures, int AIndex)
{
    CheckIndex(APictures, AIndex);
    auto &entries = APictures.FBackgroundObjects;
    TBackgroundObjectEditor *entry = entries[size_t(AIndex)].get();
    // The active pointer is cleared before the entry is freed, so a later DragTo finds no active
    // entry instead of the removed one.
    if (APictures.FActiveBackgroundObject == entry)
        APictures.FActiveBackgroundObject = nullptr;
    // Listeners hear of the removal while the entry still stands at AIndex, and again after both
    // lists have lost it.
    APictures.Events.ObjectsRemoving.Notify(AIndex, 1);
    APictures.FImage->DeleteUniqueObject(entry->ID);
    entries.erase(entries.begin() + AIndex);
    MapOf(APictures).DeleteBackgroundObject(AIndex);
    APictures.Events.ObjectsRemoved.Notify(AIndex, 1);
}

bool TBackgroundObjectEdits::SetPicture(TMapPictures &APictures, int AIndex, const QString &AFileName)
{
    CheckIndex(APictures, AIndex);
    TMapInfo &map = MapOf(APictures);
    TBackgroundMapElement element = map.GetBackgroundObject(AIndex);
    // Compared with the file name held in the map's element, not with the entry's display name.
    if (SameName(element.FileName) == SameName(AFileName))
        return false;
    // Loaded first: a picture that fails leaves the entry as it was.
    QImage picture = LoadGraphic(AFileName);
    TBackgroundObjectEditor &entry = *APictures.FBackgroundObjects[size_t(AIndex)];
    element.FileName = AFileName;
    entry.Name = FileNameOf(AFileName);
    entry.Image = std::move(picture);
    entry.Rectangle.setSize(entry.Image.size());
    // The scaled copy belongs to the old picture; emptying it lets the views scale the new one.
    entry.Scaled = QImage();
    // The active object is drawn on its own while it is dragged, so it is stamped only when it is
    // not the one being dragged.
    if (APictures.FActiveBackgroundObject != &entry)
        APictures.StampBackgroundObject(entry);
    map.SetBackgroundObject(AIndex, element);
    APictures.Events.ObjectChanged.Notify(AIndex);
    APictures.Data().SetProjectChanged();
    return true;
}

void TBackgroundObjectEdits::Move(TMapPictures &APictures, int AIndex, const QPoint &APosition)
{
    CheckIndex(APictures, AIndex);
    TMapInfo &map = MapOf(APictures);
    TBackgroundObjectEditor &entry = *APictures.FBackgroundObjects[size_t(AIndex)];
    entry.Rectangle.moveTopLeft(APosition);
    if (APictures.FActiveBackgroundObject != &entry)
        APictures.StampBackgroundObject(entry);
    TBackgroundMapElement element = map.GetBackgroundObject(AIndex);
    element.Position = APosition;
    map.SetBackgroundObject(AIndex, element);
    APictures.Events.ObjectChanged.Notify(AIndex);
    APictures.Data().SetProjectChanged();
}

TBackgroundObjectEdits::TSaved TBackgroundObjectEdits::Snapshot(const TMapPictures &APictures, int AIndex)
{
    CheckIndex(APictures, AIndex);
    TSaved saved {*APictures.FBackgroundObjects[size_t(AIndex)], MapOf(APictures).GetBackgroundObject(AIndex)};
    // The scaled copy is dropped, so a snapshot holds only the full picture and its place.
    saved.Entry.Scaled = QImage();
    return saved;
}

void TBackgroundObjectEdits::Restore(TMapPictures &APictures, int AIndex, const TSaved &ASaved)
{
    CheckIndex(APictures, AIndex);
    TBackgroundObjectEditor &entry = *APictures.FBackgroundObjects[size_t(AIndex)];
    // The stamped picture is keyed by the entry's identifier (DeleteUniqueObject takes it), so the
    // saved identifier must not replace the current one.
    const QString id = entry.ID;
    entry = ASaved.Entry;
    entry.ID = id;
    if (APictures.FActiveBackgroundObject != &entry)
        APictures.StampBackgroundObject(entry);
    MapOf(APictures).SetBackgroundObject(AIndex, ASaved.Element);
    APictures.Events.ObjectChanged.Notify(AIndex);
}

void TBackgroundObjectEdits::Insert(TMapPictures &APictures, int AIndex, const TSaved &ASaved)
{
    TMapInfo &map = MapOf(APictures);
    auto &entries = APictures.FBackgroundObjects;
    // AIndex may equal the count, which appends; a negative or larger index fails before anything
    // changes.
    if (AIndex < 0 || size_t(AIndex) > entries.size() || AIndex > map.BackgroundObjectsCount())
        throw EArgumentOutOfRangeException();
    auto entry = std::make_unique<TBackgroundObjectEditor>(ASaved.Entry);
    // Identifiers come from a counter that only grows, so an identifier freed by Delete is never
    // given again.
    entry->ID = QString::number(++APictures.FObjectId);
    APictures.Events.ObjectsInserting.Notify(AIndex, 1);
    map.InsertBackgroundObject(AIndex, ASaved.Element);
    APictures.StampBackgroundObject(*entry);
    entries.insert(entries.begin() + AIndex, std::move(entry));
    APictures.Events.ObjectsInserted.Notify(AIndex, 1);
}

int TBackgroundObjectEdits::ObjectAt(const TMapView &AView, const QPoint &APoint)
{
    const TMapView &view = AView;
    const auto &entries = AView.Pictures().BackgroundObjects();
    for (size_t i = 0; i < entries.size(); ++i) {
        const QRect &r = entries[i]->Rectangle;
        // A zero Scale uses map pixels as they are; any other scale converts each edge and size to
        // display pixels.
        const QRect shown = view.Scale() == 0
                                ? r
                                : QRect(view.ConvertToCurrentScale(r.left()), view.ConvertToCurrentScale(r.top()),
                                        view.ConvertToCurrentScale(r.width()), view.ConvertToCurrentScale(r.height()));
        // Entries are tried from index 0, so where rectangles overlap the lowest index wins.
        if (shown.contains(APoint))
            return int(i);
    }
    return -1;
}

void TBackgroundObjectEdits::BeginDrag(TMapPictures &APictures, int AIndex)
{
    CheckIndex(APictures, AIndex);
    TBackgroundObjectEditor &entry = *APictures.FBackgroundObjects[size_t(AIndex)];
    // From here on the map image lacks this entry until it is stamped again.
    APictures.FActiveBackgroundObject = &entry;
    // Drawn on its own while it moves; the views remake their scaled pictures.
    APictures.FImage->DeleteUniqueObject(entry.ID);
}

void TBackgroundObjectEdits::DragTo(TMapPictures &APictures, const QPoint &APosition)
{
    TBackgroundObjectEditor *entry = APictures.FActiveBackgroundObject;
    if (entry == nullptr)
        return;
    entry->Rectangle.moveTopLeft(APosition);
    // Its line shows where it is while it moves.
    if (const int index = IndexOf(APictures, entry); index >= 0)
        APictures.Events.ObjectChanged.Notify(index);
}

int TBackgroundObjectEdits::IndexOf(const TMapPictures &APictures, const TBackgroundObjectEditor *AEntry)
{
    const auto &entries = APictures.BackgroundObjects();
    // Searches linearly by address; returns -1 when the entry is not among them.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].get() == AEntry)
            return int(i);
    return -1;
}

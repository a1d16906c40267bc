/*
 * Holds the open scenario's map pictures: the terrain picture (the real map), the tone map
 * generated from the territory bitmap, and the background objects stamped into whichever of them
 * the shared TMapImage shows. When a project's folders are connected, the terrain picture starts
 * decoding on a worker, and MapLoaded later takes it or loads it itself, then decides which
 * picture fits the bitmap. LoadToneMap and LoadTerrainPicture replace pictures after Keep has
 * snapshotted the old state into a TReplacedMap, and Swap exchanges such a snapshot back and forth
 * for undo and redo. Which picture is shown is decided by pointer identity of FImage->Picture()
 * against FToneMap and FRealMap, and each whole replacement bumps FGeneration and notifies
 * Replaced.
 */
#include "editor/MapPictures.h"

#include "config/IniResource.h"
#include "config/ProblemReports.h"
#include "config/TextTables.h"
#include "editor/EditorTexts.h"
#include "editor/MainData.h"
#include "editor/MapOperations.h"
#include "gamedata/DataFiles.h"
#include "gamedata/MapInfo.h"
#include "gamedata/ScenarioInfo.h"
#include "map/BitMapFileData.h"
#include "map/BitMapFileDataHelper.h"
#include "map/view/GraphicLoader.h"
#include "scenario/CampaignController.h"
#include "support/Exceptions.h"
#include "support/Global.h"
#include "support/Parallel.h"
#include "vfs/FileManager.h"

#include <QFileInfo>
#include <QScopeGuard>

QString TBackgroundObjectEditor::GetTitle() const
{
    return EditorTexts::BackgroundObjectTitle(Rectangle.left(), Rectangle.top(), Name);
}

// Requesting the same size twice, e.g. 100x50 then 100x50 again, converts and scales only once.
void TBackgroundObjectEditor::GenerateScale(int ANewWidth, int ANewHeight)
{
    if (!Scaled.isNull() && Scaled.size() == QSize(ANewWidth, ANewHeight))
        return;
    // An object without a picture, or a collapsed zoom, leaves Scaled null so nothing is drawn for
    // it.
    if (Image.isNull() || ANewWidth <= 0 || ANewHeight <= 0) {
        Scaled = QImage();
        return;
    }
    // Scaling in premultiplied form keeps the colours of transparent pixels from blending into the
    // visible edges.
    Scaled = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                 .scaled(ANewWidth, ANewHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

TMapPictures::TMapPictures(TMainData &AData) : FData(AData), FImage(std::make_shared<TMapImage>())
{
    // The subscription lives in FProjectConnected, so every project connection restarts the
    // terrain decode.
    FProjectConnected = FData.OnProjectConnected.Subscribe([this] { BeginTerrainLoad(); });
}

TMapPictures::~TMapPictures()
{
    // A decode still running reads through the file manager.
    FPendingTerrain.reset();
    FImage->ClearUniqueObjects();
}

namespace {

QString TerrainPath(const QString &AExtension)
{
    // Backslash separators as the virtual file system uses; "png" gives "map\map.png".
    return QStringLiteral("map\\map.") + AExtension;
}

} // namespace

void TMapPictures::BeginTerrainLoad()
{
    // Any earlier decode is dropped first, so at most one pending terrain exists.
    FPendingTerrain.reset();
    // The extension as the map information reads it a moment later; read
    // quietly here, as its absence is told by that reading.
    const QString extension =
        ReadIniString(QStringLiteral(":active:\\map\\Settings.ini"), QStringLiteral("main"), QStringLiteral("MapFormat"),
                      QString());
    const QString path = TerrainPath(extension);
    // Without a format or a file nothing is started, and MapLoaded then finds FPendingTerrain
    // empty and loads nothing from it.
    if (extension.isEmpty() || !FileManager()->FileExists(QStringLiteral(":active:\\") + path))
        return;
    auto pending = std::make_unique<TPendingTerrain>();
    pending->Path = path;
    // The record is on the heap, so moving the unique_ptr into FPendingTerrain leaves the object
    // the worker writes into where it is.
    TPendingTerrain *target = pending.get();
    pending->Work = std::make_unique<TPendingWork>([target] { target->Picture = LoadGraphic(target->Path); });
    FPendingTerrain = std::move(pending);
}

QImage TMapPictures::TakeTerrain(const QString &APath)
{
    // Moving out empties FPendingTerrain on every path, so a decode is taken at most once; the
    // path compares case-insensitively, so "MAP\MAP.PNG" matches "map\map.png", and a mismatch
    // returns null.
    const std::unique_ptr<TPendingTerrain> pending = std::move(FPendingTerrain);
    if (!pending || pending->Path.compare(APath, Qt::CaseInsensitive) != 0)
        return QImage();
    // Picture is read only after the work finished.
    pending->Work->Wait();
    return std::move(pending->Picture);
}

void TMapPictures::MapLoaded()
{
    // Replacing comes before anything is cleared, so observers still read the old entries; the
    // guard sends Replaced on every exit, the early return included.
    Events.Replacing.Notify();
    // Also when the map cannot be shown: the entries are gone either way.
    const auto replaced = qScopeGuard([this] { Events.Replaced.Notify(); });
    FMapReady = false;
    ++FGeneration;
    FHasTerrain = false;
    FActiveBackgroundObject = nullptr;
    FBackgroundObjects.clear();

    // The pictures of the previous map go; the image's own goes below.
    FRealMap.reset();
    FToneMap.reset();
    FImage->ClearUniqueObjects();
    // Identifiers restart, so the first object of the new map is "1" again.
    FObjectId = 0;

    TScenarioInfo *scenario = FData.Scenario();
    // No scenario: an empty picture, no bitmap, and any pending decode is discarded.
    if (scenario == nullptr) {
        FPendingTerrain.reset();
        FImage->SetPicture(std::make_shared<QImage>());
        FImage->SetBitMap(static_cast<TBitMapFileData *>(nullptr));
        return;
    }
    TMapInfo &map = scenario->Map();
    bool pictureLoaded = false;
    bool toneMapGenerated = false;
    // The picture is an empty placeholder until one is chosen below; FWrongSizes starts true so
    // that a map with areas and no usable picture gets a tone map.
    FImage->SetPicture(std::make_shared<QImage>());
    FImage->SetBitMap(&map);
    FWrongSizes = true;

    const bool hasAreas = map.AreasCount() > 0;
    const QString terrain = TerrainPath(map.Extension());
    QImage picture;
    if (!map.Extension().isEmpty() && FileManager()->FileExists(QStringLiteral(":active:\\") + terrain)) {
        // A damaged picture must not stop the scenario from opening: it
        // is told, and the map is shown as without one.
        // While the picture is still being decoded beside: the text
        // tables the zones' labels read, which the first paint of the
        // map would otherwise read on the main thread.
        if (FPendingTerrain) {
            // Filled here on the main thread while the worker decodes.
            GetLocaleTexts();
            GetLocaleMapTexts();
        }
        try {
            // A null result, from no pending decode, another path or a picture that decoded empty,
            // falls back to loading on this thread.
            picture = TakeTerrain(terrain);
            if (picture.isNull())
                picture = LoadGraphic(terrain);
        } catch (const EBaseException &e) {
            ReportProblem(ProblemCode::MapPictureUnreadable, EditorTexts::TerrainPictureUnreadable(e.Message()),
                          TProblemPlace(QStringLiteral(":active:\\") + terrain));
        }
    }
    if (!picture.isNull()) {
        pictureLoaded = true;
        FHasTerrain = true;
        // Width and Height are those of the bitmap set just above.
        FWrongSizes = picture.size() != QSize(FImage->Width(), FImage->Height());
        // A 1024x768 picture on a 1024x768 bitmap becomes the real map; an 800x600 one on that
        // bitmap with areas does not and keeps FWrongSizes; without areas any size is accepted and
        // the view takes the picture's size.
        if (!FWrongSizes || !hasAreas) {
            MakeRealMap(picture);
            FWrongSizes = false;
        }
        if (!hasAreas)
            FImage->SetSize(picture.width(), picture.height());
    }

    if (FWrongSizes && hasAreas) {
        FToneMap = std::make_shared<QImage>(TMapOperations::GenerateToneMap(FData));
        toneMapGenerated = true;
    }

    // True shows the tone map, false the real map; with neither the placeholder stays.
    if (toneMapGenerated || pictureLoaded)
        ShowToneMap(toneMapGenerated);

    // Objects are recreated in the map's order, so entry i matches element i.
    for (int i = 0; i < map.BackgroundObjectsCount(); ++i) {
        const TBackgroundMapElement element = map.GetBackgroundObject(i);
        try {
            CreateBackgroundObject(element.Position, element.FileName);
        } catch (const std::exception &e) {
            // The entry keeps the list in step with the map's elements.
            auto record = std::make_unique<TBackgroundObjectEditor>();
            // A zero-size rectangle and null Image: the placeholder is listed but nothing is
            // stamped.
            record->Rectangle = QRect(element.Position, QSize(0, 0));
            record->Name = FileNameOf(element.FileName);
            record->ID = QString::number(++FObjectId);
            FBackgroundObjects.push_back(std::move(record));
            ReportProblem(ProblemCode::BackgroundObjectUnreadable, ExceptionMessage(e),
                          TProblemPlace(QStringLiteral(":active:\\") + element.FileName));
        }
    }

    // Only a map with no areas and no accepted picture stays unready, because FWrongSizes keeps
    // its initial true.
    FMapReady = !(FWrongSizes && map.AreasCount() == 0);
}


void TMapPictures::MakeRealMap(const QImage &APicture)
{
    // When the view shows not the tone map, its shared image is overwritten in place, so every
    // holder of that pointer sees the new picture; otherwise the picture goes into FRealMap, made
    // when absent.
    const std::shared_ptr<QImage> &shown = FImage->Picture();
    if (shown != FToneMap)
        FRealMap = shown;
    else if (!FRealMap)
        FRealMap = std::make_shared<QImage>();
    *FRealMap = TMapOperations::Flattened(APicture);
    // Only the shown picture needs the view told of the edit.
    if (FRealMap == FImage->Picture())
        FImage->PictureEdited();
}

QString TMapPictures::ToneMapQuestion(const QSize &ASize) const
{
    // Nothing is asked when sizes match or there is no real map to mismatch.
    if (ASize == QSize(FImage->Width(), FImage->Height()) || !HasRealMap())
        return QString();
    return EditorTexts::ToneMapSizeQuestion();
}

void TMapPictures::LoadToneMap(const QImage &APicture, std::shared_ptr<TReplacedMap> *AReplaced)
{
    if (FData.Scenario() == nullptr)
        throw EBaseException(EditorTexts::NoProjectLoaded());
    if (APicture.isNull())
        throw EBaseException(EditorTexts::ToneMapEmpty());
    TBuiltToneMap built;
    // Both images are built before anything is changed, so a failure here leaves the pictures as
    // they were.
    built.ToneMap = TMapOperations::Flattened(APicture);
    TBitMapFileDataHelper::SetMap(built.Bitmap, built.ToneMap);
    LoadToneMap(std::move(built), AReplaced);
}

void TMapPictures::LoadToneMap(TBuiltToneMap &&ABuilt, std::shared_ptr<TReplacedMap> *AReplaced)
{
    TScenarioInfo *scenario = FData.Scenario();
    if (scenario == nullptr)
        throw EBaseException(EditorTexts::NoProjectLoaded());
    if (ABuilt.ToneMap.isNull())
        throw EBaseException(EditorTexts::ToneMapEmpty());
    auto tone = std::make_shared<QImage>(std::move(ABuilt.ToneMap));
    // Measured against the old bitmap, before UseBitMap replaces it.
    const bool sameSize = tone->size() == QSize(FImage->Width(), FImage->Height());
    const bool toneMapShown = ShowsToneMap();
    // The highlight points into the bitmap that is replaced now.
    const std::shared_ptr<TReplacedMap> replaced = AReplaced ? Keep(false) : nullptr;
    TMapOperations::UseBitMap(FData, std::move(ABuilt.Bitmap), replaced ? &replaced->Bitmap : nullptr);

    // Nothing below fails: the new tone map and bitmap are in place.
    if (sameSize) {
        // Same size but no real map leaves FWrongSizes as it was.
        if (HasRealMap())
            FWrongSizes = false;
    } else {
        // A chosen picture that no longer fits is not copied.
        FData.MapFiles().ForgetChosenTerrain();
        FWrongSizes = true;
    }
    FImage->SetBitMap(&scenario->Map());
    FToneMap = tone;
    // When the old tone map was on screen, the new one replaces it there at once.
    if (toneMapShown)
        FImage->SetPicture(FToneMap);
    // The tone map is shown when the real map does not fit or there is none.
    ShowToneMap(FWrongSizes || !HasRealMap());
    FMapReady = true;
    ++FGeneration;
    Events.Replaced.Notify();
    FData.SetAllActive(true);
    FData.SetProjectChanged();
    if (AReplaced)
        *AReplaced = replaced;
}

QString TMapPictures::TerrainQuestion(const QSize &ASize) const
{
    if (ASize == QSize(FImage->Width(), FImage->Height()) || FImage->AreasCount() == 0)
        return QString();
    return EditorTexts::TerrainSizeQuestion();
}

void TMapPictures::LoadTerrainPicture(const QImage &APicture, const QString &AFileName,
                                      std::shared_ptr<TReplacedMap> *AReplaced)
{
    if (FData.Scenario() == nullptr)
        throw EBaseException(EditorTexts::NoProjectLoaded());
    // Flattening happens before any state changes, so a failure changes nothing.
    auto real = std::make_shared<QImage>(TMapOperations::Flattened(APicture));
    const bool sameSize = real->size() == QSize(FImage->Width(), FImage->Height());
    const bool toneMapShown = ShowsToneMap();

    // Nothing below fails.
    const std::shared_ptr<TReplacedMap> replaced = AReplaced ? Keep(true) : nullptr;
    if (sameSize) {
        // Same size clears FWrongSizes only when a tone map exists to agree with.
        if (FToneMap)
            FWrongSizes = false;
    } else {
        // The territory bitmap no longer belongs to the picture: it goes,
        // and is written empty at the next save.
        // The background objects were not asked about: they stay with the map.
        TMapInfo &old = FData.Scenario()->Map();
        if (replaced) {
            // The old bitmap is moved into the snapshot so Swap can give it back.
            replaced->Bitmap = std::make_unique<TBitMapFileData>();
            *replaced->Bitmap = std::move(static_cast<TBitMapFileData &>(old));
        }
        QVector<TBackgroundMapElement> elements;
        for (int i = 0; i < old.BackgroundObjectsCount(); ++i)
            elements.append(old.GetBackgroundObject(i));
        FData.ResetMap();
        FData.MapFiles().BitmapReplaced();
        // The map is fetched again after ResetMap rather than reusing old.
        TMapInfo &map = FData.Scenario()->Map();
        for (const TBackgroundMapElement &element : elements)
            map.AddBackgroundObject(element);
        FImage->SetBitMap(&map);
        FWrongSizes = true;
    }
    // The background objects are stamped into the real map: into the new
    // one now, so that they stay where the list says they are.
    FImage->ClearUniqueObjects();
    FImage->SetPicture(real);
    FRealMap = real;
    for (const auto &object : FBackgroundObjects)
        StampBackgroundObject(*object);
    FImage->SetSize(real->width(), real->height());
    FData.MapFiles().TerrainChosen(AFileName);
    FHasTerrain = true;
    if (FWrongSizes)
        FToneMap.reset();
    // The tone map stays shown only when it was and the sizes agree.
    ShowToneMap(!FWrongSizes && toneMapShown);
    FMapReady = true;
    ++FGeneration;
    Events.Replaced.Notify();
    FData.SetProjectChanged();
    if (AReplaced)
        *AReplaced = replaced;
}

TReplacedMap::TReplacedMap() = default;
TReplacedMap::~TReplacedMap() = default;
TReplacedMap::TReplacedMap(TReplacedMap &&) noexcept = default;
TReplacedMap &TReplacedMap::operator=(TReplacedMap &&) noexcept = default;

// The images are snapshotted by shared pointer; Bitmap stays null for the caller to fill.
std::shared_ptr<TReplacedMap> TMapPictures::Keep(bool ATerrainGoes) const
{
    auto kept = std::make_shared<TReplacedMap>();
    kept->ToneMap = FToneMap;
    kept->RealMap = FRealMap;
    // The picture the scenario's files hold now may be overwritten by a
    // save before this is swapped back: its bytes are kept.
    kept->Files = FData.MapFiles().State(ATerrainGoes && HasRealMap());
    kept->Extension = FData.Scenario()->Map().Extension();
    kept->Size = QSize(FImage->Width(), FImage->Height());
    kept->WrongSizes = FWrongSizes;
    kept->HasTerrain = FHasTerrain;
    kept->MapReady = FMapReady;
    kept->ToneMapShown = ShowsToneMap();
    return kept;
}

// Takes the background objects' pictures out of the shown real map, putting
// back what they covered (the last stamped first).
void TMapPictures::Unstamp()
{
    // Last stamped first, so overlapping objects give back the pixels each covered.
    for (auto it = FBackgroundObjects.rbegin(); it != FBackgroundObjects.rend(); ++it)
        FImage->DeleteUniqueObject((*it)->ID);
}

void TMapPictures::Swap(TReplacedMap &AReplaced)
{
    TMapInfo &map = FData.Scenario()->Map();
    // A terrain picture different from the snapshot's means the current file bytes must be kept.
    const std::shared_ptr<TReplacedMap> current = Keep(AReplaced.Files.TerrainId != FData.MapFiles().TerrainId());
    // The objects are stamped into the real map: out of the one going.
    ShowToneMap(false);
    Unstamp();
    // The bitmap is exchanged only when the load replaced one; otherwise both sides keep the
    // current bitmap.
    if (AReplaced.Bitmap) {
        current->Bitmap = std::make_unique<TBitMapFileData>();
        *current->Bitmap = std::move(static_cast<TBitMapFileData &>(map));
        static_cast<TBitMapFileData &>(map) = std::move(*AReplaced.Bitmap);
    }
    FImage->SetBitMap(&map);
    FToneMap = AReplaced.ToneMap;
    FRealMap = AReplaced.RealMap;
    FData.MapFiles().Restore(AReplaced.Files);
    map.SetExtension(AReplaced.Extension);
    FWrongSizes = AReplaced.WrongSizes;
    FHasTerrain = AReplaced.HasTerrain;
    FMapReady = AReplaced.MapReady;
    if (FRealMap)
        FImage->SetPicture(FRealMap);
    // The dragged object is drawn on its own, so it is not stamped.
    for (const auto &object : FBackgroundObjects)
        if (object.get() != FActiveBackgroundObject)
            StampBackgroundObject(*object);
    FImage->SetSize(AReplaced.Size.width(), AReplaced.Size.height());
    ShowToneMap(AReplaced.ToneMapShown);
    ++FGeneration;
    // AReplaced now holds the state just left, so a second Swap redoes.
    AReplaced = std::move(*current);
    Events.Replaced.Notify();
}

void TMapPictures::UseToneMap(QImage AToneMap)
{
    // An existing tone map is kept and the given one discarded.
    if (!FToneMap)
        FToneMap = std::make_shared<QImage>(std::move(AToneMap));
}

void TMapPictures::ShowToneMap(bool AToneMap)
{
    if (AToneMap) {
        if (!FToneMap)
            FToneMap = std::make_shared<QImage>(TMapOperations::GenerateToneMap(FData));
        if (FImage->Picture() == FToneMap)
            return;
        // The first switch to the tone map remembers the shown picture, e.g. MapLoaded's
        // placeholder, as the real map to return to.
        if (!FRealMap)
            FRealMap = FImage->Picture();
        FImage->SetPicture(FToneMap);
    } else {
        // Without a real map there is nothing to switch back to, and the tone map stays.
        if (!FRealMap || FImage->Picture() == FRealMap)
            return;
        FImage->SetPicture(FRealMap);
    }
}

TBackgroundObjectEditor &TMapPictures::CreateBackgroundObject(const QPoint &APosition, const QString &AFileName)
{
    // Loading first means a failure leaves the list and identifiers unchanged.
    QImage picture = LoadGraphic(AFileName);
    auto record = std::make_unique<TBackgroundObjectEditor>();
    record->Image = std::move(picture);
    record->Rectangle = QRect(APosition, record->Image.size());
    record->Name = FileNameOf(AFileName);
    // The third object created since the last MapLoaded gets "3".
    record->ID = QString::number(++FObjectId);
    FBackgroundObjects.push_back(std::move(record));
    StampBackgroundObject(*FBackgroundObjects.back());
    return *FBackgroundObjects.back();
}

void TMapPictures::StampBackgroundObject(const TBackgroundObjectEditor &AObject)
{
    // Stamped at the rectangle's top-left under the object's ID, which Unstamp later uses to
    // remove it.
    FImage->SetUniqueObject(AObject.Rectangle.left(), AObject.Rectangle.top(), AObject.ID, AObject.Image);
}

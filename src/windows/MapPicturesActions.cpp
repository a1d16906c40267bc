/*
 * Binds the map window's picture actions to loading a tone map or a terrain picture, switching the
 * view to the tone map and saving it as a bitmap. Each load asks for a file, reads it on the pool
 * through RunTask, puts TMapPictures' size question when it has one, then pushes an edit command
 * on the history and tells the form the picture changed. UpdateActions and MapUnloaded keep
 * Borders and Background enabled and checked as the shown picture allows, and BordersExecuted
 * generates the tone map the first time it is shown.
 */
#include "windows/MapPicturesActions.h"

#include "editor/EditorTexts.h"
#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/MapCommands.h"
#include "editor/MapOperations.h"
#include "support/Exceptions.h"
#include "windows/BackgroundTask.h"
#include "windows/TMapEditorForm.h"
#include "windows/UserDialogs.h"

#include <QAction>
#include <QFileInfo>

TMapPicturesActions::TMapPicturesActions(TMapEditorForm &AForm, const TActions &AActions)
    : FForm(AForm)
    , FActions(AActions)
{
    connect(FActions.ToneMap, &QAction::triggered, this, &TMapPicturesActions::LoadToneMap);
    connect(FActions.TerrainMap, &QAction::triggered, this, &TMapPicturesActions::LoadTerrainMap);
    connect(FActions.Borders, &QAction::triggered, this, &TMapPicturesActions::BordersExecuted);
    connect(FActions.SaveBitmap, &QAction::triggered, this, &TMapPicturesActions::SaveBitmap);
}

TMapPicturesActions::~TMapPicturesActions() = default;

void TMapPicturesActions::UpdateActions()
{
    TMapPictures &pictures = FForm.Pictures();
    const bool ready = FForm.MapShown();
    // Without a shown map this is false, so Borders ends unchecked while a map loads.
    const bool toneMapShown = ready && pictures.ShowsToneMap();
    // A map without areas has no tone map worth showing.
    FActions.Borders->setEnabled(ready && !pictures.WrongSizes() && pictures.Image().AreasCount() > 0);
    FActions.Borders->setChecked(toneMapShown);
    // Background objects are stamped into the real map: they are picked and
    // moved only while it is shown.
    if (toneMapShown && FActions.Background->isChecked())
        FActions.Background->setChecked(false);
    // The Background tool stays unavailable for as long as the tone map is on screen.
    FActions.Background->setEnabled(ready && !toneMapShown);
}

void TMapPicturesActions::MapUnloaded()
{
    FActions.Borders->setEnabled(false);
    FActions.Borders->setChecked(false);
    FActions.Background->setEnabled(false);
}

bool TMapPicturesActions::RunTask(const QString &AText, const std::function<void()> &ATask)
{
    FForm.ShowStatus(AText);
    // The completion callback sets done only when no exception came back; an error is shown under
    // the window's caption and leaves it false, so the callers stop there.
    bool done = false;
    RunInBackground(
        &FForm, AText, [&ATask](IProgress &) { ATask(); },
        [&](std::exception_ptr AError) {
            FForm.ClearStatus();
            if (AError) {
                ShowException(&FForm, FForm.InitCaptionText(), AError);
                return;
            }
            done = true;
        });
    return done;
}

bool TMapPicturesActions::Push(TEditCommand *ACommand)
{
    // Any exception from the history, of whatever type, is caught and shown, and the caller then
    // skips PictureChanged.
    try {
        FForm.Data().History().Push(ACommand);
    } catch (...) {
        ShowException(&FForm, FForm.InitCaptionText(), std::current_exception());
        return false;
    }
    return true;
}

void TMapPicturesActions::LoadToneMap()
{
    if (!FForm.Data().IsProjectLoaded())
        return;
    const QString file =
        UserDialogs().OpenFileName(&FForm, EditorTexts::ToneMapTitle(), QString(), EditorTexts::PictureFilter());
    if (file.isEmpty())
        return;
    // The question needs the size alone: the picture is read in one task
    // with the building of the bitmap, which goes on while it is decoded.
    QSize size;
    if (!RunTask(EditorTexts::LoadingColorMap(), [&] { size = TMapOperations::PictureSize(file); }))
        return;
    TMapPictures &pictures = FForm.Pictures();
    // An empty question means the size needs no asking; any answer but Yes drops the file before
    // the long read.
    const QString question = pictures.ToneMapQuestion(size);
    if (!question.isEmpty() && UserDialogs().Ask(&FForm, FForm.InitCaptionText(), question, false) != TAnswer::Yes)
        return;
    // Read and made into a bitmap in the background; the step only swaps it in.
    TBuiltToneMap built;
    if (!RunTask(EditorTexts::CalculatingAreas(), [&] { built = TMapOperations::ReadToneMap(file); }))
        return;
    // The built tone map is moved into the command, so the step on the history holds the only
    // copy.
    if (!Push(new TLoadToneMapCommand(pictures, std::move(built))))
        return;
    FForm.PictureChanged();
}

void TMapPicturesActions::LoadTerrainMap()
{
    if (!FForm.Data().IsProjectLoaded())
        return;
    const QString file =
        UserDialogs().OpenFileName(&FForm, EditorTexts::TerrainMapTitle(), QString(), EditorTexts::PictureFilter());
    if (file.isEmpty())
        return;
    QImage picture;
    // Drawn on black in the background too: the step then takes it as it is.
    if (!RunTask(
            EditorTexts::LoadingTerrainMap(),
            [&] { picture = TMapOperations::Flattened(TMapOperations::ReadPicture(file)); }))
        return;
    TMapPictures &pictures = FForm.Pictures();
    const QString question = pictures.TerrainQuestion(picture.size());
    if (!question.isEmpty() && UserDialogs().Ask(&FForm, FForm.InitCaptionText(), question, false) != TAnswer::Yes)
        return;
    if (!Push(new TLoadTerrainPictureCommand(pictures, picture, file)))
        return;
    FForm.PictureChanged();
}

void TMapPicturesActions::BordersExecuted(bool AChecked)
{
    TMapPictures &pictures = FForm.Pictures();
    // With no map shown the click only resets the action to what UpdateActions derives (unchecked
    // and disabled).
    if (!FForm.MapShown()) {
        UpdateActions();
        return;
    }
    // The tone map is generated only while none is held, and later switches reuse it. If
    // generation fails, the check mark the click already set is put back by UpdateActions.
    if (AChecked && !pictures.ToneMap()) {
        QImage toneMap;
        TMainData &data = FForm.Data();
        if (!RunTask(EditorTexts::GeneratingToneMap(), [&] { toneMap = TMapOperations::GenerateToneMap(data); })) {
            UpdateActions();
            return;
        }
        pictures.UseToneMap(std::move(toneMap));
    }
    // The highlight is stopped before the picture changes and set again after, so it is drawn on
    // the picture now shown.
    FForm.MapView().StopHighlight();
    pictures.ShowToneMap(AChecked);
    UpdateActions();
    FForm.RehighlightZone();
    FForm.RepaintMap();
}

void TMapPicturesActions::SaveBitmap()
{
    if (!FForm.Data().IsProjectLoaded())
        return;
    QString file = UserDialogs().SaveFileName(&FForm, FActions.SaveBitmap->text(), QString(),
                                              EditorTexts::BitmapFilter());
    if (file.isEmpty())
        return;
    // A name without a suffix gets ".bmp": "map" becomes "map.bmp", while "map.png" is kept as
    // typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".bmp");
    TMainData &data = FForm.Data();
    // The result is not needed: a failure was already shown by RunTask.
    RunTask(EditorTexts::SavingToneMap(), [&] { TMapOperations::SaveToneMap(data, file); });
}

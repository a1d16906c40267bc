#include "windows/MapPicturesActions.h"

#include "editor/EditHistory.h"
#include "editor/EditorTexts.h"
#include "editor/MainData.h"
#include "editor/MapCommands.h"
#include "editor/MapOperations.h"
#include "support/Exceptions.h"
#include "support/Global.h"
#include "support/MainThread.h"
#include "windows/BackgroundTask.h"
#include "windows/TMapEditorForm.h"
#include "windows/UserDialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QStatusBar>

TMapPicturesActions::TMapPicturesActions(TMapEditorForm &AForm)
    : FForm(AForm)
{
    connect(FForm.aCustomToneMap, &QAction::triggered, this, &TMapPicturesActions::LoadToneMap);
    connect(FForm.aCustomTerritoryMap, &QAction::triggered, this, &TMapPicturesActions::LoadTerrainMap);
    connect(FForm.aBorders, &QAction::triggered, this, &TMapPicturesActions::BordersExecuted);
    connect(FForm.aSaveBitmap, &QAction::triggered, this, &TMapPicturesActions::SaveBitmap);
    // Directly, not through the notifier: the pictures of a map being loaded
    // are made on the loading thread, while the main thread shows progress.
    FMapLoaded = FForm.FData.OnMapLoaded.Subscribe([this] { MapLoaded(); });
}

TMapPicturesActions::~TMapPicturesActions() = default;

void TMapPicturesActions::UpdateActions()
{
    TMapPictures &pictures = FForm.FPictures;
    const bool ready = FForm.FMapShown;
    const bool toneMapShown = ready && pictures.ShowsToneMap();
    // A map without areas has no tone map worth showing.
    FForm.aBorders->setEnabled(ready && !pictures.WrongSizes() && pictures.View().AreasCount() > 0);
    FForm.aBorders->setChecked(toneMapShown);
    // Background objects are stamped into the real map: they are picked and
    // moved only while it is shown.
    if (toneMapShown && FForm.aBackground->isChecked())
        FForm.aBackground->setChecked(false);
    FForm.aBackground->setEnabled(ready && !toneMapShown);
}

void TMapPicturesActions::MapLoaded()
{
    RunOnMainThreadSync([this] {
        FForm.FMapShown = false;
        FForm.aBorders->setEnabled(false);
        FForm.aBorders->setChecked(false);
        FForm.aBackground->setEnabled(false);
        FForm.listObjs->clear();
    });
    try {
        FForm.FPictures.MapLoaded();
    } catch (const std::exception &e) {
        // The project is loaded all the same; its map is not shown.
        TGlobal::ShowErrorMessageAsync(TProblem(ProblemCode::MapNotShown, ExceptionMessage(e)));
    }
    QPointer<TMapEditorForm> form(&FForm);
    RunOnMainThread([form] {
        if (form)
            form->MapLoaded();
    });
}

bool TMapPicturesActions::RunTask(const QString &AText, const std::function<void()> &ATask)
{
    FForm.sbMain->showMessage(AText);
    bool done = false;
    RunInBackground(
        &FForm, AText, [&ATask](IProgress &) { ATask(); },
        [&](std::exception_ptr AError) {
            FForm.sbMain->clearMessage();
            if (AError) {
                ShowException(&FForm, FForm.InitCaption, AError);
                return;
            }
            done = true;
        });
    return done;
}

bool TMapPicturesActions::Push(TEditCommand *ACommand)
{
    try {
        FForm.FData.History().Push(ACommand);
    } catch (...) {
        ShowException(&FForm, FForm.InitCaption, std::current_exception());
        return false;
    }
    return true;
}

void TMapPicturesActions::PictureChanged()
{
    FForm.FShownGeneration = FForm.FPictures.Generation();
    FForm.FMapShown = FForm.FPictures.MapReady();
    UpdateActions();
    FForm.ResizeMapBox();
    FForm.RebuildZoneList();
    FForm.RehighlightZone();
    FForm.MapBox->update();
}

void TMapPicturesActions::LoadToneMap()
{
    if (!FForm.FData.IsProjectLoaded())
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
    TMapPictures &pictures = FForm.FPictures;
    const QString question = pictures.ToneMapQuestion(size);
    if (!question.isEmpty() && UserDialogs().Ask(&FForm, FForm.InitCaption, question, false) != TAnswer::Yes)
        return;
    // Read and made into a bitmap in the background; the step only swaps it in.
    TBuiltToneMap built;
    if (!RunTask(EditorTexts::CalculatingAreas(), [&] { built = TMapOperations::ReadToneMap(file); }))
        return;
    if (!Push(new TLoadToneMapCommand(pictures, std::move(built))))
        return;
    PictureChanged();
}

void TMapPicturesActions::LoadTerrainMap()
{
    if (!FForm.FData.IsProjectLoaded())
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
    TMapPictures &pictures = FForm.FPictures;
    const QString question = pictures.TerrainQuestion(picture.size());
    if (!question.isEmpty() && UserDialogs().Ask(&FForm, FForm.InitCaption, question, false) != TAnswer::Yes)
        return;
    if (!Push(new TLoadTerrainPictureCommand(pictures, picture, file)))
        return;
    PictureChanged();
}

void TMapPicturesActions::BordersExecuted(bool AChecked)
{
    TMapPictures &pictures = FForm.FPictures;
    if (!FForm.FMapShown) {
        UpdateActions();
        return;
    }
    if (AChecked && !pictures.ToneMap()) {
        QImage toneMap;
        TMainData &data = FForm.FData;
        if (!RunTask(EditorTexts::GeneratingToneMap(), [&] { toneMap = TMapOperations::GenerateToneMap(data); })) {
            UpdateActions();
            return;
        }
        pictures.UseToneMap(std::move(toneMap));
    }
    pictures.StopHighlight();
    pictures.ShowToneMap(AChecked);
    UpdateActions();
    FForm.RehighlightZone();
    FForm.MapBox->update();
}

void TMapPicturesActions::SaveBitmap()
{
    if (!FForm.FData.IsProjectLoaded())
        return;
    QString file = UserDialogs().SaveFileName(&FForm, FForm.aSaveBitmap->text(), QString(),
                                              EditorTexts::BitmapFilter());
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".bmp");
    TMainData &data = FForm.FData;
    RunTask(EditorTexts::SavingToneMap(), [&] { TMapOperations::SaveToneMap(data, file); });
}

/*
 * Implements the map editor window. The constructor builds actions, controls, menus, tools and
 * parts, then subscribes to the data module. A project load goes through three steps.
 * BeforeProjectLoaded runs on the main thread and stops drawing. MapLoadedOnLoader builds the
 * pictures on the loading thread. MapLoaded then runs on the main thread, sets FMapShown and sizes
 * the paint box, while the notifier's projectLoaded updates the caption and locale menu. FMapShown
 * gates every highlight and resize, and FShownGeneration lets HistoryMoved tell a step over a
 * picture from one over zone data only.
 */
#include "windows/TMapEditorForm.h"

#include "editor/EditHistory.h"
#include "editor/ItemEdits.h"
#include "editor/MapCommands.h"
#include "editor/MainData.h"
#include "editor/MainDataNotifier.h"
#include "editor/MapOperations.h"
#include "editor/ZoneCommands.h"
#include "editor/ZoneEdits.h"
#include "editor/ZoneListModel.h"
#include "gamedata/ScenarioSettingsInfo.h"
#include "scenario/CampaignController.h"
#include "shell/FolderPlan.h"
#include "support/Exceptions.h"
#include "support/Global.h"
#include "support/MainThread.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"
#include "windows/AutosaveActions.h"
#include "windows/BackgroundObjectTool.h"
#include "windows/BackgroundObjectsPage.h"
#include "windows/BackgroundTask.h"
#include "windows/KeyboardZoom.h"
#include "windows/MapBox.h"
#include "windows/MapDrawingOptions.h"
#include "windows/MapEditorLayout.h"
#include "windows/MapPicturesActions.h"
#include "windows/MapWheel.h"
#include "windows/PanTool.h"
#include "windows/RecentScenariosMenu.h"
#include "windows/SaveAsNewScenario.h"
#include "windows/ShortcutsHelp.h"
#include "windows/TfErrorsList.h"
#include "windows/TfMapSelection.h"
#include "windows/TfTerritorySettings.h"
#include "windows/TfTools.h"
#include "windows/TItemEditorForm.h"
#include "windows/UserDialogs.h"
#include "windows/ZoneFinder.h"
#include "windows/ZoneIconTool.h"
#include "windows/ZoneSelectionActions.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QUrl>

QString TMapEditorForm::InitCaptionText()
{
    return tr("Map Editor");
}

QString TMapEditorForm::NoProjectHint()
{
    return tr("No scenario is open: File > Загрузить/Создать сценарий (Ctrl+O)");
}

// ---------------------------------------------------------------- form

TMapEditorForm::TMapEditorForm(TMainData &AData, QWidget *AParent)
    : QMainWindow(AParent)
    , FData(AData)
    , FNotifier(new TMainDataNotifier(AData, this))
    , FPictures(AData.Pictures())
    , FMapView(FPictures)
{
    // InitCaption is the title without a project; BeforeProjectLoaded and UpdateCaption both build
    // the window title from it.
    InitCaption = InitCaptionText();
    // "[*]": the title marks unsaved changes; the accessible name follows it.
    setWindowTitle(InitCaption + QStringLiteral("[*]"));
    // The map is repainted on every scroll and drag step.
    FPainter.SetTileCache(true);
    resize(982, 629);
    // The actions come first: the connections to aAddObj and aDelObj below, and the tools' choice
    // in ChooseTool, use them.
    CreateActions();
    CreateControls();
    CreateMenus();
    FBackgroundPage = new TBackgroundObjectsPage(*this);
    connect(aAddObj, &QAction::triggered, FBackgroundPage, &TBackgroundObjectsPage::AddObject);
    connect(aDelObj, &QAction::triggered, FBackgroundPage, &TBackgroundObjectsPage::DeleteObject);
    connect(FBackgroundPage, &TBackgroundObjectsPage::deletableChanged, aDelObj, &QAction::setEnabled);
    // The tools take the scroll area and paint box CreateControls made; ChooseTool gives MapBox
    // the pan tool plus the zone or object tool.
    FPanTool = std::make_unique<TPanTool>(*ScrollboxMap);
    FZoneTool = std::make_unique<TZoneIconTool>(*this, *MapBox);
    FObjectTool = std::make_unique<TBackgroundObjectTool>(*this, *FBackgroundPage, *MapBox);
    ChooseTool();

    // The view borrows the scenario's bitmap, which a load replaces on a
    // pool thread: drawing stops on the main thread before the load begins.
    FBeforeLoad = FData.OnBeforeProjectLoaded.Subscribe(
        [this] { RunOnMainThreadSync([this] { BeforeProjectLoaded(); }); });
    // The view borrows the bitmap a shared map replaces (a choice, or its
    // undo): nothing may draw or highlight through it until the loaded map
    // is announced.
    FBeforeMapReplaced = FData.OnBeforeMapReplaced.Subscribe([this] {
        FMapShown = false;
        FPictures.BeforeProjectLoaded();
    });
    // Made before FMapLoaded subscribes, since MapLoadedOnLoader calls
    // FPictureActions->MapUnloaded.
    FPictureActions = std::make_unique<TMapPicturesActions>(
        *this, TMapPicturesActions::TActions {aCustomToneMap, aCustomTerritoryMap, aBorders, aSaveBitmap, aBackground});
    // Directly, not through the notifier: the pictures of a map being loaded
    // are made on the loading thread, while the main thread shows progress.
    FMapLoaded = FData.OnMapLoaded.Subscribe([this] { MapLoadedOnLoader(); });
    connect(FNotifier, &TMainDataNotifier::projectLoaded, this, &TMapEditorForm::ProjectLoaded);
    connect(FNotifier, &TMainDataNotifier::zoneScroll, this, &TMapEditorForm::ZoneScroll);
    connect(FNotifier, &TMainDataNotifier::isProjectLoadedChanged, this, &TMapEditorForm::BindToProjectLoaded);
    connect(FNotifier, &TMainDataNotifier::projectChanged, this, &TMapEditorForm::ProjectChanged);
    // The enabled state, Save action and title are set once for the current state, so the window
    // matches the data module before any notification arrives.
    BindToProjectLoaded(FData.IsProjectLoaded());
    ProjectChanged();
    // The parts come after the tools and subscriptions they use; the destructor deletes them
    // first.
    CreateParts();
}

TMapEditorForm::~TMapEditorForm()
{
    // The parts reach into the form's painter and controls: they go while
    // the form is whole, not later among the children QWidget deletes.
    delete FLayout;
    delete FZoneSelection;
    delete FShortcuts;
    delete FFinder;
    delete FWheel;
    delete FKeyboardZoom;
    delete FDrawing;
    delete FAutosave;
    delete FSaveAs;
    delete FRecent;
    // The tools are unique_ptr members destroyed after this body, while MapBox is a child deleted
    // later by QObject: emptying its tools leaves it no pointer to a destroyed tool.
    MapBox->SetTools({});
}

void TMapEditorForm::SetCatalogue(TfTools *ACatalogue)
{
    FCatalogue = ACatalogue;
    // Another scenario replaces the open one: its changes are asked about first.
    if (ACatalogue)
        ACatalogue->SetOpenGuard([this] { return SaveOrDiscard(tr("Save changes to the open scenario first?")); });
}

TfTools *TMapEditorForm::Catalogue() const
{
    return FCatalogue;
}

void TMapEditorForm::SetErrorsList(TfErrorsList *AErrorsList)
{
    FErrorsList = AErrorsList;
    if (!AErrorsList)
        return;
    // Going to a problem's cause: the zone on the map with its settings, or
    // the item in the item editor.
    AErrorsList->SetData(&FData);
    // The zone number is found as text, as the find field would; aZoneInfo is triggered only when
    // unchecked, so an open settings panel is not toggled shut.
    connect(AErrorsList, &TfErrorsList::zoneRequested, this, [this](int AZone) {
        FFinder->FindZone(QString::number(AZone));
        if (aZoneInfo->isEnabled() && !aZoneInfo->isChecked())
            aZoneInfo->trigger();
        raise();
        activateWindow();
    });
    connect(AErrorsList, &TfErrorsList::itemRequested, this, [this](const QString &AIdentificator) {
        // Triggering the action shows the item editor before the item is focused in it.
        aItemsEditor->trigger();
        TItemEdits::FocusItem(FData, AIdentificator);
    });
}

void TMapEditorForm::HistoryMoved()
{
    // With no project, a step still running, or an empty stack, there is nothing to follow yet.
    if (!FData.IsProjectLoaded() || FData.History().Running() || FData.History().Stack().count() == 0)
        return; // a load empties the history; its own rebuild follows
    // A changed generation means the step replaced a picture: PictureChanged resizes,
    // re-highlights and repaints, so nothing more is needed here.
    if (FPictures.Generation() != FShownGeneration) {
        // A step over a tone map or terrain picture: the map is another.
        PictureChanged();
        return;
    }
    // The lists follow the step's announcements; the current zone may be
    // another (the selected ones stay while it is among them).
    if (FData.ZoneInfo())
        FZoneSelection->FollowCurrent(FData.ZoneInfo()->ID());
    RehighlightZone();
    MapBox->update();
}

QMenu *TMapEditorForm::MenuTitled(const QString &ATitle) const
{
    // The '&' mnemonic is dropped before comparing with the translated title: a menu "&File"
    // matches ATitle "File" when tr leaves it as "File".
    for (QAction *action : menuBar()->actions())
        if (action->menu() && action->text().remove(QLatin1Char('&')) == tr(ATitle.toUtf8().constData()))
            return action->menu();
    return nullptr;
}

TMapLabels TMapEditorForm::Labels() const
{
    TMapLabels labels;
    // Each checked action ORs its label in; none checked gives empty labels.
    for (const auto &[action, label] : FLabelActions)
        if (action->isChecked())
            labels |= label;
    return labels;
}

void TMapEditorForm::BindToProjectLoaded(bool ALoaded)
{
    // Only actions and widgets are switched; other objects in the list are left alone.
    for (QObject *object : FBoundToProject) {
        if (auto *action = qobject_cast<QAction *>(object))
            action->setEnabled(ALoaded);
        else if (auto *widget = qobject_cast<QWidget *>(object))
            widget->setEnabled(ALoaded);
    }
}

void TMapEditorForm::ProjectChanged()
{
    aSave->setEnabled(FData.IsProjectChanged());
    // The unsaved mark shows only with a project loaded, so a leftover changed flag never marks an
    // empty window.
    setWindowModified(FData.IsProjectLoaded() && FData.IsProjectChanged());
}

void TMapEditorForm::BeforeProjectLoaded()
{
    // Cleared first: ZoneScroll, RehighlightZone and ResizeMapBox then do nothing until a new map
    // is announced.
    FMapShown = false;
    FPictures.BeforeProjectLoaded();
    // Nothing of the project being replaced stays on show, also when the
    // new one fails to load (the lists empty themselves).
    setWindowTitle(InitCaption + QStringLiteral("[*]"));
    aBorders->setEnabled(false);
    aBackground->setEnabled(false);
    MapBox->update();
}

void TMapEditorForm::MapLoaded()
{
    // Without a scenario FMapShown stays false, as MapLoadedOnLoader left it.
    if (FData.Scenario() == nullptr)
        return;
    // The pictures were made on the thread that announced the map.
    FShownGeneration = FPictures.Generation();
    // MapReady may be false when FPictures.MapLoaded threw; the paint box then gets size 0x0.
    FMapShown = FPictures.MapReady();
    FPictureActions->UpdateActions();
    ResizeMapBox();
    ZoneScroll();
    MapBox->update();
}

void TMapEditorForm::ProjectLoaded()
{
    // Only the no-project hint is cleared; a message such as "Saved" stays.
    if (sbMain->currentMessage() == NoProjectHint())
        sbMain->clearMessage();
    ZoneScroll();
    UpdateCaption();
    RebuildLocaleMenu();
    MapBox->update();
}

void TMapEditorForm::ZoneScroll()
{
    const TZoneInfo *zone = FData.ZoneInfo();
    // Without a current zone or a drawn map there is nothing to highlight.
    if (zone == nullptr || !FMapShown)
        return;
    // The line is the data module's current zone already: nothing is selected again.
    if (FZoneSelection)
        FZoneSelection->FollowCurrent(zone->ID());
    FMapView.HighlightZone(zone->ID(), false);
    MapBox->update();
}

void TMapEditorForm::RebuildLocaleMenu()
{
    mmLocale->clear();
    // When the folder lists no locale, the active localization's name is offered alone, so the
    // menu is never empty.
    QStringList names = ListFolderNames(QStringLiteral(":active:\\locale\\"));
    if (names.isEmpty())
        names.append(ActiveLocalization().Name);
    for (const QString &name : names)
        mmLocale->addAction(name);
}

void TMapEditorForm::UpdateCaption()
{
    const TCampaignController &controller = CampaignController();
    // For campaign "C" and scenario "S" the title is "Map Editor - C\S[*]", with the shared-map
    // mark when the settings name a map other than "map".
    QString caption = InitCaption + QStringLiteral(" - ") + controller.CampaignName() + QLatin1Char('\\') +
                      controller.ScenarioName();
    if (const TScenarioSettingsInfo *settings = FData.ScenarioSettings()) {
        if (!settings->FMap.isEmpty() && settings->FMap != QLatin1String("map"))
            caption += tr(" [Shared Map]");
    }
    setWindowTitle(caption + QStringLiteral("[*]"));
}

void TMapEditorForm::ResizeMapBox()
{
    const TMapView &view = FMapView;
    // With no map shown the box is 0x0, leaving nothing to scroll.
    const QSize size = FMapShown ? QSize(view.ScaleWidth(), view.ScaleHeight()) : QSize(0, 0);
    MapBox->resize(size);
    FMapView.ResetViewSize();
}

void TMapEditorForm::ZoomAtMiddle(int ALevel)
{
    const QSize visible = ScrollboxMap->viewport()->size();
    ZoomAt(ALevel, QPoint(visible.width() / 2, visible.height() / 2));
}

void TMapEditorForm::ZoomAt(int ALevel, const QPoint &AViewportPoint)
{
    TMapView &view = FMapView;
    QScrollBar *h = ScrollboxMap->horizontalScrollBar();
    QScrollBar *v = ScrollboxMap->verticalScrollBar();
    // In map pixels with the fraction kept: rounding to whole map pixels
    // would let the point drift at every step.
    const double before = double(view.ScaleCoefficient());
    // The point is taken in map pixels before the scale changes. Example: coefficient 2, scroll
    // 100, viewport x 50 gives map x 75; at coefficient 4 the scroll becomes 75 * 4 - 50 = 250, so
    // map x 75 stays under the cursor.
    const QPointF point((h->value() + AViewportPoint.x()) / before, (v->value() + AViewportPoint.y()) / before);
    // Level 0 is the most zoomed in, so aScalePlus goes off there and aScaleMinus at
    // ZoomedOutLevel.
    view.SetScale(std::clamp(ALevel, 0, ZoomedOutLevel));
    aScalePlus->setEnabled(view.Scale() != 0);
    aScaleMinus->setEnabled(view.Scale() != ZoomedOutLevel);
    h->setValue(0);
    v->setValue(0);
    ResizeMapBox();
    // The highlight is rebuilt for the new scale before the repaint below.
    RehighlightZone();
    const double after = double(view.ScaleCoefficient());
    h->setValue(qRound(point.x() * after) - AViewportPoint.x());
    v->setValue(qRound(point.y() * after) - AViewportPoint.y());
    MapBox->update();
}

void TMapEditorForm::RehighlightZone()
{
    if (const TZoneInfo *zone = FData.ZoneInfo(); zone && FMapShown)
        FMapView.HighlightZone(zone->ID());
}

void TMapEditorForm::SelectZone(int AZone)
{
    // Zones count from 1, rows from 0: zone 5 is row 4; a zone outside the list is ignored.
    const int row = AZone - 1;
    if (row < 0 || row >= FZoneModel->rowCount())
        return;
    FZoneSelection->SelectOnly(AZone);
    // The line may have been current already while the data module was not.
    if (FData.IsProjectLoaded() && (!FData.ZoneInfo() || FData.ZoneInfo()->ID() != AZone))
        FData.SelectZone(row);
}

TZoneSelection &TMapEditorForm::Selection() const
{
    return FZoneSelection->Selection();
}

void TMapEditorForm::ChooseTool()
{
    // The object tool takes the mouse while the background objects are shown, the zone tool
    // otherwise.
    TMapTool *tool = aBackground->isChecked() ? static_cast<TMapTool *>(FObjectTool.get()) : FZoneTool.get();
    MapBox->SetTools({FPanTool.get(), tool});
}

bool TMapEditorForm::ObjectsShown() const
{
    return aBackground->isChecked();
}

bool TMapEditorForm::DraggingObject() const
{
    return FObjectTool->Dragging();
}

void TMapEditorForm::RepaintMap()
{
    MapBox->update();
}

QPoint TMapEditorForm::ScrollPosition() const
{
    return QPoint(ScrollboxMap->horizontalScrollBar()->value(), ScrollboxMap->verticalScrollBar()->value());
}

QSize TMapEditorForm::VisibleSize() const
{
    return ScrollboxMap->viewport()->size();
}

void TMapEditorForm::ScrollTo(const QPoint &ATopLeft)
{
    ScrollboxMap->horizontalScrollBar()->setValue(ATopLeft.x());
    ScrollboxMap->verticalScrollBar()->setValue(ATopLeft.y());
}

void TMapEditorForm::ShowStatus(const QString &AText, int ATimeout)
{
    sbMain->showMessage(AText, ATimeout);
}

void TMapEditorForm::ClearStatus()
{
    sbMain->clearMessage();
}

void TMapEditorForm::MapLoadedOnLoader()
{
    // Synchronous: drawing stops and the picture actions reflect the unloaded map before this
    // thread rebuilds the pictures they borrow.
    RunOnMainThreadSync([this] {
        FMapShown = false;
        FPictureActions->MapUnloaded();
    });
    // A failed picture build does not stop the load; MapLoaded still runs and reads MapReady to
    // decide whether to draw.
    try {
        FPictures.MapLoaded();
    } catch (const std::exception &e) {
        // The project is loaded all the same; its map is not shown.
        TGlobal::ShowErrorMessageAsync(TProblem(ProblemCode::MapNotShown, ExceptionMessage(e)));
    }
    // The call runs later on the main thread; the QPointer skips it if the window was destroyed
    // meanwhile.
    QPointer<TMapEditorForm> form(this);
    RunOnMainThread([form] {
        if (form)
            form->MapLoaded();
    });
}

void TMapEditorForm::PictureChanged()
{
    FShownGeneration = FPictures.Generation();
    FMapShown = FPictures.MapReady();
    FPictureActions->UpdateActions();
    ResizeMapBox();
    RehighlightZone();
    MapBox->update();
}

TAutosave &TMapEditorForm::Autosave() const
{
    return FAutosave->Autosave();
}

bool TMapEditorForm::OfferRecovery()
{
    return FAutosave->OfferRecovery();
}

bool TMapEditorForm::FindZone(const QString &AText)
{
    return FFinder->FindZone(AText);
}

void TMapEditorForm::OfferZoneMatches(const QString &AText)
{
    FFinder->OfferMatches(AText);
}

TfKeyboardShortcuts *TMapEditorForm::ShowShortcuts()
{
    return FShortcuts->Show();
}

void TMapEditorForm::GenerateNeighbour()
{
    if (!FData.IsProjectLoaded())
        return;
    if (UserDialogs().Ask(this, InitCaption, tr("Сгенерировать новые переходы между территориями?"), false)
        != TAnswer::Yes)
        return;
    // The links are generated as a history step, so they can be undone.
    FData.History().Push(new TGenerateLinksCommand(FData));
    RehighlightZone();
    MapBox->update();
}

void TMapEditorForm::SetGlobalMap()
{
    if (!FData.IsProjectLoaded())
        return;
    TfMapSelection dialog(this);
    // A cancelled dialog or an empty name changes nothing.
    if (!dialog.SelectMap(TZoneEdits::CurrentSharedMap(FData)) || dialog.MapName().isEmpty())
        return;
    const QString choice = dialog.MapName();
    // Choosing the map already in use pushes no step: the same shared map in any letter case, or
    // the local map when no shared map is set.
    if (choice.compare(TZoneEdits::CurrentSharedMap(FData), Qt::CaseInsensitive) == 0 ||
        (choice == TZoneEdits::LocalMap && TZoneEdits::CurrentSharedMap(FData).isEmpty()))
        return;
    FData.History().Push(new TChooseSharedMapCommand(FData, choice));
    // The caption's shared-map mark follows the choice.
    UpdateCaption();
}

QString TMapEditorForm::ScenarioFolderPath() const
{
    const TCampaignController &controller = CampaignController();
    // Without a project or scenario name the result is empty, so ShowFolder does nothing.
    if (!FData.IsProjectLoaded() || controller.ScenarioName().isEmpty())
        return QString();
    QString folder = controller.ScenarioFolder();
    // The folder is normalised to forward slashes; a relative one is resolved against the file
    // manager's real root.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    TDiskPathResolver &resolver = TDiskPathResolver::Instance();
    if (QFileInfo(folder).isAbsolute())
        return resolver.MapPath(folder);
    return resolver.MapPath(RequireFileManager().RealRootDirectory(), folder);
}

void TMapEditorForm::Save()
{
    if (!FData.IsProjectLoaded())
        return;
    // The question is asked only when the sizes disagree; any answer but Yes stops the save.
    if (FPictures.SizesDisagree()
        && UserDialogs().Ask(
               this, InitCaption,
               tr("Размеры тоновой и реальной карты не совпадают!") + QChar(13) + tr("Всёравно сохранить?"), false)
               != TAnswer::Yes)
        return;
    const QString text = tr("Saving %1...").arg(CampaignController().DisplayName());
    sbMain->showMessage(text);
    // The save runs off the main thread; the callback refreshes aSave and the unsaved mark whether
    // it worked or not, then reports "Saved" for 5 seconds or shows the error.
    RunInBackground(
        this, text, [this](IProgress &) { FData.Save(); },
        [this](std::exception_ptr AError) {
            ProjectChanged();
            if (!AError) {
                sbMain->showMessage(tr("Saved"), 5000);
                return;
            }
            sbMain->clearMessage();
            QString message, details;
            ExceptionText(AError, message, details);
            UserDialogs().ShowError(this, InitCaption, tr("The scenario was not saved: ") + message, details);
        });
}

void TMapEditorForm::ShowFolder()
{
    const QString folder = ScenarioFolderPath();
    if (folder.isEmpty())
        return;
    // A failed open is reported rather than silently ignored.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        UserDialogs().Warn(this, InitCaption, tr("Cannot open the folder %1").arg(folder));
}

TItemEditorForm *TMapEditorForm::ItemEditor()
{
    // Made on first use; the QPointer turns null if the editor is destroyed, so a new one is made
    // on the next call.
    if (!FItemEditor)
        FItemEditor = new TItemEditorForm(FData, this);
    return FItemEditor;
}

void TMapEditorForm::ShowErrorsList()
{
    if (FErrorsList)
        FErrorsList->ShowList();
}

void TMapEditorForm::OpenCatalogue()
{
    if (FCatalogue)
        FCatalogue->ShowModal();
}

bool TMapEditorForm::SaveOrDiscard(const QString &AQuestion)
{
    // With no changes nothing is asked and the caller may go on.
    if (!FData.IsProjectChanged())
        return true;
    switch (UserDialogs().Ask(this, InitCaption, AQuestion, true)) {
    case TAnswer::Cancel:
        return false;
    case TAnswer::Yes:
        try {
            // Saved here in the foreground, unlike Save, because the caller needs the outcome
            // before it closes or replaces the project.
            FData.Save();
        } catch (...) {
            // Going on now would lose the changes the save could not write.
            QString message, details;
            ExceptionText(std::current_exception(), message, details);
            UserDialogs().ShowError(this, InitCaption, tr("The scenario was not saved: ") + message, details);
            ProjectChanged();
            return false;
        }
        return true;
    // On No the changes are given up and the caller may go on.
    case TAnswer::No:
        break;
    }
    return true;
}

void TMapEditorForm::closeEvent(QCloseEvent *AEvent)
{
    // Ignoring the event keeps the window open with its changes.
    if (!SaveOrDiscard(tr("Save changes before quiting?"))) {
        AEvent->ignore();
        return;
    }
    // Emitted only once closing is accepted, after any save.
    Q_EMIT closing();
    AEvent->accept();
}

#include "windows/TMapEditorForm.h"

#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/MainDataNotifier.h"
#include "editor/MapOperations.h"
#include "editor/ZoneEdits.h"
#include "gamedata/ScenarioSettingsInfo.h"
#include "scenario/CampaignController.h"
#include "shell/FolderPlan.h"
#include "support/Exceptions.h"
#include "support/MainThread.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"
#include "windows/BackgroundObjectsPage.h"
#include "windows/BackgroundTask.h"
#include "windows/MapEditorExtras.h"
#include "windows/MapPicturesActions.h"
#include "windows/TfErrorsList.h"
#include "windows/TfMapSelection.h"
#include "windows/TfTerritorySettings.h"
#include "windows/TfTools.h"
#include "windows/TItemEditorForm.h"
#include "windows/UserDialogs.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUndoView>
#include <QUrl>
#include <QVBoxLayout>

const QString TMapEditorForm::InitCaptionText = QStringLiteral("Map Editor");

namespace {

constexpr int ZoomedOutLevel = 4;
constexpr int RightPanelWidth = 194;

QString NoProjectHint()
{
    return QStringLiteral("No scenario is open: File > Загрузить/Создать сценарий (Ctrl+O)");
}

} // namespace

// ---------------------------------------------------------------- map box

TMapBox::TMapBox(TMapEditorForm &AForm)
    : QWidget(nullptr)
    , FForm(AForm)
{
    setAccessibleName(QStringLiteral("Map"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click on the map ends typing elsewhere (a picture name is written
    // when its edit is left) before it chooses another zone.
    setFocusPolicy(Qt::ClickFocus);
}

QSize TMapBox::sizeHint() const
{
    return size();
}

void TMapBox::paintEvent(QPaintEvent *AEvent)
{
    QPainter painter(this);
    painter.fillRect(AEvent->rect(), Qt::black);
    if (!FForm.MapShown())
        return;
    FForm.Painter().Paint(painter, FForm.Pictures(), FForm.Labels(), FForm.BackgroundPage().SelectedObject(),
                          AEvent->rect());
}

void TMapBox::mousePressEvent(QMouseEvent *AEvent)
{
    FForm.MapBoxMouseDown(AEvent);
}

void TMapBox::mouseMoveEvent(QMouseEvent *AEvent)
{
    FForm.MapBoxMouseMove(AEvent);
}

void TMapBox::mouseReleaseEvent(QMouseEvent *AEvent)
{
    FForm.MapBoxMouseUp(AEvent);
}

// ---------------------------------------------------------------- form

TMapEditorForm::TMapEditorForm(TMainData &AData, QWidget *AParent)
    : QMainWindow(AParent)
    , FData(AData)
    , FNotifier(new TMainDataNotifier(AData, this))
    , FPictures(AData)
{
    setWindowTitle(InitCaptionText);
    InitCaption = windowTitle();
    setAccessibleName(InitCaption);
    resize(982, 629);
    CreateActions();
    CreateControls();
    CreateMenus();
    FBackgroundPage = new TBackgroundObjectsPage(*this);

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
    FPictureActions = std::make_unique<TMapPicturesActions>(*this);
    connect(FNotifier, &TMainDataNotifier::projectLoaded, this, &TMapEditorForm::ProjectLoaded);
    connect(FNotifier, &TMainDataNotifier::zoneScroll, this, &TMapEditorForm::ZoneScroll);
    connect(FNotifier, &TMainDataNotifier::isProjectLoadedChanged, this, &TMapEditorForm::BindToProjectLoaded);
    connect(FNotifier, &TMainDataNotifier::projectChanged, this, &TMapEditorForm::ProjectChanged);
    BindToProjectLoaded(FData.IsProjectLoaded());
    ProjectChanged();
    FExtras = new TMapEditorExtras(*this);
}

TMapEditorForm::~TMapEditorForm()
{
    // The extras reach into the form's painter and controls: they go while
    // the form is whole, not later among the children QWidget deletes.
    delete FExtras;
    // Steps on the pictures refer to this form's pictures.
    FData.History().Stack().clear();
}

void TMapEditorForm::SetCatalogue(TfTools *ACatalogue)
{
    FCatalogue = ACatalogue;
    // Another scenario replaces the open one: its changes are asked about first.
    if (ACatalogue)
        ACatalogue->SetOpenGuard(
            [this] { return SaveOrDiscard(QStringLiteral("Save changes to the open scenario first?")); });
}

TfTools *TMapEditorForm::Catalogue() const
{
    return FCatalogue;
}

void TMapEditorForm::SetErrorsList(TfErrorsList *AErrorsList)
{
    FErrorsList = AErrorsList;
}

void TMapEditorForm::CreateActions()
{
    auto make = [this](const QString &ACaption, const QString &AHint = QString()) {
        auto *action = new QAction(ACaption, this);
        if (!AHint.isEmpty()) {
            action->setToolTip(AHint);
            action->setStatusTip(AHint);
        }
        return action;
    };
    aOpen = make(QStringLiteral("Загрузить/Создать сценарий"));
    aOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    aSave = make(QStringLiteral("Сохранить сценарий"));
    aSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    aSave->setEnabled(false);
    aShowFolder = make(QStringLiteral("Показать папку сценария"));
    aSaveBitmap = make(QStringLiteral("Сохранить тоновую карту"));
    aCustomToneMap = make(QStringLiteral("Загрузить тоновую карту"));
    aCustomTerritoryMap = make(QStringLiteral("Загрузить карту местности"));
    aGenerateNeighbour = make(QStringLiteral("Создать переходы"));
    aSetGlobalMap = make(QStringLiteral("Выбрать общую карту..."));

    struct TLabelAction {
        QAction **Action;
        const char *Caption;
        TMapLabel Label;
        int Key; // Ctrl + digit, 0 for none
    };
    const TLabelAction labels[] = {
        {&aMapID, "ID", mlID, Qt::Key_1},
        {&aMapName, "Name", mlName, Qt::Key_2},
        {&aMapLocation, "Location", mlLocation, Qt::Key_3},
        {&aMapControl, "Control", mlControl, Qt::Key_4},
        {&aMapUnits, "Units", mlUnits, Qt::Key_5},
        {&aMapTerrainType, "Terrain type", mlTerrainType, Qt::Key_6},
        {&aMapArtifacts, "Artifacts", mlArtifacts, Qt::Key_7},
        {&aMapRecruits, "Recruits", mlRecruits, Qt::Key_8},
        {&aMapMutants, "Mutants", mlMutants, Qt::Key_9},
        {&aMapMutantsActivity, "Mutants activity", mlMutantsActivity, Qt::Key_0},
        {&aMapUnitsToBlock, "Units to block", mlUnitsToBlock, 0},
    };
    const TMapLabels defaults = TMapPainter::Defaults();
    for (const TLabelAction &label : labels) {
        QAction *action = make(QString::fromLatin1(label.Caption));
        action->setCheckable(true);
        action->setChecked(defaults.testFlag(label.Label));
        if (label.Key != 0)
            action->setShortcut(QKeySequence(Qt::CTRL | label.Key));
        connect(action, &QAction::triggered, this, [this] { MapBox->update(); });
        *label.Action = action;
        FLabelActions.emplace_back(action, label.Label);
    }

    aZoneInfo = make(QStringLiteral("Настройки зоны"));
    aZoneInfo->setCheckable(true);
    aErrorsList = make(QStringLiteral("Список ошибок"));
    aItemsEditor = make(QStringLiteral("Редактор предметов"));

    aBorders = make(QStringLiteral("V"), QStringLiteral("Переключение между картами"));
    aBorders->setCheckable(true);
    aBorders->setEnabled(false);
    aBackground = make(QStringLiteral("^"), QStringLiteral("Выбор фоновых объектов"));
    aBackground->setCheckable(true);
    aBackground->setEnabled(false);
    aScalePlus = make(QStringLiteral("+"), QStringLiteral("Увеличить масштаб"));
    aScalePlus->setData(0);
    aScalePlus->setEnabled(false);
    aScaleMinus = make(QStringLiteral("-"), QStringLiteral("Уменьшить масштаб"));
    aScaleMinus->setData(ZoomedOutLevel);

    aAddObj = make(QStringLiteral("Добавить объект"));
    aDelObj = make(QStringLiteral("Удалить объект"));
    aDelObj->setEnabled(false);
    actionSwapZones = make(QStringLiteral("Swap"), QStringLiteral("Swap two selected zones"));
    actionSwapZones->setEnabled(false);

    // Every action answers its shortcut wherever the focus is in the window.
    for (QAction *action : findChildren<QAction *>())
        addAction(action);

    connect(aOpen, &QAction::triggered, this, &TMapEditorForm::OpenCatalogue);
    connect(aSave, &QAction::triggered, this, &TMapEditorForm::Save);
    connect(aShowFolder, &QAction::triggered, this, &TMapEditorForm::ShowFolder);
    connect(aGenerateNeighbour, &QAction::triggered, this, &TMapEditorForm::GenerateNeighbour);
    connect(aSetGlobalMap, &QAction::triggered, this, &TMapEditorForm::SetGlobalMap);
    connect(aErrorsList, &QAction::triggered, this, &TMapEditorForm::ShowErrorsList);
    connect(aItemsEditor, &QAction::triggered, this, [this] {
        TItemEditorForm *editor = ItemEditor();
        editor->show();
        editor->raise();
        editor->activateWindow();
    });
    connect(aScalePlus, &QAction::triggered, this, [this] { Zoom(aScalePlus); });
    connect(aScaleMinus, &QAction::triggered, this, [this] { Zoom(aScaleMinus); });
    connect(aBackground, &QAction::toggled, this, [this](bool AChecked) {
        pgc1->setCurrentWidget(AChecked ? tsBackgroundObjs : tsZones);
        MapBox->update();
    });
}

void TMapEditorForm::CreateControls()
{
    tlb1 = addToolBar(QStringLiteral("Tools"));
    tlb1->setObjectName(QStringLiteral("tlb1"));
    tlb1->setAccessibleName(QStringLiteral("Tools"));
    tlb1->setMovable(false);
    tlb1->addAction(aBorders);
    tlb1->addAction(aBackground);
    tlb1->addSeparator();
    tlb1->addAction(aScalePlus);
    tlb1->addAction(aScaleMinus);
    // One-character captions: wider buttons and a bold face keep them easy to hit and read.
    for (QAction *action : tlb1->actions())
        if (QWidget *button = tlb1->widgetForAction(action)) {
            button->setAccessibleName(action->toolTip());
            button->setMinimumSize(28, 26);
            QFont font = button->font();
            font.setBold(true);
            button->setFont(font);
        }

    MapBox = new TMapBox(*this);
    MapBox->resize(0, 0);
    ScrollboxMap = new QScrollArea;
    ScrollboxMap->setAccessibleName(QStringLiteral("Map area"));
    ScrollboxMap->setBackgroundRole(QPalette::Dark);
    ScrollboxMap->setWidget(MapBox);
    ScrollboxMap->setWidgetResizable(false);

    // Right panel: the zones page and the background objects page, tabs hidden.
    pgc1 = new QStackedWidget;
    pgc1->setAccessibleName(QStringLiteral("Panel"));
    tsZones = new QWidget;
    tsZones->setAccessibleName(QStringLiteral("Zones page"));
    grpZones = new QGroupBox(QStringLiteral("Zones - Icons"));
    grpZones->setAccessibleName(grpZones->title());
    auto *zonesTools = new QToolBar;
    zonesTools->setAccessibleName(QStringLiteral("Zone tools"));
    zonesTools->addAction(actionSwapZones);
    if (QWidget *button = zonesTools->widgetForAction(actionSwapZones)) {
        button->setObjectName(QStringLiteral("bSwapZones"));
        button->setAccessibleName(actionSwapZones->text());
    }
    listIcons = new QListWidget;
    listIcons->setObjectName(QStringLiteral("listIcons"));
    listIcons->setAccessibleName(QStringLiteral("Zones"));
    listIcons->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menuSwapIndexes = new QMenu(listIcons);
    menuSwapIndexes->setObjectName(QStringLiteral("menuSwapIndexes"));
    menuSwapIndexes->setAccessibleName(QStringLiteral("Zone list menu"));
    menuSwapIndexes->addAction(actionSwapZones);
    connect(listIcons, &QWidget::customContextMenuRequested, this,
            [this, menuSwapIndexes](const QPoint &APos) { menuSwapIndexes->popup(listIcons->mapToGlobal(APos)); });
    connect(listIcons, &QListWidget::currentRowChanged, this, [this](int ARow) {
        if (ARow >= 0 && FData.IsProjectLoaded() && (!FData.ZoneInfo() || FData.ZoneInfo()->ID() != ARow + 1))
            FData.SelectZone(ARow);
    });
    connect(listIcons, &QListWidget::itemDoubleClicked, aZoneInfo, &QAction::trigger);
    auto *zonesLayout = new QVBoxLayout(grpZones);
    zonesLayout->addWidget(zonesTools);
    zonesLayout->addWidget(listIcons);
    auto *zonesPage = new QVBoxLayout(tsZones);
    zonesPage->setContentsMargins(0, 0, 0, 0);
    zonesPage->addWidget(grpZones);

    tsBackgroundObjs = new QWidget;
    tsBackgroundObjs->setAccessibleName(QStringLiteral("Map objects page"));
    grpObjects = new QGroupBox(QStringLiteral("Объекты карты"));
    grpObjects->setAccessibleName(grpObjects->title());
    auto *objectButtons = new QHBoxLayout;
    for (QAction *action : {aAddObj, aDelObj}) {
        auto *button = new QToolButton;
        button->setDefaultAction(action);
        button->setAccessibleName(action->text());
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        objectButtons->addWidget(button);
    }
    listObjs = new QListWidget;
    listObjs->setObjectName(QStringLiteral("listObjs"));
    listObjs->setAccessibleName(QStringLiteral("Objects"));
    auto *objectsLayout = new QVBoxLayout(grpObjects);
    objectsLayout->addLayout(objectButtons);
    objectsLayout->addWidget(listObjs);
    auto *objectsPage = new QVBoxLayout(tsBackgroundObjs);
    objectsPage->setContentsMargins(0, 0, 0, 0);
    objectsPage->addWidget(grpObjects);

    pgc1->addWidget(tsZones);
    pgc1->addWidget(tsBackgroundObjs);
    pgc1->setCurrentWidget(tsZones);

    splitterMap = new QSplitter(Qt::Horizontal);
    splitterMap->setAccessibleName(QStringLiteral("Splitter"));
    splitterMap->addWidget(ScrollboxMap);
    splitterMap->addWidget(pgc1);
    splitterMap->setStretchFactor(0, 1);
    splitterMap->setStretchFactor(1, 0);
    splitterMap->setSizes({width() - RightPanelWidth, RightPanelWidth});
    setCentralWidget(splitterMap);

    // The zone's settings dock at the right; aZoneInfo shows and hides them.
    fTerritorySettings = new TfTerritorySettings(FData, aZoneInfo, this);
    addDockWidget(Qt::RightDockWidgetArea, fTerritorySettings);
    fTerritorySettings->setVisible(aZoneInfo->isChecked());
    resizeDocks({fTerritorySettings}, {fTerritorySettings->sizeHint().width()}, Qt::Horizontal);
    connect(fTerritorySettings, &TfTerritorySettings::zoneEdited, MapBox, [this] { MapBox->update(); });

    sbMain = statusBar();
    sbMain->setAccessibleName(QStringLiteral("Status"));
    sbMain->showMessage(NoProjectHint());

    FBoundToProject = {listIcons,        aItemsEditor,   aSaveBitmap, aSetGlobalMap, aCustomTerritoryMap,
                       aCustomToneMap,   aGenerateNeighbour, aZoneInfo, aShowFolder, aAddObj};
}

void TMapEditorForm::CreateMenus()
{
    menuBar()->setAccessibleName(QStringLiteral("Main menu"));
    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    file->addActions({aOpen, aSave, aShowFolder, aSaveBitmap});
    QMenu *map = menuBar()->addMenu(QStringLiteral("Map"));
    map->addActions({aCustomToneMap, aCustomTerritoryMap, aGenerateNeighbour, aSetGlobalMap});
    QMenu *view = menuBar()->addMenu(QStringLiteral("View"));
    QMenu *labels = view->addMenu(QStringLiteral("Подписи на карте"));
    labels->setObjectName(QStringLiteral("mmLabels"));
    for (const auto &[action, label] : FLabelActions)
        labels->addAction(action);
    view->addAction(aZoneInfo);
    view->addAction(aErrorsList);
    QMenu *edit = menuBar()->addMenu(QStringLiteral("Edit"));
    CreateHistory(edit, view);
    edit->addAction(aItemsEditor);
    mmLocale = edit->addMenu(QStringLiteral("Активная локализация карты"));
    mmLocale->setObjectName(QStringLiteral("mmLocale"));
    for (QMenu *menu : {file, map, view, labels, edit, mmLocale})
        menu->setAccessibleName(menu->title().remove(QLatin1Char('&')));
}

// Undo and redo at the top of the Edit menu, the history in a dock the View
// menu shows; every step through it repaints what it touched.
void TMapEditorForm::CreateHistory(QMenu *AEdit, QMenu *AView)
{
    QUndoStack &stack = FData.History().Stack();
    aUndo = stack.createUndoAction(this, QStringLiteral("Отменить"));
    aUndo->setObjectName(QStringLiteral("aUndo"));
    aUndo->setShortcuts(QKeySequence::Undo);
    aRedo = stack.createRedoAction(this, QStringLiteral("Повторить"));
    aRedo->setObjectName(QStringLiteral("aRedo"));
    aRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    AEdit->addActions({aUndo, aRedo});
    AEdit->addSeparator();

    auto *dock = new QDockWidget(QStringLiteral("История правок"), this);
    dock->setObjectName(QStringLiteral("dockHistory"));
    auto *view = new QUndoView(&stack, dock);
    view->setEmptyLabel(QStringLiteral("<открыт сценарий>"));
    view->setAccessibleName(dock->windowTitle());
    dock->setWidget(view);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
    AView->addAction(dock->toggleViewAction());
    connect(&stack, &QUndoStack::indexChanged, this, &TMapEditorForm::HistoryMoved);
}

void TMapEditorForm::HistoryMoved()
{
    if (!FData.IsProjectLoaded() || FData.History().Running() || FData.History().Stack().count() == 0)
        return; // a load empties the history; its own rebuild follows
    if (FPictures.Generation() != FShownGeneration ||
        listIcons->count() != FData.Scenario()->GetZonesList().size()) {
        // A step over a tone map or terrain picture: the map is another.
        FPictureActions->PictureChanged();
        FBackgroundPage->RefillList();
        return;
    }
    // A step may have moved any icon or changed any zone's links.
    for (int row = 0; row < listIcons->count(); ++row)
        listIcons->item(row)->setText(ZoneLine(row + 1));
    if (FData.ZoneInfo())
        SelectZoneLine(FData.ZoneInfo()->ID() - 1);
    if (listObjs->count() != int(FPictures.BackgroundObjects().size()))
        FBackgroundPage->RefillList();
    else
        for (int row = 0; row < listObjs->count(); ++row)
            listObjs->item(row)->setText(FPictures.BackgroundObjects()[size_t(row)]->GetTitle());
    RehighlightZone();
    MapBox->update();
}

TMapLabels TMapEditorForm::Labels() const
{
    TMapLabels labels;
    for (const auto &[action, label] : FLabelActions)
        if (action->isChecked())
            labels |= label;
    return labels;
}

void TMapEditorForm::BindToProjectLoaded(bool ALoaded)
{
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
}

void TMapEditorForm::BeforeProjectLoaded()
{
    FMapShown = false;
    FPictures.BeforeProjectLoaded();
    // Nothing of the project being replaced stays on show, also when the
    // new one fails to load.
    {
        const QSignalBlocker blocker(listIcons);
        listIcons->clear();
    }
    listObjs->clear();
    setWindowTitle(InitCaption);
    aBorders->setEnabled(false);
    aBackground->setEnabled(false);
    MapBox->update();
}

void TMapEditorForm::MapLoaded()
{
    if (FData.Scenario() == nullptr)
        return;
    // The pictures were made on the thread that announced the map.
    FShownGeneration = FPictures.Generation();
    FMapShown = FPictures.MapReady();
    FPictureActions->UpdateActions();
    ResizeMapBox();
    // The zone count follows the map, also after a shared-map choice.
    RebuildZoneList();
    // The objects were made again with the map, also after a shared-map choice.
    FBackgroundPage->RefillList();
    ZoneScroll();
    MapBox->update();
}

void TMapEditorForm::ProjectLoaded()
{
    if (sbMain->currentMessage() == NoProjectHint())
        sbMain->clearMessage();
    RebuildZoneList();
    FBackgroundPage->RefillList();
    ZoneScroll();
    UpdateCaption();
    RebuildLocaleMenu();
    MapBox->update();
}

void TMapEditorForm::ZoneScroll()
{
    const TZoneInfo *zone = FData.ZoneInfo();
    if (zone == nullptr || !FMapShown)
        return;
    {
        const QSignalBlocker blocker(listIcons);
        listIcons->setCurrentRow(zone->ID() - 1);
    }
    FPictures.HighlightZone(zone->ID(), false);
    MapBox->update();
}

void TMapEditorForm::RebuildZoneList()
{
    const QSignalBlocker blocker(listIcons);
    listIcons->clear();
    const TScenarioInfo *scenario = FData.Scenario();
    if (scenario == nullptr)
        return;
    const int zones = std::min<int>(FPictures.View().AreasCount(), int(scenario->GetZonesList().size()));
    for (int k = 1; k <= zones; ++k)
        listIcons->addItem(ZoneLine(k));
    if (const TZoneInfo *current = FData.ZoneInfo())
        listIcons->setCurrentRow(current->ID() - 1);
}

QString TMapEditorForm::ZoneLine(int AZone) const
{
    const TZoneInfo *zone = FData.Scenario()->GetZonesList()[AZone - 1];
    return QString::asprintf("%2d: %d - %d", zone->ID(), zone->FPosition.x(), zone->FPosition.y());
}

void TMapEditorForm::RebuildLocaleMenu()
{
    mmLocale->clear();
    QStringList names = ListFolderNames(QStringLiteral(":active:\\locale\\"));
    if (names.isEmpty())
        names.append(ActiveLocalization().Name);
    for (const QString &name : names)
        mmLocale->addAction(name);
}

void TMapEditorForm::UpdateCaption()
{
    const TCampaignController &controller = CampaignController();
    QString caption = InitCaption + QStringLiteral(" - ") + controller.CampaignName() + QLatin1Char('\\') +
                      controller.ScenarioName();
    if (const TScenarioSettingsInfo *settings = FData.ScenarioSettings()) {
        if (!settings->FMap.isEmpty() && settings->FMap != QLatin1String("map"))
            caption += QStringLiteral(" [Shared Map]");
    }
    setWindowTitle(caption);
}

void TMapEditorForm::ResizeMapBox()
{
    const TEditGB &view = FPictures.View();
    const QSize size = FMapShown ? QSize(view.ScaleWidth(), view.ScaleHeight()) : QSize(0, 0);
    MapBox->resize(size);
    FPictures.ResetViewSize();
}

void TMapEditorForm::Zoom(QAction *AAction)
{
    const QSize visible = ScrollboxMap->viewport()->size();
    ZoomAt(AAction->data().toInt(), QPoint(visible.width() / 2, visible.height() / 2));
}

void TMapEditorForm::ZoomAt(int ALevel, const QPoint &AViewportPoint)
{
    TEditGB &view = FPictures.View();
    QScrollBar *h = ScrollboxMap->horizontalScrollBar();
    QScrollBar *v = ScrollboxMap->verticalScrollBar();
    // In map pixels with the fraction kept: rounding to whole map pixels
    // would let the point drift at every step.
    const double before = double(view.ScaleCoefficient());
    const QPointF point((h->value() + AViewportPoint.x()) / before, (v->value() + AViewportPoint.y()) / before);
    view.SetScale(std::clamp(ALevel, 0, ZoomedOutLevel));
    aScalePlus->setEnabled(view.Scale() != 0);
    aScaleMinus->setEnabled(view.Scale() != ZoomedOutLevel);
    h->setValue(0);
    v->setValue(0);
    ResizeMapBox();
    RehighlightZone();
    const double after = double(view.ScaleCoefficient());
    h->setValue(qRound(point.x() * after) - AViewportPoint.x());
    v->setValue(qRound(point.y() * after) - AViewportPoint.y());
    MapBox->update();
}

void TMapEditorForm::RehighlightZone()
{
    if (const TZoneInfo *zone = FData.ZoneInfo(); zone && FMapShown)
        FPictures.HighlightZone(zone->ID());
}

int TMapEditorForm::ZoneIconAt(const QPoint &APoint) const
{
    const TScenarioInfo *scenario = FData.Scenario();
    if (scenario == nullptr || !FMapShown)
        return 0;
    const int zones = std::min<int>(FPictures.View().AreasCount(), int(scenario->GetZonesList().size()));
    const QPoint half(TMapPainter::IconSize / 2, TMapPainter::IconSize / 2);
    const QSize icon(TMapPainter::IconSize, TMapPainter::IconSize);
    for (int k = 1; k <= zones; ++k) {
        const QPoint p = TMapPainter::OutputPoint(FPictures, scenario->GetZonesList()[k - 1]->FPosition);
        if (QRect(p - half, icon).contains(APoint))
            return k;
    }
    return 0;
}

void TMapEditorForm::MapBoxMouseDown(QMouseEvent *AEvent)
{
    const QPoint point = AEvent->position().toPoint();
    // While a button is held Qt sends every move and the release to the
    // map box: the capture comes with the press.
    if (AEvent->button() == Qt::RightButton) {
        oldMouse = point;
        FPanning = true;
        return;
    }
    if (AEvent->button() == Qt::LeftButton && aBackground->isChecked()) {
        FBackgroundPage->MouseDown(point);
        return;
    }
    if (AEvent->button() != Qt::LeftButton || aBackground->isChecked() ||
        AEvent->modifiers().testFlag(Qt::ControlModifier))
        return;
    const int zone = ZoneIconAt(point);
    if (zone == 0)
        return;
    oldMouse = point;
    oldPos = FData.Scenario()->GetZonesList()[zone - 1]->FPosition;
    SelectZoneLine(zone - 1);
    isDrag = true;
}

void TMapEditorForm::MapBoxMouseMove(QMouseEvent *AEvent)
{
    const QPoint point = AEvent->position().toPoint();
    if (FPanning && AEvent->buttons().testFlag(Qt::RightButton)) {
        QScrollBar *h = ScrollboxMap->horizontalScrollBar();
        QScrollBar *v = ScrollboxMap->verticalScrollBar();
        h->setValue(h->value() + oldMouse.x() - point.x());
        v->setValue(v->value() + oldMouse.y() - point.y());
        return;
    }
    if (FBackgroundPage->Dragging()) {
        if (AEvent->buttons().testFlag(Qt::LeftButton))
            FBackgroundPage->MouseMove(point);
        return;
    }
    if (!isDrag || !AEvent->buttons().testFlag(Qt::LeftButton))
        return;
    const TEditGB &view = FPictures.View();
    const QPoint d(view.ConvertToDefaultScale(point.x() - oldMouse.x()),
                   view.ConvertToDefaultScale(point.y() - oldMouse.y()));
    const int zone = listIcons->currentRow() + 1;
    const TMapLabels labels = Labels();
    // Only what the icon and its labels covered before and cover now.
    const QRect before = FPainter.ZoneBounds(FPictures, labels, zone);
    TZoneEdits::MoveIcon(FData, zone, oldPos + d);
    MapBox->update(QRegion(before) + FPainter.ZoneBounds(FPictures, labels, zone));
}

void TMapEditorForm::MapBoxMouseUp(QMouseEvent *AEvent)
{
    const QPoint point = AEvent->position().toPoint();
    if (AEvent->button() == Qt::RightButton) {
        FPanning = false;
        return;
    }
    if (AEvent->button() == Qt::LeftButton && FBackgroundPage->Dragging()) {
        FBackgroundPage->MouseUp();
        return;
    }
    if (AEvent->button() != Qt::LeftButton || aBackground->isChecked())
        return;
    if (isDrag) {
        isDrag = false;
        const int row = listIcons->currentRow();
        if (QListWidgetItem *item = listIcons->item(row))
            item->setText(ZoneLine(row + 1));
        // Also a click without movement counts as an edit.
        FData.History().IconMoved(row + 1, oldPos);
        MapBox->update(FPainter.ZoneBounds(FPictures, Labels(), row + 1));
        return;
    }
    if (!FMapShown)
        return;
    const TEditGB &view = FPictures.View();
    const int area = view.GetAreaAt(view.ConvertToReal(point.x(), point.y()));
    if (AEvent->modifiers().testFlag(Qt::ControlModifier)) {
        if (FData.History().ToggleLink(area)) {
            RehighlightZone();
            MapBox->update();
        }
        return;
    }
    if (area != 0 && area <= listIcons->count())
        SelectZoneLine(area - 1);
}

void TMapEditorForm::SelectZoneLine(int ARow)
{
    listIcons->setCurrentRow(ARow);
    // The line may have been current already while the data module was not.
    if (FData.IsProjectLoaded() && (!FData.ZoneInfo() || FData.ZoneInfo()->ID() != ARow + 1))
        FData.SelectZone(ARow);
}

void TMapEditorForm::GenerateNeighbour()
{
    if (!FData.IsProjectLoaded())
        return;
    if (UserDialogs().Ask(this, InitCaption, QStringLiteral("Сгенерировать новые переходы между территориями?"),
                          false) != TAnswer::Yes)
        return;
    FData.History().GenerateLinks();
    RehighlightZone();
    MapBox->update();
}

void TMapEditorForm::SetGlobalMap()
{
    if (!FData.IsProjectLoaded())
        return;
    TfMapSelection dialog(this);
    if (!dialog.SelectMap(TZoneEdits::CurrentSharedMap(FData)) || dialog.MapName().isEmpty())
        return;
    const QString choice = dialog.MapName();
    if (choice.compare(TZoneEdits::CurrentSharedMap(FData), Qt::CaseInsensitive) == 0 ||
        (choice == TZoneEdits::LocalMap && TZoneEdits::CurrentSharedMap(FData).isEmpty()))
        return;
    FData.History().ChooseSharedMap(choice);
    UpdateCaption();
}

QString TMapEditorForm::ScenarioFolderPath() const
{
    const TCampaignController &controller = CampaignController();
    if (!FData.IsProjectLoaded() || controller.ScenarioName().isEmpty())
        return QString();
    QString folder = controller.ScenarioFolder();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    TDiskPathResolver &resolver = TDiskPathResolver::Instance();
    if (QFileInfo(folder).isAbsolute())
        return resolver.MapPath(folder);
    return resolver.MapPath(RequireFileManager().RealRootDirectory(), folder);
}

void TMapEditorForm::SaveSteps()
{
    TFileManager &files = RequireFileManager();
    files.ResetCache(QString(), coDropChanges);
    FPictures.SaveMapFiles();
    FData.SaveProject();
}

void TMapEditorForm::Save()
{
    if (!FData.IsProjectLoaded())
        return;
    if (FPictures.WrongSizes() &&
        UserDialogs().Ask(this, InitCaption,
                          QStringLiteral("Размеры тоновой и реальной карты не совпадают!") + QChar(13) +
                              QStringLiteral("Всёравно сохранить?"),
                          false) != TAnswer::Yes)
        return;
    const QString text = QStringLiteral("Saving %1...").arg(CampaignController().DisplayName());
    sbMain->showMessage(text);
    RunInBackground(
        this, text, [this](IProgress &) { SaveSteps(); },
        [this](std::exception_ptr AError) {
            ProjectChanged();
            if (!AError) {
                sbMain->showMessage(QStringLiteral("Saved"), 5000);
                return;
            }
            sbMain->clearMessage();
            QString message, details;
            ExceptionText(AError, message, details);
            UserDialogs().ShowError(this, InitCaption, QStringLiteral("The scenario was not saved: ") + message,
                                    details);
        });
}

void TMapEditorForm::ShowFolder()
{
    const QString folder = ScenarioFolderPath();
    if (folder.isEmpty())
        return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        UserDialogs().Warn(this, InitCaption, QStringLiteral("Cannot open the folder %1").arg(folder));
}

TItemEditorForm *TMapEditorForm::ItemEditor()
{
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
    if (!FData.IsProjectChanged())
        return true;
    switch (UserDialogs().Ask(this, InitCaption, AQuestion, true)) {
    case TAnswer::Cancel:
        return false;
    case TAnswer::Yes:
        try {
            SaveSteps();
        } catch (...) {
            // Going on now would lose the changes the save could not write.
            QString message, details;
            ExceptionText(std::current_exception(), message, details);
            UserDialogs().ShowError(this, InitCaption, QStringLiteral("The scenario was not saved: ") + message,
                                    details);
            ProjectChanged();
            return false;
        }
        return true;
    case TAnswer::No:
        break;
    }
    return true;
}

void TMapEditorForm::closeEvent(QCloseEvent *AEvent)
{
    if (!SaveOrDiscard(QStringLiteral("Save changes before quiting?"))) {
        AEvent->ignore();
        return;
    }
    Q_EMIT closing();
    AEvent->accept();
}

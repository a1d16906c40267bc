// The map window's actions, controls and menus, made once when it opens.
#include "windows/TMapEditorForm.h"

#include "editor/BackgroundObjectsModel.h"
#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/MainDataNotifier.h"
#include "editor/MapOperations.h"
#include "editor/ZoneEdits.h"
#include "editor/ZoneListModel.h"
#include "gamedata/ScenarioSettingsInfo.h"
#include "scenario/CampaignController.h"
#include "shell/FolderPlan.h"
#include "support/Exceptions.h"
#include "support/MainThread.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"
#include "windows/Accessibility.h"
#include "windows/AutosaveActions.h"
#include "windows/BackgroundObjectsPage.h"
#include "windows/BackgroundTask.h"
#include "windows/BandedScrollBars.h"
#include "windows/EditorLanguage.h"
#include "windows/FastTextDelegate.h"
#include "windows/HistoryActions.h"
#include "windows/KeyboardZoom.h"
#include "windows/MapBox.h"
#include "windows/MapDrawingOptions.h"
#include "windows/MapEditorLayout.h"
#include "windows/MapPicturesActions.h"
#include "windows/MapWheel.h"
#include "windows/RecentScenariosMenu.h"
#include "windows/ScriptsMenu.h"
#include "windows/SaveAsNewScenario.h"
#include "windows/ShortcutsHelp.h"
#include "windows/ZoneFinder.h"
#include "windows/ZoneSelectionActions.h"
#include "windows/TItemEditorForm.h"
#include "windows/TfErrorsList.h"
#include "windows/TfMapSelection.h"
#include "windows/TfTerritorySettings.h"
#include "windows/TfTools.h"
#include "windows/UserDialogs.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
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

namespace {

constexpr int RightPanelWidth = 194;

} // namespace

// Creates every action of the window with its caption, shortcut, check state and enabled state,
// and connects the triggers to the form's slots. It must run before CreateControls and
// CreateMenus, which place these actions. It also fills FLabelActions, which CreateMenus reads to
// build the labels submenu.
void TMapEditorForm::CreateActions()
{
    // Every action is parented to the window, which deletes it and lets the findChildren loop
    // further down reach it. A hint, when given, serves as both tooltip and status-bar text, so
    // the one-symbol toolbar captions still say what they do.
    auto make = [this](const QString &ACaption, const QString &AHint = QString()) {
        auto *action = new QAction(ACaption, this);
        if (!AHint.isEmpty()) {
            action->setToolTip(AHint);
            action->setStatusTip(AHint);
        }
        return action;
    };
    aOpen = make(tr("Загрузить/Создать сценарий"));
    aOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    aSave = make(tr("Сохранить сценарий"));
    aSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    aSave->setEnabled(false);
    aShowFolder = make(tr("Показать папку сценария"));
    aSaveBitmap = make(tr("Сохранить тоновую карту"));
    aCustomToneMap = make(tr("Загрузить тоновую карту"));
    aCustomTerritoryMap = make(tr("Загрузить карту местности"));
    aGenerateNeighbour = make(tr("Создать переходы"));
    aSetGlobalMap = make(tr("Выбрать общую карту..."));

    // One row per map-label toggle: where to store the action, its object name, its untranslated
    // caption, the TMapLabels flag it stands for and the digit that goes with Ctrl.
    struct TLabelAction {
        QAction **Action;
        const char *Name;
        const char *Caption;
        TMapLabel Label;
        int Key; // Ctrl + digit, 0 for none
    };
    // Captions are only marked with QT_TR_NOOP here and translated through tr in the loop, so the
    // table can stay a constant array of plain C strings. The first ten rows take Ctrl+1 through
    // Ctrl+9 and then Ctrl+0. The last row has Key 0 and gets no shortcut.
    const TLabelAction labels[] = {
        {&aMapID, "aMapID", QT_TR_NOOP("ID"), mlID, Qt::Key_1},
        {&aMapName, "aMapName", QT_TR_NOOP("Name"), mlName, Qt::Key_2},
        {&aMapLocation, "aMapLocation", QT_TR_NOOP("Location"), mlLocation, Qt::Key_3},
        {&aMapControl, "aMapControl", QT_TR_NOOP("Control"), mlControl, Qt::Key_4},
        {&aMapUnits, "aMapUnits", QT_TR_NOOP("Units"), mlUnits, Qt::Key_5},
        {&aMapTerrainType, "aMapTerrainType", QT_TR_NOOP("Terrain type"), mlTerrainType, Qt::Key_6},
        {&aMapArtifacts, "aMapArtifacts", QT_TR_NOOP("Artifacts"), mlArtifacts, Qt::Key_7},
        {&aMapRecruits, "aMapRecruits", QT_TR_NOOP("Recruits"), mlRecruits, Qt::Key_8},
        {&aMapMutants, "aMapMutants", QT_TR_NOOP("Mutants"), mlMutants, Qt::Key_9},
        {&aMapMutantsActivity, "aMapMutantsActivity", QT_TR_NOOP("Mutants activity"), mlMutantsActivity, Qt::Key_0},
        {&aMapUnitsToBlock, "aMapUnitsToBlock", QT_TR_NOOP("Units to block"), mlUnitsToBlock, 0},
    };
    // Each toggle starts checked exactly when its flag is set in the painter's defaults, so the
    // menu agrees with the first drawing of the map.
    const TMapLabels defaults = TMapPainter::Defaults();
    for (const TLabelAction &label : labels) {
        QAction *action = make(tr(label.Caption));
        action->setObjectName(QString::fromLatin1(label.Name));
        action->setCheckable(true);
        action->setChecked(defaults.testFlag(label.Label));
        if (label.Key != 0)
            action->setShortcut(QKeySequence(Qt::CTRL | label.Key));
        // Toggling changes no data; it only schedules a repaint of the map.
        connect(action, &QAction::triggered, this, [this] { MapBox->update(); });
        *label.Action = action;
        // Pairs each action with its flag in table order; CreateMenus adds them to the labels
        // submenu in this order, and CreateParts passes the same list to TMapEditorLayout.
        FLabelActions.emplace_back(action, label.Label);
    }

    aZoneInfo = make(tr("Настройки зоны"));
    aZoneInfo->setCheckable(true);
    aErrorsList = make(tr("Список ошибок"));
    aItemsEditor = make(tr("Редактор предметов"));

    // The border and background switches and zoom-in start disabled; nothing in this method
    // enables them.
    aBorders = make(QStringLiteral("V"), tr("Переключение между картами"));
    aBorders->setCheckable(true);
    aBorders->setEnabled(false);
    aBackground = make(QStringLiteral("^"), tr("Выбор фоновых объектов"));
    aBackground->setCheckable(true);
    aBackground->setEnabled(false);
    aScalePlus = make(QStringLiteral("+"), tr("Увеличить масштаб"));
    // The zoom buttons keep the level they jump to in their action data: plus goes to level 0,
    // minus goes to ZoomedOutLevel. The triggers read data() when fired, so changing the data
    // later retargets a button without reconnecting it.
    aScalePlus->setData(0);
    aScalePlus->setEnabled(false);
    aScaleMinus = make(QStringLiteral("-"), tr("Уменьшить масштаб"));
    aScaleMinus->setData(ZoomedOutLevel);

    aAddObj = make(tr("Добавить объект"));
    aDelObj = make(tr("Удалить объект"));
    aDelObj->setEnabled(false);
    actionSwapZones = make(tr("Swap"), tr("Swap two selected zones"));
    actionSwapZones->setEnabled(false);

    // Passing an empty hint leaves the tooltip unset; only the status tip below describes Quit.
    aQuit = make(tr("Выход"), QString());
    // Platforms that leave Quit to the window system (no binding) get Ctrl+Q too.
    aQuit->setShortcuts(QKeySequence::keyBindings(QKeySequence::Quit).isEmpty()
                            ? QList<QKeySequence> {QKeySequence(Qt::CTRL | Qt::Key_Q)}
                            : QKeySequence::keyBindings(QKeySequence::Quit));
    // With QuitRole, platforms that keep Quit in an application menu move the action there instead
    // of leaving it in File.
    aQuit->setMenuRole(QAction::QuitRole);
    aQuit->setStatusTip(tr("Close the editor (unsaved changes are asked about first)"));
    // Through the window's close, so the same question comes first.
    connect(aQuit, &QAction::triggered, this, &QWidget::close);

    // Tests and automation find the actions by these names.
    SetObjectNames({
        {aOpen, "aOpen"},
        {aSave, "aSave"},
        {aShowFolder, "aShowFolder"},
        {aSaveBitmap, "aSaveBitmap"},
        {aCustomToneMap, "aCustomToneMap"},
        {aCustomTerritoryMap, "aCustomTerritoryMap"},
        {aGenerateNeighbour, "aGenerateNeighbour"},
        {aSetGlobalMap, "aSetGlobalMap"},
        {aZoneInfo, "aZoneInfo"},
        {aErrorsList, "aErrorsList"},
        {aItemsEditor, "aItemsEditor"},
        {aBorders, "aBorders"},
        {aBackground, "aBackground"},
        {aScalePlus, "aScalePlus"},
        {aScaleMinus, "aScaleMinus"},
        {aAddObj, "aAddObj"},
        {aDelObj, "aDelObj"},
        {actionSwapZones, "actionSwapZones"},
        {aQuit, "aQuit"},
    });

    // Every action answers its shortcut wherever the focus is in the window.
    for (QAction *action : findChildren<QAction *>())
        addAction(action);

    connect(aOpen, &QAction::triggered, this, &TMapEditorForm::OpenCatalogue);
    connect(aSave, &QAction::triggered, this, &TMapEditorForm::Save);
    connect(aShowFolder, &QAction::triggered, this, &TMapEditorForm::ShowFolder);
    connect(aGenerateNeighbour, &QAction::triggered, this, &TMapEditorForm::GenerateNeighbour);
    connect(aSetGlobalMap, &QAction::triggered, this, &TMapEditorForm::SetGlobalMap);
    connect(aErrorsList, &QAction::triggered, this, &TMapEditorForm::ShowErrorsList);
    // show, raise and activateWindow together bring the item editor to the front with focus, also
    // when it is already open behind the map.
    connect(aItemsEditor, &QAction::triggered, this, [this] {
        TItemEditorForm *editor = ItemEditor();
        editor->show();
        editor->raise();
        editor->activateWindow();
    });
    connect(aScalePlus, &QAction::triggered, this, [this] { ZoomAtMiddle(aScalePlus->data().toInt()); });
    connect(aScaleMinus, &QAction::triggered, this, [this] { ZoomAtMiddle(aScaleMinus->data().toInt()); });
    // Checked shows the background-objects page and unchecked shows the zones page. The page
    // switches before ChooseTool is called and before the map repaints.
    connect(aBackground, &QAction::toggled, this, [this](bool AChecked) {
        pgc1->setCurrentWidget(AChecked ? tsBackgroundObjs : tsZones);
        ChooseTool();
        MapBox->update();
    });
}

// Builds the window's widgets: the tool bar, the scrollable map, the right-hand stack of zone and
// background-object pages, the splitter holding them, the zone settings dock and the status bar.
// It needs the actions from CreateActions. It sets MapBox, listIcons, pgc1, splitterMap, tlb1 and
// sbMain, which CreateParts later uses.
void TMapEditorForm::CreateControls()
{
    tlb1 = addToolBar(tr("Tools"));
    tlb1->setObjectName(QStringLiteral("tlb1"));
    tlb1->setAccessibleName(tr("Tools"));
    // The tool bar is fixed at the top; its actions are still reachable by shortcut because
    // CreateActions also added them to the window.
    tlb1->setMovable(false);
    tlb1->addAction(aBorders);
    tlb1->addAction(aBackground);
    tlb1->addSeparator();
    tlb1->addAction(aScalePlus);
    tlb1->addAction(aScaleMinus);
    // One-character captions: wider buttons and a bold face keep them easy to hit and read.
    for (QAction *action : tlb1->actions())
        if (QWidget *button = tlb1->widgetForAction(action)) {
            // The button's visible text is a single symbol such as + or -, so screen readers get
            // the tooltip instead.
            button->setAccessibleName(action->toolTip());
            button->setMinimumSize(28, 26);
            QFont font = button->font();
            font.setBold(true);
            button->setFont(font);
        }

    MapBox = new TMapBox(*this);
    MapBox->setObjectName(QStringLiteral("MapBox"));
    // With setWidgetResizable(false) the scroll area never resizes the map widget, so the map
    // stays 0 by 0, with no scroll range, until something else sizes it.
    MapBox->resize(0, 0);
    ScrollboxMap = new QScrollArea;
    ScrollboxMap->setObjectName(QStringLiteral("ScrollboxMap"));
    ScrollboxMap->setAccessibleName(tr("Map area"));
    ScrollboxMap->setBackgroundRole(QPalette::Dark);
    ScrollboxMap->setWidget(MapBox);
    ScrollboxMap->setWidgetResizable(false);

    // Right panel: the zones page and the background objects page, tabs hidden.
    pgc1 = new QStackedWidget;
    pgc1->setObjectName(QStringLiteral("pgc1"));
    pgc1->setAccessibleName(tr("Panel"));
    tsZones = new QWidget;
    tsZones->setObjectName(QStringLiteral("tsZones"));
    tsZones->setAccessibleName(tr("Zones page"));
    grpZones = new QGroupBox(tr("Zones - Icons"));
    grpZones->setAccessibleName(grpZones->title());
    auto *zonesTools = new QToolBar;
    zonesTools->setAccessibleName(tr("Zone tools"));
    zonesTools->addAction(actionSwapZones);
    // widgetForAction gives null when the tool bar made no button for the action, hence the check.
    if (QWidget *button = zonesTools->widgetForAction(actionSwapZones)) {
        button->setObjectName(QStringLiteral("bSwapZones"));
        button->setAccessibleName(actionSwapZones->text());
    }
    // The zone list reads zones from FData and their pictures from FPictures; the form owns the
    // model.
    FZoneModel = new TZoneListModel(FData, FPictures, this);
    listIcons = new QListView;
    listIcons->setObjectName(QStringLiteral("listIcons"));
    listIcons->setAccessibleName(tr("Zones"));
    listIcons->setContextMenuPolicy(Qt::CustomContextMenu);
    listIcons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Thousands of zones on a large map: rows of one height are laid out
    // without asking each for its line, and lines are drawn from kept texts.
    listIcons->setUniformItemSizes(true);
    listIcons->setItemDelegate(new TFastTextDelegate(listIcons));
    listIcons->setModel(FZoneModel);
    // The scroll bar, too, is drawn again on every selection that scrolls the list.
    PaintScrollBarsInBands(listIcons);
    // The menu is a child of the list and is deleted with it. The lambda below captures it by
    // pointer, and mapToGlobal turns the request position into the screen position popup needs.
    auto *menuSwapIndexes = new QMenu(listIcons);
    menuSwapIndexes->setObjectName(QStringLiteral("menuSwapIndexes"));
    menuSwapIndexes->setAccessibleName(tr("Zone list menu"));
    menuSwapIndexes->addAction(actionSwapZones);
    connect(listIcons, &QWidget::customContextMenuRequested, this,
            [this, menuSwapIndexes](const QPoint &APos) { menuSwapIndexes->popup(listIcons->mapToGlobal(APos)); });
    // aZoneInfo is checkable, so each double click flips it: the first shows the zone settings and
    // the next one hides them again.
    connect(listIcons, &QAbstractItemView::doubleClicked, aZoneInfo, &QAction::trigger);
    auto *zonesLayout = new QVBoxLayout(grpZones);
    zonesLayout->addWidget(zonesTools);
    zonesLayout->addWidget(listIcons);
    auto *zonesPage = new QVBoxLayout(tsZones);
    zonesPage->setContentsMargins(0, 0, 0, 0);
    zonesPage->addWidget(grpZones);

    tsBackgroundObjs = new QWidget;
    tsBackgroundObjs->setObjectName(QStringLiteral("tsBackgroundObjs"));
    tsBackgroundObjs->setAccessibleName(tr("Map objects page"));
    grpObjects = new QGroupBox(tr("Объекты карты"));
    grpObjects->setAccessibleName(grpObjects->title());
    auto *objectButtons = new QHBoxLayout;
    // setDefaultAction ties each button's text, enabled state and click to its action, so
    // aDelObj's disabled state greys its button too.
    for (QAction *action : {aAddObj, aDelObj}) {
        auto *button = new QToolButton;
        button->setDefaultAction(action);
        button->setAccessibleName(action->text());
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        objectButtons->addWidget(button);
    }
    FObjectsModel = new TBackgroundObjectsModel(FPictures, this);
    listObjs = new QListView;
    listObjs->setObjectName(QStringLiteral("listObjs"));
    listObjs->setAccessibleName(tr("Objects"));
    listObjs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listObjs->setModel(FObjectsModel);
    auto *objectsLayout = new QVBoxLayout(grpObjects);
    objectsLayout->addLayout(objectButtons);
    objectsLayout->addWidget(listObjs);
    auto *objectsPage = new QVBoxLayout(tsBackgroundObjs);
    objectsPage->setContentsMargins(0, 0, 0, 0);
    objectsPage->addWidget(grpObjects);

    pgc1->addWidget(tsZones);
    pgc1->addWidget(tsBackgroundObjs);
    // Zones are shown first, matching aBackground's unchecked start; its toggled handler switches
    // between these two pages.
    pgc1->setCurrentWidget(tsZones);

    splitterMap = new QSplitter(Qt::Horizontal);
    splitterMap->setObjectName(QStringLiteral("splitterMap"));
    splitterMap->setAccessibleName(tr("Splitter"));
    splitterMap->addWidget(ScrollboxMap);
    splitterMap->addWidget(pgc1);
    splitterMap->setStretchFactor(0, 1);
    splitterMap->setStretchFactor(1, 0);
    // The map gets the window's width minus the panel and the panel gets RightPanelWidth, for
    // example 806 and 194 in a window 1000 pixels wide. The stretch factors send later resizes to
    // the map alone.
    splitterMap->setSizes({width() - RightPanelWidth, RightPanelWidth});
    setCentralWidget(splitterMap);

    // The zone's settings dock at the right; aZoneInfo shows and hides them.
    fTerritorySettings = new TfTerritorySettings(FData, aZoneInfo, this);
    addDockWidget(Qt::RightDockWidgetArea, fTerritorySettings);
    // aZoneInfo is created unchecked, so the dock starts hidden. resizeDocks sets the dock to its
    // size-hint width, so it opens at a usable width when shown.
    fTerritorySettings->setVisible(aZoneInfo->isChecked());
    resizeDocks({fTerritorySettings}, {fTerritorySettings->sizeHint().width()}, Qt::Horizontal);
    // With MapBox as the context object, the connection goes away if MapBox is destroyed.
    connect(fTerritorySettings, &TfTerritorySettings::zoneEdited, MapBox, [this] { MapBox->update(); });

    sbMain = statusBar();
    sbMain->setAccessibleName(tr("Status"));
    sbMain->showMessage(NoProjectHint());

    // Gathered only after listIcons and every listed action exist, so no entry is null here.
    FBoundToProject = {listIcons,        aItemsEditor,   aSaveBitmap, aSetGlobalMap, aCustomTerritoryMap,
                       aCustomToneMap,   aGenerateNeighbour, aZoneInfo, aShowFolder, aAddObj};
}

// Builds the menu bar in the order File, Map, View, Edit from the actions of CreateActions.
// FLabelActions fills the labels submenu. CreateHistory puts undo and redo at the top of Edit and
// adds the history dock's toggle to View. The Edit menu also gets the item editor and the
// still-empty locale menu.
void TMapEditorForm::CreateMenus()
{
    menuBar()->setAccessibleName(tr("Main menu"));
    QMenu *file = menuBar()->addMenu(tr("File"));
    file->addActions({aOpen, aSave, aShowFolder, aSaveBitmap});
    QMenu *map = menuBar()->addMenu(tr("Map"));
    map->addActions({aCustomToneMap, aCustomTerritoryMap, aGenerateNeighbour, aSetGlobalMap});
    QMenu *view = menuBar()->addMenu(tr("View"));
    QMenu *labels = view->addMenu(tr("Подписи на карте"));
    labels->setObjectName(QStringLiteral("mmLabels"));
    for (const auto &[action, label] : FLabelActions)
        labels->addAction(action);
    view->addAction(aZoneInfo);
    view->addAction(aErrorsList);
    QMenu *edit = menuBar()->addMenu(tr("Edit"));
    // Found by these names whatever the language.
    file->setObjectName(QStringLiteral("mmFile"));
    map->setObjectName(QStringLiteral("mmMap"));
    view->setObjectName(QStringLiteral("mmView"));
    edit->setObjectName(QStringLiteral("mmEdit"));
    // Called before aItemsEditor is added, so undo, redo and their separator come first in Edit.
    // The history toggle lands in View after the zone-settings and error-list actions.
    CreateHistory(edit, view);
    edit->addAction(aItemsEditor);
    mmLocale = edit->addMenu(tr("Активная локализация карты"));
    mmLocale->setObjectName(QStringLiteral("mmLocale"));
    // Titles may hold mnemonic ampersands, so "&File" would become the accessible name "File".
    for (QMenu *menu : {file, map, view, labels, edit, mmLocale})
        menu->setAccessibleName(menu->title().remove(QLatin1Char('&')));
}

// The parts of the window with a job of their own, in the order they add
// to the menus.
void TMapEditorForm::CreateParts()
{
    // The results of MenuTitled are dereferenced, so CreateMenus must have made these menus first.
    // Each part then appends its entries in construction order, so recent scenarios, save-as and
    // autosave come in File before the separator and Quit.
    QMenu &file = *MenuTitled(QStringLiteral("File"));
    QMenu &view = *MenuTitled(QStringLiteral("View"));
    QMenu &edit = *MenuTitled(QStringLiteral("Edit"));
    FRecent = new TRecentScenariosMenu(*this, file, aSave);
    FSaveAs = new TSaveAsNewScenario(*this, file, aShowFolder);
    // After a save-as the recent list records the scenario now open.
    connect(FSaveAs, &TSaveAsNewScenario::savedAs, FRecent, &TRecentScenariosMenu::RememberCurrent);
    FAutosave = new TAutosaveActions(*this, file);
    file.addSeparator();
    file.addAction(aQuit);
    FDrawing = new TMapDrawingOptions(*this, view, aZoneInfo);
    FKeyboardZoom = new TKeyboardZoom(*this, view, aZoneInfo);
    FLanguage = new TLanguageMenu(*this, view);
    FWheel = new TMapWheel(*this, *ScrollboxMap, *MapBox);
    FFinder = new TZoneFinder(*this, *tlb1, edit);
    FShortcuts = new TShortcutsHelp(*this, *menuBar());
    new TScriptsMenu(*this, *menuBar()); // a child of the window
    FLayout = new TMapEditorLayout(*this, *splitterMap, *aZoneInfo, FLabelActions);
    // The list's current line and selection, the Select menu.
    FZoneSelection = new TZoneSelectionActions(*this, *listIcons, *menuBar(), *sbMain);
    // The settings dock gets a pointer to the selection held by FZoneSelection, so FZoneSelection
    // must exist before this call.
    fTerritorySettings->SetSelection(&FZoneSelection->Selection());
}

// Undo and redo at the top of the Edit menu, the history in a dock the View
// menu shows; every step through it repaints what it touched.
void TMapEditorForm::CreateHistory(QMenu *AEdit, QMenu *AView)
{
    // The undo actions and the history view share this one stack owned by the data's history.
    QUndoStack &stack = FData.History().Stack();
    const THistoryActions history = CreateHistoryActions(this, stack);
    aUndo = history.Undo;
    aRedo = history.Redo;
    AEdit->addActions({aUndo, aRedo});
    AEdit->addSeparator();

    auto *dock = new QDockWidget(tr("История правок"), this);
    dock->setObjectName(QStringLiteral("dockHistory"));
    auto *view = new QUndoView(&stack, dock);
    // This caption labels the entry for the state before any edit.
    view->setEmptyLabel(tr("<открыт сценарий>"));
    view->setAccessibleName(dock->windowTitle());
    dock->setWidget(view);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    // The dock starts hidden; its toggleViewAction both shows and hides it and stays checked in
    // step with its visibility.
    dock->hide();
    AView->addAction(dock->toggleViewAction());
    // HistoryMoved runs on every index change: undo, redo, a new edit, or a click on an entry in
    // the QUndoView.
    connect(&stack, &QUndoStack::indexChanged, this, &TMapEditorForm::HistoryMoved);
}

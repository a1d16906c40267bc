#pragma once

#include "editor/MapPainter.h"
#include "editor/MapPictures.h"
#include "editor/MapView.h"
#include "support/ObserversList.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <vector>

class QAction;
class QGroupBox;
class QListView;
class QMenu;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class TAutosave;
class TAutosaveActions;
class TBackgroundObjectsModel;
class TBackgroundObjectsPage;
class TBackgroundObjectTool;
class TfErrorsList;
class TfKeyboardShortcuts;
class TfTerritorySettings;
class TfTools;
class TItemEditorForm;
class TMainData;
class TMainDataNotifier;
class TMapBox;
class TMapDrawingOptions;
class TMapEditorLayout;
class TMapPicturesActions;
class TMapWheel;
class TKeyboardZoom;
class TPanTool;
class TRecentScenariosMenu;
class TSaveAsNewScenario;
class TShortcutsHelp;
class TLanguageMenu;
class TZoneFinder;
class TZoneIconTool;
class TZoneListModel;
class TZoneSelection;
class TZoneSelectionActions;

// The editor's main window: the territory map of the open project, the
// zone list, the menus and tool bar with every action, saving and the
// question before losing changes. Its other jobs are parts it owns, one
// job each; what the mouse does on the map is the current tool's.
class TMapEditorForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMapEditorForm(TMainData &AData, QWidget *AParent = nullptr);
    ~TMapEditorForm() override;

    // The windows the actions show; created after this one at start-up.
    void SetCatalogue(TfTools *ACatalogue);
    void SetErrorsList(TfErrorsList *AErrorsList);

    TMainData &Data() const { return FData; }
    TMapPictures &Pictures() { return FPictures; }
    // This window's view of the pictures: zoom, scroll, highlights.
    TMapView &MapView() { return FMapView; }
    const TMapPainter &Painter() const { return FPainter; }
    TMapPainter &Painter() { return FPainter; }
    // The item editor that aItemsEditor shows, made on first use.
    TItemEditorForm *ItemEditor();
    TfTools *Catalogue() const;
    // Asks AQuestion when the project has changes and saves on Yes; false
    // when the modder cancelled or the save failed (the error was shown).
    bool SaveOrDiscard(const QString &AQuestion);
    // The main menu titled ATitle ("&" left out), nullptr when there is none.
    QMenu *MenuTitled(const QString &ATitle) const;
    // The labels whose actions are checked.
    TMapLabels Labels() const;
    // The map may be drawn: a map was loaded since the last project load began.
    bool MapShown() const { return FMapShown; }
    // The scenario folder on disk, as aShowFolder opens it ("" without project).
    QString ScenarioFolderPath() const;
    // The zone list (row k - 1: zone k) and the background-object list:
    // views over models that follow the data module and the pictures.
    QListView *ZoneList() const { return listIcons; }
    QListView *ObjectList() const { return listObjs; }
    // The background-objects page's behaviour (the object list, aAddObj, aDelObj).
    TBackgroundObjectsPage &BackgroundPage() const { return *FBackgroundPage; }
    // Zoom level ALevel (0 to 4) keeping the map point under AViewportPoint
    // (pixels of the map area's viewport) in place.
    void ZoomAt(int ALevel, const QPoint &AViewportPoint);
    // Zoom level ALevel about the middle of the map area.
    void ZoomAtMiddle(int ALevel);
    void UpdateCaption();

    // What the window's parts and tools ask of it.
    void RepaintMap();
    // The paint-box pixel at the top-left corner of the map area, and the
    // size of the map area.
    QPoint ScrollPosition() const;
    QSize VisibleSize() const;
    // The map scrolled so that ATopLeft (paint-box pixels) is at the corner.
    void ScrollTo(const QPoint &ATopLeft);
    void ShowStatus(const QString &AText, int ATimeout = 0);
    void ClearStatus();
    // The window follows a new picture (a load, or a step of the history
    // over one): actions, sizes, highlight (the lists follow by themselves).
    void PictureChanged();
    // The background-objects page is shown and the map picks objects.
    bool ObjectsShown() const;
    bool DraggingObject() const;
    // Zone AZone (from 1) becomes current, in the list and the data module,
    // and the one selected.
    void SelectZone(int AZone);
    // The zones selected in this window: what edits of several zones apply to.
    TZoneSelection &Selection() const;
    // The current zone's highlight built again (its links or the zoom changed).
    void RehighlightZone();

    // For the editor's start-up, its screenshots and the tests.
    TAutosave &Autosave() const;
    // At start: a recovery left by a run that did not end is offered
    // (restore, or discard). True when it was restored.
    bool OfferRecovery();
    // Selects the first zone matching AText and scrolls it to the middle.
    bool FindZone(const QString &AText);
    // The find field holds AText and offers its matches.
    void OfferZoneMatches(const QString &AText);
    TfTerritorySettings &TerritorySettings() const { return *fTerritorySettings; }
    // Shows the shortcuts table (not modally), made on first use.
    TfKeyboardShortcuts *ShowShortcuts();

    static QString InitCaptionText();
    // The most zoomed-out level of the view.
    static constexpr int ZoomedOutLevel = 4;
    static QString NoProjectHint();


Q_SIGNALS:
    // The window accepted closing (saved, or changes given up).
    void closing();

protected:
    void closeEvent(QCloseEvent *AEvent) override;

private:
    void CreateActions();
    void CreateControls();
    void CreateMenus();
    void CreateHistory(QMenu *AEdit, QMenu *AView);
    void CreateParts();
    void HistoryMoved();
    // Enabled of the project-dependent actions and controls.
    void BindToProjectLoaded(bool ALoaded);
    void ProjectChanged();
    void BeforeProjectLoaded();
    // On the thread that announced the map.
    void MapLoadedOnLoader();
    void MapLoaded();
    void ProjectLoaded();
    void ZoneScroll();
    void RebuildLocaleMenu();
    void ResizeMapBox();
    void Save();
    void GenerateNeighbour();
    void SetGlobalMap();
    // The map's mouse goes to the object tool while objects are shown.
    void ChooseTool();
    void ShowFolder();
    void ShowErrorsList();
    void OpenCatalogue();

    // Actions, named as the rest of the editor refers to them (also their
    // object names).
    QAction *aOpen, *aSave, *aShowFolder, *aSaveBitmap, *aQuit;
    QAction *aCustomToneMap, *aCustomTerritoryMap, *aGenerateNeighbour, *aSetGlobalMap;
    QAction *aMapID, *aMapName, *aMapLocation, *aMapControl, *aMapUnits, *aMapTerrainType, *aMapArtifacts,
        *aMapRecruits, *aMapMutants, *aMapMutantsActivity, *aMapUnitsToBlock;
    QAction *aZoneInfo, *aErrorsList, *aItemsEditor;
    QAction *aUndo, *aRedo;
    QAction *aBorders, *aBackground, *aScalePlus, *aScaleMinus;
    QAction *aAddObj, *aDelObj, *actionSwapZones;

    // Controls.
    QToolBar *tlb1;
    QScrollArea *ScrollboxMap;
    TMapBox *MapBox;
    QSplitter *splitterMap;
    QStackedWidget *pgc1;
    QWidget *tsZones, *tsBackgroundObjs;
    QGroupBox *grpZones, *grpObjects;
    QMenu *mmLocale;
    QStatusBar *sbMain;
    TfTerritorySettings *fTerritorySettings;

    TMainData &FData;
    TMainDataNotifier *FNotifier;
    TSubscription FBeforeLoad;
    TSubscription FBeforeMapReplaced;
    // The data module's pictures of the map this window shows.
    TMapPictures &FPictures;
    TMapView FMapView;
    // The pictures' generation the window shows (see TMapPictures::Generation).
    int FShownGeneration = -1;
    TMapPainter FPainter;
    QString InitCaption;
    bool FMapShown = false;
    QPointer<TfTools> FCatalogue;
    QPointer<TfErrorsList> FErrorsList;
    QPointer<TItemEditorForm> FItemEditor;
    std::vector<std::pair<QAction *, TMapLabel>> FLabelActions;
    std::vector<QObject *> FBoundToProject;
    QListView *listIcons = nullptr;
    QListView *listObjs = nullptr;
    TZoneListModel *FZoneModel = nullptr;
    TBackgroundObjectsModel *FObjectsModel = nullptr;
    TBackgroundObjectsPage *FBackgroundPage = nullptr;

    // The map's tools: the right button pans whatever the other one is.
    std::unique_ptr<TPanTool> FPanTool;
    std::unique_ptr<TZoneIconTool> FZoneTool;
    std::unique_ptr<TBackgroundObjectTool> FObjectTool;

    // The parts, in the order they add to the menus.
    TSaveAsNewScenario *FSaveAs = nullptr;
    TRecentScenariosMenu *FRecent = nullptr;
    TAutosaveActions *FAutosave = nullptr;
    TMapDrawingOptions *FDrawing = nullptr;
    TKeyboardZoom *FKeyboardZoom = nullptr;
    TMapWheel *FWheel = nullptr;
    TZoneFinder *FFinder = nullptr;
    TShortcutsHelp *FShortcuts = nullptr;
    TZoneSelectionActions *FZoneSelection = nullptr;
    TLanguageMenu *FLanguage = nullptr;
    TMapEditorLayout *FLayout = nullptr;
    std::unique_ptr<TMapPicturesActions> FPictureActions;
    // Last: it ends before the pictures go, as the map-loaded handler uses them.
    TSubscription FMapLoaded;
};

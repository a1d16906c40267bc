#pragma once

#include "editor/MapPainter.h"
#include "editor/MapPictures.h"
#include "support/ObserversList.h"

#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QMouseEvent;

class QGroupBox;
class QListWidget;
class QMenu;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class QToolButton;
class TMainData;
class TMainDataNotifier;
class TMapEditorConveniences;
class TMapEditorExtras;
class TMapPicturesActions;
class TBackgroundObjectsPage;
class TfErrorsList;
class TfTerritorySettings;
class TfTools;
class TItemEditorForm;
class TMapEditorForm;

// The paint box of the map area: the map as the editor paints it, sized to
// the picture at the current zoom level.
class TMapBox : public QWidget
{
    Q_OBJECT
public:
    explicit TMapBox(TMapEditorForm &AForm);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    TMapEditorForm &FForm;
};

// The editor's main window: the territory map of the open project, the
// zone list, the menus and tool bar with every action, saving and the
// question before losing changes.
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
    const TMapPainter &Painter() const { return FPainter; }
    // The item editor that aItemsEditor shows, made on first use.
    TItemEditorForm *ItemEditor();
    TMapPainter &Painter() { return FPainter; }
    TfTools *Catalogue() const;
    // Asks AQuestion when the project has changes and saves on Yes; false
    // when the modder cancelled or the save failed (the error was shown).
    bool SaveOrDiscard(const QString &AQuestion);
    // Save as, recent scenarios, layout, wheel zoom, zone borders, find, autosave.
    TMapEditorExtras *Extras() const { return FExtras; }
    // Quit, keyboard zoom, link lines, decluttered labels, the shortcuts table.
    TMapEditorConveniences *Conveniences() const { return FConveniences; }
    // The main menu titled ATitle ("&" left out), nullptr when there is none.
    QMenu *MenuTitled(const QString &ATitle) const;
    // The labels whose actions are checked.
    TMapLabels Labels() const;
    // The map may be drawn: a map was loaded since the last project load began.
    bool MapShown() const { return FMapShown; }
    // The scenario folder on disk, as aShowFolder opens it ("" without project).
    QString ScenarioFolderPath() const;

    // The map box's mouse (paint-box pixels).
    void MapBoxMouseDown(QMouseEvent *AEvent);
    void MapBoxMouseMove(QMouseEvent *AEvent);
    void MapBoxMouseUp(QMouseEvent *AEvent);
    // The line of listIcons for zone AZone (from 1).
    QString ZoneLine(int AZone) const;
    // The background-objects page's behaviour (listObjs, aAddObj, aDelObj, picking).
    TBackgroundObjectsPage &BackgroundPage() const { return *FBackgroundPage; }
    // Zoom level ALevel (0 to 4) keeping the map point under AViewportPoint
    // (pixels of the map area's viewport) in place.
    void ZoomAt(int ALevel, const QPoint &AViewportPoint);
    void UpdateCaption();

    // Actions, named as the rest of the editor refers to them.
    QAction *aOpen, *aSave, *aShowFolder, *aSaveBitmap;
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
    QListWidget *listIcons, *listObjs;
    QMenu *mmLocale;
    QStatusBar *sbMain;
    TfTerritorySettings *fTerritorySettings;

    static const QString InitCaptionText;
    // The most zoomed-out level of the view.
    static constexpr int ZoomedOutLevel = 4;
    static QString NoProjectHint();

Q_SIGNALS:
    // The window accepted closing (saved, or changes given up).
    void closing();

protected:
    void closeEvent(QCloseEvent *AEvent) override;

private:
    friend class TMapPicturesActions;

    void CreateActions();
    void CreateControls();
    void CreateMenus();
    void CreateHistory(QMenu *AEdit, QMenu *AView);
    void HistoryMoved();
    // Enabled of the project-dependent actions and controls.
    void BindToProjectLoaded(bool ALoaded);
    void ProjectChanged();
    void BeforeProjectLoaded();
    void MapLoaded();
    void ProjectLoaded();
    void ZoneScroll();
    void RebuildZoneList();
    void RebuildLocaleMenu();
    void ResizeMapBox();
    void Zoom(QAction *AAction);
    void Save();
    void GenerateNeighbour();
    void SetGlobalMap();
    // The first zone (from 1) whose icon square holds the paint-box point, 0: none.
    int ZoneIconAt(const QPoint &APoint) const;
    // The current zone's highlight built again (its links or the zoom changed).
    void RehighlightZone();
    // Line ARow of listIcons and its zone become current.
    void SelectZoneLine(int ARow);
    void ShowFolder();
    void ShowErrorsList();
    void OpenCatalogue();

    TMainData &FData;
    TMainDataNotifier *FNotifier;
    TSubscription FBeforeLoad;
    TSubscription FBeforeMapReplaced;
    // The data module's pictures of the map this window shows.
    TMapPictures &FPictures;
    // The pictures' generation the window shows (see TMapPictures::Generation).
    int FShownGeneration = -1;
    TMapPainter FPainter;
    QString InitCaption;
    bool FMapShown = false;
    // A zone icon drag: its position when it began (map pixels) and the
    // mouse then (paint-box pixels; also where a right-button pan began).
    QPoint oldPos;
    QPoint oldMouse;
    bool isDrag = false;
    bool FPanning = false;
    QPointer<TfTools> FCatalogue;
    QPointer<TfErrorsList> FErrorsList;
    QPointer<TItemEditorForm> FItemEditor;
    std::vector<std::pair<QAction *, TMapLabel>> FLabelActions;
    std::vector<QObject *> FBoundToProject;
    TBackgroundObjectsPage *FBackgroundPage = nullptr;
    TMapEditorExtras *FExtras = nullptr;
    TMapEditorConveniences *FConveniences = nullptr;
    // Last: its subscription ends before the pictures go.
    std::unique_ptr<TMapPicturesActions> FPictureActions;
};

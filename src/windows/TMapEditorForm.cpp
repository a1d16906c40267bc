#include "windows/TMapEditorForm.h"

#include "editor/EditHistory.h"
#include "editor/ItemEdits.h"
#include "editor/MapCommands.h"
#include "editor/MainData.h"
#include "editor/MainDataNotifier.h"
#include "editor/MapOperations.h"
#include "editor/ZoneCommands.h"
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
#include "windows/MapEditorConveniences.h"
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

QString TMapEditorForm::NoProjectHint()
{
    return QStringLiteral("No scenario is open: File > Загрузить/Создать сценарий (Ctrl+O)");
}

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
    if (!FForm.MapShown()) {
        painter.fillRect(AEvent->rect(), Qt::black);
        return;
    }
    // Black beside the map; under an opaque picture the fill would only be
    // painted over.
    const QRect exposed = AEvent->rect();
    const QRect opaque = TMapPainter::OpaqueRect(FForm.Pictures());
    if (!opaque.contains(exposed))
        for (const QRect &rect : QRegion(exposed) - opaque)
            painter.fillRect(rect, Qt::black);
    FForm.Painter().Paint(painter, FForm.Pictures(), FForm.Labels(), FForm.BackgroundPage().SelectedObject(),
                          exposed);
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
    , FPictures(AData.Pictures())
{
    InitCaption = InitCaptionText;
    // "[*]": the title marks unsaved changes; the accessible name follows it.
    setWindowTitle(InitCaption + QStringLiteral("[*]"));
    // The map is repainted on every scroll and drag step.
    FPainter.SetTileCache(true);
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
    FConveniences = new TMapEditorConveniences(*this);
}

TMapEditorForm::~TMapEditorForm()
{
    // The extras reach into the form's painter and controls: they go while
    // the form is whole, not later among the children QWidget deletes.
    delete FConveniences;
    delete FExtras;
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
    if (!AErrorsList)
        return;
    // Going to a problem's cause: the zone on the map with its settings, or
    // the item in the item editor.
    AErrorsList->SetData(&FData);
    connect(AErrorsList, &TfErrorsList::zoneRequested, this, [this](int AZone) {
        FExtras->FindZone(QString::number(AZone));
        if (aZoneInfo->isEnabled() && !aZoneInfo->isChecked())
            aZoneInfo->trigger();
        raise();
        activateWindow();
    });
    connect(AErrorsList, &TfErrorsList::itemRequested, this, [this](const QString &AIdentificator) {
        aItemsEditor->trigger();
        TItemEdits::FocusItem(FData, AIdentificator);
    });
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

QMenu *TMapEditorForm::MenuTitled(const QString &ATitle) const
{
    for (QAction *action : menuBar()->actions())
        if (action->menu() && action->text().remove(QLatin1Char('&')) == ATitle)
            return action->menu();
    return nullptr;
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
    setWindowModified(FData.IsProjectLoaded() && FData.IsProjectChanged());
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
    setWindowTitle(InitCaption + QStringLiteral("[*]"));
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
    // The map-loaded handler, which a load runs first, filled the lists of
    // this map already: 3000 lines are not made twice before the first paint.
    if (listIcons->count() != TMapPainter::ZonesShown(FPictures)) {
        RebuildZoneList();
        FBackgroundPage->RefillList();
    }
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
    const int zones = TMapPainter::ZonesShown(FPictures);
    // In one insertion: the view lays its rows out once, not per line.
    QStringList lines;
    lines.reserve(zones);
    for (int k = 1; k <= zones; ++k)
        lines.append(ZoneLine(k));
    listIcons->addItems(lines);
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
    setWindowTitle(caption + QStringLiteral("[*]"));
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
    const int zones = TMapPainter::ZonesShown(FPictures);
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
    FPainter.SetFloatingZone(zone);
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
    // Only what the icon and its labels covered before and cover now, as
    // one rectangle: a step moves them a few pixels, and the painter copies
    // rows within a rectangular clip but goes span by span through a
    // region's (the L shape of a slanting step paints about 8 times slower).
    const QRect before = FPainter.ZoneBounds(FPictures, labels, zone);
    const quint64 changes = FData.Changes();
    TZoneEdits::MoveIcon(FData, zone, oldPos + d);
    FPainter.FloatingMoved(changes, FData.Changes());
    MapBox->update(before | FPainter.ZoneBounds(FPictures, labels, zone));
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
        FPainter.SetFloatingZone(0);
        const int row = listIcons->currentRow();
        if (QListWidgetItem *item = listIcons->item(row))
            item->setText(ZoneLine(row + 1));
        // A click that only selected the zone is no step and marks nothing.
        if (const TZoneInfo *zone = TZoneEdits::Zone(FData, row + 1))
            FData.History().Push(new TMoveIconCommand(FData, row + 1, zone->FPosition, oldPos));
        // Put down, the icon's labels may hide or uncover others anywhere.
        if (FPainter.Declutter())
            MapBox->update();
        else
            MapBox->update(FPainter.ZoneBounds(FPictures, Labels(), row + 1));
        return;
    }
    if (!FMapShown)
        return;
    const TEditGB &view = FPictures.View();
    const int area = view.GetAreaAt(view.ConvertToReal(point.x(), point.y()));
    if (AEvent->modifiers().testFlag(Qt::ControlModifier)) {
        // With Shift both directions: the links generated are two-way.
        const bool twoWay = AEvent->modifiers().testFlag(Qt::ShiftModifier);
        if (FData.History().Push(new TToggleLinkCommand(FData, area, twoWay)).isEmpty()) {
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
    FData.History().Push(new TGenerateLinksCommand(FData));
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
    FData.History().Push(new TChooseSharedMapCommand(FData, choice));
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

void TMapEditorForm::Save()
{
    if (!FData.IsProjectLoaded())
        return;
    if (FPictures.SizesDisagree() &&
        UserDialogs().Ask(this, InitCaption,
                          QStringLiteral("Размеры тоновой и реальной карты не совпадают!") + QChar(13) +
                              QStringLiteral("Всёравно сохранить?"),
                          false) != TAnswer::Yes)
        return;
    const QString text = QStringLiteral("Saving %1...").arg(CampaignController().DisplayName());
    sbMain->showMessage(text);
    RunInBackground(
        this, text, [this](IProgress &) { FData.Save(); },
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
            FData.Save();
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

/*
 * Adds several features to the map window: saving as a new scenario under "mods", crash recovery
 * backed by an autosave, a Recent scenarios submenu, the zone-borders toggle, the zone finder in
 * the tool bar, wheel zooming, and the window layout kept in QSettings. The constructor makes the
 * actions and menus, wires the data notifier's project and map signals, and restores the layout.
 * SaveLayout and the autosave discard run when the form emits closing. A zoom level read from
 * settings waits in FZoomToRestore until a map is shown and is applied once. An event filter on
 * the scroll viewport and the map box turns Ctrl+wheel into zoom steps and Shift+wheel into
 * horizontal scrolling.
 */
#include "windows/MapEditorExtras.h"

#include "editor/MainData.h"
#include "editor/MainDataNotifier.h"
#include "editor/Recovery.h"
#include "editor/ScenarioSaveAs.h"
#include "editor/ZoneSearch.h"
#include "scenario/CampaignController.h"
#include "shell/Catalogue.h"
#include "shell/RecentScenarios.h"
#include "vfs/DiskPathResolver.h"
#include "windows/Autosave.h"
#include "windows/BackgroundTask.h"
#include "windows/TItemEditorForm.h"
#include "windows/TMapEditorForm.h"
#include "windows/TfTools.h"
#include "windows/UserDialogs.h"
#include "windows/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QStringListModel>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

const QString EditorCaption = QStringLiteral("Editor");
// This caps the restored and wheel zoom levels; 0 is the closest view.
constexpr int MaxZoomLevel = 4;
// This is the angleDelta of one notch of a standard mouse wheel: 15 degrees in eighths of a
// degree.
constexpr int WheelNotch = 120;
// This caps the completer list, so a short query such as "1" does not fill it with every zone.
constexpr int MaxMatches = 50;

namespace Keys {
// The last three keys are shared with the other map window classes, so they agree on the stored
// values.
const QString Geometry = QStringLiteral("MapEditor/Geometry");
const QString State = QStringLiteral("MapEditor/State");
const QString Splitter = QStringLiteral("MapEditor/Splitter");
const QString Labels = QStringLiteral("MapEditor/Labels");
const QString Zoom = QStringLiteral("MapEditor/Zoom");
const QString Borders = QStringLiteral("MapEditor/ZoneBorders");
const QString ZoneInfo = QStringLiteral("MapEditor/ZoneInfo");
} // namespace Keys

} // namespace

// The notifier, the autosave and the match model are children of this object and go with it.
TMapEditorExtras::TMapEditorExtras(TMapEditorForm &AForm)
    : QObject(&AForm)
    , FForm(AForm)
    , FNotifier(new TMainDataNotifier(AForm.Data(), this))
    , FAutosave(new TAutosave(AForm.Data(), this))
    , FMatches(new QStringListModel(this))
{
    CreateActions();
    // Each loaded project goes to the top of the recent list, and the menu is rebuilt to show it.
    connect(FNotifier, &TMainDataNotifier::projectLoaded, this, [this] {
        TRecentScenarios::Add(CampaignController().DisplayName());
        RebuildRecentMenu();
    });
    // After the window has sized the map box for the new map.
    connect(FNotifier, &TMainDataNotifier::mapLoaded, this, [this] { QTimer::singleShot(0, this, [this] { MapLoaded(); }); },
            Qt::QueuedConnection);
    // Qt calls slots in connection order, so the layout is saved before the autosave is discarded.
    connect(&FForm, &TMapEditorForm::closing, this, &TMapEditorExtras::SaveLayout);
    // Saved, or the changes given up: nothing is left to recover.
    connect(&FForm, &TMapEditorForm::closing, FAutosave, &TAutosave::Discard);
    // Wheel events over the map reach the map box before the viewport, so both need the filter for
    // Ctrl and Shift to take effect everywhere.
    FForm.ScrollboxMap->viewport()->installEventFilter(this);
    FForm.MapBox->installEventFilter(this);
    // This must follow CreateActions, because checking aZoneBorders here fires its toggled
    // handler, which passes the borders to the painter.
    RestoreLayout();
    RebuildRecentMenu();
}

TMapEditorExtras::~TMapEditorExtras()
{
    // The painter may hold the address of FBorders; it is cleared before that member is destroyed.
    FForm.Painter().SetZoneBorders(nullptr);
}

void TMapEditorExtras::CreateActions()
{
    aSaveAs = new QAction(QStringLiteral("Save as new scenario..."), &FForm);
    aSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    aSaveAs->setStatusTip(QStringLiteral("Save the scenario as a new scenario of the campaign \"mods\" and go on "
                                         "editing the copy"));
    aFindZone = new QAction(QStringLiteral("Find zone..."), &FForm);
    aFindZone->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    aFindZone->setStatusTip(QStringLiteral("Find a zone by its number or a part of its title"));
    aZoneBorders = new QAction(QStringLiteral("Zone borders"), &FForm);
    aZoneBorders->setCheckable(true);
    aZoneBorders->setStatusTip(QStringLiteral("Draw every zone's outline over the terrain picture"));
    aAutosaveInterval = new QAction(QStringLiteral("Autosave interval..."), &FForm);
    aAutosaveInterval->setStatusTip(
        QStringLiteral("How often the changes are kept for recovery after a crash (0 turns it off)"));
    // An answer of " 30 " is trimmed and taken as 30. Answers such as "abc", "-1" or "1441" (over
    // 24 hours) bring a warning and leave the interval unchanged. A cancelled dialog changes
    // nothing.
    connect(aAutosaveInterval, &QAction::triggered, this, [this] {
        const std::optional<QString> answer =
            UserDialogs().AskText(&FForm, EditorCaption, QStringLiteral("Minutes between autosaves (0 turns it off):"),
                                  QString::number(TAutosave::IntervalMinutes()));
        if (!answer)
            return;
        bool ok = false;
        const int minutes = answer->trimmed().toInt(&ok);
        if (!ok || minutes < 0 || minutes > 24 * 60) {
            UserDialogs().Warn(&FForm, EditorCaption, QStringLiteral("Give a whole number of minutes from 0 to 1440."));
            return;
        }
        FAutosave->SetIntervalMinutes(minutes);
    });
    for (QAction *action : {aSaveAs, aFindZone, aZoneBorders, aAutosaveInterval})
        FForm.addAction(action);

    // The actions that need an open scenario follow it.
    auto bind = [this](bool ALoaded) {
        aSaveAs->setEnabled(ALoaded);
        aFindZone->setEnabled(ALoaded);
        eFindZone->setEnabled(ALoaded);
    };
    connect(FNotifier, &TMainDataNotifier::isProjectLoadedChanged, this, bind);

    connect(aSaveAs, &QAction::triggered, this, &TMapEditorExtras::SaveAs);
    connect(aZoneBorders, &QAction::toggled, this, [this](bool AChecked) {
        FForm.Painter().SetZoneBorders(AChecked ? &FBorders : nullptr);
        FForm.MapBox->update();
    });

    // The submenu is rebuilt before each showing, so the greyed entries reflect the disk at that
    // moment.
    mmRecent = new QMenu(QStringLiteral("Recent scenarios"), &FForm);
    mmRecent->setObjectName(QStringLiteral("mmRecent"));
    mmRecent->setAccessibleName(mmRecent->title());
    connect(mmRecent, &QMenu::aboutToShow, this, &TMapEditorExtras::RebuildRecentMenu);

    if (QMenu *file = FForm.MenuTitled(QStringLiteral("File"))) {
        // Entries are greyed as the menu opens, also for a reader that reads
        // the submenu's entries without opening it.
        connect(file, &QMenu::aboutToShow, this, &TMapEditorExtras::RebuildRecentMenu);
        // Save as goes just above Show folder, and the Recent submenu just above Save.
        file->insertAction(FForm.aShowFolder, aSaveAs);
        file->addSeparator();
        file->addAction(aAutosaveInterval);
        file->insertMenu(FForm.aSave, mmRecent);
    }
    if (QMenu *view = FForm.MenuTitled(QStringLiteral("View")))
        view->insertAction(FForm.aZoneInfo, aZoneBorders);
    if (QMenu *edit = FForm.MenuTitled(QStringLiteral("Edit")))
        edit->addAction(aFindZone);

    // The find field sits at the end of the tool bar.
    eFindZone = new QLineEdit;
    eFindZone->setObjectName(QStringLiteral("eFindZone"));
    eFindZone->setAccessibleName(QStringLiteral("Find zone"));
    eFindZone->setPlaceholderText(QStringLiteral("Find zone: number or title (Ctrl+F)"));
    eFindZone->setClearButtonEnabled(true);
    // The clear button made by setClearButtonEnabled is a QToolButton child of the field; naming
    // it lets screen readers announce it.
    for (QToolButton *button : eFindZone->findChildren<QToolButton *>())
        button->setAccessibleName(QStringLiteral("Clear"));
    eFindZone->setMaximumWidth(260);
    eFindZone->setMinimumWidth(200);
    FCompleter = new QCompleter(FMatches, eFindZone);
    // OfferMatches already filters by zone number and title, so the popup shows the model
    // unfiltered instead of filtering it again by prefix.
    FCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    FCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    FCompleter->setMaxVisibleItems(12);
    eFindZone->setCompleter(FCompleter);
    FForm.tlb1->addSeparator();
    FForm.tlb1->addWidget(eFindZone);
    // textEdited fires only on user typing, not when the completer or code sets the text, so
    // choosing a match does not rebuild the list.
    connect(eFindZone, &QLineEdit::textEdited, this, &TMapEditorExtras::OfferMatches);
    connect(eFindZone, &QLineEdit::returnPressed, this, [this] { FindZone(eFindZone->text()); });
    // qOverload picks the QString form of the overloaded activated signal.
    connect(FCompleter, qOverload<const QString &>(&QCompleter::activated), this,
            [this](const QString &AText) { FindZone(AText); });
    connect(aFindZone, &QAction::triggered, this, [this] {
        eFindZone->setFocus(Qt::ShortcutFocusReason);
        eFindZone->selectAll();
    });
    // This sets the enabled state once at start; after that, the notifier's signal keeps it in
    // step.
    bind(FForm.Data().IsProjectLoaded());
}

// ---------------------------------------------------------------- save as

void TMapEditorExtras::SaveAs()
{
    TMainData &data = FForm.Data();
    if (!data.IsProjectLoaded())
        return;
    // The loop asks again after each rejected name and ends only on a name that CheckName accepts,
    // a cancelled dialog, or an empty answer.
    QString name;
    for (;;) {
        const std::optional<QString> answer =
            UserDialogs().AskText(&FForm, EditorCaption, QStringLiteral("Enter new scenario name:"), QString());
        if (!answer || answer->isEmpty())
            return;
        const QString problem = TScenarioSaveAs::CheckName(data, *answer);
        if (problem.isEmpty()) {
            name = *answer;
            break;
        }
        UserDialogs().Warn(&FForm, EditorCaption, problem);
    }
    // When the form's pictures disagree in size, a confirmation is asked, and any answer other
    // than Yes cancels the save.
    if (FForm.Pictures().SizesDisagree() &&
        UserDialogs().Ask(&FForm, FForm.InitCaptionText,
                          QStringLiteral("Размеры тоновой и реальной карты не совпадают!") + QChar(13) +
                              QStringLiteral("Всёравно сохранить?"),
                          false) != TAnswer::Yes)
        return;
    SaveAsNamed(name);
}

// For a name "Test", the entry shown is "mods\Test". The finishing callback sets ok, which is
// captured by reference and returned after RunInBackground returns.
bool TMapEditorExtras::SaveAsNamed(const QString &ANewName)
{
    TMainData &data = FForm.Data();
    const QString entry = QStringLiteral("mods\\") + ANewName;
    bool ok = false;
    FForm.sbMain->showMessage(QStringLiteral("Saving as %1...").arg(entry));
    RunInBackground(
        &FForm, QStringLiteral("Saving as %1...").arg(entry),
        [this, &data, ANewName](IProgress &) { TScenarioSaveAs::SaveAs(data, ANewName); },
        [&](std::exception_ptr AError) {
            // Also after a failed save the project may already be the copy's.
            FForm.UpdateCaption();
            ok = !AError;
            if (ok) {
                TRecentScenarios::Add(CampaignController().DisplayName());
                RebuildRecentMenu();
                FForm.sbMain->showMessage(QStringLiteral("Saved as %1").arg(entry), 5000);
                return;
            }
            FForm.sbMain->clearMessage();
            QString message, details;
            // ExceptionText splits the error into a short message for the dialog text and the
            // longer details.
            ExceptionText(AError, message, details);
            UserDialogs().ShowError(&FForm, FForm.InitCaptionText,
                                    QStringLiteral("The scenario was not saved as %1: ").arg(entry) + message,
                                    details);
        });
    return ok;
}

// Returns true only when kept changes were restored. Declining discards them, while a failed
// restore keeps them for the next start.
bool TMapEditorExtras::OfferRecovery()
{
    const std::optional<TRecoveryInfo> info = TRecovery::Find();
    if (!info)
        return false;
    QString text = QStringLiteral("The editor ended without saving %1\\%2. The changes made until %3 were kept.")
                       .arg(info->Campaign, info->Scenario, QLocale().toString(info->Written, QLocale::ShortFormat));
    if (TRecovery::ScenarioChangedSince(*info))
        text += QStringLiteral("\n\nThe scenario has been changed on disk since then: restoring puts the kept "
                               "changes over those files when you save.");
    text += QStringLiteral("\n\nRestore the changes? No discards them.");
    if (UserDialogs().Ask(&FForm, FForm.InitCaptionText, text, false) != TAnswer::Yes) {
        FAutosave->Discard();
        return false;
    }
    try {
        FAutosave->Restore(*info);
    } catch (...) {
        // Kept for the next start: the scenario may only be out of reach now.
        ShowException(&FForm, FForm.InitCaptionText, std::current_exception());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- recent scenarios

void TMapEditorExtras::RebuildRecentMenu()
{
    // This runs each time the File menu or the submenu is about to show, so the list always starts
    // empty.
    mmRecent->clear();
    // Scenarios deleted or made outside the editor since the last look.
    TDiskPathResolver::Instance().Clear();
    const QStringList entries = TRecentScenarios::List();
    int number = 0;
    for (const QString &entry : entries) {
        QString campaign, scenario;
        // Entries that do not split into a campaign and a scenario are skipped and take no number.
        if (!TCatalogue::SplitEntry(entry, campaign, scenario))
            continue;
        ++number;
        // Entries 1 to 9 get "&1" to "&9" as accelerators. The tenth shows "0" and the eleventh
        // "1", both without "&", because number % 10 wraps.
        QAction *action = mmRecent->addAction(
            QStringLiteral("%1%2  %3").arg(number < 10 ? QStringLiteral("&") : QString()).arg(number % 10).arg(entry));
        // A scenario deleted or renamed since stays listed, greyed.
        action->setEnabled(TCampaignController::ScenarioExists(campaign, scenario));
        // The campaign and scenario are captured by value, so the handler keeps them after this
        // loop's locals are gone.
        connect(action, &QAction::triggered, this, [this, action, campaign, scenario] {
            // Gone since the menu was built (a shortcut, or automation
            // triggering a stale entry): never an attempt to open it.
            TDiskPathResolver::Instance().Clear();
            if (!TCampaignController::ScenarioExists(campaign, scenario)) {
                action->setEnabled(false);
                return;
            }
            if (TfTools *catalogue = FForm.Catalogue())
                catalogue->OpenScenario(campaign, scenario);
        });
    }
    // With no usable entry, the submenu is shown disabled.
    mmRecent->setEnabled(!mmRecent->isEmpty());
}

// ---------------------------------------------------------------- layout

void TMapEditorExtras::SaveLayout()
{
    QSettings settings;
    settings.setValue(Keys::Geometry, FForm.saveGeometry());
    settings.setValue(Keys::State, FForm.saveState());
    settings.setValue(Keys::Splitter, FForm.splitterMap->saveState());
    // The label flags are stored as one integer; RestoreLayout reads them back with
    // TMapLabels::fromInt.
    settings.setValue(Keys::Labels, int(FForm.Labels().toInt()));
    settings.setValue(Keys::Zoom, FForm.Pictures().View().Scale());
    settings.setValue(Keys::Borders, aZoneBorders->isChecked());
    settings.setValue(Keys::ZoneInfo, FForm.aZoneInfo->isChecked());
    // The item editor is made on first use: only one that exists has a place.
    const auto *items = FForm.findChild<TItemEditorForm *>(QString(), Qt::FindDirectChildrenOnly);
    if (items)
        items->SaveLayout();
}

void TMapEditorExtras::RestoreLayout()
{
    const QSettings settings;
    // A remembered place from a screen that has gone is moved onto this one.
    if (!settings.contains(Keys::Geometry) || !FForm.restoreGeometry(settings.value(Keys::Geometry).toByteArray()))
        PlaceAtDefault(&FForm);
    // This runs also after a successful restore, so a window from a larger screen layout is pulled
    // back into view.
    KeepOnScreen(&FForm);
    if (settings.contains(Keys::State))
        FForm.restoreState(settings.value(Keys::State).toByteArray());
    if (settings.contains(Keys::Splitter))
        FForm.splitterMap->restoreState(settings.value(Keys::Splitter).toByteArray());
    if (settings.contains(Keys::Labels)) {
        const TMapLabels labels = TMapLabels::fromInt(settings.value(Keys::Labels).toInt());
        // Each label flag is paired with its menu action; checking the action applies that flag in
        // the usual way.
        const std::pair<QAction *, TMapLabel> actions[] = {
            {FForm.aMapID, mlID},
            {FForm.aMapName, mlName},
            {FForm.aMapLocation, mlLocation},
            {FForm.aMapControl, mlControl},
            {FForm.aMapUnits, mlUnits},
            {FForm.aMapTerrainType, mlTerrainType},
            {FForm.aMapArtifacts, mlArtifacts},
            {FForm.aMapRecruits, mlRecruits},
            {FForm.aMapMutants, mlMutants},
            {FForm.aMapMutantsActivity, mlMutantsActivity},
            {FForm.aMapUnitsToBlock, mlUnitsToBlock},
        };
        for (const auto &[action, label] : actions)
            action->setChecked(labels.testFlag(label));
    }
    // Checking the action fires its toggled handler, which passes FBorders to the painter when the
    // stored value is true.
    aZoneBorders->setChecked(settings.value(Keys::Borders, false).toBool());
    // The panel appears once a scenario is open: its action is bound to that.
    if (settings.value(Keys::ZoneInfo, false).toBool())
        connect(FNotifier, &TMainDataNotifier::projectLoaded, this, [this] {
            if (FForm.aZoneInfo->isEnabled() && !FForm.aZoneInfo->isChecked())
                FForm.aZoneInfo->trigger();
        }, Qt::SingleShotConnection);
    // The item editor is not opened by itself (it would cover the map): it
    // comes back at its remembered place when asked for.
    FZoomToRestore = std::clamp(settings.value(Keys::Zoom, 0).toInt(), 0, MaxZoomLevel);
}

// FZoomToRestore holds a pending level when above 0, and is set to -1 once the first shown map has
// been handled. With no map shown yet, the level is kept for a later load. Every map load clears
// the traced borders.
void TMapEditorExtras::MapLoaded()
{
    FBorders.Clear();
    if (FZoomToRestore > 0 && FForm.MapShown()) {
        const QSize visible = FForm.ScrollboxMap->viewport()->size();
        FForm.ZoomAt(FZoomToRestore, QPoint(visible.width() / 2, visible.height() / 2));
        FZoomToRestore = -1;
    } else if (FForm.MapShown()) {
        FZoomToRestore = -1;
    }
    FForm.MapBox->update();
}

// ---------------------------------------------------------------- wheel

bool TMapEditorExtras::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Events other than wheel events go on unchanged.
    if (AEvent->type() != QEvent::Wheel)
        return QObject::eventFilter(AWatched, AEvent);
    auto *wheel = static_cast<QWheelEvent *>(AEvent);
    QWidget *viewport = FForm.ScrollboxMap->viewport();
    // Events that came to the map box carry map box coordinates and are turned into viewport
    // coordinates, which is what ZoomAt receives.
    const QPoint point = AWatched == viewport ? wheel->position().toPoint()
                                              : FForm.MapBox->mapTo(viewport, wheel->position().toPoint());
    // Wheels that move only sideways report on x, so that axis is used when y is 0.
    const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
    if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
        WheelZoom(delta, point);
        return true;
    }
    if (wheel->modifiers().testFlag(Qt::ShiftModifier)) {
        QScrollBar *h = FForm.ScrollboxMap->horizontalScrollBar();
        // For example, one notch of 120 with 3 wheel lines and a single step of 20 moves the bar
        // back by 60.
        h->setValue(h->value() - delta * QApplication::wheelScrollLines() * h->singleStep() / WheelNotch);
        return true;
    }
    if (AWatched != viewport) {
        // The map box passes it to the scroll area, which scrolls vertically.
        return false;
    }
    // Plain wheel events on the viewport continue to the scroll area's own handling.
    return QObject::eventFilter(AWatched, AEvent);
}

// Wheel up (a positive delta) zooms in, which lowers the level number.
void TMapEditorExtras::WheelZoom(int ADelta, const QPoint &AViewportPoint)
{
    if (!FForm.MapShown())
        return;
    // Fine-grained wheels and touch pads send parts of a notch.
    FWheelZoomRest += ADelta;
    // Integer division drops the fraction: three deltas of 40 give steps 0, 0 and then 1, leaving
    // a rest of 0. A delta of -60 gives 0 steps and keeps -60 for the next event.
    const int steps = FWheelZoomRest / WheelNotch;
    if (steps == 0)
        return;
    FWheelZoomRest -= steps * WheelNotch;
    const int level = FForm.Pictures().View().Scale();
    // At level 0, a step in is clamped away and nothing is zoomed.
    const int next = std::clamp(level - steps, 0, MaxZoomLevel);
    if (next != level)
        FForm.ZoomAt(next, AViewportPoint);
}

// ---------------------------------------------------------------- find

void TMapEditorExtras::OfferMatches(const QString &AText)
{
    QStringList lines;
    // With no scenario loaded the list stays empty, and the popup is cleared.
    if (const TScenarioInfo *scenario = FForm.Data().Scenario())
        for (int zone : TZoneSearch::Find(*scenario, AText)) {
            lines.append(TZoneSearch::MatchLine(*scenario, zone));
            if (lines.size() == MaxMatches)
                break;
        }
    FMatches->setStringList(lines);
    // The popup is opened only for a visible field with matches, so it does not pop up from a
    // hidden tool bar.
    if (!lines.isEmpty() && eFindZone->isVisible())
        FCompleter->complete();
}

// The first match is taken. Zone numbers start at 1, while SelectZone takes a 0-based index, so
// zone 7 selects index 6. A zone that is already current is not selected again.
bool TMapEditorExtras::FindZone(const QString &AText)
{
    TMainData &data = FForm.Data();
    const TScenarioInfo *scenario = data.Scenario();
    const QVector<int> zones = scenario ? TZoneSearch::Find(*scenario, AText) : QVector<int>();
    if (zones.isEmpty()) {
        FForm.sbMain->showMessage(QStringLiteral("No zone matches \"%1\"").arg(AText.trimmed()), 5000);
        return false;
    }
    const int zone = zones.first();
    if (!data.ZoneInfo() || data.ZoneInfo()->ID() != zone)
        data.SelectZone(zone - 1);
    CentreOnZone(zone);
    FForm.sbMain->showMessage(TZoneSearch::MatchLine(*scenario, zone), 5000);
    return true;
}

void TMapEditorExtras::CentreOnZone(int AZone)
{
    const TScenarioInfo *scenario = FForm.Data().Scenario();
    // Numbers outside 1 to the zone count are ignored, so an index past the list is never read.
    if (scenario == nullptr || AZone < 1 || AZone > scenario->GetZonesList().size())
        return;
    const QPoint point = TMapPainter::OutputPoint(FForm.Pictures(), scenario->GetZonesList()[AZone - 1]->FPosition);
    const QSize visible = FForm.ScrollboxMap->viewport()->size();
    // The scroll bars clamp the values to their ranges, so a zone near a map edge ends up off
    // centre rather than past the edge.
    FForm.ScrollboxMap->horizontalScrollBar()->setValue(point.x() - visible.width() / 2);
    FForm.ScrollboxMap->verticalScrollBar()->setValue(point.y() - visible.height() / 2);
}

#include "windows/MapEditorLayout.h"

#include "editor/MainDataNotifier.h"
#include "windows/TItemEditorForm.h"
#include "windows/TMapEditorForm.h"
#include "windows/WindowPlacement.h"

#include <QAction>
#include <QSettings>
#include <QSplitter>
#include <QTimer>

#include <algorithm>

namespace {

namespace Keys {
const QString Geometry = QStringLiteral("MapEditor/Geometry");
const QString State = QStringLiteral("MapEditor/State");
const QString Splitter = QStringLiteral("MapEditor/Splitter");
const QString Labels = QStringLiteral("MapEditor/Labels");
const QString Zoom = QStringLiteral("MapEditor/Zoom");
const QString ZoneInfo = QStringLiteral("MapEditor/ZoneInfo");
} // namespace Keys

} // namespace

TMapEditorLayout::TMapEditorLayout(TMapEditorForm &AForm, QSplitter &ASplitter, QAction &AZoneInfo,
                                   std::vector<std::pair<QAction *, TMapLabel>> ALabels)
    : QObject(&AForm)
    , FForm(AForm)
    , FSplitter(ASplitter)
    , FZoneInfo(AZoneInfo)
    , FLabels(std::move(ALabels))
    , FNotifier(new TMainDataNotifier(AForm.Data(), this))
{
    // After the window has sized the map box for the new map.
    connect(FNotifier, &TMainDataNotifier::mapLoaded, this,
            [this] { QTimer::singleShot(0, this, [this] { MapLoaded(); }); }, Qt::QueuedConnection);
    connect(&FForm, &TMapEditorForm::closing, this, &TMapEditorLayout::Save);
    Restore();
}

void TMapEditorLayout::Save() const
{
    QSettings settings;
    settings.setValue(Keys::Geometry, FForm.saveGeometry());
    settings.setValue(Keys::State, FForm.saveState());
    settings.setValue(Keys::Splitter, FSplitter.saveState());
    settings.setValue(Keys::Labels, int(FForm.Labels().toInt()));
    settings.setValue(Keys::Zoom, FForm.MapView().Scale());
    settings.setValue(Keys::ZoneInfo, FZoneInfo.isChecked());
    // The item editor is made on first use: only one that exists has a place.
    const auto *items = FForm.findChild<TItemEditorForm *>(QString(), Qt::FindDirectChildrenOnly);
    if (items)
        items->SaveLayout();
}

void TMapEditorLayout::Restore()
{
    const QSettings settings;
    // A remembered place from a screen that has gone is moved onto this one.
    if (!settings.contains(Keys::Geometry) || !FForm.restoreGeometry(settings.value(Keys::Geometry).toByteArray()))
        PlaceAtDefault(&FForm);
    KeepOnScreen(&FForm);
    if (settings.contains(Keys::State))
        FForm.restoreState(settings.value(Keys::State).toByteArray());
    if (settings.contains(Keys::Splitter))
        FSplitter.restoreState(settings.value(Keys::Splitter).toByteArray());
    if (settings.contains(Keys::Labels)) {
        const TMapLabels labels = TMapLabels::fromInt(settings.value(Keys::Labels).toInt());
        for (const auto &[action, label] : FLabels)
            action->setChecked(labels.testFlag(label));
    }
    // The panel appears once a scenario is open: its action is bound to that.
    if (settings.value(Keys::ZoneInfo, false).toBool())
        connect(FNotifier, &TMainDataNotifier::projectLoaded, this, [this] {
            if (FZoneInfo.isEnabled() && !FZoneInfo.isChecked())
                FZoneInfo.trigger();
        }, Qt::SingleShotConnection);
    // The item editor is not opened by itself (it would cover the map): it
    // comes back at its remembered place when asked for.
    FZoomToRestore = std::clamp(settings.value(Keys::Zoom, 0).toInt(), 0, TMapEditorForm::ZoomedOutLevel);
}

void TMapEditorLayout::MapLoaded()
{
    if (FZoomToRestore > 0 && FForm.MapShown()) {
        FForm.ZoomAtMiddle(FZoomToRestore);
        FZoomToRestore = -1;
    } else if (FForm.MapShown()) {
        FZoomToRestore = -1;
    }
    FForm.RepaintMap();
}

/*
 * Relays the data module's observer-list events as Qt signals emitted on the main thread. The
 * constructor subscribes to each TMainData event with a handler built by OnMainThread and keeps
 * the subscriptions in FSubscriptions. That handler captures a QPointer to the notifier and queues
 * the emit through RunOnMainThread. An emit queued before the notifier is destroyed is dropped
 * when it runs.
 */
#include "editor/MainDataNotifier.h"

#include "editor/MainData.h"
#include "support/MainThread.h"

#include <QPointer>

namespace {

// A notification from a loading thread reaches the signal on the main
// thread, unless the notifier went away in between.
template <typename F>
auto OnMainThread(TMainDataNotifier *ANotifier, F AEmit)
{
    // The handler accepts whatever the event passes (nothing, or the bool of
    // OnIsProjectLoadedChanged) and captures those values by copy, so they outlive the caller's
    // frame.
    return [notifier = QPointer<TMainDataNotifier>(ANotifier), AEmit](auto... AValues) {
        RunOnMainThread([notifier, AEmit, AValues...] {
            // The QPointer is null once the notifier has been destroyed, so a job queued earlier
            // emits nothing.
            if (notifier)
                AEmit(notifier.data(), AValues...);
        });
    };
}

} // namespace

TMainDataNotifier::TMainDataNotifier(TMainData &AData, QObject *AParent)
    : QObject(AParent)
    , FData(AData)
{
    FSubscriptions += FData.OnBeforeProjectLoaded.Subscribe(
        OnMainThread(this, [](TMainDataNotifier *n) { Q_EMIT n->beforeProjectLoaded(); }));
    FSubscriptions += FData.OnProjectLoaded.Subscribe(
        OnMainThread(this, [](TMainDataNotifier *n) { Q_EMIT n->projectLoaded(); }));
    FSubscriptions +=
        FData.OnMapLoaded.Subscribe(OnMainThread(this, [](TMainDataNotifier *n) { Q_EMIT n->mapLoaded(); }));
    FSubscriptions +=
        FData.OnZoneScroll.Subscribe(OnMainThread(this, [](TMainDataNotifier *n) { Q_EMIT n->zoneScroll(); }));
    FSubscriptions +=
        FData.OnGoodsScroll.Subscribe(OnMainThread(this, [](TMainDataNotifier *n) { Q_EMIT n->goodsScroll(); }));
    FSubscriptions += FData.OnGoodsOpenClose.Subscribe(
        OnMainThread(this, [](TMainDataNotifier *n) { Q_EMIT n->goodsOpenClose(); }));
    // The only event here that carries a value: its bool is passed on unchanged to
    // isProjectLoadedChanged.
    FSubscriptions += FData.OnIsProjectLoadedChanged.Subscribe(
        OnMainThread(this, [](TMainDataNotifier *n, bool AValue) { Q_EMIT n->isProjectLoadedChanged(AValue); }));
    FSubscriptions += FData.OnProjectChanged.Subscribe(
        OnMainThread(this, [](TMainDataNotifier *n) { Q_EMIT n->projectChanged(); }));
}

TMainDataNotifier::~TMainDataNotifier() = default;

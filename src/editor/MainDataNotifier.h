#pragma once

#include "support/ObserversList.h"

#include <QObject>

class TMainData;

// The data module's notifications as Qt signals, always emitted on the main
// thread, so that widgets connect to them and are disconnected when they go.
// Create it on the main thread; it must not outlive the data module.
class TMainDataNotifier : public QObject
{
    Q_OBJECT

public:
    explicit TMainDataNotifier(TMainData &AData, QObject *AParent = nullptr);
    ~TMainDataNotifier() override;

    TMainData &Data() const { return FData; }

Q_SIGNALS:
    void beforeProjectLoaded();
    void projectLoaded();
    void mapLoaded();
    void zoneScroll();
    void goodsScroll();
    void goodsOpenClose();
    void isProjectLoadedChanged(bool AValue);
    void projectChanged();

private:
    TMainData &FData;
    TSubscriptions FSubscriptions;
};

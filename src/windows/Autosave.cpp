#include "windows/Autosave.h"

#include "editor/MainData.h"
#include "editor/MainDataNotifier.h"
#include "editor/Recovery.h"
#include "windows/UserDialogs.h"

#include <QApplication>
#include <QSettings>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>

namespace {

const QString MinutesKey = QStringLiteral("Autosave/Minutes");
constexpr int MaxMinutes = 24 * 60;

// An autosave that fails must not stop the editing: it is only told.
void Report(std::exception_ptr AError)
{
    QString message, details;
    ExceptionText(AError, message, details);
    std::fprintf(stderr, "velmora-editor: autosave failed: %s\n", qPrintable(message));
}

} // namespace

TAutosave::TAutosave(TMainData &AData, QObject *AParent)
    : QObject(AParent)
    , FData(AData)
    , FNotifier(new TMainDataNotifier(AData, this))
{
    connect(&FTimer, &QTimer::timeout, this, &TAutosave::Tick);
    connect(&FCommit, &QFutureWatcher<bool>::finished, this, [this] { Q_EMIT written(FCommit.result()); });
    // A save, or another scenario loaded, leaves nothing to recover.
    connect(FNotifier, &TMainDataNotifier::projectChanged, this, &TAutosave::DiscardWhenClean);
    connect(FNotifier, &TMainDataNotifier::projectLoaded, this, &TAutosave::DiscardWhenClean);
    SetIntervalSeconds(IntervalMinutes() * 60);
}

TAutosave::~TAutosave()
{
    FCommit.waitForFinished();
}

int TAutosave::IntervalMinutes()
{
    return std::clamp(QSettings().value(MinutesKey, DefaultMinutes).toInt(), 0, MaxMinutes);
}

void TAutosave::SetIntervalMinutes(int AMinutes)
{
    AMinutes = std::clamp(AMinutes, 0, MaxMinutes);
    QSettings().setValue(MinutesKey, AMinutes);
    SetIntervalSeconds(AMinutes * 60);
}

void TAutosave::SetIntervalSeconds(int ASeconds)
{
    FTimer.stop();
    if (ASeconds > 0)
        FTimer.start(ASeconds * 1000);
}

int TAutosave::IntervalSeconds() const
{
    return FTimer.isActive() ? FTimer.interval() / 1000 : 0;
}

void TAutosave::Tick()
{
    // A modal window means work on a pool thread (a save, a load) or a
    // question half answered: the data module is not to be read now.
    if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr)
        return;
    SaveNow();
}

bool TAutosave::SaveNow()
{
    if (!FData.IsProjectLoaded() || !FData.IsProjectChanged() || FCommit.isRunning())
        return false;
    TRecoveryInfo info;
    TRecoveryFiles files;
    try {
        files = TRecovery::Capture(FData, info);
    } catch (...) {
        Report(std::current_exception());
        Q_EMIT written(false);
        return false;
    }
    // The task has its own copy of the bytes: the data module is not read
    // off the main thread.
    FCommit.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [files = std::move(files), info]() -> bool {
        try {
            TRecovery::Commit(files, info);
            return true;
        } catch (...) {
            Report(std::current_exception());
            return false;
        }
    }));
    return true;
}

void TAutosave::WaitForCommit()
{
    FCommit.waitForFinished();
}

void TAutosave::Discard()
{
    FCommit.waitForFinished();
    TRecovery::Remove();
}

void TAutosave::Restore(const TRecoveryInfo &AInfo)
{
    // The load tells of an unchanged project before the restore marks it
    // changed: the recovery stays until the restored project is saved.
    FHold = true;
    try {
        TRecovery::Restore(FData, AInfo);
    } catch (...) {
        FHold = false;
        throw;
    }
    FHold = false;
}

void TAutosave::DiscardWhenClean()
{
    if (!FHold && FData.IsProjectLoaded() && !FData.IsProjectChanged())
        Discard();
}

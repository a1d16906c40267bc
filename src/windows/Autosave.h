#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

class TMainData;
class TMainDataNotifier;
struct TRecoveryInfo;

// Writes the recovery of the open project (TRecovery) every few minutes
// while it is changed: the data module's content taken in memory on the
// main thread, the rest (writing it, fingerprint, putting it in place) on a
// pool thread so editing goes on. The recovery goes once the project is saved, given up on closing or
// replaced by another scenario (loaded and unchanged).
class TAutosave : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultMinutes = 5;

    explicit TAutosave(TMainData &AData, QObject *AParent = nullptr);
    ~TAutosave() override;

    // The setting (minutes, 0: off) and the timer following it.
    static int IntervalMinutes();
    void SetIntervalMinutes(int AMinutes);
    // The timer alone (a test, or a run told so by its environment); 0 stops it.
    void SetIntervalSeconds(int ASeconds);
    int IntervalSeconds() const;

    // Writes the recovery now when the project is changed and no modal work
    // runs; false when nothing was written.
    bool SaveNow();
    void WaitForCommit();
    // Removes the recovery (after a commit still running).
    void Discard();
    // Opens the recovery's scenario with its files (TRecovery::Restore).
    void Restore(const TRecoveryInfo &AInfo);

Q_SIGNALS:
    // A recovery is in place (or failed to be: AOk false).
    void written(bool AOk);

private:
    void Tick();
    void DiscardWhenClean();

    TMainData &FData;
    TMainDataNotifier *FNotifier;
    QTimer FTimer;
    QFutureWatcher<bool> FCommit;
    bool FHold = false;
};

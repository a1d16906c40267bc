#include "windows/BackgroundTask.h"

#include "support/MainThread.h"
#include "windows/TfMarquee.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace {

std::function<void()> GAfterTaskStart;

// Status lines from the task reach the window through the main thread's queue.
class TMarqueeProgress : public IProgress
{
public:
    explicit TMarqueeProgress(TfMarquee *AWindow) : FWindow(AWindow) {}

    void SetStatus(const QString &AText) override
    {
        QPointer<TfMarquee> window = FWindow;
        RunOnMainThread([window, AText] {
            if (window)
                window->SetText(AText);
        });
    }

private:
    QPointer<TfMarquee> FWindow;
};

struct TTaskState {
    std::atomic<int> Counter {2};
    std::exception_ptr Error;
    bool Ended = false; // main thread only
};

} // namespace

void SetAfterTaskStartHook(std::function<void()> AHook)
{
    GAfterTaskStart = std::move(AHook);
}

void RunInBackground(QWidget *AParent, const QString &AText, std::function<void(IProgress &)> ATask,
                     std::function<void(std::exception_ptr)> AOnDone)
{
    TfMarquee marquee(AParent);
    marquee.SetText(AText);
    TMarqueeProgress progress(&marquee);
    auto state = std::make_shared<TTaskState>();
    QEventLoop wait;
    QPointer<QEventLoop> waitRef(&wait);

    QThreadPool::globalInstance()->start([state, waitRef, &progress, task = std::move(ATask)]() mutable {
        try {
            task(progress);
        } catch (...) {
            state->Error = std::current_exception();
        }
        task = nullptr; // its captures die on this thread, before the main thread goes on
        // The last action of the task: whoever comes second ends the wait.
        if (state->Counter.fetch_sub(1) == 1)
            RunOnMainThread([state, waitRef] {
                state->Ended = true;
                if (waitRef)
                    waitRef->quit();
            });
    });
    if (GAfterTaskStart)
        GAfterTaskStart();
    if (state->Counter.fetch_sub(1) != 1) {
        // A modal window with a loop of our own rather than exec(): hiding the
        // owner or quitting the application must not end the wait before the task.
        marquee.setWindowModality(Qt::ApplicationModal);
        marquee.show();
        while (!state->Ended) {
            wait.exec();
            // Once the application quits, every loop returns at once: wait on
            // the dispatcher itself, or the task's end would never be seen.
            if (!state->Ended)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        marquee.Finish();
    }
    // Lines the task queued before it ended come before the completion.
    ProcessMainThreadQueue();
    if (AOnDone)
        AOnDone(state->Error);
}

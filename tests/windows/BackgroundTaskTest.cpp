/*
 * Exercises RunInBackground, which runs a task on a worker while the main thread shows a TfMarquee
 * modal progress window, then calls the completion with the task's exception, if any. The checks
 * after each call rely on RunInBackground returning only after the completion has run. A
 * QSemaphore steers the timing: the task blocks on acquire until a main-thread timer, fired during
 * the wait, releases it. A hook set with SetAfterTaskStartHook instead lets the task finish before
 * the main thread looks.
 */
#include "WindowTestUtils.h"

#include "support/Exceptions.h"
#include "support/Global.h"
#include "windows/BackgroundTask.h"
#include "windows/TfMarquee.h"

#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <atomic>

namespace {

// Clears the start hook on scope exit, so the waiting hook of one test never reaches the tests
// after it.
struct TResetHook {
    ~TResetHook() { SetAfterTaskStartHook(nullptr); }
};

} // namespace

TEST(BackgroundTask, ShowsProgressOnlyWhileTheTaskRunsAndCompletesOnceAfterItsLines)
{
    TLoadErrorList::Instance().Clear();
    TShowCounter<TfMarquee> shown;
    QSemaphore release;
    std::atomic<bool> marqueeSeen {false};
    QString statusSeen;
    // While the task waits, look at the modal window and try to close it with Escape.
    QTimer::singleShot(50, [&] {
        // The timer fires on the main thread during the wait, when the progress window should be
        // the active modal widget.
        auto *marquee = qobject_cast<TfMarquee *>(QApplication::activeModalWidget());
        marqueeSeen = marquee && marquee->isVisible();
        if (marquee) {
            QTest::keyClick(marquee, Qt::Key_Escape);
            // Escape must leave the window open, so visibility is checked again after the key.
            marqueeSeen = marqueeSeen && marquee->isVisible();
            QTest::qWait(20);
            statusSeen = marquee->Text();
        }
        // Unblocks the task, which would otherwise wait on acquire with no end.
        release.release();
    });
    int done = 0;
    std::exception_ptr error;
    int linesAtDone = -1;
    RunInBackground(nullptr, "Loading", [&](IProgress &AProgress) {
        AProgress.SetStatus("Reading zones");
        release.acquire();
        TGlobal::ShowErrorMessageAsync(TProblem(ProblemCode::BadValue, "first"));
        TGlobal::ShowErrorMessageAsync(TProblem(ProblemCode::BadValue, "second"));
    }, [&](std::exception_ptr AError) {
        ++done;
        error = AError;
        // Both worker reports must already be in the list when the completion runs, which gives 2
        // here.
        linesAtDone = TLoadErrorList::Instance().Count();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr); // the window is gone before the completion
    });
    EXPECT_TRUE(marqueeSeen);
    EXPECT_EQ(statusSeen, "Reading zones");
    EXPECT_EQ(shown.Count, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(error);
    EXPECT_EQ(TLoadErrorList::Instance().Lines(), QStringList({"first", "second"}));
    EXPECT_EQ(linesAtDone, 2);
    TLoadErrorList::Instance().Clear();
}

TEST(BackgroundTask, TaskThatEndsBeforeTheMainThreadLooksNeverShowsTheProgressWindow)
{
    TResetHook reset;
    TShowCounter<TfMarquee> shown;
    // The main thread looks only once the task, its last decrement included, is over.
    SetAfterTaskStartHook([] { QThreadPool::globalInstance()->waitForDone(); });
    int done = 0;
    int linesAtDone = -1;
    TLoadErrorList::Instance().Clear();
    RunInBackground(nullptr, "Loading", [&](IProgress &) {
        TGlobal::ShowErrorMessageAsync(TProblem(ProblemCode::BadValue, "queued by the task"));
    }, [&](std::exception_ptr AError) {
        ++done;
        EXPECT_FALSE(AError);
        linesAtDone = TLoadErrorList::Instance().Count();
    });
    // The task is over before the check, so no window is shown, yet the completion still runs once
    // and sees the task's queued line.
    EXPECT_EQ(shown.Count, 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(linesAtDone, 1);
    TLoadErrorList::Instance().Clear();
}

TEST(BackgroundTask, ExceptionOfTheTaskReachesTheCompletionAndTheWindowCloses)
{
    QSemaphore release;
    QTimer::singleShot(30, [&] { release.release(); });
    std::exception_ptr error;
    int done = 0;
    RunInBackground(nullptr, "Saving", [&](IProgress &) {
        release.acquire();
        throw EInOutError("disk full");
    }, [&](std::exception_ptr AError) {
        ++done;
        error = AError;
    });
    EXPECT_EQ(done, 1);
    // ASSERT stops the test before std::rethrow_exception could be given a null pointer.
    ASSERT_TRUE(error);
    try {
        std::rethrow_exception(error);
    } catch (const EInOutError &E) {
        EXPECT_EQ(E.Message(), "disk full");
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(BackgroundTask, QuittingTheApplicationDuringTheWaitStillWaitsForTheTask)
{
    QSemaphore release;
    QTimer::singleShot(20, [&] {
        QCoreApplication::exit(0); // every event loop now returns at once
        // The task is released only after the quit, so the completion sees taskEnded set only if
        // the wait outlasts the quit.
        QTimer::singleShot(30, [&] { release.release(); });
    });
    std::atomic<bool> taskEnded {false};
    bool endedAtDone = false;
    RunInBackground(nullptr, "Saving", [&](IProgress &) {
        release.acquire();
        taskEnded = true;
    }, [&](std::exception_ptr) { endedAtDone = taskEnded; });
    EXPECT_TRUE(endedAtDone);
    // Loops work again for the tests after this one.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

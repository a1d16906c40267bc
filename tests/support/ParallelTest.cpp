#include "support/Exceptions.h"
#include "support/Parallel.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

TEST(Parallel, EveryIndexRunsOnceAndTheFirstErrorIsRaisedAfterAll)
{
    std::vector<std::atomic<int>> runs(1000);
    ParallelFor(qsizetype(runs.size()), [&](qsizetype i) { ++runs[size_t(i)]; });
    for (const std::atomic<int> &count : runs)
        EXPECT_EQ(count.load(), 1);

    std::atomic<int> finished {0};
    try {
        ParallelFor(200, [&](qsizetype i) {
            if (i == 150 || i == 40)
                throw EBaseException(QString::number(i));
            ++finished;
        });
        FAIL() << "no error raised";
    } catch (const EBaseException &e) {
        EXPECT_EQ(e.Message(), "40");
    }
    EXPECT_EQ(finished.load(), 198);

    ParallelFor(0, [](qsizetype) { FAIL(); });
}

TEST(Parallel, BusyPoolLeavesTheWorkToTheCaller)
{
    // Called from pool threads that occupy the whole pool: nothing waits
    // for a thread that never comes free.
    QThreadPool *global = QThreadPool::globalInstance();
    const int threads = global->maxThreadCount();
    std::atomic<int> total {0};
    for (int t = 0; t < threads; ++t)
        global->start([&] { ParallelFor(50, [&](qsizetype) { ++total; }); });
    global->waitForDone();
    EXPECT_EQ(total.load(), threads * 50);
}

TEST(Parallel, PendingWorkIsWaitedForOrDoneByTheWaiter)
{
    // Begun on the pool: its result and its error reach the waiter.
    int result = 0;
    TPendingWork work([&] { result = 42; });
    work.Wait();
    EXPECT_EQ(result, 42);
    TPendingWork failing([] { throw EBaseException("failed"); });
    EXPECT_THROW(failing.Wait(), EBaseException);
    failing.Wait(); // told once

    // Every pool thread waits for work begun after them: the waiters do it.
    QThreadPool *global = QThreadPool::globalInstance();
    const int threads = global->maxThreadCount();
    std::atomic<int> done {0};
    for (int t = 0; t < threads; ++t)
        global->start([&] {
            TPendingWork inner([&] { ++done; });
            inner.Wait();
        });
    global->waitForDone();
    EXPECT_EQ(done.load(), threads);
}

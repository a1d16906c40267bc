/*
 * Runs work on Qt's global thread pool without ever blocking on a pool thread that has not
 * started. ParallelFor hands out indices from one shared atomic counter to the caller and to as
 * many helpers as tryStart accepts, then waits only for the helpers that started. TPendingWork
 * shares a state object with its pool task. An atomic flag decides whether the pool task or the
 * waiter runs the work, and a semaphore signals its end.
 */
#include "support/Parallel.h"

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>
#include <vector>

void ParallelFor(qsizetype ACount, const std::function<void(qsizetype)> &ABody)
{
    if (ACount <= 0)
        return;
    std::atomic<qsizetype> next {0};
    std::vector<std::exception_ptr> errors(static_cast<size_t>(ACount));
    const auto work = [&] {
        for (qsizetype i = next.fetch_add(1); i < ACount; i = next.fetch_add(1)) {
            try {
                ABody(i);
            } catch (...) {
                errors[size_t(i)] = std::current_exception();
            }
        }
    };
    QThreadPool *pool = QThreadPool::globalInstance();
    // With maxThreadCount 4 and ACount 10 this tries to start 3 helpers; with ACount 1 it starts
    // none.
    const qsizetype helpers = std::min<qsizetype>(pool->maxThreadCount(), ACount) - 1; // the caller works too
    QSemaphore done;
    int started = 0;
    for (qsizetype h = 0; h < helpers; ++h) {
        if (!pool->tryStart([&] {
                work();
                done.release();
            }))
            break;
        ++started;
    }
    work();
    // The helpers capture locals by reference, so the function must not return before every
    // started helper has released.
    done.acquire(started);
    for (const std::exception_ptr &error : errors)
        if (error)
            std::rethrow_exception(error);
}

struct TPendingWork::TState {
    std::function<void()> Work;
    // Whoever sets it first does the work: a pool thread or the waiter.
    std::atomic<bool> Claimed {false};
    QSemaphore Done;
    std::exception_ptr Error;
    bool Waited = false;

    void Run()
    {
        try {
            Work();
        } catch (...) {
            Error = std::current_exception();
        }
        Work = nullptr; // its captures die on the thread that ran it
        Done.release();
    }
};

TPendingWork::TPendingWork(std::function<void()> AWork)
    : FState(std::make_shared<TState>())
{
    FState->Work = std::move(AWork);
    QThreadPool::globalInstance()->start([state = FState] {
        if (!state->Claimed.exchange(true))
            state->Run();
    });
}

TPendingWork::~TPendingWork()
{
    try {
        Wait();
    } catch (...) {
    }
}

void TPendingWork::Wait()
{
    if (FState->Waited)
        return;
    if (!FState->Claimed.exchange(true))
        FState->Run();
    FState->Done.acquire();
    FState->Waited = true;
    if (FState->Error)
        std::rethrow_exception(std::exchange(FState->Error, nullptr));
}

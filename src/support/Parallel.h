#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// Runs ABody(0) .. ABody(ACount - 1) on the calling thread and on idle
// threads of the global thread pool, and returns when every call has
// returned. Calls run in no particular order; ABody must be safe to run
// concurrently with itself. An exception leaving ABody is raised again on
// the calling thread after the others have finished (the first by index).
// Threads busy elsewhere are never waited for: with no idle pool thread the
// calling thread does all the work.
void ParallelFor(qsizetype ACount, const std::function<void(qsizetype)> &ABody);

// Work begun on the global thread pool whose end is waited for later. The
// waiter does the work itself when no pool thread has begun it yet: a pool
// whose threads are all busy (one of them perhaps with the waiter's own
// task) is never waited for.
class TPendingWork
{
public:
    explicit TPendingWork(std::function<void()> AWork);
    // Waits as Wait does, keeping quiet about an error nobody asked for.
    ~TPendingWork();
    TPendingWork(const TPendingWork &) = delete;
    TPendingWork &operator=(const TPendingWork &) = delete;

    // Returns when the work has ended; raises what it raised (once).
    void Wait();

private:
    struct TState;
    std::shared_ptr<TState> FState;
};

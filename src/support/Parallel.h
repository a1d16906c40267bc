#pragma once

#include <QtGlobal>

#include <functional>

// Runs ABody(0) .. ABody(ACount - 1) on the calling thread and on idle
// threads of the global thread pool, and returns when every call has
// returned. Calls run in no particular order; ABody must be safe to run
// concurrently with itself. An exception leaving ABody is raised again on
// the calling thread after the others have finished (the first by index).
// Threads busy elsewhere are never waited for: with no idle pool thread the
// calling thread does all the work.
void ParallelFor(qsizetype ACount, const std::function<void(qsizetype)> &ABody);

#include "support/Parallel.h"

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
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
    done.acquire(started);
    for (const std::exception_ptr &error : errors)
        if (error)
            std::rethrow_exception(error);
}

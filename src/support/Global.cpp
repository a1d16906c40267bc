/*
 * Keeps one process-wide list of reported problems behind a mutex and tells subscribers after each
 * append or clear. ShowErrorMessageAsync sends appends through RunOnMainThread, so the list's
 * observers run on the main thread.
 */
#include "support/Global.h"

#include "support/MainThread.h"

TLoadErrorList &TLoadErrorList::Instance()
{
    static TLoadErrorList instance;
    return instance;
}

QVector<TProblem> TLoadErrorList::Problems() const
{
    QMutexLocker lock(&FLock);
    return FProblems;
}

QStringList TLoadErrorList::Lines() const
{
    QMutexLocker lock(&FLock);
    QStringList lines;
    lines.reserve(FProblems.size());
    for (const TProblem &problem : FProblems)
        lines.append(problem.Message);
    return lines;
}

int TLoadErrorList::Count() const
{
    QMutexLocker lock(&FLock);
    return int(FProblems.size());
}

void TLoadErrorList::Clear()
{
    {
        QMutexLocker lock(&FLock);
        FProblems.clear();
    }
    OnCleared.Notify();
}

void TLoadErrorList::Append(const TProblem &AProblem)
{
    {
        QMutexLocker lock(&FLock);
        FProblems.append(AProblem);
    }
    // Notifying after the locked block has closed lets a handler call Problems or Count without
    // deadlocking on the non-recursive mutex.
    OnAdded.Notify(AProblem);
}

void TGlobal::ShowErrorMessageAsync(const TProblem &AProblem)
{
    RunOnMainThread([AProblem]() { TLoadErrorList::Instance().Append(AProblem); });
}

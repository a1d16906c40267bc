#pragma once

#include "support/ObserversList.h"
#include "support/Problems.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

// The load-error list: one problem per line, in the order the problems were
// reported. Problems are appended on the main thread only; readers (the
// errors window, the command line) read it there.
class TLoadErrorList
{
public:
    static TLoadErrorList &Instance();

    QVector<TProblem> Problems() const;
    // The problems' messages, one line each.
    QStringList Lines() const;
    int Count() const;
    void Clear();
    void Append(const TProblem &AProblem);

    // Notified on the main thread after a problem was appended, with it.
    TObserversList<const TProblem &> OnAdded;
    TObserversList<> OnCleared;

private:
    mutable QMutex FLock;
    QVector<TProblem> FProblems;
};

class TGlobal
{
public:
    // Hands the problem to the main thread, which appends it to the
    // load-error list; on the main thread it is appended before this returns.
    static void ShowErrorMessageAsync(const TProblem &AProblem);
};

#pragma once

#include "support/ObserversList.h"

#include <QMutex>
#include <QString>
#include <QStringList>

// The load-error list: one line per problem found while a scenario is read,
// in the order the problems were reported. Lines are appended on the main
// thread only; readers (the errors window, the command line) read it there.
class TLoadErrorList
{
public:
    static TLoadErrorList &Instance();

    QStringList Lines() const;
    int Count() const;
    void Clear();
    void Append(const QString &ALine);

    // Notified on the main thread after a line was appended, with the line.
    TObserversList<const QString &> OnLineAdded;
    TObserversList<> OnCleared;

private:
    mutable QMutex FLock;
    QStringList FLines;
};

class TGlobal
{
public:
    // Hands the line to the main thread, which appends it to the load-error
    // list; on the main thread it is appended before this returns.
    static void ShowErrorMessageAsync(const QString &AMessage);
};

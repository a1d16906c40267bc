#include "support/Global.h"

#include "support/MainThread.h"

TLoadErrorList &TLoadErrorList::Instance()
{
    static TLoadErrorList instance;
    return instance;
}

QStringList TLoadErrorList::Lines() const
{
    QMutexLocker lock(&FLock);
    return FLines;
}

int TLoadErrorList::Count() const
{
    QMutexLocker lock(&FLock);
    return int(FLines.size());
}

void TLoadErrorList::Clear()
{
    {
        QMutexLocker lock(&FLock);
        FLines.clear();
    }
    OnCleared.Notify();
}

void TLoadErrorList::Append(const QString &ALine)
{
    {
        QMutexLocker lock(&FLock);
        FLines.append(ALine);
    }
    OnLineAdded.Notify(ALine);
}

void TGlobal::ShowErrorMessageAsync(const QString &AMessage)
{
    RunOnMainThread([AMessage]() { TLoadErrorList::Instance().Append(AMessage); });
}

#include "support/MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

bool IsMainThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

void RunOnMainThread(std::function<void()> AProc)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread()) {
        AProc();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(AProc), Qt::QueuedConnection);
}

void RunOnMainThreadSync(std::function<void()> AProc)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread()) {
        AProc();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(AProc), Qt::BlockingQueuedConnection);
}

void ProcessMainThreadQueue()
{
    if (QCoreApplication::instance() != nullptr && IsMainThread())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

/*
 * Routes closures to the thread that owns the Qt application object, running them inline when the
 * caller is already there or no application object exists. Queued closures wait in Qt's
 * posted-event queue as meta-call events, which ProcessMainThreadQueue drains on demand.
 * EnsureRuntimeFolder stands apart: it fills in a missing XDG_RUNTIME_DIR.
 */
#include "support/MainThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QThread>

#include <unistd.h>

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
    // BlockingQueuedConnection waits until the closure has run on the main thread. The inline
    // branch above is required, because blocking on the main thread for itself would deadlock.
    QMetaObject::invokeMethod(app, std::move(AProc), Qt::BlockingQueuedConnection);
}

void ProcessMainThreadQueue()
{
    if (QCoreApplication::instance() != nullptr && IsMainThread())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void EnsureRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QString runtime = QDir::tempPath() + QStringLiteral("/runtime-%1").arg(getuid());
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

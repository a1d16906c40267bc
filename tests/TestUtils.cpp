/*
 * Helpers shared by the tests: waiting while the main thread's events run, writing and reading
 * files, taking a snapshot of a file for "unchanged" checks, catching the program's exception
 * message, and running an external program to its end with its output collected.
 */
#include "TestUtils.h"

#include "support/Exceptions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/stat.h>

bool WaitOnMainThread(const std::function<bool()> &ACondition, int ATimeoutMs)
{
    QDeadlineTimer deadline(ATimeoutMs);
    // The condition is tested before the deadline, so one that already holds returns true even
    // with a zero timeout. Each round handles events for at most 10 ms and then sleeps 1 ms.
    while (!ACondition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

void WriteFile(const QString &APath, const QByteArray &AData)
{
    QDir().mkpath(QFileInfo(APath).absolutePath());
    QFile file(APath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(APath));
    file.write(AData);
}

QByteArray ReadFile(const QString &APath)
{
    QFile file(APath);
    // A missing or unreadable file reads as empty, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QByteArray FileState(const QString &APath)
{
    struct stat status;
    if (::stat(QFile::encodeName(APath).constData(), &status) != 0)
        return QByteArray();
    return "inode " + QByteArray::number(quint64(status.st_ino)) + '\n' + ReadFile(APath);
}

QString ErrorOf(const std::function<void()> &AAction)
{
    // Only EBaseException is caught; any other exception goes on to the caller.
    try {
        AAction();
    } catch (const EBaseException &e) {
        return e.Message();
    }
    return QString();
}

#include <QProcess>

TRun RunProgram(const QString &AProgram, const QStringList &AArguments, const QProcessEnvironment &AEnvironment)
{
    QProcess process;
    process.setProcessEnvironment(AEnvironment);
    process.start(AProgram, AArguments);
    process.waitForFinished(120000);
    TRun run;
    // A crash gives -1 rather than whatever exit code the status holds.
    run.Code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

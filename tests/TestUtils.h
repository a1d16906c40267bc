#pragma once

#include <QString>
#include <functional>
#include <ostream>

// Readable QString values in GoogleTest messages.
inline void PrintTo(const QString &AValue, std::ostream *AOut)
{
    *AOut << '"' << AValue.toStdString() << '"';
}

// Runs the main thread's queue until ACondition holds or ATimeoutMs passes.
bool WaitOnMainThread(const std::function<bool()> &ACondition, int ATimeoutMs = 5000);

// Message of the EBaseException AAction raises, or "" when it raises none.
QString ErrorOf(const std::function<void()> &AAction);

// Writes AData to APath, creating missing folders.
void WriteFile(const QString &APath, const QByteArray &AData);
QByteArray ReadFile(const QString &APath);

#include <QProcessEnvironment>
#include <QStringList>

// What a program run by a test printed and how it ended (-1: it crashed or never ended).
struct TRun {
    int Code = -1;
    QString Out;
    QString Err;
};
TRun RunProgram(const QString &AProgram, const QStringList &AArguments,
                const QProcessEnvironment &AEnvironment = QProcessEnvironment::systemEnvironment());

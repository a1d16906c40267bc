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

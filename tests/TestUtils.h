#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <ostream>
#include <vector>

// Readable QString values in GoogleTest messages.
inline void PrintTo(const QString &AValue, std::ostream *AOut)
{
    *AOut << '"' << AValue.toStdString() << '"';
}

// Lists compared as std::vector: Qt 6.4's QList == hands memcmp the null data
// of an empty list, which UBSan stops on (a list emptied keeps its storage,
// a new one has none).
template <typename T>
std::vector<T> AsVector(const QList<T> &AList)
{
    return std::vector<T>(AList.begin(), AList.end());
}
template <typename T>
std::vector<std::vector<T>> AsVector(const QList<QList<T>> &AList)
{
    std::vector<std::vector<T>> result;
    for (const QList<T> &item : AList)
        result.push_back(AsVector(item));
    return result;
}

// Runs the main thread's queue until ACondition holds or ATimeoutMs passes.
bool WaitOnMainThread(const std::function<bool()> &ACondition, int ATimeoutMs = 5000);

// Message of the EBaseException AAction raises, or "" when it raises none.
QString ErrorOf(const std::function<void()> &AAction);

// Writes AData to APath, creating missing folders.
void WriteFile(const QString &APath, const QByteArray &AData);
QByteArray ReadFile(const QString &APath);
// What an "unchanged file" check compares: the file's inode and contents. A
// rewrite through a temporary file gets a new inode even with the same bytes;
// modification times, which coarse file systems round, are not used. Empty
// for a missing file.
QByteArray FileState(const QString &APath);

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

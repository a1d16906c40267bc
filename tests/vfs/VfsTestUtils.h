/*
 * Provides in-memory doubles for tests: an add-on over a map of byte arrays, and a recorder that
 * turns notification callbacks into a list of event names.
 */
#pragma once

#include "support/Exceptions.h"
#include "vfs/DirectoryManager.h"
#include "vfs/FileManagerTypes.h"

#include <QBuffer>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

// An archive held in memory: member names as given, found without regard to
// letter case, served as streams without a file handle.
class TMemoryAddOn : public IAddOn
{
public:
    explicit TMemoryAddOn(const QMap<QString, QByteArray> &AFiles = {})
    {
        for (auto it = AFiles.cbegin(); it != AFiles.cend(); ++it)
            Put(it.key(), it.value());
    }

    // Both maps are keyed by the lower-cased name, so putting a name again in another case
    // replaces both the data and the listed spelling.
    void Put(const QString &AName, const QByteArray &AData)
    {
        QMutexLocker lock(&FLock);
        FFiles.insert(AName.toLower(), AData);
        FNames.insert(AName.toLower(), AName);
    }

    void Remove(const QString &AName)
    {
        QMutexLocker lock(&FLock);
        FFiles.remove(AName.toLower());
        FNames.remove(AName.toLower());
    }

    bool FileExist(const QString &FileName) override
    {
        QMutexLocker lock(&FLock);
        return FFiles.contains(FileName.toLower());
    }

    // A missing member yields nullptr before the write check, so a write request for a missing
    // name raises nothing. A found member is served as a read-only buffer that holds its own byte
    // array, so a later Put or Remove does not change an open stream.
    std::unique_ptr<QIODevice> GetFile(const QString &FileName, TStreamOptions Options) override
    {
        QMutexLocker lock(&FLock);
        const auto it = FFiles.constFind(FileName.toLower());
        if (it == FFiles.cend())
            return nullptr;
        if (Options.testFlag(soNeedWrite))
            throw ENotSupportedException(QStringLiteral("Write to file not supported"));
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(*it);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }

    // Appends to List without clearing it, in the order of the lower-cased keys, giving each name
    // as it was last put.
    void GetFileList(QStringList &List) override
    {
        QMutexLocker lock(&FLock);
        for (const QString &name : std::as_const(FNames))
            List.append(name);
    }

private:
    // Guards both maps; every public method takes it before it reads or changes them.
    QMutex FLock;
    QMap<QString, QByteArray> FFiles;
    QMap<QString, QString> FNames;
};

// Records the calls a file link makes to its subscribers.
struct TRecorder {
    QStringList Events;
    QString Name;

    // The callbacks cast the user value back to a recorder, so Container must carry this object,
    // and the recorder has to outlive every use of that container.
    static void Updated(void *AUserValue) { static_cast<TRecorder *>(AUserValue)->Events << QStringLiteral("updated"); }
    static void Deleted(void *AUserValue) { static_cast<TRecorder *>(AUserValue)->Events << QStringLiteral("deleted"); }
    TObjectContainer Container() { return {this, &Updated, &Deleted}; }
};

#pragma once

#include "vfs/FileManagerTypes.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

// A zip archive seen as a read-only folder. The archive is opened through
// the file manager, so it may itself lie in any layer; its directory is read
// once, and every member stream opens the archive anew, so member streams
// stay usable after the last reference to the add-on is gone.
class TZipAsAddon : public IAddOn
{
public:
    explicit TZipAsAddon(const QString &AFileName);

    // Opens AFileName as an add-on shared by reference count.
    static IAddOnPtr Create(const QString &AFileName);

    bool FileExist(const QString &FileName) override;
    std::unique_ptr<QIODevice> GetFile(const QString &FileName, TStreamOptions Options) override;
    void GetFileList(QStringList &List) override;

    const QString &FileName() const { return FFileName; }

private:
    struct TMember {
        QString Name; // as stored, "/" separators
        qint64 Index = 0;
        qint64 Size = 0;
        quint32 Crc = 0;
    };

    const TMember *FindMember(const QString &AFileName) const;

    QString FFileName;
    QVector<TMember> FMembers;
    QHash<QString, int> FByName; // lower-case name with "/" -> position in FMembers
};

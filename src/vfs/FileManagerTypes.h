#pragma once

#include <QFlags>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>

// Requirements of a caller on a stream it opens (one bit each, one byte).
enum TStreamOption : quint8 {
    soNoCompression = 0x01,
    soNeedReset = 0x02,
    soNeedSize = 0x04,
    soNeedSeekForward = 0x08,
    soNeedSeekBackward = 0x10,
    soNeedDeferred = 0x20,
    soNeedHandle = 0x40,
    soNeedWrite = 0x80,
};
Q_DECLARE_FLAGS(TStreamOptions, TStreamOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TStreamOptions)

// What GetFilesInDir lists.
enum TFileTypes { ftAllInFolder, ftFiles, ftFolders, ftFilesInSubfolders };

// What ResetCache does; all but coDropNotChanged just drop the cache.
enum TCacheOperation { coDropNotChanged, coDropChanges, coSaveChanges };

// An archive seen by the file manager as a read-only folder. Paths inside the
// archive use "\" separators. Two add-ons are the same add-on when they are
// the same object; an add-on lives as long as any reference to it.
// FileExist and GetFileList may be called from several threads at once.
class IAddOn
{
public:
    virtual ~IAddOn() = default;

    virtual bool FileExist(const QString &FileName) = 0;
    // A stream of the member, or nullptr when it is not a member.
    virtual std::unique_ptr<QIODevice> GetFile(const QString &FileName, TStreamOptions Options) = 0;
    // Appends the names of all members.
    virtual void GetFileList(QStringList &List) = 0;
};

using IAddOnPtr = std::shared_ptr<IAddOn>;

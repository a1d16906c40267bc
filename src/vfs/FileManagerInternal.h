#pragma once

// Pieces shared by the file manager's source files; not for other modules.

#include "vfs/FileManager.h"

#include <QString>
#include <QStringView>
#include <QWriteLocker>

namespace FileManagerDetail {

QString ToBackslashes(QString APath);
QString ToSlashes(QString APath);
QString WithTrailing(QString APath, QChar ASeparator);
// The folder part of a disk path ("/" for a name at the file system's root).
QString FolderOf(const QString &ADiskPath);
// A relative key climbing out of the data root.
bool IsOutsideRoot(QStringView AKey);

} // namespace FileManagerDetail

class TFileManager::TWriteGuard
{
public:
    explicit TWriteGuard(TFileManager *AManager)
        : FLocker(&AManager->FCacheGuard)
    {
    }

private:
    QWriteLocker FLocker;
};

/*
 * Implements the data-file helpers on top of the file manager and the INI resource class. It also
 * holds two pure string helpers that strip a file name's folder and extension.
 */
#include "gamedata/DataFiles.h"

#include "config/IniResource.h"
#include "support/Exceptions.h"
#include "vfs/FileManager.h"

#include <algorithm>

std::unique_ptr<TGameStream> OpenIniResource(const QString &AFileName)
{
    return std::make_unique<TIniResource>(AFileName);
}

std::vector<std::unique_ptr<TGameStream>> OpenIniResources(const QStringList &AFileNames)
{
    // The read-ahead returns concrete TIniResource owners. Moving them through move iterators
    // turns each into a TGameStream owner and keeps their order.
    std::vector<std::unique_ptr<TIniResource>> opened = ReadAheadIniResources(AFileNames);
    return {std::make_move_iterator(opened.begin()), std::make_move_iterator(opened.end())};
}

QStringList IniSections(TGameStream &AIni)
{
    // Precondition: AIni must really be a TIniResource, as OpenIniResource and OpenIniResources
    // create it; the static_cast does not check this.
    return static_cast<TIniResource &>(AIni).GetBlocksList();
}

QStringList ListFiles(const QString &AFolder, const QString &AMask)
{
    QStringList list;
    RequireFileManager().GetFilesInDir(AFolder, AMask, list, ftFiles);
    return list;
}

bool DataFileExists(const QString &AFileName)
{
    return RequireFileManager().FileExists(AFileName);
}

bool DataFolderExists(const QString &AFileName)
{
    return RequireFileManager().FolderExists(AFileName);
}

std::unique_ptr<QIODevice> OpenDataStream(const QString &AFileName)
{
    return RequireFileManager().GetFileStream(AFileName, {});
}

QString FileNameOf(const QString &AFileName)
{
    // lastIndexOf gives -1 for a missing separator, so with neither present the whole name is
    // kept. Example: "a\\b/c.ini" gives "c.ini".
    const qsizetype separator = std::max(AFileName.lastIndexOf(u'\\'), AFileName.lastIndexOf(u'/'));
    return AFileName.mid(separator + 1);
}

QString IdentificatorOf(const QString &AFileName)
{
    // As QFileInfo::completeBaseName, without building a QFileInfo for each
    // of thousands of files.
    const QString name = FileNameOf(AFileName);
    // Only the last dot counts: "x.old.ini" gives "x.old", "readme" stays "readme", and ".ini"
    // gives an empty identificator.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

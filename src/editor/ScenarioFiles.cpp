#include "editor/ScenarioFiles.h"

#include "scenario/CampaignController.h"
#include "shell/FolderPlan.h"
#include "vfs/FileManager.h"

#include <QDir>
#include <QFileInfo>

namespace TScenarioFiles {

namespace {

const QString ActivePrefix = QStringLiteral(":active:\\");

bool LessName(const TEntry &A, const TEntry &B)
{
    return A.Name.compare(B.Name, Qt::CaseInsensitive) < 0;
}

// The name after the listed folder's prefix, without a folder's trailing "\".
QString LastComponent(QString AEntry)
{
    if (AEntry.endsWith(QLatin1Char('\\')))
        AEntry.chop(1);
    return AEntry.mid(AEntry.lastIndexOf(QLatin1Char('\\')) + 1);
}

bool Inside(const QString &AFile, const QString &AFolder)
{
    if (AFolder.isEmpty())
        return false;
    QString folder = QDir::cleanPath(AFolder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Game data comes from Windows: one folder in any letter case.
    return AFile.startsWith(folder, Qt::CaseInsensitive);
}

} // namespace

QList<TEntry> ListActiveFolder(const QString &AFolder, const QString &AMask)
{
    TFileManager &files = RequireFileManager();
    QStringList folders, names;
    // Folders are listed whatever the mask, also those inside archives.
    files.GetFilesInDir(ActivePrefix + AFolder, QStringLiteral("*"), folders, ftFolders);
    if (!AMask.isEmpty())
        files.GetFilesInDir(ActivePrefix + AFolder, AMask, names, ftFiles);
    QList<TEntry> folderEntries, fileEntries;
    for (const QString &folder : std::as_const(folders))
        folderEntries.append({LastComponent(folder), true});
    for (const QString &name : std::as_const(names))
        fileEntries.append({LastComponent(name), false});
    std::sort(folderEntries.begin(), folderEntries.end(), LessName);
    std::sort(fileEntries.begin(), fileEntries.end(), LessName);
    return folderEntries + fileEntries;
}

QString CanonicalName(const QString &AName)
{
    return RequireFileManager().TranslateFileName(AName);
}

bool IsStandardFile(const QString &ADiskFile)
{
    const QString file = QDir::cleanPath(QFileInfo(ADiskFile).absoluteFilePath());
    return Inside(file, RequireFileManager().RealRootDirectory()) || Inside(file, UserFolder());
}

QString ScenarioFileName(const QString &ARelative)
{
    return CampaignController().ScenarioFolder() + QLatin1Char('\\') + ARelative;
}

bool ScenarioFileExists(const QString &ARelative)
{
    TFileManager &files = RequireFileManager();
    // The modder may have put files there since the folder was last read:
    // a file is never replaced without the question.
    files.ExternalFileChange(ScenarioFileName(ARelative));
    return files.FileExists(ScenarioFileName(ARelative));
}

void CopyIntoScenario(const QString &ADiskFile, const QString &ARelative)
{
    RequireFileManager().CopyFile(QDir::cleanPath(QFileInfo(ADiskFile).absoluteFilePath()),
                                  ScenarioFileName(ARelative));
}

} // namespace TScenarioFiles

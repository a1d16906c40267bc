/*
 * Works out the data root and the documents folder from the switches and checks them. It then runs
 * start-up in a fixed order: store the command line, create the file manager on the data root,
 * connect the user folders, connect the ":active:" plan, set the locale from the active
 * localization, and load the text tables. ShutDown frees the file manager.
 */
#include "shell/StartUp.h"

#include "config/TextTables.h"
#include "shell/CommandLine.h"
#include "shell/FolderPlan.h"
#include "support/Exceptions.h"
#include "vfs/FileManager.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TStartUpPaths StartUpPaths(const QStringList &AArguments, const QString &AExecutableFolder)
{
    TStartUpPaths paths;
    const std::optional<QString> data = FindSwitch(AArguments, QStringLiteral("/data"));
    // A "/data" switch with an empty value counts as absent and falls back to "data" beside the
    // executable. Either way the path is made absolute and cleaned.
    paths.DataRoot = data && !data->isEmpty() ? *data : QDir(AExecutableFolder).filePath(QStringLiteral("data"));
    paths.DataRoot = QDir::cleanPath(QDir(paths.DataRoot).absolutePath());
    const std::optional<QString> documents = FindSwitch(AArguments, QStringLiteral("/documents"));
    paths.DocumentsGiven = documents && !documents->isEmpty();
    paths.DocumentsFolder = paths.DocumentsGiven
                                ? *documents
                                : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation can return an empty string; that stays empty instead of becoming the
    // current directory through absolutePath.
    if (!paths.DocumentsFolder.isEmpty())
        paths.DocumentsFolder = QDir::cleanPath(QDir(paths.DocumentsFolder).absolutePath());
    return paths;
}

void CheckDocumentsFolder(const TStartUpPaths &APaths)
{
    if (APaths.DocumentsGiven && !QFileInfo(APaths.DocumentsFolder).isDir())
        throw EFileNotFoundException(QStringLiteral("Documents folder not found: ") + APaths.DocumentsFolder);
}

void CheckStartUpPaths(const TStartUpPaths &APaths)
{
    const QFileInfo data(APaths.DataRoot);
    if (!data.exists())
        throw EFileNotFoundException(QStringLiteral("Data folder not found: ") + APaths.DataRoot);
    if (!data.isDir())
        throw EFileNotFoundException(QStringLiteral("The data folder is not a folder: ") + APaths.DataRoot);
    CheckDocumentsFolder(APaths);
}

void StartUp(const QStringList &AArguments, const QString &AExecutableFolder, bool ACreateUserFolders)
{
    SetCommandLine(AArguments);
    const TStartUpPaths paths = StartUpPaths(AArguments, AExecutableFolder);
    // Only the documents folder is checked here; unlike CheckStartUpPaths, the data root is not
    // checked.
    CheckDocumentsFolder(paths);
    CreateFileManager(paths.DataRoot);
    TFU::InitUserFiles(paths.DocumentsFolder, ACreateUserFolders);
    TFU::PrepareCustomFolder(QStringLiteral(":active:"));
    SetCurrentLocale(ActiveLocalization().Name);
    InitTextTables();
}

void ShutDown()
{
    FreeFileManager();
}

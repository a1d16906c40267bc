#include "shell/StartUp.h"

#include "config/TextTables.h"
#include "shell/CommandLine.h"
#include "shell/FolderPlan.h"
#include "vfs/FileManager.h"

#include <QDir>
#include <QStandardPaths>

TStartUpPaths StartUpPaths(const QStringList &AArguments, const QString &AExecutableFolder)
{
    TStartUpPaths paths;
    const std::optional<QString> data = FindSwitch(AArguments, QStringLiteral("/data"));
    paths.DataRoot = data && !data->isEmpty() ? *data : QDir(AExecutableFolder).filePath(QStringLiteral("data"));
    paths.DataRoot = QDir::cleanPath(QDir(paths.DataRoot).absolutePath());
    const std::optional<QString> documents = FindSwitch(AArguments, QStringLiteral("/documents"));
    paths.DocumentsFolder = documents && !documents->isEmpty()
                                ? *documents
                                : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!paths.DocumentsFolder.isEmpty())
        paths.DocumentsFolder = QDir::cleanPath(QDir(paths.DocumentsFolder).absolutePath());
    return paths;
}

void StartUp(const QStringList &AArguments, const QString &AExecutableFolder)
{
    SetCommandLine(AArguments);
    const TStartUpPaths paths = StartUpPaths(AArguments, AExecutableFolder);
    CreateFileManager(paths.DataRoot);
    TFU::InitUserFiles(paths.DocumentsFolder);
    TFU::PrepareCustomFolder(QStringLiteral(":active:"));
    SetCurrentLocale(ActiveLocalization().Name);
    InitTextTables();
}

void ShutDown()
{
    FreeFileManager();
}

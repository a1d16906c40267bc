/*
 * Copies the open scenario's merged folder to a new scenario of the "mods" campaign on disk, then
 * moves the project onto it and saves. SaveAs checks the name, creates the scenario through the
 * catalogue, copies file by file, resets the file manager's cache whether or not the copy worked,
 * and only after a successful copy moves the campaign controller and saves.
 */
#include "editor/ScenarioSaveAs.h"

#include "editor/MainData.h"
#include "scenario/CampaignController.h"
#include "shell/Catalogue.h"
#include "shell/FolderPlan.h"
#include "shell/ShellTexts.h"
#include "support/Exceptions.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"

#include <QDir>

namespace {

const QString ModsCampaign = QStringLiteral("mods");

} // namespace

QString TScenarioSaveAs::CheckName(const TMainData &AData, const QString &ANewName)
{
    const QString problem = TCatalogue::CheckNewScenarioName(ANewName);
    if (!problem.isEmpty())
        return problem;
    // A "mods" scenario not saved yet has no settings file: the check above
    // would let it be copied onto itself.
    const TCampaignController &controller = CampaignController();
    if (AData.IsProjectLoaded() && controller.CampaignName().compare(ModsCampaign, Qt::CaseInsensitive) == 0 &&
        controller.ScenarioName().compare(ANewName, Qt::CaseInsensitive) == 0)
        return ShellTexts::ScenarioExists();
    return QString();
}

QStringList TScenarioSaveAs::FolderFiles(const QString &AFolder)
{
    TFileManager &files = RequireFileManager();
    QStringList names;
    files.GetFilesInDir(AFolder, QStringLiteral("*"), names, ftFilesInSubfolders);
    // The listed names come back in the manager's translated form, so the prefix is translated the
    // same way before it is cut; a name that does not start with it is kept whole.
    const QString prefix = files.TranslateFileName(AFolder);
    for (QString &name : names)
        if (name.startsWith(prefix))
            name = name.mid(prefix.size());
    return names;
}

void TScenarioSaveAs::CopyFolder(const QString &ASource, const QString &ATarget)
{
    TFileManager &files = RequireFileManager();
    const QString target = QDir::fromNativeSeparators(ATarget);
    for (const QString &relative : FolderFiles(ASource)) {
        const QString from = ASource + QLatin1Char('\\') + relative;
        // Relative names are "\" separated while the target is a disk path, so the whole target
        // path gets "/" separators.
        const QString to = target + QLatin1Char('/') + QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/'));
        files.CopyFile(from, to);
    }
}

void TScenarioSaveAs::SaveAs(TMainData &AData, const QString &ANewName)
{
    if (!AData.IsProjectLoaded())
        throw EBaseException(QStringLiteral("No scenario is open"));
    const QString problem = CheckName(AData, ANewName);
    if (!problem.isEmpty())
        throw EBaseException(problem);
    TCampaignController &controller = CampaignController();
    const QString source =
        QStringLiteral("campanings\\") + controller.CampaignName() + QLatin1Char('\\') + controller.ScenarioName();
    const QString target = UserCampaignsFolder() + ANewName;
    // Taken before CreateNewScenario, so a failed copy removes only a folder this call made.
    const bool existed = TDiskPathResolver::Instance().DirectoryExists(target);
    TCatalogue::CreateNewScenario(ANewName);
    try {
        CopyFolder(source, target);
    } catch (...) {
        if (!existed)
            QDir(target).removeRecursively();
        // The cache is reset with coDropChanges on failure just as on success, before the error
        // goes on.
        RequireFileManager().ResetCache(QString(), coDropChanges);
        throw;
    }
    RequireFileManager().ResetCache(QString(), coDropChanges);
    controller.MoveScenario(ModsCampaign, ANewName);
    // Runs after MoveScenario, so the save writes into the copy; if it raises, the project already
    // points at the copy.
    AData.Save();
}

/*
 * Lists the scenarios of each campaign root through the file manager's virtual "campanings" tree.
 * It checks a new scenario's name against the character rules and the existing user scenarios,
 * makes its folder on disk under the user's campaigns folder, and splits a catalogue entry back
 * into campaign and scenario.
 */
#include "shell/Catalogue.h"

#include "shell/FolderPlan.h"
#include "shell/ShellTexts.h"
#include "support/Exceptions.h"
#include "support/SupportTexts.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"

const QStringList &TCatalogue::CampaignRoots()
{
    // Built once; the order here is the order of the roots in ListScenarios.
    static const QStringList roots = {QStringLiteral("main"),      QStringLiteral("story"),
                                      QStringLiteral("survival"),  QStringLiteral("conquest"),
                                      QStringLiteral("challenges"), QStringLiteral("tutorial"),
                                      QStringLiteral("addons"),    QStringLiteral("mods")};
    return roots;
}

QStringList TCatalogue::ListScenarios()
{
    QStringList result;
    // With no file manager the list is empty rather than an error; ListFolderNames would require
    // one.
    if (FileManager() == nullptr)
        return result;
    for (const QString &root : CampaignRoots())
        for (const QString &name : ListFolderNames(QStringLiteral("campanings\\") + root))
            result.append(root + QLatin1Char('\\') + name);
    return result;
}

QString TCatalogue::CheckNewScenarioName(const QString &ANewName)
{
    const QString refusal = SupportTexts::NameRefusal(ANewName, ShellTexts::NewScenarioPrompt(),
                                                      ShellTexts::ScenarioNameForbiddenCharacters());
    if (!refusal.isEmpty())
        return refusal;
    // These names pass the character check yet would name the campaigns folder itself or its
    // parent.
    if (ANewName == QLatin1String(".") || ANewName == QLatin1String(".."))
        return ShellTexts::ScenarioNameForbiddenCharacters();
    // A scenario counts as existing when its settings.ini is found under the virtual
    // "campanings\mods", which InitUserFiles connects to the user's campaigns folder.
    if (FileManager() && FileManager()->FileExists(QStringLiteral("campanings\\mods\\") + ANewName
                                                   + QStringLiteral("\\settings.ini")))
        return ShellTexts::ScenarioExists();
    return QString();
}

void TCatalogue::CreateNewScenario(const QString &ANewName)
{
    const QString problem = CheckNewScenarioName(ANewName);
    if (!problem.isEmpty())
        throw EBaseException(problem);
    // An empty path back from ForceDirectories means the folder could not be made.
    if (TDiskPathResolver::Instance().ForceDirectories(UserCampaignsFolder() + ANewName).isEmpty())
        throw EInOutError(SupportTexts::InOutError(SupportTexts::ioCreateFolder, UserCampaignsFolder() + ANewName));
    if (FileManager())
        FileManager()->ResetCache(FileManager()->TranslateFileName(QStringLiteral("campanings\\mods")), coDropChanges);
}

bool TCatalogue::SplitEntry(const QString &AEntry, QString &ACampaign, QString &AScenario)
{
    const qsizetype separator = AEntry.indexOf(QLatin1Char('\\'));
    // Both sides must be non-empty, so "\x" and "x\" are refused; "a\b\c" splits at the first
    // backslash into "a" and "b\c".
    if (separator <= 0 || separator == AEntry.size() - 1)
        return false;
    ACampaign = AEntry.left(separator);
    AScenario = AEntry.mid(separator + 1);
    return true;
}

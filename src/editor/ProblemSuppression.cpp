/*
 * Keeps a list of code-and-mask rules and decides whether a problem falls under one of them. Rules
 * come from AddCode directly, or from the [Ignore] section of an INI text. AddScenarioFile reads
 * that section from the open scenario's folder through the file manager. Suppresses matches codes
 * in any letter case and, when a rule has masks, tests them against the problem's file.
 */
#include "editor/ProblemSuppression.h"

#include "config/IniFile.h"
#include "scenario/CampaignController.h"
#include "vfs/FileManager.h"

#include <QRegularExpression>

const QString TProblemSuppression::FileName = QStringLiteral("velmora-check.ini");

void TProblemSuppression::AddCode(const QString &ACode, const QString &AMasks)
{
    // Both parts are trimmed so that " E76 " given on the command line still matches; a repeated
    // code just adds another rule.
    FRules.append({ACode.trimmed(), AMasks.trimmed()});
}

QStringList TProblemSuppression::AddFile(const QByteArray &ABytes)
{
    TFixedIniFile ini;
    ini.LoadFromBytes(ABytes);
    QStringList unknown;
    for (const QString &line : ini.SectionAsArray(QStringLiteral("Ignore"))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString code = (equals < 0 ? line : line.left(equals)).trimmed();
        // Unknown codes are still added as rules; the caller gets the list so it can report them.
        if (!FindProblemCode(code))
            unknown.append(code);
        // A line without '=' gets empty masks, so its code is accepted in every file.
        AddCode(code, equals < 0 ? QString() : line.mid(equals + 1));
    }
    return unknown;
}

QStringList TProblemSuppression::AddScenarioFile()
{
    TFileManager *manager = FileManager();
    const QString folder = CampaignController().ScenarioFolder();
    QByteArray bytes;
    // With no file manager, no open scenario, or a failed read, there are no rules and no unknown
    // codes.
    if (!manager || folder.isEmpty()
        || !manager->ReadFileContents(folder + QLatin1Char('\\') + FileName, bytes, TextFileSizeLimit))
        return {};
    return AddFile(bytes);
}

bool TProblemSuppression::Suppresses(const TProblem &AProblem) const
{
    // The file as a modder names it: below ":active:\"; compared with "/"
    // separators, where a wildcard's "*" stops.
    QString path = AProblem.Place.File.toLower().replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString active = QStringLiteral(":active:/");
    if (path.startsWith(active))
        path.remove(0, active.size());
    // lastIndexOf gives -1 when there is no '/', so the whole path becomes the name.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    for (const TRule &rule : FRules) {
        if (rule.Code.compare(AProblem.Code, Qt::CaseInsensitive) != 0)
            continue;
        // The first rule with this code and no masks suppresses the problem everywhere.
        if (rule.Masks.isEmpty())
            return true;
        // A problem with no file cannot match a mask, but a later rule for the same code without
        // masks still can.
        if (path.isEmpty())
            continue;
        const QStringList masks = QString(rule.Masks).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char(';'));
        for (const QString &mask : masks) {
            const QRegularExpression pattern = QRegularExpression::fromWildcard(mask.trimmed(), Qt::CaseInsensitive);
            if (!mask.trimmed().isEmpty() && (pattern.match(name).hasMatch() || pattern.match(path).hasMatch()))
                return true;
        }
    }
    return false;
}

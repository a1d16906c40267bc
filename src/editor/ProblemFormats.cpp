/*
 * Turns a problem into the text forms other tools read: a compiler-style line, a workflow-command
 * annotation and a JSON object. GccLine and ProblemsText flatten the message with SingleLine so
 * each report stays on one line. GitHubLine instead percent-escapes line breaks, and its property
 * values also escape ':' and ',', which separate the command's parts. Annotation paths are
 * compared through canonical paths, falling back to cleaned absolute ones for files that do not
 * exist.
 */
#include "editor/ProblemFormats.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString EscapeData(QString AText)
{
    // '%' is escaped first; done later, it would escape the '%' of each '%0D' and '%0A' again. For
    // example, "50%\nok" becomes "50%25%0Aok".
    return AText.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char('\r'), QLatin1String("%0D"))
        .replace(QLatin1Char('\n'), QLatin1String("%0A"));
}

QString EscapeProperty(const QString &AText)
{
    // Property values come after "key=" and before ',' or '::', so ':' and ',' are escaped too.
    // The data escapes run first so that the '%' of "%3A" is not escaped a second time.
    return EscapeData(AText)
        .replace(QLatin1Char(':'), QLatin1String("%3A"))
        .replace(QLatin1Char(','), QLatin1String("%2C"));
}

QString CanonicalOrClean(const QString &APath)
{
    // canonicalFilePath is empty for a file that does not exist; such a path is still compared by
    // its absolute form with '.' and '..' removed.
    const QFileInfo info(APath);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// APath relative to AFolder when it lies below it, else APath.
QString BelowFolder(const QString &APath, const QString &AFolder)
{
    if (AFolder.isEmpty())
        return APath;
    const QString path = CanonicalOrClean(APath);
    const QString folder = CanonicalOrClean(AFolder);
    // Qt paths use '/' on every platform. The appended '/' stops "/work/modx/a.ini" from counting
    // as below "/work/mod", and the folder itself is never below itself. For example,
    // "/work/mod/map/a.ini" against "/work/mod" gives "map/a.ini".
    if (path.startsWith(folder + QLatin1Char('/')))
        return path.mid(folder.size() + 1);
    // A path that is not below the folder is returned as the caller gave it, not in its canonical
    // form.
    return APath;
}

} // namespace

QString GccLine(const TProblem &AProblem)
{
    const TProblemPlace &place = AProblem.Place;
    // The disk path comes first, in native separators. Then the virtual name, then a fixed name,
    // so the line always starts with a place.
    QString where = !place.Path.isEmpty() ? QDir::toNativeSeparators(place.Path)
                    : !place.File.isEmpty() ? place.File
                                            : QStringLiteral("velmora-mod");
    // A line of 0 or less is unknown and adds no ":line".
    if (place.Line > 0)
        where += QLatin1Char(':') + QString::number(place.Line);
    return QStringLiteral("%1: %2: %3 [%4]")
        .arg(where, ProblemSeverityName(AProblem.Severity), SingleLine(AProblem.Message), AProblem.Code);
}

QString GitHubLine(const TProblem &AProblem, const QString &ACurrentFolder)
{
    QStringList properties;
    // Only a disk path gives "file="; a problem with just a virtual name has none.
    if (!AProblem.Place.Path.isEmpty())
        properties.append(QStringLiteral("file=") + EscapeProperty(BelowFolder(AProblem.Place.Path, ACurrentFolder)));
    if (AProblem.Place.Line > 0)
        properties.append(QStringLiteral("line=") + QString::number(AProblem.Place.Line));
    // The title is always present, so the property list is never empty.
    properties.append(QStringLiteral("title=") + EscapeProperty(AProblem.Code));
    return QStringLiteral("::%1 %2::%3")
        .arg(ProblemSeverityName(AProblem.Severity), properties.join(QLatin1Char(',')), EscapeData(AProblem.Message));
}

QJsonObject ProblemJson(const TProblem &AProblem)
{
    QJsonObject object {
        {"code", AProblem.Code},
        {"severity", ProblemSeverityName(AProblem.Severity)},
        {"message", AProblem.Message},
    };
    const TProblemPlace &place = AProblem.Place;
    // These are pointers into AProblem's strings, so the array must not outlive AProblem. Empty
    // strings are left out rather than written as "".
    const std::pair<const char *, const QString *> texts[] = {
        {"file", &place.File}, {"path", &place.Path}, {"section", &place.Section}, {"key", &place.Key},
        {"item", &AProblem.Item}};
    for (const auto &[name, text] : texts)
        if (!text->isEmpty())
            object.insert(QLatin1String(name), *text);
    if (place.Line > 0)
        object.insert(QStringLiteral("line"), place.Line);
    // A zone of 0 or less means none and is not written.
    if (AProblem.Zone > 0)
        object.insert(QStringLiteral("zone"), AProblem.Zone);
    return object;
}

QString SingleLine(QString AText)
{
    // "\r\n" is replaced first so that a Windows break becomes one space, not two.
    return AText.replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
}

QString ProblemsText(const QVector<TProblem> &AProblems)
{
    QStringList lines;
    for (const TProblem &problem : AProblems)
        lines.append(GccLine(problem));
    // The lines are joined with no trailing newline; an empty vector gives an empty string.
    return lines.join(QLatin1Char('\n'));
}

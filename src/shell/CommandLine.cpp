/*
 * Keeps the program's arguments in one function-local list, set by SetCommandLine, and finds a
 * switch's value in that list or in any list given.
 */
#include "shell/CommandLine.h"

namespace {

QStringList &Arguments()
{
    static QStringList arguments;
    return arguments;
}

} // namespace

void SetCommandLine(const QStringList &AArguments)
{
    Arguments() = AArguments;
}

const QStringList &CommandLine()
{
    return Arguments();
}

std::optional<QString> FindSwitch(const QStringList &AArguments, const QString &ASwitch)
{
    for (qsizetype i = 0; i < AArguments.size(); ++i)
        if (AArguments[i].compare(ASwitch, Qt::CaseInsensitive) == 0)
            return i + 1 < AArguments.size() ? AArguments[i + 1] : QString();
    return std::nullopt;
}

std::optional<QString> FindSwitch(const QString &ASwitch)
{
    return FindSwitch(Arguments(), ASwitch);
}

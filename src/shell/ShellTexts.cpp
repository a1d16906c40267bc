#include "shell/ShellTexts.h"

namespace ShellTexts {

QString NewScenarioPrompt()
{
    return QStringLiteral("Enter new scenario name:");
}

QString ScenarioNameForbiddenCharacters()
{
    return QStringLiteral("Имя содержит зарещённые символы '\\|/:*?\"<>'");
}

QString ScenarioExists()
{
    return QStringLiteral("Сценарий с таким названием уже существует!");
}

} // namespace ShellTexts

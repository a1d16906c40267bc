#include "shell/ShellTexts.h"

#include <QCoreApplication>

// Shown by the windows through the editor's translator; velmora-mod keeps these sources.

namespace ShellTexts {

QString NewScenarioPrompt()
{
    return QCoreApplication::translate("ShellTexts", "Enter new scenario name:");
}

QString ScenarioNameForbiddenCharacters()
{
    return QCoreApplication::translate("ShellTexts", "Имя содержит зарещённые символы '\\|/:*?\"<>'");
}

QString ScenarioExists()
{
    return QCoreApplication::translate("ShellTexts", "Сценарий с таким названием уже существует!");
}

} // namespace ShellTexts

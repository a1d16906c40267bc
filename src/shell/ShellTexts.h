#pragma once

#include <QString>

// Every text the start-up and the scenario catalogue show or raise: the
// system's own texts exactly as shown, and the tool's own wording.
namespace ShellTexts {

QString NewScenarioPrompt();           // "Enter new scenario name:"
QString ScenarioNameForbiddenCharacters();
QString ScenarioExists();

} // namespace ShellTexts

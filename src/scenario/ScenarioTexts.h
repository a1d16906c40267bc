#pragma once

#include <QString>

// Every text the scenario settings, the campaign controller and the game
// state show or raise: the system's own messages exactly as shown, and the
// wording of this tool's own errors.
namespace ScenarioTexts {

QString ScenarioNotFound(const QString &ACampaign, const QString &AScenario);
QString NoSuchBuilding();          // "нет такого строения"
QString UnknownFraction(int AIndex); // "Неизвестная группировка: %1"
QString UnknownZone(int AIndex);     // "Неизвестная зона: %1"

} // namespace ScenarioTexts

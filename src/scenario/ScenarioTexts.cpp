/*
 * Builds the message texts for scenario lookup failures, each filling its arguments into a fixed
 * template with QString::arg.
 */
#include "scenario/ScenarioTexts.h"

namespace ScenarioTexts {

QString ScenarioNotFound(const QString &ACampaign, const QString &AScenario)
{
    // The doubled backslash yields one backslash, so campaign C and scenario S read C\S.
    return QStringLiteral("Scenario not found: %1\\%2").arg(ACampaign, AScenario);
}

QString NoSuchBuilding()
{
    return QStringLiteral("нет такого строения");
}

QString UnknownFraction(int AIndex)
{
    return QStringLiteral("Неизвестная группировка: %1").arg(AIndex);
}

QString UnknownZone(int AIndex)
{
    return QStringLiteral("Неизвестная зона: %1").arg(AIndex);
}

} // namespace ScenarioTexts

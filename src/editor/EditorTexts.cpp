#include "editor/EditorTexts.h"

namespace EditorTexts {

QString UnknownField(const QString &AField)
{
    return QStringLiteral("There is no field \"%1\"").arg(AField);
}

QString NoCurrentRecord()
{
    return QStringLiteral("Nothing is selected");
}

QString FieldIsReadOnly(const QString &AField)
{
    return QStringLiteral("%1 cannot be changed").arg(AField);
}

QString FieldWrongType(const QString &AField, const QString &AValue)
{
    return QStringLiteral("%1 cannot take \"%2\"").arg(AField, AValue);
}

QString FieldOutOfRange(const QString &AField, qint64 AMinimum, qint64 AMaximum)
{
    return QStringLiteral("%1 must lie between %2 and %3").arg(AField).arg(AMinimum).arg(AMaximum);
}

QString UnknownLocation(const QString &AName)
{
    return QStringLiteral("The scenario has no location \"%1\"").arg(AName);
}

QString UnknownTerrainType(const QString &AName)
{
    return QStringLiteral("The scenario has no terrain type \"%1\"").arg(AName);
}

QString UnknownZone(int AZone)
{
    return QStringLiteral("The map has no zone %1").arg(AZone);
}

QString OpeningScenario(const QString &ACampaign, const QString &AScenario)
{
    return QStringLiteral("Loading %1\\%2...").arg(ACampaign, AScenario);
}

QString OpenCancelled()
{
    return QStringLiteral("Opening the scenario was cancelled");
}

QString ItemCannotBeRestored()
{
    return QStringLiteral("The item belongs to a project that is no longer open");
}

} // namespace EditorTexts

#pragma once

#include <QString>

// Every text the data module shows or raises, in one place: the system's
// own texts exactly as the editor has always shown them, and the wording of
// this tool's own refusals and errors.
namespace EditorTexts {

// Refusals of field edits (shown by the windows beside the control).
QString UnknownField(const QString &AField);
QString NoCurrentRecord();
QString FieldIsReadOnly(const QString &AField);
QString FieldWrongType(const QString &AField, const QString &AValue);
QString FieldOutOfRange(const QString &AField, qint64 AMinimum, qint64 AMaximum);
QString UnknownLocation(const QString &AName);
QString UnknownTerrainType(const QString &AName);
QString UnknownZone(int AZone);

// Opening a scenario.
QString OpeningScenario(const QString &ACampaign, const QString &AScenario);
QString OpenCancelled();

// Putting back an item whose project was closed or reloaded since.
QString ItemCannotBeRestored();

} // namespace EditorTexts

#pragma once

#include <QString>
#include <QStringList>

// The command line's own messages: usage errors, progress lines and the
// refusals of its commands.
namespace CliTexts {

// Usage.
QString UnknownSwitch(const QString &ASwitch);
QString SwitchNeedsValue(const QString &ASwitch);
QString HelpTakesOneCommand();
QString UnknownCommand(const QString &ACommand);
QString NoCommand();
QString NoSuchOption(const QString &ACommand, const QString &AOption);
QString ArgumentCount(const QString &ACommand, int ACount, const QStringList &AArguments);
QString JsonOnly(const QString &ACommand);
QString ScenarioNameNeeded();
QString ValueOutOfRange(const QString &AOption, const QString &AWhat, int AMin, int AMax, const QString &AValue);
QString ZoomLevel(); // what --zoom takes
QString ZoneNotANumber(const QString &AValue);
QString NoZones();
QString ZoneOutOfRange(int AZones, int AZone);
QString PictureTypeUnknown(const QString &ASuffix, const QString &AFileName, const QStringList &AKnown);

// check's options and its lines on stderr.
QString OptionValue(const QString &AOption, const QString &AValue, const QString &AKnown);
QString UnknownProblemCode(const QString &ACode);
QString UnknownCodeInFile(const QString &AFileName, const QString &ACode);
QString ProblemsSuppressed(int ACount);

// Progress lines on stderr.
QString Saving();
QString CalculatingAreas();
QString WritingBitmap();
QString GeneratingLinks();
QString GeneratingToneMap();

// Refusals of the commands.
QString PictureUnreadable(const QString &AFileName, const QString &AReason);
QString NoMapToRender();
QString NoPictureToRender();

} // namespace CliTexts

/*
 * Builds the English messages the command-line tool prints for usage errors, bad option values,
 * problem codes and progress. Each function only fills its values into a fixed text and returns
 * it, and the callers decide where the text goes.
 */
#include "cli/CliTexts.h"

namespace CliTexts {

QString UnknownSwitch(const QString &ASwitch)
{
    return QStringLiteral("Unknown switch: ") + ASwitch;
}

QString SwitchNeedsValue(const QString &ASwitch)
{
    return QStringLiteral("The switch %1 needs a value").arg(ASwitch);
}

QString HelpTakesOneCommand()
{
    return QStringLiteral("help takes at most one command");
}

QString UnknownCommand(const QString &ACommand)
{
    return QStringLiteral("Unknown command: ") + ACommand;
}

QString NoCommand()
{
    return QStringLiteral("No command given");
}

QString NoSuchOption(const QString &ACommand, const QString &AOption)
{
    return QStringLiteral("%1 takes no option --%2").arg(ACommand, AOption);
}

QString ArgumentCount(const QString &ACommand, int ACount, const QStringList &AArguments)
{
    // Traces: ArgumentCount("render", 2, {"SCENARIO", "OUT"}) gives "render takes 2 argument(s):
    // SCENARIO OUT".
    return QStringLiteral("%1 takes %2 argument(s): %3").arg(ACommand).arg(ACount).arg(AArguments.join(QLatin1Char(' ')));
}

QString JsonOnly(const QString &ACommand)
{
    return QStringLiteral("%1 writes JSON only: add --json").arg(ACommand);
}

QString ScenarioNameNeeded()
{
    return QStringLiteral("new-scenario needs a scenario name");
}

QString ValueOutOfRange(const QString &AOption, const QString &AWhat, int AMin, int AMax, const QString &AValue)
{
    // The two-string arg fills %1 and %2 at once, then the chained calls fill %3 to %5:
    // ValueOutOfRange("zoom", ZoomLevel(), 1, 4, "9") gives "--zoom takes a zoom level from 1 to
    // 4, not "9"".
    return QStringLiteral("--%1 takes %2 from %3 to %4, not \"%5\"").arg(AOption, AWhat).arg(AMin).arg(AMax).arg(AValue);
}

QString ZoomLevel()
{
    return QStringLiteral("a zoom level");
}

QString ZoneNotANumber(const QString &AValue)
{
    return QStringLiteral("--zone takes a zone number, not \"%1\"").arg(AValue);
}

QString NoZones()
{
    return QStringLiteral("--zone: the scenario has no zones");
}

QString ZoneOutOfRange(int AZones, int AZone)
{
    // Example: ZoneOutOfRange(12, 15) gives "--zone takes a zone number from 1 to 12, not "15"".
    return QStringLiteral("--zone takes a zone number from 1 to %1, not \"%2\"").arg(AZones).arg(AZone);
}

QString PictureTypeUnknown(const QString &ASuffix, const QString &AFileName, const QStringList &AKnown)
{
    return QStringLiteral("Cannot write pictures of type \"%1\" (%2); the types are %3")
        .arg(ASuffix, AFileName, AKnown.join(QStringLiteral(", ")));
}

QString OptionValue(const QString &AOption, const QString &AValue, const QString &AKnown)
{
    // AKnown fills %2 and AValue fills %3, so the accepted values read before the rejected one:
    // OptionValue("format", "xml", "text, json") gives "--format takes text, json, not "xml"".
    return QStringLiteral("--%1 takes %2, not \"%3\"").arg(AOption, AKnown, AValue);
}

QString UnknownProblemCode(const QString &ACode)
{
    return QStringLiteral("No problem has the code \"%1\" (docs/problems.md lists them)").arg(ACode);
}

QString UnknownCodeInFile(const QString &AFileName, const QString &ACode)
{
    return QStringLiteral("%1: no problem has the code \"%2\"").arg(AFileName, ACode);
}

QString ProblemsSuppressed(int ACount)
{
    // The count is not pluralised, so one gives "1 problem(s) suppressed".
    return QStringLiteral("%1 problem(s) suppressed").arg(ACount);
}

QString Saving()
{
    return QStringLiteral("Saving...");
}

QString CalculatingAreas()
{
    return QStringLiteral("Calculating areas...");
}

QString WritingBitmap()
{
    return QStringLiteral("Writing map.bt...");
}

QString GeneratingLinks()
{
    return QStringLiteral("Generating links...");
}

QString GeneratingToneMap()
{
    return QStringLiteral("Generating the tone map...");
}

QString PictureUnreadable(const QString &AFileName, const QString &AReason)
{
    // Joins the file name and the reason as "FILE: REASON".
    return QStringLiteral("%1: %2").arg(AFileName, AReason);
}

QString NoMapToRender()
{
    return QStringLiteral("The scenario has no map to render");
}

QString NoPictureToRender()
{
    return QStringLiteral("The scenario's map has no picture to render");
}

} // namespace CliTexts

/*
 * Turns the editor's argument list into a TEditorArguments in one pass. Start-up switches are
 * copied with their values into StartUp for the start-up code. --screenshots and --language fill
 * their own fields, and --help, -h and --version set flags. Other words become the campaign and
 * the scenario. The first problem found goes into Error, and most problems end the pass at once.
 */
#include "app/EditorArguments.h"

const char *const EditorUsageText =
    "Usage: velmora-editor [switches] [CAMPAIGN SCENARIO]\n"
    "\n"
    "Switches: /data DIR, /documents DIR, /custom NAME, /activeGFX LIST,\n"
    "  /activeMods LIST, /local NAME\n"
    "With CAMPAIGN and SCENARIO the editor opens that scenario at once.\n"
    "\n"
    "  --screenshots DIR   open the scenario without a display, write a PNG of\n"
    "                      every window into DIR and quit\n"
    "  --language LANG     en, ru or system: the language of this run\n"
    "  --help, --version\n";

TEditorArguments ParseEditorArguments(const QStringList &AArguments)
{
    // Start-up switches match in any case ("/DATA" works) and keep their typed spelling in
    // StartUp, while --screenshots and --language must be spelled exactly.
    static const QStringList switches = {"/data", "/documents", "/custom", "/activegfx", "/activemods", "/local"};
    TEditorArguments result;
    // StartUp always begins with the program name, or an empty string when the list is empty, so
    // it reads as a command line of its own.
    result.StartUp.append(AArguments.value(0));
    QStringList positional;
    for (int i = 1; i < AArguments.size(); ++i) {
        const QString &argument = AArguments[i];
        const bool isSwitch = switches.contains(argument.toLower());
        const bool isScreenshots = argument == QLatin1String("--screenshots");
        const bool isLanguage = argument == QLatin1String("--language");
        if (isSwitch || isScreenshots || isLanguage) {
            if (i + 1 >= AArguments.size()) {
                result.Error = QStringLiteral("The switch %1 needs a value").arg(argument);
                return result;
            }
            if (isSwitch)
                result.StartUp << argument << AArguments[i + 1];
            else if (isLanguage)
                result.Language = AArguments[i + 1];
            else
                result.ScreenshotFolder = AArguments[i + 1];
            // Skips the value, so a value such as "/tmp" is never read as a switch: "/data /tmp x
            // y" gives StartUp [program, "/data", "/tmp"], Campaign x and Scenario y.
            ++i;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            result.Help = true;
        } else if (argument == QLatin1String("--version")) {
            result.Version = true;
        } else if (argument.startsWith(QLatin1Char('/'))) {
            result.Error = QStringLiteral("Unknown switch: %1").arg(argument);
            return result;
        } else if (argument.startsWith(QLatin1String("--"))) {
            result.Error = QStringLiteral("Unknown option: %1").arg(argument);
            return result;
        } else {
            positional.append(argument);
        }
    }
    static const QStringList languages = {"en", "ru", "system"};
    // Checked after the loop, so only the last --language given is validated and kept.
    if (!result.Language.isEmpty() && !languages.contains(result.Language)) {
        result.Error = QStringLiteral("The language must be en, ru or system, not %1").arg(result.Language);
        return result;
    }
    if (positional.size() == 2) {
        result.Campaign = positional[0];
        result.Scenario = positional[1];
    } else if (!positional.isEmpty()) {
        result.Error = QStringLiteral("Give both a campaign and a scenario, or neither");
    }
    return result;
}

/*
 * Implements the velmora-mod command line. RunCommandLine parses the arguments, checks the
 * start-up paths, starts up the editor's data layer and hands one TMainData to a single Command
 * function, then turns the outcome into exit code 0, 1, 2 or 64. Parse first takes the editor's
 * leading slash switches, then lets QCommandLineParser read the rest against the OptionHelps table
 * and checks the result against the command's entry in Commands(). The same two tables also build
 * the general and per-command usage texts. Most commands open CAMPAIGN SCENARIO first. Results go
 * to stdout through Out, errors to stderr through Err, and progress lines go to stderr only when
 * it is a terminal.
 */
#include "cli/Commands.h"

#include "cli/CliSupport.h"
#include "cli/CliTexts.h"
#include "editor/EditHistory.h"
#include "editor/EditorTexts.h"
#include "editor/FieldTables.h"
#include "editor/MainData.h"
#include "editor/MapOperations.h"
#include "editor/ProjectOpen.h"
#include "editor/ScenarioSaveAs.h"
#include "editor/ZoneCommands.h"
#include "gamedata/ScenarioSettingsInfo.h"
#include "map/BitMapFileData.h"
#include "scenario/CampaignController.h"
#include "script/ScriptRunner.h"
#include "shell/Catalogue.h"
#include "shell/StartUp.h"
#include "support/Exceptions.h"
#include "support/Global.h"
#include "support/MainThread.h"
#include "support/Parallel.h"
#include "support/Progress.h"
#include "support/SupportTexts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// Exit codes that the general usage text promises to callers: 0 means success, 1 means check found
// problems or a run script failed, 2 means any other failure, and 64 means bad usage.
constexpr int ExitOk = 0;
constexpr int ExitLoadErrors = 1;
constexpr int ExitFailure = 2;
constexpr int ExitUsage = 64;

// The options a command may take, by their long names.
struct TOptionHelp {
    // Long option name without dashes; Parse registers it with QCommandLineParser under this exact
    // name.
    const char *Name;
    // When set, the option takes a value and this text is its placeholder, for example "N" for
    // --zoom. Synopsis shows such an option as " [--zoom N]" and a flag as " --borders".
    const char *Value; // nullptr for a flag
    const char *Help;
};

// Every option of every command is registered with the parser from this table. A command still
// accepts only the names listed in its own TCommand::Options, so adding an option here also means
// listing it there.
const TOptionHelp OptionHelps[] = {
    {"json", nullptr, "write the result as JSON (required)"},
    {"zoom", "N", "zoom level: 0 is full size, each level 7/8 of the one before, 4 the smallest (default 0)"},
    {"labels", "LIST", "the zone labels to draw, separated by commas (\"\" for none)"},
    {"zone", "N", "highlight zone N (from 1) with its links, as the editor shows the current zone"},
    {"borders", nullptr, "draw every zone's outline over the map picture"},
    {"declutter", nullptr, "draw a zone's labels only where they overlap no labels drawn before (the --zone one first)"},
    {"format", "FORMAT",
     "text (the load errors' lines, the default), json, gcc (\"path:line: severity: message [code]\") or\n"
     "      github (workflow commands that GitHub Actions shows as annotations)"},
    {"fail-on", "LEVEL", "what gives exit 1: error, warning (any problem, the default) or never"},
    {"ignore", "CODE", "leave out the problems of CODE (again, or a comma-separated list, for more)"},
    {"save", nullptr, "save the scenario when the script ends without an error (without it nothing is written)"},
    {"arg", "NAME=VALUE", "velmora.args.NAME is VALUE (a string) in the script; again for more"},
    {"timeout", "SECONDS", "stop the script after SECONDS (default: no limit)"},
};

// One command's entry, used for lookup, usage text and argument checks. Parse requires exactly
// Arguments.size() positional values. If Options contains "json", the command refuses to run
// without --json.
struct TCommand {
    const char *Name;
    QStringList Arguments;
    QStringList Options;
    // A one-line description shown in both usage texts; CommandUsage adds a full stop after it.
    const char *Summary;
    // Extra paragraph shown only by CommandUsage; nullptr for none.
    const char *Details;
};

const QList<TCommand> &Commands()
{
    // Function-local static, so the list is built on first use and FindCommand can return pointers
    // into it that stay valid for the rest of the program.
    static const QList<TCommand> commands = {
        {"list", {}, {}, "every scenario of the catalogue, one per line (campaign\\scenario)", nullptr},
        {"check", {"CAMPAIGN", "SCENARIO"}, {"format", "fail-on", "ignore"},
         "open the scenario as the editor does and print its load errors",
         "Exit 1 when there are load errors. With any option the scenario checks run too (links, icons,\n"
         "areas, zone titles, pictures: warnings). docs/problems.md lists every problem's code.\n"
         "Problems that velmora-check.ini in the scenario's folder names under [Ignore] (\"CODE\", or\n"
         "\"CODE=MASK\" for the files that match the mask) are counted on stderr, not printed."},
        {"info", {"CAMPAIGN", "SCENARIO"}, {"json"}, "counts and names of the scenario", nullptr},
        {"zones", {"CAMPAIGN", "SCENARIO"}, {"json"}, "every zone with its state", nullptr},
        {"goods", {"CAMPAIGN", "SCENARIO"}, {"json"}, "every item in goods order", nullptr},
        {"resave", {"CAMPAIGN", "SCENARIO"}, {}, "open and save with the editor's save, changing nothing", nullptr},
        {"new-scenario", {"NAME"}, {}, "create an empty scenario in the user's campaign \"mods\"",
         "The scenario shows the game's default data until it is saved. Its map comes from the default\n"
         "data or, with \"Map=NAME\" in its settings.ini, from a shared map; build-map needs at least one\n"
         "terrain type (map\\TypeLands\\*.ini) and one location (map\\Locations\\*.ini) there."},
        {"save-as", {"CAMPAIGN", "SCENARIO", "NEWNAME"}, {},
         "save the scenario as a new scenario NEWNAME of the user's campaign \"mods\"",
         "Every file of the scenario's folder is copied (pictures, sounds, its map folder) and the\n"
         "editor's save then writes into the copy. The original scenario is not changed."},
        {"build-map", {"CAMPAIGN", "SCENARIO", "TONEMAP"}, {},
         "rebuild the zones from a tone map picture (one colour per zone), write map.bt and save",
         "Zones beyond the new count are dropped with everything that names them; new zones get the\n"
         "first terrain type and location and no owner."},
        {"gen-links", {"CAMPAIGN", "SCENARIO"}, {}, "regenerate every zone's links from the map and save", nullptr},
        {"tonemap", {"CAMPAIGN", "SCENARIO", "OUT"}, {},
         "write the generated tone map; the type follows the extension (BMP without one)", nullptr},
        {"render", {"CAMPAIGN", "SCENARIO", "OUT"}, {"zoom", "labels", "zone", "borders", "declutter"},
         "draw the map as the editor shows it; the type follows the extension (PNG without one)", nullptr},
        {"bt-info", {"FILE"}, {"json"}, "read a map.bt file", nullptr},
        {"run", {"SCRIPT", "CAMPAIGN", "SCENARIO"}, {"save", "arg", "timeout"},
         "run a JavaScript file over the scenario (docs/scripting.md)",
         "console.log and print write to standard output. A script error prints \"SCRIPT:LINE: message\"\n"
         "on standard error and exits 1; so does a script stopped by --timeout. Nothing is written then,\n"
         "nor without --save."},
    };
    return commands;
}

// Exact, case-sensitive match on the command name. Returns nullptr for an unknown name, which
// callers turn into a usage error.
const TCommand *FindCommand(const QString &AName)
{
    for (const TCommand &command : Commands())
        if (AName == QLatin1String(command.Name))
            return &command;
    return nullptr;
}

// Builds the one-line form of a command from its entry. For render: "render CAMPAIGN SCENARIO OUT
// [--zoom N] [--labels LIST] [--zone N] --borders --declutter". Options with a value are shown in
// brackets; flags are not. Options are listed in the command's own order, not the table's.
QString Synopsis(const TCommand &ACommand)
{
    QString text = QString::fromLatin1(ACommand.Name);
    for (const QString &argument : ACommand.Arguments)
        text += QLatin1Char(' ') + argument;
    for (const QString &option : ACommand.Options)
        for (const TOptionHelp &help : OptionHelps)
            if (option == QLatin1String(help.Name))
                text += help.Value ? QStringLiteral(" [--%1 %2]").arg(option, QLatin1String(help.Value))
                                   : QStringLiteral(" --") + option;
    return text;
}

// Text printed for "help", for a bare --help, and after a usage error raised before a command was
// found. It lists every command with its synopsis and summary.
QString GeneralUsage()
{
    QString text = QStringLiteral(
        "Usage: velmora-mod [switches] COMMAND [ARGS] [OPTIONS]\n"
        "\n"
        "Switches come first, as the editor's: /data DIR (the data root, default \"data\" beside the\n"
        "program), /documents DIR (the documents folder holding the user folder; it must exist),\n"
        "/custom NAME, /activeGFX LIST, /activeMods LIST, /local NAME\n"
        "\n"
        "Commands:\n");
    for (const TCommand &command : Commands())
        text += QStringLiteral("  %1\n      %2\n").arg(Synopsis(command), QLatin1String(command.Summary));
    text += QStringLiteral("\n"
                           "  -h, --help       this text; \"velmora-mod help COMMAND\" or \"COMMAND --help\" for one command\n"
                           "  -V, --version    the program's version\n"
                           "\n"
                           "Exit codes: 0 success, 1 check found problems or run's script failed, 2 failure, 64 bad usage.\n");
    return text;
}

// Text for "help COMMAND", "COMMAND --help" and usage errors raised once the command is known. It
// holds the synopsis, summary, details, and each listed option with its help text.
QString CommandUsage(const TCommand &ACommand)
{
    QString text = QStringLiteral("Usage: velmora-mod [switches] %1\n\n%2.\n")
                       .arg(Synopsis(ACommand), QLatin1String(ACommand.Summary));
    if (ACommand.Details)
        text += QLatin1Char('\n') + QLatin1String(ACommand.Details) + QLatin1Char('\n');
    if (!ACommand.Options.isEmpty()) {
        text += QStringLiteral("\nOptions (--name VALUE or --name=VALUE):\n");
        for (const QString &option : ACommand.Options)
            for (const TOptionHelp &help : OptionHelps)
                if (option == QLatin1String(help.Name)) {
                    const QString name = help.Value ? QStringLiteral("--%1 %2").arg(option, QLatin1String(help.Value))
                                                    : QStringLiteral("--") + option;
                    text += QStringLiteral("  %1\n      %2\n").arg(name, QLatin1String(help.Help));
                }
        // Only render takes --labels, so only its usage adds the list of all label names and the
        // default ones.
        if (ACommand.Options.contains(QStringLiteral("labels"))) {
            text += QStringLiteral("\nLabels: %1\nDefault labels: ")
                        .arg(TMapPainter::LabelIdentifiers().replace(QLatin1Char(','), QStringLiteral(", ")));
            QStringList defaults;
            // Default names are found by parsing each identifier on its own and keeping those
            // whose flags overlap TMapPainter::Defaults().
            const QStringList all = TMapPainter::LabelIdentifiers().split(QLatin1Char(','));
            for (const QString &name : all)
                if (TMapPainter::Defaults() & TMapPainter::ParseLabels(name))
                    defaults.append(name);
            text += defaults.join(QStringLiteral(", ")) + QLatin1Char('\n');
        }
    }
    return text;
}

void Out(const QString &AText)
{
    // Writes UTF-8 bytes straight through C stdio, so output does not depend on the console's
    // locale. Out and Err share the same stdio buffering, which CommandRun relies on when it
    // flushes stdout.
    const QByteArray bytes = AText.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void Err(const QString &AText)
{
    const QByteArray bytes = AText.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

// Progress for a person watching; silent in pipes and logs.
void Progress(const QString &AText)
{
    // Progress lines are printed only when stderr is a terminal. In pipes and logs stderr then
    // carries nothing but errors.
    if (isatty(fileno(stderr)))
        Err(AText + QLatin1Char('\n'));
}

void PrintJson(const QJsonDocument &ADocument)
{
    Out(QString::fromUtf8(ADocument.toJson(QJsonDocument::Indented)));
}

QJsonArray ToJson(const TRecruits &ARecruits)
{
    // Always four values, in V1..V4 order. CommandZones writes four zeros of the same shape when a
    // zone has no state.
    return QJsonArray {ARecruits.V1(), ARecruits.V2(), ARecruits.V3(), ARecruits.V4()};
}

struct TArguments {
    // Each leading switch followed by its value, in the order given, for example "/data" "D".
    // RunCommandLine puts the program path in front of them before StartUp.
    QStringList Switches; // the editor's switches with their values, for the start-up
    QString Command;
    QStringList Positional;
    TRenderOptions Render;
    // Qt picture format name taken from OUT's extension, with "png" for render and "bmp" for
    // tonemap when there is no extension.
    QByteArray PictureFormat;
    TCheckOptions Check;
    // run's options.
    bool Save = false;
    // Filled from --arg, one key per NAME. A repeated NAME keeps its last value because
    // QVariantMap::insert replaces.
    QVariantMap ScriptArgs;
    // Range 1 to 86400 when given. CommandRun multiplies by 1000, so the largest value, 86,400,000
    // ms, still fits in an int.
    int Timeout = 0; // seconds, 0: none
};

// Usage errors name the command whose usage follows them.
struct TUsage {
    // Kept as a pairing of message and command; RunCommandLine's usageError lambda does the same
    // job directly.
    QString Message;
    const TCommand *Command = nullptr;
};

int IntegerValue(const QString &AOption, const QString &AValue, int AMin, int AMax, const QString &AWhat)
{
    bool ok = false;
    // Surrounding spaces are trimmed, so " 3 " gives 3. A non-number and an out-of-range value
    // such as zoom 5 (range 0..4) both raise the same usage error, which names the range.
    const int value = AValue.trimmed().toInt(&ok);
    if (!ok || value < AMin || value > AMax)
        throw EUsageError(CliTexts::ValueOutOfRange(AOption, AWhat, AMin, AMax, AValue));
    return value;
}

// The editor's switches ("/data DIR" ...) come first; the rest is parsed
// as command-line tools do: --name VALUE or --name=VALUE, -h, --help,
// -V, --version, "--" ending the options.
// Returns false when help or the version was printed instead.
bool Parse(const QStringList &AArguments, TArguments &AResult, const TCommand *&ACommand)
{
    // Compared in lower case, so "/activeGFX" given as "/activegfx" or "/ACTIVEGFX" is accepted.
    // Every switch here takes exactly one value.
    static const QStringList switchesWithValue = {"/data", "/documents", "/custom", "/activegfx", "/activemods",
                                                  "/local"};
    // Cleared first so that RunCommandLine shows the general usage for any error raised before the
    // command is known.
    ACommand = nullptr;
    int i = 1;
    // Only arguments before the first one without a leading '/' are switches. For "/data D check C
    // S", i stops at 2 with "/data D" taken. A later "/path" is passed on as a positional
    // argument.
    while (i < AArguments.size() && AArguments[i].startsWith(QLatin1Char('/'))) {
        if (!switchesWithValue.contains(AArguments[i].toLower()))
            throw EUsageError(CliTexts::UnknownSwitch(AArguments[i]));
        if (i + 1 >= AArguments.size())
            throw EUsageError(CliTexts::SwitchNeedsValue(AArguments[i]));
        AResult.Switches << AArguments[i] << AArguments[i + 1];
        i += 2;
    }

    QCommandLineParser parser;
    const QCommandLineOption help(QStringList {QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList {QStringLiteral("V"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const TOptionHelp &option : OptionHelps)
        parser.addOption(option.Value ? QCommandLineOption(QLatin1String(option.Name), QString(),
                                                           QLatin1String(option.Value))
                                      : QCommandLineOption(QLatin1String(option.Name)));
    // The parser expects the program path first, so argument 0 is put back in front of what
    // remains after the switches.
    if (!parser.parse(QStringList {AArguments.value(0)} + AArguments.mid(i)))
        throw EUsageError(parser.errorText());

    QStringList positional = parser.positionalArguments();
    const QString command = positional.isEmpty() ? QString() : positional.takeFirst();
    // "help" is handled before the version and help flags and before any option checks. Because of
    // that, "help render --zoom x" prints render's usage and never validates --zoom.
    if (command == QLatin1String("help")) {
        if (positional.size() > 1)
            throw EUsageError(CliTexts::HelpTakesOneCommand());
        if (positional.isEmpty()) {
            Out(GeneralUsage());
            return false;
        }
        const TCommand *about = FindCommand(positional[0]);
        if (about == nullptr)
            throw EUsageError(CliTexts::UnknownCommand(positional[0]));
        Out(CommandUsage(*about));
        return false;
    }
    // --version wins over --help and over a command, and prints without checking the command or
    // its arguments.
    if (parser.isSet(version)) {
        Out(QStringLiteral("velmora-mod %1\n").arg(QStringLiteral(VELMORA_VERSION)));
        return false;
    }
    if (command.isEmpty()) {
        if (!parser.isSet(help))
            throw EUsageError(CliTexts::NoCommand());
        Out(GeneralUsage());
        return false;
    }
    ACommand = FindCommand(command);
    if (ACommand == nullptr)
        throw EUsageError(CliTexts::UnknownCommand(command));
    if (parser.isSet(help)) {
        Out(CommandUsage(*ACommand));
        return false;
    }
    // One-letter names are skipped because they can only be -h or -V, already handled above. Every
    // long option must appear in this command's own list, so "info --zoom 1" is refused.
    for (const QString &name : parser.optionNames())
        if (name.size() > 1 && !ACommand->Options.contains(name))
            throw EUsageError(CliTexts::NoSuchOption(command, name));
    // Positional values are checked only by count. Every later positional[...] index below depends
    // on this check.
    if (positional.size() != ACommand->Arguments.size())
        throw EUsageError(CliTexts::ArgumentCount(command, int(ACommand->Arguments.size()), ACommand->Arguments));
    if (ACommand->Options.contains(QStringLiteral("json")) && !parser.isSet(QStringLiteral("json")))
        throw EUsageError(CliTexts::JsonOnly(command));

    AResult.Command = command;
    AResult.Positional = positional;
    // Only blank names are refused here; TCatalogue checks names more fully when creating or
    // saving as.
    if (command == QLatin1String("new-scenario") && positional[0].trimmed().isEmpty())
        throw EUsageError(CliTexts::ScenarioNameNeeded());
    if (command == QLatin1String("save-as") && positional[2].trimmed().isEmpty())
        throw EUsageError(QStringLiteral("save-as needs a name for the new scenario"));
    if (command == QLatin1String("render")) {
        TRenderOptions &render = AResult.Render;
        if (parser.isSet(QStringLiteral("zoom")))
            render.Zoom = IntegerValue(QStringLiteral("zoom"), parser.value(QStringLiteral("zoom")), 0, 4,
                                       CliTexts::ZoomLevel());
        // An EUsageError from ParseLabels is passed on unchanged. Any other EBaseException is
        // turned into a usage error with the same message, so a bad label list exits 64 and shows
        // render's usage.
        try {
            render.Labels = parser.isSet(QStringLiteral("labels"))
                                ? TMapPainter::ParseLabels(parser.value(QStringLiteral("labels")))
                                : TMapPainter::Defaults();
        } catch (const EUsageError &) {
            throw;
        } catch (const EBaseException &e) {
            throw EUsageError(e.Message());
        }
        if (parser.isSet(QStringLiteral("zone"))) {
            // Its range is known once the scenario is open.
            bool ok = false;
            render.HasZone = true;
            // Only checked to be a whole number here; CommandUsage's text says zones count from 1.
            render.Zone = parser.value(QStringLiteral("zone")).trimmed().toInt(&ok);
            if (!ok)
                throw EUsageError(CliTexts::ZoneNotANumber(parser.value(QStringLiteral("zone"))));
        }
        render.Borders = parser.isSet(QStringLiteral("borders"));
        render.Declutter = parser.isSet(QStringLiteral("declutter"));
        AResult.PictureFormat = PictureFormat(positional[2], "png");
    } else if (command == QLatin1String("tonemap")) {
        AResult.PictureFormat = PictureFormat(positional[2], "bmp");
    } else if (command == QLatin1String("check")) {
        AResult.Check = CheckOptions(parser);
    } else if (command == QLatin1String("run")) {
        AResult.Save = parser.isSet(QStringLiteral("save"));
        // The value is split at the first '='. "a=b=c" gives NAME "a" and VALUE "b=c". equals <= 0
        // refuses both a missing '=' (-1) and an empty name (0).
        for (const QString &arg : parser.values(QStringLiteral("arg"))) {
            const qsizetype equals = arg.indexOf(QLatin1Char('='));
            if (equals <= 0)
                throw EUsageError(QStringLiteral("--arg takes NAME=VALUE, not \"%1\"").arg(arg));
            AResult.ScriptArgs.insert(arg.left(equals), arg.mid(equals + 1));
        }
        if (parser.isSet(QStringLiteral("timeout")))
            AResult.Timeout = IntegerValue(QStringLiteral("timeout"), parser.value(QStringLiteral("timeout")), 1,
                                           24 * 3600, QStringLiteral("seconds"));
    }
    return true;
}

// The status of long work on stderr, for a person watching; silent in pipes and logs.
class TStderrProgress : public IProgress
{
public:
    // Sends the status text through Progress, so long work inside OpenProject reports to a
    // terminal and stays silent in pipes.
    void SetStatus(const QString &AText) override { Progress(AText); }
};

// Opens CAMPAIGN SCENARIO as the editor does (load-error lines collected).
void Open(TMainData &AData, const TArguments &AArgs)
{
    TStderrProgress progress;
    OpenProject(AData, AArgs.Positional[0], AArgs.Positional[1], &progress);
}

void Save(TMainData &AData)
{
    Progress(CliTexts::Saving());
    AData.Save();
}

int CommandList()
{
    for (const QString &entry : TCatalogue::ListScenarios())
        Out(entry + QLatin1Char('\n'));
    return ExitOk;
}

int CommandCheck(TMainData &AData, const TArguments &AArgs)
{
    Open(AData, AArgs);
    // The scenario is named as "CAMPAIGN\SCENARIO", the same backslash form that list prints.
    const TCheckResult result =
        CheckOpenScenario(AData, AArgs.Check, AArgs.Positional[0] + QLatin1Char('\\') + AArgs.Positional[1]);
    Out(result.Out);
    Err(result.Err);
    // Any nonzero code from CheckOpenScenario becomes 1; --fail-on controls what that code is.
    return result.Code == 0 ? ExitOk : ExitLoadErrors;
}

int CommandInfo(TMainData &AData, const TArguments &AArgs)
{
    Open(AData, AArgs);
    TScenarioInfo &s = *AData.Scenario();
    QJsonArray factions, ideologies;
    for (TFractionInfo *fraction : s.GetFractionsList())
        factions.append(fraction->Identificator());
    for (TIdeologyInfo *ideology : s.Ideologies())
        ideologies.append(ideology->Identificator());
    // loadErrors is read from the shared TLoadErrorList right after Open, so it counts the errors
    // collected while this scenario was read.
    QJsonObject info {
        {"campaign", AArgs.Positional[0]},
        {"scenario", AArgs.Positional[1]},
        {"width", s.Map().Width()},
        {"height", s.Map().Height()},
        {"bytesPerPixel", int(s.Map().BytesPerPixel())},
        {"zones", int(s.GetZonesList().size())},
        {"goods", int(s.Goods().size())},
        {"locations", int(s.LocationsList().size())},
        {"terrainTypes", int(s.TypeLandsList().size())},
        {"backgroundObjects", s.Map().BackgroundObjectsCount()},
        {"factions", factions},
        {"ideologies", ideologies},
        {"traders", QJsonArray::fromStringList(AData.Traders())},
        {"loadErrors", TLoadErrorList::Instance().Count()},
    };
    PrintJson(QJsonDocument(info));
    return ExitOk;
}

int CommandZones(TMainData &AData, const TArguments &AArgs)
{
    Open(AData, AArgs);
    QJsonArray zones;
    for (TZoneInfo *zone : AData.Scenario()->GetZonesList()) {
        QJsonArray links;
        for (int link : zone->FOutgoingZones)
            links.append(link);
        QJsonObject item {
            {"id", zone->ID()},
            {"title", zone->Title()},
            {"location", zone->FLocation ? zone->FLocation->Identificator() : QString()},
            {"terrainType", zone->FTerrainType ? zone->FTerrainType->Identificator() : QString()},
            {"image", zone->FImage},
            {"artifacts", zone->FArtifacts.Mask()},
            {"recruits", ToJson(zone->FRecruits)},
            {"position", QJsonArray {zone->FPosition.x(), zone->FPosition.y()}},
            {"links", links},
        };
        // Game state is looked up only for IDs up to GameData's zone count. Zones beyond that get
        // an empty owner and zero counts, so every item has the same keys.
        TZoneData *state =
            zone->ID() <= AData.GameData()->ZonesCount() ? AData.GameData()->GetZoneData(zone->ID()) : nullptr;
        item.insert("owner", state && state->Owner() ? state->Owner()->Identificator() : QString());
        item.insert("troops", state ? ToJson(state->Troops()) : QJsonArray {0, 0, 0, 0});
        item.insert("mutants", state ? ToJson(state->Mutants()) : QJsonArray {0, 0, 0, 0});
        item.insert("mutantsActive", state ? state->FActiveMutantsPercent : 0);
        item.insert("unitsToBlock", state ? state->FNeedUnitsForBlockUpActiveMutants : 0);
        zones.append(item);
    }
    PrintJson(QJsonDocument(zones));
    return ExitOk;
}

int CommandGoods(TMainData &AData, const TArguments &AArgs)
{
    Open(AData, AArgs);
    QJsonArray goods;
    // The keys and values come from the goods field table, so each item holds exactly the fields
    // GoodsListingFields returns, converted with QJsonValue::fromVariant.
    const QVector<const TBindFieldTable::TField *> fields = GoodsListingFields();
    for (TGoodsInfo *g : AData.Scenario()->Goods()) {
        QJsonObject item;
        for (const TBindFieldTable::TField *field : fields)
            item.insert(JsonKeyOf(field->Name), QJsonValue::fromVariant(field->Get(g)));
        goods.append(item);
    }
    PrintJson(QJsonDocument(goods));
    return ExitOk;
}

int CommandResave(TMainData &AData, const TArguments &AArgs)
{
    Open(AData, AArgs);
    Save(AData);
    return ExitOk;
}

int CommandNewScenario(TMainData &AData, const TArguments &AArgs)
{
    const QString &name = AArgs.Positional[0];
    // The scenario is always created in "mods", and its name is echoed on stdout in list's form.
    TCatalogue::CreateNewScenario(name);
    // As the catalogue does: the new scenario is opened at once.
    AData.LoadProject(QStringLiteral("mods"), name);
    Out(QStringLiteral("mods\\") + name + QLatin1Char('\n'));
    return ExitOk;
}

int CommandSaveAs(TMainData &AData, const TArguments &AArgs)
{
    const QString &name = AArgs.Positional[2];
    // Refused before the scenario is read at all.
    const QString problem = TCatalogue::CheckNewScenarioName(name);
    if (!problem.isEmpty())
        throw EBaseException(problem);
    Open(AData, AArgs);
    // This progress text is built inline, unlike the others, which come from CliTexts.
    Progress(QStringLiteral("Saving as mods\\%1...").arg(name));
    TScenarioSaveAs::SaveAs(AData, name);
    Out(QStringLiteral("mods\\") + name + QLatin1Char('\n'));
    return ExitOk;
}

int CommandBuildMap(TMainData &AData, const TArguments &AArgs)
{
    const QString toneMapFile = AArgs.Positional[2];
    // The missing picture is reported before anything is opened or read.
    if (!QFileInfo(toneMapFile).isFile())
        throw EFileNotFoundException(EditorTexts::PictureFileNotFound(toneMapFile));
    // As the window's "Custom tone map": the areas are found while the
    // picture is decoded, here while the scenario opens too, and map.bt is
    // written beside the INI files.
    TBuiltToneMap built;
    // The tone map is decoded while Open reads the scenario. The lambda captures built by
    // reference, so Wait must return before built is read or this function returns.
    TPendingWork reading([&] { built = TMapOperations::ReadToneMap(toneMapFile); });
    Open(AData, AArgs);
    Progress(CliTexts::CalculatingAreas());
    reading.Wait();
    // Each bitmap reaches UseBitMap only after Wait, and is moved in rather than copied.
    TMapOperations::UseBitMap(AData, std::move(built.Bitmap));
    Progress(CliTexts::WritingBitmap());
    Progress(CliTexts::Saving());
    AData.Save();
    return ExitOk;
}

int CommandGenLinks(TMainData &AData, const TArguments &AArgs)
{
    Open(AData, AArgs);
    Progress(CliTexts::GeneratingLinks());
    // The links are generated as an edit pushed onto the edit history, as in the editor, and the
    // result is then saved.
    AData.History().Push(new TGenerateLinksCommand(AData));
    Save(AData);
    return ExitOk;
}

int CommandRun(TMainData &AData, const TArguments &AArgs)
{
    const QString script = AArgs.Positional[0];
    if (!QFileInfo(script).isFile())
        throw EFileNotFoundException(SupportTexts::FileNotFound(script));
    TStderrProgress progress;
    // Positional order here is SCRIPT CAMPAIGN SCENARIO, so campaign and scenario are [1] and [2].
    OpenProject(AData, AArgs.Positional[1], AArgs.Positional[2], &progress);
    TScriptRunner runner(AData);
    // Each script output call becomes one line on stdout.
    runner.OnOutput = [](const QString &AText) { Out(AText + QLatin1Char('\n')); };
    runner.SetArgs(AArgs.ScriptArgs);
    // 0 seconds stays 0 ms, which TArguments::Timeout describes as no limit.
    runner.SetTimeout(AArgs.Timeout * 1000);
    const TScriptResult result = runner.RunFile(script);
    // The script's stdout lines are flushed before an error goes to stderr, so on a shared
    // terminal the error appears after the output it follows.
    std::fflush(stdout);
    if (!result.Ok()) {
        Err(result.Error + QLatin1Char('\n'));
        // A failed or timed-out script exits 1, as the help promises, and nothing is saved even
        // with --save.
        return ExitLoadErrors;
    }
    if (AArgs.Save)
        Save(AData);
    return ExitOk;
}

int CommandToneMap(TMainData &AData, const TArguments &AArgs)
{
    Open(AData, AArgs);
    Progress(CliTexts::GeneratingToneMap());
    // BMP through the editor's own writer, other types through Qt's.
    if (AArgs.PictureFormat == "bmp")
        TMapOperations::SaveToneMap(AData, AArgs.Positional[2]);
    else
        WritePicture(TMapOperations::GenerateToneMap(AData), AArgs.Positional[2], AArgs.PictureFormat);
    return ExitOk;
}

int CommandBtInfo(const TArguments &AArgs)
{
    // bt-info reads only the file named on the command line; RunCommandLine calls it before
    // StartUp, with no scenario open.
    QFile file(AArgs.Positional[0]);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileNotFoundException(SupportTexts::FileNotFound(AArgs.Positional[0]));
    TBitMapFileData bitmap;
    bitmap.LoadFromStream(file, AArgs.Positional[0]);
    QJsonArray centres;
    // Areas are numbered from 1 to AreasCount inclusive, so centres[0] is area 1's centre.
    for (int area = 1; area <= bitmap.AreasCount(); ++area) {
        const QPoint centre = bitmap.GetAreaCenter(area);
        centres.append(QJsonArray {centre.x(), centre.y()});
    }
    QJsonObject info {
        {"version", int(bitmap.FileVersion())},
        {"width", bitmap.Width()},
        {"height", bitmap.Height()},
        {"bytesPerPixel", int(bitmap.BytesPerPixel())},
        {"rle", bitmap.FileRLE()},
        {"areas", bitmap.AreasCount()},
        {"centres", centres},
    };
    PrintJson(QJsonDocument(info));
    return ExitOk;
}

} // namespace

// Returns the process exit code. Usage errors exit 64, other std::exception failures exit 2 with
// their message on stderr, and help or version output exits 0.
int RunCommandLine(const QStringList &AArguments)
{
    TArguments args;
    const TCommand *command = nullptr;
    // Captures command by reference, so a usage error raised after Parse found the command prints
    // that command's usage, and any earlier one prints the general usage.
    auto usageError = [&command](const EUsageError &AError) {
        Err(AError.Message() + QStringLiteral("\n\n") + (command ? CommandUsage(*command) : GeneralUsage()));
        return ExitUsage;
    };
    try {
        if (!Parse(AArguments, args, command))
            return ExitOk;
    } catch (const EUsageError &e) {
        return usageError(e);
    }
    try {
        // Checked for every command, so a mistyped path never passes unseen
        // nor gets a folder tree made at it.
        QStringList startUp = {AArguments.value(0)};
        startUp += args.Switches;
        // The paths from the switches are checked before any command runs, bt-info included.
        const TStartUpPaths paths = StartUpPaths(startUp, QCoreApplication::applicationDirPath());
        CheckStartUpPaths(paths);
        // bt-info returns here, before StartUp and ShutDown.
        if (args.Command == QLatin1String("bt-info"))
            return CommandBtInfo(args);
        // Commands that only read make no user folder in the documents folder.
        static const QStringList writing = {"resave", "new-scenario", "save-as", "build-map", "gen-links"};
        // The last argument tells StartUp whether this command writes. It is true for the listed
        // commands and for run only with --save, so reading commands make no user folder.
        StartUp(startUp, QCoreApplication::applicationDirPath(),
                writing.contains(args.Command) || (args.Command == QLatin1String("run") && args.Save));
        int code = ExitOk;
        {
            // Scoped so the scenario data is destroyed before ShutDown runs.
            TMainData data;
            if (args.Command == QLatin1String("list"))
                code = CommandList();
            else if (args.Command == QLatin1String("check"))
                code = CommandCheck(data, args);
            else if (args.Command == QLatin1String("info"))
                code = CommandInfo(data, args);
            else if (args.Command == QLatin1String("zones"))
                code = CommandZones(data, args);
            else if (args.Command == QLatin1String("goods"))
                code = CommandGoods(data, args);
            else if (args.Command == QLatin1String("resave"))
                code = CommandResave(data, args);
            else if (args.Command == QLatin1String("new-scenario"))
                code = CommandNewScenario(data, args);
            else if (args.Command == QLatin1String("save-as"))
                code = CommandSaveAs(data, args);
            else if (args.Command == QLatin1String("build-map"))
                code = CommandBuildMap(data, args);
            else if (args.Command == QLatin1String("gen-links"))
                code = CommandGenLinks(data, args);
            else if (args.Command == QLatin1String("tonemap"))
                code = CommandToneMap(data, args);
            else if (args.Command == QLatin1String("run"))
                code = CommandRun(data, args);
            else if (args.Command == QLatin1String("render")) {
                // render has no Command function of its own; it opens the scenario and hands OUT,
                // the picture format and the parsed render options to RenderMap.
                Open(data, args);
                RenderMap(data, args.Positional[2], args.PictureFormat, args.Render);
            }
        }
        ShutDown();
        return code;
    } catch (const EUsageError &e) {
        // Caught ahead of std::exception so that usage errors raised while a command runs still
        // exit 64 with usage text.
        return usageError(e);
    } catch (const std::exception &e) {
        Err(ExceptionMessage(e) + QLatin1Char('\n'));
        return ExitFailure;
    }
}

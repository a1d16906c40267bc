#include "cli/Commands.h"

#include "editor/MainData.h"
#include "editor/MapOperations.h"
#include "editor/ProjectOpen.h"
#include "gamedata/ScenarioSettingsInfo.h"
#include "map/BitMapFileData.h"
#include "scenario/CampaignController.h"
#include "shell/Catalogue.h"
#include "shell/StartUp.h"
#include "support/Exceptions.h"
#include "support/Global.h"
#include "support/MainThread.h"
#include "support/Progress.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitLoadErrors = 1;
constexpr int ExitFailure = 2;
constexpr int ExitUsage = 64;

const char *const UsageText =
    "Usage: velmora-mod [switches] COMMAND [ARGS]\n"
    "\n"
    "Switches (as the editor's): /data DIR, /documents DIR, /custom NAME,\n"
    "  /activeGFX LIST, /activeMods LIST, /local NAME\n"
    "\n"
    "Commands:\n"
    "  list                                  every scenario of the catalogue\n"
    "  check CAMPAIGN SCENARIO               open the scenario, print its load errors\n"
    "  info CAMPAIGN SCENARIO --json         counts and names of the scenario\n"
    "  zones CAMPAIGN SCENARIO --json        every zone with its state\n"
    "  goods CAMPAIGN SCENARIO --json        every item in goods order\n"
    "  resave CAMPAIGN SCENARIO              open and save, changing nothing\n"
    "  new-scenario NAME                     create a scenario in the user's campaign\n"
    "  build-map CAMPAIGN SCENARIO TONEMAP   rebuild the zones from a tone map and save\n"
    "  gen-links CAMPAIGN SCENARIO           regenerate every zone's links and save\n"
    "  tonemap CAMPAIGN SCENARIO OUT.bmp     write the generated tone map\n"
    "  render CAMPAIGN SCENARIO OUT.png [--zoom 0..4] [--labels LIST] [--zone N]\n"
    "                                        draw the map as the editor shows it\n"
    "  bt-info FILE --json                   read a map.bt file\n"
    "\n"
    "  --help, --version\n";

class TUsageError : public EBaseException
{
public:
    using EBaseException::EBaseException;
};

void Out(const QString &AText)
{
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
    if (isatty(fileno(stderr)))
        Err(AText + QLatin1Char('\n'));
}

void PrintJson(const QJsonDocument &ADocument)
{
    Out(QString::fromUtf8(ADocument.toJson(QJsonDocument::Indented)));
}

QJsonArray ToJson(const TRecruits &ARecruits)
{
    return QJsonArray {ARecruits.V1(), ARecruits.V2(), ARecruits.V3(), ARecruits.V4()};
}

struct TArguments {
    QStringList Switches; // the editor's switches with their values, for the start-up
    QString Command;
    QStringList Positional;
    QHash<QString, QString> Options; // --name value (or "" for flags)
};

TArguments Parse(const QStringList &AArguments)
{
    static const QStringList switchesWithValue = {"/data", "/documents", "/custom", "/activegfx", "/activemods",
                                                  "/local"};
    static const QStringList optionsWithValue = {"--zoom", "--labels", "--zone"};
    TArguments result;
    int i = 1;
    while (i < AArguments.size() && AArguments[i].startsWith(QLatin1Char('/'))) {
        if (!switchesWithValue.contains(AArguments[i].toLower()))
            throw TUsageError(QStringLiteral("Unknown switch: ") + AArguments[i]);
        if (i + 1 >= AArguments.size())
            throw TUsageError(QStringLiteral("The switch %1 needs a value").arg(AArguments[i]));
        result.Switches << AArguments[i] << AArguments[i + 1];
        i += 2;
    }
    for (; i < AArguments.size(); ++i) {
        const QString &argument = AArguments[i];
        if (argument.startsWith(QLatin1String("--"))) {
            if (optionsWithValue.contains(argument)) {
                if (i + 1 >= AArguments.size())
                    throw TUsageError(QStringLiteral("The option %1 needs a value").arg(argument));
                result.Options.insert(argument, AArguments[++i]);
            } else {
                result.Options.insert(argument, QString());
            }
        } else if (result.Command.isEmpty()) {
            result.Command = argument;
        } else {
            result.Positional.append(argument);
        }
    }
    return result;
}

void NeedPositional(const TArguments &AArgs, int ACount)
{
    if (AArgs.Positional.size() != ACount)
        throw TUsageError(QStringLiteral("%1 takes %2 argument(s)").arg(AArgs.Command).arg(ACount));
}

void NeedJson(const TArguments &AArgs)
{
    if (!AArgs.Options.contains(QStringLiteral("--json")))
        throw TUsageError(QStringLiteral("%1 writes JSON only: add --json").arg(AArgs.Command));
}

// The status of long work on stderr, for a person watching; silent in pipes and logs.
class TStderrProgress : public IProgress
{
public:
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
    Progress(QStringLiteral("Saving..."));
    AData.SaveProject();
}

int CommandList(const TArguments &AArgs)
{
    NeedPositional(AArgs, 0);
    for (const QString &entry : TCatalogue::ListScenarios())
        Out(entry + QLatin1Char('\n'));
    return ExitOk;
}

int CommandCheck(TMainData &AData, const TArguments &AArgs)
{
    NeedPositional(AArgs, 2);
    Open(AData, AArgs);
    const QStringList lines = TLoadErrorList::Instance().Lines();
    for (const QString &line : lines)
        Out(line + QLatin1Char('\n'));
    return lines.isEmpty() ? ExitOk : ExitLoadErrors;
}

int CommandInfo(TMainData &AData, const TArguments &AArgs)
{
    NeedPositional(AArgs, 2);
    NeedJson(AArgs);
    Open(AData, AArgs);
    TScenarioInfo &s = *AData.Scenario();
    QJsonArray factions, ideologies;
    for (TFractionInfo *fraction : s.GetFractionsList())
        factions.append(fraction->Identificator());
    for (TIdeologyInfo *ideology : s.Ideologies())
        ideologies.append(ideology->Identificator());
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
    NeedPositional(AArgs, 2);
    NeedJson(AArgs);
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
    NeedPositional(AArgs, 2);
    NeedJson(AArgs);
    Open(AData, AArgs);
    QJsonArray goods;
    for (TGoodsInfo *g : AData.Scenario()->Goods())
        goods.append(QJsonObject {
            {"identificator", g->FIdentificator},
            {"title", g->Title()},
            {"description", g->Description()},
            {"group", int(g->FGroup)},
            {"category", g->FCategory},
            {"sortOrder", g->FSortOrder},
            {"cost", g->FCost},
            {"level", g->FLevel},
            {"pvp", g->FPVX.PVP},
            {"pvm", g->FPVX.PVM},
            {"range", g->FRange},
            {"consum", g->FConsum},
            {"antiRad", g->FAntiRad},
            {"mass", g->FMass},
            {"fullDescription", g->FullDescription()},
        });
    PrintJson(QJsonDocument(goods));
    return ExitOk;
}

int CommandResave(TMainData &AData, const TArguments &AArgs)
{
    NeedPositional(AArgs, 2);
    Open(AData, AArgs);
    Save(AData);
    return ExitOk;
}

int CommandNewScenario(TMainData &AData, const TArguments &AArgs)
{
    NeedPositional(AArgs, 1);
    const QString &name = AArgs.Positional[0];
    TCatalogue::CreateNewScenario(name);
    // As the catalogue does: the new scenario is opened at once.
    AData.LoadProject(QStringLiteral("mods"), name);
    Out(QStringLiteral("mods\\") + name + QLatin1Char('\n'));
    return ExitOk;
}

int CommandBuildMap(TMainData &AData, const TArguments &AArgs)
{
    NeedPositional(AArgs, 3);
    const QString toneMapFile = AArgs.Positional[2];
    if (!QFileInfo(toneMapFile).isFile())
        throw EFileNotFoundException(QStringLiteral("Файл не найден: ") + toneMapFile);
    Open(AData, AArgs);
    QImageReader reader(toneMapFile);
    const QImage toneMap = reader.read();
    if (toneMap.isNull())
        throw EReadError(QStringLiteral("%1: %2").arg(toneMapFile, reader.errorString()));
    Progress(QStringLiteral("Calculating areas..."));
    TMapOperations::BuildFromToneMap(AData, toneMap);
    Progress(QStringLiteral("Writing map.bt..."));
    TMapOperations::SaveBitMap(AData);
    Save(AData);
    return ExitOk;
}

int CommandGenLinks(TMainData &AData, const TArguments &AArgs)
{
    NeedPositional(AArgs, 2);
    Open(AData, AArgs);
    Progress(QStringLiteral("Generating links..."));
    TMapOperations::GenerateLinks(AData);
    Save(AData);
    return ExitOk;
}

int CommandToneMap(TMainData &AData, const TArguments &AArgs)
{
    NeedPositional(AArgs, 3);
    Open(AData, AArgs);
    Progress(QStringLiteral("Generating the tone map..."));
    TMapOperations::SaveToneMap(AData, AArgs.Positional[2]);
    return ExitOk;
}

int CommandBtInfo(const TArguments &AArgs)
{
    NeedPositional(AArgs, 1);
    NeedJson(AArgs);
    QFile file(AArgs.Positional[0]);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileNotFoundException(QStringLiteral("Файл не найден: ") + AArgs.Positional[0]);
    TBitMapFileData bitmap;
    bitmap.LoadFromStream(file, AArgs.Positional[0]);
    QJsonArray centres;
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

int RenderCommand(TMainData &AData, const QStringList &APositional, const QHash<QString, QString> &AOptions);

int RunCommandLine(const QStringList &AArguments)
{
    TArguments args;
    try {
        args = Parse(AArguments);
    } catch (const TUsageError &e) {
        Err(e.Message() + QStringLiteral("\n\n") + QString::fromLatin1(UsageText));
        return ExitUsage;
    }
    if (args.Options.contains(QStringLiteral("--help")) || args.Command == QLatin1String("help")) {
        Out(QString::fromLatin1(UsageText));
        return ExitOk;
    }
    if (args.Options.contains(QStringLiteral("--version"))) {
        Out(QStringLiteral("velmora-mod %1\n").arg(QStringLiteral(VELMORA_VERSION)));
        return ExitOk;
    }
    if (args.Command.isEmpty()) {
        Err(QString::fromLatin1(UsageText));
        return ExitUsage;
    }

    static const QStringList known = {"list",      "check",   "info",    "zones",  "goods",  "resave", "new-scenario",
                                      "build-map", "gen-links", "tonemap", "render", "bt-info"};
    if (!known.contains(args.Command)) {
        Err(QStringLiteral("Unknown command: %1\n\n").arg(args.Command) + QString::fromLatin1(UsageText));
        return ExitUsage;
    }
    try {
        if (args.Command == QLatin1String("bt-info"))
            return CommandBtInfo(args);
        QStringList startUp = {AArguments.value(0)};
        startUp += args.Switches;
        StartUp(startUp, QCoreApplication::applicationDirPath());
        int code = ExitOk;
        {
            TMainData data;
            if (args.Command == QLatin1String("list"))
                code = CommandList(args);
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
            else if (args.Command == QLatin1String("build-map"))
                code = CommandBuildMap(data, args);
            else if (args.Command == QLatin1String("gen-links"))
                code = CommandGenLinks(data, args);
            else if (args.Command == QLatin1String("tonemap"))
                code = CommandToneMap(data, args);
            else if (args.Command == QLatin1String("render")) {
                if (args.Positional.size() != 3)
                    throw TUsageError(QStringLiteral("render takes 3 arguments"));
                Open(data, args);
                code = RenderCommand(data, args.Positional, args.Options);
            }
        }
        ShutDown();
        return code;
    } catch (const TUsageError &e) {
        Err(e.Message() + QStringLiteral("\n\n") + QString::fromLatin1(UsageText));
        return ExitUsage;
    } catch (const std::exception &e) {
        Err(ExceptionMessage(e) + QLatin1Char('\n'));
        return ExitFailure;
    }
}

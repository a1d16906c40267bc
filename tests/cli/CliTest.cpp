// velmora-mod end to end: the executable on small fixture folders.
#include "TestUtils.h"
#include "../scenario/ProjectFixture.h"

#include "map/BitMapFileData.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// Puts the fixture's data and documents folders before the command, so each run sees only the
// fixture.
TRun Mod(const TScenarioFixture &AFixture, const QStringList &AArguments)
{
    const QStringList arguments = {"/data", AFixture.Data(), "/documents", AFixture.Docs()};
    return RunProgram(QStringLiteral(VELMORA_MOD), arguments + AArguments);
}

QJsonDocument Json(const TRun &ARun)
{
    QJsonParseError error;
    // A parse failure is recorded together with the output, and the null document that results
    // yields an empty object or array to the caller.
    QJsonDocument document = QJsonDocument::fromJson(ARun.Out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << qPrintable(ARun.Out);
    return document;
}

} // namespace

TEST(Cli, UsageVersionAndErrors)
{
    TProjectFixture f(false);
    struct Case {
        QStringList args;
        int code;
        const char *says; // on stdout for exit 0, else on stderr
    } cases[] = {
        {{"--version"}, 0, "velmora-mod "},
        {{"-V"}, 0, "velmora-mod "},
        {{"--help"}, 0, "Usage: velmora-mod"},
        {{"-h"}, 0, "Usage: velmora-mod"},
        {{"help"}, 0, "Usage: velmora-mod"},
        {{"help", "render"}, 0, "0 is full size"},
        {{"render", "--help"}, 0, "4 the smallest"},
        {{"render", "-h"}, 0, "Labels: id, name"},
        {{"check", "--help"}, 0, "check CAMPAIGN SCENARIO"},
        {{}, 64, "No command given"},
        {{"frobnicate"}, 64, "Unknown command: frobnicate"},
        {{"help", "frobnicate"}, 64, "Unknown command: frobnicate"},
        {{"info", "camp"}, 64, "info takes 2 argument(s)"},
        {{"info", "camp", "s"}, 64, "add --json"},
        {{"check", "camp", "s", "--zom", "2"}, 64, "Unknown option 'zom'"},
        {{"check", "camp", "s", "--json"}, 64, "check takes no option --json"},
        {{"render", "camp", "s", "out.png", "--zoom"}, 64, "Missing value after '--zoom'"},
        {{"render", "camp", "s", "out.png", "--zoom", "7"}, 64, "--zoom takes a zoom level from 0 to 4, not \"7\""},
        {{"render", "camp", "s", "out.png", "--zoom=-1"}, 64, "not \"-1\""},
        {{"render", "camp", "s", "out.png", "--labels=id,colour"}, 64, "Unknown label \"colour\""},
        {{"render", "camp", "s", "out.png", "--zone", "x"}, 64, "--zone takes a zone number"},
        {{"render", "camp", "s", "out.xyz"}, 64, "Cannot write pictures of type \"xyz\""},
        {{"tonemap", "camp", "s", "out.xyz"}, 64, "Cannot write pictures of type \"xyz\""},
        {{"new-scenario", ""}, 64, "new-scenario needs a scenario name"},
        {{"/dta", "x", "list"}, 64, "Unknown switch: /dta"},
        {{"bt-info", "/nonexistent/map.bt", "--json"}, 2, "Файл не найден: "},
    };
    // Expected exit codes: 0 for help and version, 64 for a usage mistake, and 2 for a failure
    // while running.
    for (const Case &c : cases) {
        const TRun run = Mod(f, c.args);
        EXPECT_EQ(run.Code, c.code) << qPrintable(c.args.join(' ')) << qPrintable(run.Err);
        // For exit 0 the text is looked for on stdout; for any other code, on stderr.
        const QString &text = c.code == 0 ? run.Out : run.Err;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << qPrintable(c.args.join(' ')) << "\n" << qPrintable(text);
        if (c.code == 64) { // the usage follows the message
            EXPECT_TRUE(run.Err.contains("Usage: velmora-mod")) << qPrintable(run.Err);
        }
    }
    // A missing tone map is a run-time failure (2), not a usage one, and its message starts
    // stderr.
    const TRun failure = Mod(f, {"build-map", "camp", "s", f.Data("missing.png")});
    EXPECT_EQ(failure.Code, 2);
    EXPECT_TRUE(failure.Err.startsWith("Файл не найден: ")) << qPrintable(failure.Err);
    // The refused render cases wrote no out.png into the working folder.
    EXPECT_FALSE(QFileInfo::exists("out.png"));
}

// A mistyped path fails at once and never gets a folder tree made at it.
TEST(Cli, DataRootAndDocumentsFolderMustExist)
{
    TProjectFixture f(false);
    // A plain file, given where a folder is expected.
    WriteFile(f.Data("afile"), "x");
    const struct {
        QStringList Switches;
        const char *Says;
    } cases[] = {
        {{"/data", f.Data("nowhere")}, "Data folder not found: "},
        {{"/data", f.Data("afile")}, "The data folder is not a folder: "},
        {{"/data", f.Data(), "/documents", f.Docs("nowhere")}, "Documents folder not found: "},
    };
    // Each bad switch is tried with three commands, including bt-info, which takes its own file
    // path but still checks the folders.
    for (const auto &c : cases)
        for (const QStringList &command : {QStringList {"list"}, QStringList {"check", "camp", "s"},
                                           QStringList {"bt-info", f.Data("afile"), "--json"}}) {
            QProcess process;
            process.start(QStringLiteral(VELMORA_MOD), c.Switches + command);
            process.waitForFinished(120000);
            EXPECT_EQ(process.exitCode(), 2) << qPrintable((c.Switches + command).join(' '));
            const QString err = QString::fromUtf8(process.readAllStandardError());
            EXPECT_TRUE(err.startsWith(c.Says)) << qPrintable(err);
        }
    // A refused path never gets a folder made at it.
    EXPECT_FALSE(QFileInfo::exists(f.Docs("nowhere")));
    EXPECT_FALSE(QFileInfo::exists(f.Data("nowhere")));
}

// A scenario whose folder no layer holds is refused before anything is made.
TEST(Cli, MissingScenarioFailsAtOnce)
{
    TProjectFixture f(false);
    // Covers the campaigns main, mods and camp, and both reading and writing commands.
    const QStringList commands[] = {
        {"resave", "main", "Nope"},  {"info", "main", "Nope", "--json"}, {"check", "mods", "nosuch"},
        {"build-map", "camp", "nope", f.Data("default/map/map.bt")}, {"render", "camp", "x", f.Data("x.png")},
    };
    for (const QStringList &command : commands) {
        const TRun run = Mod(f, command);
        EXPECT_EQ(run.Code, 2) << qPrintable(command.join(' '));
        EXPECT_TRUE(run.Err.startsWith("Scenario not found: ")) << qPrintable(run.Err);
        // Exactly one line on stderr: the message with no usage text after it, unlike the 64
        // cases.
        EXPECT_EQ(run.Err.count('\n'), 1) << qPrintable(run.Err);
        EXPECT_TRUE(run.Out.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(f.Data("campanings/main")));
    EXPECT_FALSE(QFileInfo::exists(f.Data("campanings/camp/nope")));
    EXPECT_FALSE(QFileInfo::exists(f.Docs("Velmora/campanings/nosuch")));
    EXPECT_FALSE(QFileInfo::exists(f.Data("x.png")));
}

// render and tonemap write the type the file name asks for.
TEST(Cli, PictureTypeFollowsTheExtension)
{
    TProjectFixture f(false);
    const struct {
        const char *Command;
        const char *File;
        QByteArray Magic;
    } cases[] = {
        {"render", "map.png", "\x89PNG"}, {"render", "map.JPG", "\xFF\xD8\xFF"}, {"render", "map.bmp", "BM"},
        {"render", "map", "\x89PNG"},     {"tonemap", "tone.bmp", "BM"},           {"tonemap", "tone", "BM"},
        {"tonemap", "tone.png", "\x89PNG"},
    };
    for (const auto &c : cases) {
        const TRun run = Mod(f, {c.Command, "camp", "s", f.Data(c.File)});
        ASSERT_EQ(run.Code, 0) << c.File << qPrintable(run.Err);
        // The file's leading bytes must be the signature of the format the name asks for, whatever
        // the command's default.
        EXPECT_TRUE(ReadFile(f.Data(c.File)).startsWith(c.Magic)) << c.File;
        EXPECT_FALSE(QImage(f.Data(c.File)).isNull()) << c.File;
    }
    // Options also in the --name=value form.
    const TRun zoomed = Mod(f, {"render", "camp", "s", f.Data("z.png"), "--zoom=4", "--labels=id"});
    ASSERT_EQ(zoomed.Code, 0) << qPrintable(zoomed.Err);
    // The expected size of the fixture's map at the smallest zoom level, 4, with id labels.
    EXPECT_EQ(QImage(f.Data("z.png")).size(), QSize(23, 12));
}

TEST(Cli, ListCheckInfoZonesGoods)
{
    TProjectFixture f(false);
    // Two scenario folders of campaign main, so the list shows its sorting and lowercase names.
    QDir().mkpath(f.Data("campanings/main/B"));
    QDir().mkpath(f.Data("campanings/main/a"));
    const TRun list = Mod(f, {"list"});
    EXPECT_EQ(list.Code, 0);
    // Entries are campaign and scenario joined by a backslash, lowercased and sorted.
    EXPECT_EQ(list.Out, "main\\a\nmain\\b\n"); // "camp" is no campaign root

    const TRun check = Mod(f, {"check", "camp", "s"});
    EXPECT_EQ(check.Code, 1); // the fixture leaves required keys out
    EXPECT_TRUE(check.Out.contains("не найден параметр")) << qPrintable(check.Out);

    const QJsonObject info = Json(Mod(f, {"info", "camp", "s", "--json"})).object();
    // Values of the fixture's scenario: a 40-pixel-wide map, four zones, two goods, and load
    // errors, since required keys are missing.
    EXPECT_EQ(info["width"].toInt(), 40);
    EXPECT_EQ(info["zones"].toInt(), 4);
    EXPECT_EQ(info["goods"].toInt(), 2);
    EXPECT_EQ(info["traders"].toArray(), QJsonArray({"Barman", "Sidor"}));
    EXPECT_EQ(info["factions"].toArray().first().toString(), "Stalkers");
    EXPECT_GT(info["loadErrors"].toInt(), 0);

    const QJsonArray zones = Json(Mod(f, {"zones", "camp", "s", "--json"})).array();
    ASSERT_EQ(zones.size(), 4);
    const QJsonObject z1 = zones[0].toObject();
    EXPECT_EQ(z1["id"].toInt(), 1);
    EXPECT_EQ(z1["owner"].toString(), "Stalkers");
    EXPECT_EQ(z1["links"].toArray(), QJsonArray({2}));
    // A zone's troops come as four numbers, and its position as an x, y pair.
    EXPECT_EQ(z1["troops"].toArray(), QJsonArray({3, 0, 0, 0}));
    EXPECT_EQ(z1["position"].toArray(), QJsonArray({5, 10}));
    EXPECT_EQ(z1["terrainType"].toString(), "Plain");

    const QJsonArray goods = Json(Mod(f, {"goods", "camp", "s", "--json"})).array();
    ASSERT_EQ(goods.size(), 2);
    EXPECT_EQ(goods[0].toObject()["identificator"].toString(), "bread");
    EXPECT_EQ(goods[1].toObject()["range"].toInt(), 3);
    EXPECT_EQ(goods[1].toObject()["group"].toInt(), 3);
}

TEST(Cli, ResaveTwiceChangesNothing)
{
    TProjectFixture f(false);
    ASSERT_EQ(Mod(f, {"resave", "camp", "s"}).Code, 0);
    // FileState holds the inode as well as the bytes, so the second resave must neither change the
    // text nor replace the file with a new one.
    const QByteArray main = FileState(f.Data("campanings/camp/s/main.ini"));
    ASSERT_EQ(Mod(f, {"resave", "camp", "s"}).Code, 0);
    EXPECT_EQ(FileState(f.Data("campanings/camp/s/main.ini")), main);
}

TEST(Cli, NewScenario)
{
    TProjectFixture f(false);
    const TRun created = Mod(f, {"new-scenario", "My Scenario"});
    EXPECT_EQ(created.Code, 0) << qPrintable(created.Err);
    EXPECT_TRUE(QFileInfo(f.Docs("Velmora/campanings/My Scenario")).isDir());
    // The new scenario is listed under mods and in lowercase, although its folder keeps the name's
    // case.
    EXPECT_TRUE(Mod(f, {"list"}).Out.contains("mods\\my scenario\n"));
    // Opened by the name the list shows, it is the folder made, not a new one.
    WriteFile(f.Docs("Velmora/campanings/My Scenario/main.ini"), "[Zona2]\r\nUnit1=7\r\n");
    const QJsonArray zones = Json(Mod(f, {"zones", "mods", "my scenario", "--json"})).array();
    ASSERT_EQ(zones.size(), 4);
    EXPECT_EQ(zones[1].toObject()["troops"].toArray(), QJsonArray({7, 0, 0, 0}));
    EXPECT_EQ(Mod(f, {"resave", "mods", "my scenario"}).Code, 0);
    // Resaving through the lowercase name made no second folder beside "My Scenario".
    EXPECT_EQ(QDir(f.Docs("Velmora/campanings")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"My Scenario"}));
    // A name with '|' is refused with exit 2.
    const TRun refused = Mod(f, {"new-scenario", "bad|name"});
    EXPECT_EQ(refused.Code, 2);
    EXPECT_TRUE(refused.Err.startsWith("Имя содержит зарещённые символы")) << qPrintable(refused.Err);
    // A folder that holds settings.ini already counts as an existing scenario.
    WriteFile(f.Docs("Velmora/campanings/Old/settings.ini"), "[Main]\r\n");
    EXPECT_TRUE(Mod(f, {"new-scenario", "Old"}).Err.startsWith("Сценарий с таким названием уже существует!"));
}

TEST(Cli, BuildMapLinksToneMapAndBitmapInfo)
{
    TProjectFixture f(false);
    // A new partition: two columns of two zones.
    QImage tone(40, 20, QImage::Format_RGB32);
    // Quarters of 20 by 10 pixels in four colours: left columns x < 20, top rows y < 10.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            tone.setPixel(x, y, x < 20 ? (y < 10 ? 0xff0000 : 0x00ff00) : (y < 10 ? 0x0000ff : 0xffff00));
    ASSERT_TRUE(tone.save(f.Data("tone.png")));
    const TRun build = Mod(f, {"build-map", "camp", "s", f.Data("tone.png")});
    ASSERT_EQ(build.Code, 0) << qPrintable(build.Err);
    const QString bt = f.Data("campanings/camp/s/map/map.bt");
    ASSERT_TRUE(QFileInfo(bt).isFile());
    // The built file is read back through bt-info. It must have four areas and one centre for
    // each.
    const QJsonObject info = Json(Mod(f, {"bt-info", bt, "--json"})).object();
    EXPECT_EQ(info["version"].toInt(), 2);
    EXPECT_TRUE(info["rle"].toBool());
    EXPECT_EQ(info["areas"].toInt(), 4);
    EXPECT_EQ(info["centres"].toArray().size(), 4);

    ASSERT_EQ(Mod(f, {"gen-links", "camp", "s"}).Code, 0);
    const QJsonArray zones = Json(Mod(f, {"zones", "camp", "s", "--json"})).array();
    ASSERT_EQ(zones.size(), 4);
    for (const QJsonValue &zone : zones) {
        const QJsonObject z = zone.toObject();
        // The quarters meet along edges with two others each; the diagonal quarter touches at one
        // corner only and gets no link.
        EXPECT_EQ(z["links"].toArray().size(), 2) << z["id"].toInt(); // each quarter touches two others
        // Each zone's icon sits at the centre of area id - 1 of the map file.
        EXPECT_EQ(z["position"].toArray(), info["centres"].toArray()[z["id"].toInt() - 1].toArray());
    }

    ASSERT_EQ(Mod(f, {"tonemap", "camp", "s", f.Data("out.bmp")}).Code, 0);
    QImage written(f.Data("out.bmp"));
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(40, 20));
    // (5, 5) and (5, 15) lie in the top-left and bottom-left quarters, two different zones.
    EXPECT_NE(written.pixel(5, 5), written.pixel(5, 15)); // neighbours differ
}

namespace {

// A tone map of the fixture's size cut into AColumns zones.
QString ToneMap(const TScenarioFixture &AFixture, int AColumns)
{
    // Column c is x * AColumns / 40 in integer division. With AColumns 3: x 0 to 13 gives 0, x 14
    // to 26 gives 1, x 27 to 39 gives 2. Red rises 30 and green falls 25 per column, so each
    // column has its own colour.
    QImage tone(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            tone.setPixel(x, y, qRgb(40 + 30 * (x * AColumns / 40), 200 - 25 * (x * AColumns / 40), 90));
    // Named after the column count, so the maps made for each count do not overwrite one another.
    const QString path = AFixture.Data(QStringLiteral("tone%1.png").arg(AColumns));
    tone.save(path);
    return path;
}

// Every file of a folder tree, read whole and joined.
QByteArray TreeText(const QString &AFolder)
{
    // All files are concatenated in the order the iterator gives, so the text can be searched for
    // a name anywhere in the tree.
    QByteArray text;
    QDirIterator it(AFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        text += ReadFile(it.next());
    return text;
}

} // namespace

// After build-map the scenario loads again, whether the zone count shrank or grew.
TEST(Cli, BuildMapShrinkingAndGrowingTheZones)
{
    TProjectFixture f(false); // four zones linked 1 -> 2 -> 3 -> 4 -> 1
    // From four zones: shrink to 2, grow to 6, then shrink again to 3, each time from the map the
    // run before left.
    for (int zones : {2, 6, 3}) {
        SCOPED_TRACE(zones);
        const TRun build = Mod(f, {"build-map", "camp", "s", ToneMap(f, zones)});
        ASSERT_EQ(build.Code, 0) << qPrintable(build.Err);
        const TRun check = Mod(f, {"check", "camp", "s"});
        // Exit 1 (problems found) is allowed; exit 2 would mean the scenario no longer loads.
        EXPECT_NE(check.Code, 2) << qPrintable(check.Err);
        // No report names the first zone number past the new count.
        EXPECT_FALSE(check.Out.contains("Zona" + QString::number(zones + 1))) << qPrintable(check.Out);
        const QJsonArray list = Json(Mod(f, {"zones", "camp", "s", "--json"})).array();
        ASSERT_EQ(list.size(), zones);
        for (const QJsonValue &zone : list)
            for (const QJsonValue &link : zone.toObject()["links"].toArray())
                EXPECT_LE(link.toInt(), zones);
        if (zones == 2) {
            // Nothing of zones 3 and 4 is left in the scenario's files.
            const QByteArray text = TreeText(f.Data("campanings/camp/s"));
            for (const char *name : {"Zona3", "Zona-3", "Zona4", "Zona-4"})
                EXPECT_FALSE(text.contains(name)) << name;
            // Zone 2's only link went to zone 3, now gone; zone 1's link to 2 stays.
            EXPECT_EQ(list[1].toObject()["links"].toArray(), QJsonArray()); // 2 -> 3 went
            EXPECT_EQ(list[0].toObject()["links"].toArray(), QJsonArray({2}));
        }
    }
}

// A tone map is read as the window reads it, whatever form its file takes:
// one saved with an alpha channel (all opaque) gives the same zones.
TEST(Cli, BuildMapFromEveryFormOfToneMap)
{
    TProjectFixture f(false);
    const QImage tone(ToneMap(f, 3));
    // The source is RGB32, so every pixel of the converted image is fully opaque.
    ASSERT_TRUE(tone.convertToFormat(QImage::Format_ARGB32).save(f.Data("alpha.png")));
    ASSERT_TRUE(tone.save(f.Data("tone.bmp")));
    QByteArray first;
    for (const char *file : {"tone3.png", "alpha.png", "tone.bmp"}) {
        SCOPED_TRACE(file);
        const TRun build = Mod(f, {"build-map", "camp", "s", f.Data(file)});
        ASSERT_EQ(build.Code, 0) << qPrintable(build.Err);
        const QByteArray bt = ReadFile(f.Data("campanings/camp/s/map/map.bt"));
        TBitMapFileData bitmap;
        QBuffer buffer;
        buffer.setData(bt);
        buffer.open(QIODevice::ReadOnly);
        // The written file is parsed in memory with the same class the program uses, and must have
        // three areas.
        bitmap.LoadFromStream(buffer);
        EXPECT_EQ(bitmap.AreasCount(), 3);
        // The first build's bytes become the reference; the other forms must match them exactly.
        if (first.isEmpty())
            first = bt;
        EXPECT_EQ(bt, first);
    }
}

// The first thing a modder does with a new scenario: its map from a tone map.
TEST(Cli, BuildMapOfANewScenario)
{
    TProjectFixture f(false);
    // Without the default map folder, there is no terrain type, location or map to inherit.
    QDir(f.Data("default/map")).removeRecursively(); // no terrain type, location or map at all
    ASSERT_EQ(Mod(f, {"new-scenario", "New"}).Code, 0);
    const TRun build = Mod(f, {"build-map", "mods", "New", ToneMap(f, 3)});
    ASSERT_EQ(build.Code, 0) << qPrintable(build.Err);
    const TRun check = Mod(f, {"check", "mods", "New"});
    EXPECT_NE(check.Code, 2) << qPrintable(check.Err);
    // The scenario is opened by its lowercase name, as the list shows it.
    const QJsonArray zones = Json(Mod(f, {"zones", "mods", "new", "--json"})).array();
    ASSERT_EQ(zones.size(), 3);
    // Zones made with no terrain types or locations to draw on get "Default" for both.
    EXPECT_EQ(zones[2].toObject()["terrainType"].toString(), "Default");
    EXPECT_EQ(zones[2].toObject()["location"].toString(), "Default");
    EXPECT_TRUE(QFileInfo(f.Docs("Velmora/campanings/New/map/map.bt")).isFile());
}

// A save leaves a count and its entries agreeing.
TEST(Cli, ResaveKeepsCountsAndEntriesInStep)
{
    TProjectFixture f(false);
    f.Put("default/buildings/Farm.ini", "[main]\r\nType=None\r\n");
    // Build2 and Zona2's Build1 name no building, Unit2 is not a number, and Build3 repeats Farm.
    f.Put("campanings/camp/s/main.ini", "[Zona1]\r\nOwner=Stalkers\r\nUnit2=nine\r\nBuildings-Count=3\r\n"
                                        "Build1=Farm\r\nBuild2=farmm\r\nBuild3=Farm\r\n"
                                        "[Zona2]\r\nOwner=Stalkers\r\nBuild1=farmm\r\n");
    const TRun check = Mod(f, {"check", "camp", "s"});
    EXPECT_TRUE(check.Out.contains("в секции Zona1 неверное значение параметра Build2 (нет такого строения): farmm"));
    EXPECT_TRUE(check.Out.contains("в секции Zona1 неверное значение параметра Unit2 (не число): nine"));
    ASSERT_EQ(Mod(f, {"resave", "camp", "s"}).Code, 0);
    const QByteArray main = ReadFile(f.Data("campanings/camp/s/main.ini"));
    // Only one Farm is left, in lowercase, and the count says 1. The unknown entry and the
    // repeated Farm are gone, and the numbering stays unbroken.
    EXPECT_TRUE(main.contains("Buildings-Count=1\r\nBuild1=farm\r\n")) << main.data();
    for (const char *stale : {"Build2", "Build3", "farmm"})
        EXPECT_FALSE(main.contains(stale)) << stale;
}

// Commands that only read leave the documents folder as they found it, with
// "/documents" and with the system's documents folder; those that write
// make the user folder they need, as before.
TEST(Cli, ReadingCommandsMakeNoUserFolder)
{
    TProjectFixture f(false);
    // The output folder lies outside the documents folder, so written pictures do not count as
    // entries there.
    const QString out = f.Dir.path() + "/out/";
    ASSERT_TRUE(QDir().mkpath(out));
    const auto docsEntries = [&] { return QDir(f.Docs()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); };
    ASSERT_EQ(docsEntries(), QStringList());
    const QList<QStringList> commands = {
        {"list"},
        {"check", "camp", "s"},
        {"info", "camp", "s", "--json"},
        {"zones", "camp", "s", "--json"},
        {"goods", "camp", "s", "--json"},
        {"render", "camp", "s", out + "map.png"},
        {"tonemap", "camp", "s", out + "tone.bmp"},
        {"bt-info", f.Data("default/map/map.bt"), "--json"},
    };
    for (const QStringList &command : commands) {
        const TRun run = Mod(f, command);
        // check may exit 1 because the fixture leaves required keys out; every other command must
        // succeed.
        EXPECT_TRUE(run.Code == 0 || (run.Code == 1 && command[0] == "check")) << qPrintable(run.Err);
        EXPECT_EQ(docsEntries(), QStringList()) << qPrintable(command.join(' '));
    }
    EXPECT_TRUE(QFileInfo(out + "map.png").isFile());

    // Without "/documents": the documents folder of a home of its own.
    const QString home = f.Dir.path() + "/home";
    ASSERT_TRUE(QDir().mkpath(home + "/Documents"));
    // HOME and XDG_CONFIG_HOME point into the temporary folder, so a documents folder found from
    // them is home/Documents and not the real user's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    for (const char *name : {"list", "check"}) {
        QStringList arguments = {"/data", f.Data(), name};
        if (QString(name) == "check")
            arguments << "camp" << "s";
        // The exit code is not looked at here; only what appears in home/Documents matters.
        RunProgram(QStringLiteral(VELMORA_MOD), arguments, environment);
        EXPECT_EQ(QDir(home + "/Documents").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList()) << name;
    }

    // resave writes, so it makes the user folders it needs under /documents.
    ASSERT_EQ(Mod(f, {"resave", "camp", "s"}).Code, 0);
    EXPECT_TRUE(QFileInfo(f.Docs("Velmora/campanings")).isDir());
    EXPECT_TRUE(QFileInfo(f.Docs("Velmora/maps")).isDir());
}

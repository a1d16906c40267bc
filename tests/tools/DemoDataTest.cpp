/*
 * Generates the demo campaign into the fixture's temporary folder and checks it from several
 * sides. It is opened the way the editor opens a project, in Russian and in English, and loaded
 * fully as a new game with story and random events on, both small and large. It is also reproduced
 * byte for byte by the standalone program in a separate process, and refused over a folder it did
 * not write. GenerateDemoData returns a TDemoDataSummary whose counts are taken as the truth and
 * compared with what each loader found. Every load is followed by reading the process-wide
 * load-error list, which must be empty.
 */
#include "../scenario/ScenarioFixture.h"

#include "DemoData.h"

#include "config/IniResource.h"
#include "config/TextTables.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "gamedata/ScenarioSettingsInfo.h"
#include "scenario/CampaignController.h"
#include "scenario/GameData.h"
#include "support/Exceptions.h"
#include "support/Global.h"
#include "support/MainThread.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QMap>
#include <QProcess>

#include <memory>

namespace {

// The demo written into a fixture's folder, then opened the way the editor
// opens a project.
class DemoDataTest : public ::testing::Test
{
protected:
    // Starts the fixture with the given command-line arguments before anything is opened, so
    // options such as the language switch used in LoadsInEnglishToo are in effect when texts are
    // looked up; a fresh TMainData is kept in Data for the test to inspect.
    void Open(const TDemoDataSummary &ASummary, const QStringList &AArguments = {})
    {
        Fixture.Start(AArguments);
        Data = std::make_unique<TMainData>();
        OpenProject(*Data, ASummary.Campaign, ASummary.Scenario);
    }

    // Every look-up of a text that found no entry comes back as "<key>".
    static void ExpectText(const QString &AText, const QString &AWhat)
    {
        // An empty text fails as well, and so does any text whose first character is '<', so a
        // real title may never begin with that sign; AWhat names the checked item in the failure
        // message.
        EXPECT_FALSE(AText.isEmpty() || AText.startsWith(QLatin1Char('<')))
            << AWhat.toStdString() << ": " << AText.toStdString();
    }

    // Owns the temporary folder (Dir) the demo is generated into.
    TScenarioFixture Fixture;
    // Null until Open runs.
    std::unique_ptr<TMainData> Data;
};

// Maps each file below ARoot to the SHA-1 of its bytes, keyed by its path with the ARoot prefix
// cut off: root "/t/demo" and file "/t/demo/data/x.ini" give the key "/data/x.ini". That lets
// trees written to different folders be compared key by key, and QMap keeps the keys sorted, so
// comparing keys() does not depend on the order the iterator walks in.
QMap<QString, QByteArray> Digests(const QString &ARoot)
{
    QMap<QString, QByteArray> digests;
    QDirIterator it(ARoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        digests.insert(path.mid(ARoot.size()), QCryptographicHash::hash(ReadFile(path), QCryptographicHash::Sha1));
    }
    return digests;
}

// The small demo is fixed at 40 zones on a map 1600 wide with 6 background objects; every other
// count is matched against the summary.
TEST_F(DemoDataTest, LoadsWithoutOneLoadErrorAndEveryTextFound)
{
    const TDemoDataSummary summary = GenerateDemoData(Fixture.Dir.path(), false);
    Open(summary);

    const QStringList errors = TLoadErrorList::Instance().Lines();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(Data->IsProjectLoaded());
    TScenarioInfo &scenario = *Data->Scenario();
    EXPECT_EQ(summary.Zones, 40);
    EXPECT_EQ(scenario.Map().AreasCount(), summary.Zones);
    EXPECT_EQ(scenario.Map().Width(), 1600);
    ASSERT_EQ(scenario.GetZonesList().size(), summary.Zones);
    EXPECT_EQ(scenario.Goods().size(), summary.Goods);
    EXPECT_EQ(scenario.FractionsCount(), summary.Factions);
    EXPECT_EQ(scenario.Ideologies().size(), summary.Ideologies);
    EXPECT_EQ(Data->Traders().size(), summary.Traders);
    EXPECT_EQ(scenario.Map().BackgroundObjectsCount(), 6);

    for (TZoneInfo *zone : scenario.GetZonesList()) {
        // The icon stands on its own zone; links go both ways, to other zones.
        EXPECT_EQ(scenario.Map().GetAreaAt(zone->FPosition), zone->ID());
        EXPECT_FALSE(zone->FOutgoingZones.isEmpty()) << zone->ID();
        for (int other : std::as_const(zone->FOutgoingZones)) {
            // ASSERT rather than EXPECT, so GetZoneInfo on the next line is never called with an
            // ID outside 1..Zones or with the zone's own ID.
            ASSERT_TRUE(other >= 1 && other <= summary.Zones && other != zone->ID());
            EXPECT_TRUE(scenario.GetZoneInfo(other)->FOutgoingZones.contains(zone->ID())) << zone->ID() << " " << other;
        }
        ExpectText(zone->Title(), QStringLiteral("zone title"));
        ExpectText(zone->FTerrainType->Title(), QStringLiteral("terrain type"));
        ExpectText(zone->FLocation->Title(), QStringLiteral("location"));
        ExpectText(zone->GetArtifactsText(), QStringLiteral("artifacts"));
    }
    for (TGoodsInfo *goods : scenario.Goods()) {
        ExpectText(goods->Title(), goods->FIdentificator);
        ExpectText(goods->FullDescription(), goods->FIdentificator);
    }
    for (TFractionInfo *fraction : scenario.GetFractionsList()) {
        ExpectText(fraction->Name(), fraction->Identificator());
        ExpectText(fraction->Description(), fraction->Identificator());
        ExpectText(fraction->GetSpyName(trMaster), fraction->Identificator());
    }
    for (TIdeologyInfo *ideology : scenario.Ideologies())
        ExpectText(ideology->Title(), ideology->Identificator());
    ExpectText(Data->ScenarioSettings()->Title(), QStringLiteral("scenario"));
    ExpectText(Data->ScenarioSettings()->Description(), QStringLiteral("scenario"));

    // With no language option the Russian texts come back.
    EXPECT_EQ(scenario.GetGoodsByName(QStringLiteral("AssaultRifle"))->Title(), QStringLiteral("Автомат"));
    EXPECT_EQ(scenario.GetZoneInfo(1)->Title(), QStringLiteral("Старая ферма"));
    EXPECT_EQ(Data->ScenarioSettings()->Title(), QStringLiteral("Окраины"));
}

TEST_F(DemoDataTest, LoadsInEnglishToo)
{
    const TDemoDataSummary summary = GenerateDemoData(Fixture.Dir.path(), false);
    Open(summary, {QStringLiteral("/local"), QStringLiteral("enUS")});

    const QStringList errors = TLoadErrorList::Instance().Lines();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(Data->IsProjectLoaded());
    TScenarioInfo &scenario = *Data->Scenario();
    EXPECT_EQ(scenario.GetGoodsByName(QStringLiteral("AssaultRifle"))->Title(), QStringLiteral("Assault rifle"));
    EXPECT_EQ(scenario.GetZoneInfo(1)->Title(), QStringLiteral("Old Farm"));
    EXPECT_EQ(Data->ScenarioSettings()->Title(), QStringLiteral("The Outskirts"));
    // Texts outside the scenario, here from the [Other] section, switch language too.
    EXPECT_EQ(GetLocalizedText(QStringLiteral("[Other].Exception_79")), QStringLiteral("Unknown AI profile: %s"));
}

// Loads the scenario as a new game with story and random events on, which
// the editor never does: it reads neither events nor the difficulty bonuses.
struct TFullLoad {
    // Errors is the load-error list as it stood right after the load; the counts are filled from
    // the scenario before it goes out of scope.
    QStringList Errors;
    int Zones = 0, Goods = 0, Factions = 0, Ideologies = 0, Traders = 0;
    // Buildings and Advisors are checked only for the small demo.
    int StoryEvents = 0, RandomEvents = 0, Receipts = 0, Buildings = 0, Advisors = 0;
};

// The steps run in a fixed order. The campaign is chosen before main.ini is read. The scenario and
// the game data are set as current before they load and unset before they go out of scope. The
// game data, built on the scenario, is destroyed in the inner block before the scenario.
// ProcessMainThreadQueue runs whatever the load queued for the main thread while the game data is
// still current.
TFullLoad LoadEverything(TScenarioFixture &AFixture, const TDemoDataSummary &ASummary)
{
    AFixture.Start();
    CampaignController().SetCampaign(ASummary.Campaign, ASummary.Scenario);
    TScenarioSettings settings;
    settings.AddPlayer(QStringLiteral("player"));
    settings.SetPlayerFraction(0, 0);
    settings.SetEnableStoryEvents(true);
    settings.SetEnableRandomEvents(true);
    settings.SetDifficulty(difVeteran);
    TScenarioInfo scenario;
    // Set before TGameData is built and cleared only after the inner block has destroyed it.
    SetCurrentScenario(&scenario);
    {
        TGameData game(scenario);
        SetCurrentGameData(&game);
        TIniResource main(QStringLiteral(":active:\\main.ini"));
        scenario.Load(settings, main);
        game.Load(true, &settings, main);
        ProcessMainThreadQueue();
        SetCurrentGameData(nullptr);
    }
    SetCurrentScenario(nullptr);

    TFullLoad result;
    result.Errors = TLoadErrorList::Instance().Lines();
    result.Zones = int(scenario.GetZonesList().size());
    result.Goods = int(scenario.Goods().size());
    result.Factions = scenario.FractionsCount();
    result.Ideologies = int(scenario.Ideologies().size());
    // The two built-in groups are skipped, so only the demo's own traders are counted.
    for (const QString &trader : scenario.GetSortedTradersList())
        if (trader != QLatin1String("YourGroup") && trader != QLatin1String("OtherGroup"))
            ++result.Traders;
    result.StoryEvents = int(scenario.StoryEvents().size());
    result.RandomEvents = int(scenario.RandomEvents().size());
    result.Receipts = int(scenario.Receipts().size());
    result.Buildings = int(scenario.Builds().size());
    result.Advisors = int(scenario.Advisors().size());
    return result;
}

TEST_F(DemoDataTest, EventsAndANewGameLoadCleanlyToo)
{
    const TFullLoad load = LoadEverything(Fixture, GenerateDemoData(Fixture.Dir.path(), false));

    EXPECT_TRUE(load.Errors.isEmpty()) << load.Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(load.StoryEvents, 9);
    // "Sabotage" is disabled by the scenario's settings.
    EXPECT_EQ(load.RandomEvents, 6);
    EXPECT_EQ(load.Receipts, 4);
    EXPECT_EQ(load.Buildings, 10);
    EXPECT_EQ(load.Advisors, 10);
}

TEST_F(DemoDataTest, TheLargeFixtureLoadsCleanlyWithEverythingOn)
{
    // true asks for the large fixture: a 4096 by 4096 map, about 3000 zones (checked only to
    // within 50, but exactly against the summary), 1500 goods and 40 factions.
    const TDemoDataSummary summary = GenerateDemoData(Fixture.Dir.path(), true);
    const TFullLoad load = LoadEverything(Fixture, summary);

    // Only the first 20 errors are printed, to keep a failure readable.
    EXPECT_TRUE(load.Errors.isEmpty()) << load.Errors.mid(0, 20).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(summary.Width, 4096);
    EXPECT_EQ(summary.Height, 4096);
    EXPECT_NEAR(load.Zones, 3000, 50);
    EXPECT_EQ(load.Zones, summary.Zones);
    EXPECT_EQ(load.Goods, 1500);
    EXPECT_EQ(load.Factions, 40);
    EXPECT_EQ(load.Ideologies, 8);
    EXPECT_EQ(load.Traders, 20);
    EXPECT_EQ(load.StoryEvents, 39);
    EXPECT_EQ(load.RandomEvents, 20);
    EXPECT_EQ(load.Receipts, 40);
}

TEST_F(DemoDataTest, SameBytesFromTheProgramAndAnOldDemoIsReplaced)
{
    // Another process, so nothing seeded per process (hashing, addresses)
    // can slip into the files unnoticed.
    const QString reference = Fixture.Dir.filePath(QStringLiteral("reference"));
    const QString out = Fixture.Dir.filePath(QStringLiteral("demo"));
    GenerateDemoData(reference, false);
    // A stray file is planted in the output folder first; a folder holding only this is replaced
    // rather than refused, unlike the one in RefusesToReplaceAFolderItDidNotWrite, and the key
    // comparison below fails if Stray.ini survives.
    WriteFile(out + QStringLiteral("/data/default/Goods/Stray.ini"), "[main]\r\n");
    QProcess program;
    program.start(QStringLiteral(DEMO_DATA_PROGRAM), {out});
    // Two minutes at most, so a hung program fails the test instead of blocking it.
    ASSERT_TRUE(program.waitForFinished(120000));
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    const QMap<QString, QByteArray> expected = Digests(reference);
    const QMap<QString, QByteArray> written = Digests(out);
    // More than 300 files and two known paths guard against both trees being empty, or alike by
    // accident.
    EXPECT_GT(expected.size(), 300);
    EXPECT_TRUE(expected.contains(QStringLiteral("/data/default/Goods/AssaultRifle.ini")));
    EXPECT_TRUE(expected.contains(QStringLiteral("/data/maps/Outskirts/map.bt")));
    EXPECT_EQ(expected.keys(), written.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(it.value(), written.value(it.key())) << it.key().toStdString();
}

// Help, long or short, exits 0 with the usage text on stdout; no arguments, or an unknown option
// such as --huge, exits 64 with the usage text on stderr.
TEST(DemoDataProgram, HelpOnStdoutAndBadUsage)
{
    const struct {
        QStringList Arguments;
        int Code;
        bool UsageOnStdout;
    } cases[] = {
        {{"--help"}, 0, true},
        {{"-h"}, 0, true},
        {{}, 64, false},
        {{"--huge", "out"}, 64, false},
    };
    for (const auto &c : cases) {
        QProcess program;
        program.start(QStringLiteral(DEMO_DATA_PROGRAM), c.Arguments);
        ASSERT_TRUE(program.waitForFinished(120000));
        EXPECT_EQ(program.exitCode(), c.Code) << qPrintable(c.Arguments.join(' '));
        const QByteArray out = program.readAllStandardOutput(), err = program.readAllStandardError();
        // Only the start of the usage text is checked; both streams are printed when it fails.
        EXPECT_EQ((c.UsageOnStdout ? out : err).startsWith("Usage: velmora-demo-data"), true) << out.data() << err.data();
    }
}

// The folder holds a file the generator did not write, so generation must throw and leave that
// file's bytes untouched.
TEST_F(DemoDataTest, RefusesToReplaceAFolderItDidNotWrite)
{
    const QString out = Fixture.Dir.filePath(QStringLiteral("mine"));
    WriteFile(out + QStringLiteral("/data/notes.txt"), "keep me");

    EXPECT_THROW(GenerateDemoData(out, false), EBaseException);
    EXPECT_EQ(ReadFile(out + QStringLiteral("/data/notes.txt")), QByteArray("keep me"));
}

} // namespace

/*
 * Tests how a campaign's game state is built from INI files laid over a TProjectFixture tree:
 * zones and owners, building lists, faction ideologies and stocks, diplomacy, event flags and zone
 * links. Each test writes its files and, where it counts reports, clears TLoadErrorList. It then
 * builds a TLoaded, which selects campaign camp/s, loads the scenario info and then the game data
 * from ":active:\main.ini". The assertions inspect the resulting objects and count lines in the
 * load error list.
 */
#include "ProjectFixture.h"

#include "config/IniResource.h"
#include "gamedata/ScenarioInfo.h"
#include "scenario/CampaignController.h"
#include "scenario/GameData.h"
#include "support/Global.h"

#include <gtest/gtest.h>

namespace {

// Members are initialised in declaration order, and Game is created only after Scenario has
// loaded, because TGameData is built from the loaded scenario. On destruction Game goes before
// Scenario, in reverse order.
struct TLoaded {
    TScenarioSettings Settings;
    std::unique_ptr<TScenarioInfo> Scenario = std::make_unique<TScenarioInfo>();
    std::unique_ptr<TGameData> Game;

    TLoaded()
    {
        // ":active:" refers to the selected scenario folder, so the campaign is set before any
        // ":active:" file is opened.
        CampaignController().SetCampaign("camp", "s");
        TIniResource main(":active:\\main.ini");
        Scenario->Load(Settings, main);
        Game = std::make_unique<TGameData>(*Scenario);
        Game->Load(false, &Settings, main);
    }
};

} // namespace

TEST(GameData, ZoneAndFactionSections)
{
    TProjectFixture f;
    f.Put("default/ideologies/Order.ini", "[main]\r\nImg=o.png\r\n");
    f.Put("default/buildings/Farm.ini", "[main]\r\nType=None\r\n");
    // Zona1 names Farm three times in different case. Zona2 has an empty Owner, Zona3 is owned by
    // Bandits, and there is no Zona4 section. The Group-Resources keys repeat goods names with
    // different case.
    f.Put("campanings/camp/s/main.ini",
          "[Zona1]\r\nOwner=Stalkers\r\nBuildings-Count=3\r\nBuild1=Farm\r\nBuild2=farm\r\nBuild3=FARM\r\n"
          "[Zona2]\r\nOwner=\r\n[Zona3]\r\nOwner=Bandits\r\n"
          "[Diplomacy]\r\nMutants-Stalkers=5\r\n"
          "[Group-Ideology]\r\nStalkers=Order\r\nBandits=Order\r\nMutants=Order\r\n"
          "[Group-Ideology-Percent]\r\nStalkers-Order=60\r\nStalkers-Freedom=30\r\n"
          "[Group-Resources]\r\nstalkers-AK=7\r\nStalkers-ak=9\r\nBANDITS-Bread=3\r\nBandits-bread=8\r\n"
          "Stalkers-Unknown=4\r\n"
          "[Scenario]\r\nEventFlags=DoorOpen, Alarm\r\nStep=4\r\n");
    TLoadErrorList::Instance().Clear();
    TLoaded l;
    TGameData &game = *l.Game;
    // There are four zones because the fixture's map has four, not because main.ini has that many
    // sections.
    ASSERT_EQ(game.ZonesCount(), 4);
    EXPECT_EQ(game.GetZoneData(1)->BuildsCount(), 1); // one building, named three times
    // An empty Owner falls back to Mutants, as does a missing section.
    EXPECT_EQ(game.GetZoneData(2)->Owner()->Identificator(), "Mutants");
    EXPECT_EQ(game.GetZoneData(4)->Owner()->Identificator(), "Mutants"); // no section at all
    // For the zone with no section, the missing Owner key is reported exactly once.
    EXPECT_EQ(CountLines("в секции Zona4 не найден параметр Owner"), 1);
    // Percents 60 and 30 give one report with the sum 90; Bandits' default 100 gives none.
    EXPECT_EQ(CountLines("<[Other].Exception_52>"), 1);
    // The ideology lookup ignores letter case.
    EXPECT_EQ(game.GetFractionData(1)->IdeologyPercent("order"), 100);
    const int stalkers = l.Scenario->GetFractionByName("Stalkers")->ID();
    const int mutants = l.Scenario->GetFractionByName("Mutants")->ID();
    // Stocks: the first key of a goods counts, in any letter case; goods not
    // named have none.
    EXPECT_EQ(game.GetFractionData(stalkers)->GetStock("ak"), 7);
    EXPECT_EQ(game.GetFractionData(stalkers)->GetStock("bread"), 0);
    EXPECT_EQ(game.GetFractionData(l.Scenario->GetFractionByName("Bandits")->ID())->GetStock("BREAD"), 3);
    // Only Mutants-Stalkers is given, yet the pair asked the other way round has status 5,
    // dsAlwaysAlly, so a status holds in both directions.
    EXPECT_EQ(game.GetDiplomaticStatus(stalkers, mutants), dsAlwaysAlly);
    EXPECT_EQ(game.GetDiplomaticStatus(stalkers, stalkers), dsSelf);
    // EventFlags is split at commas with spaces trimmed, and flag lookup ignores case.
    EXPECT_TRUE(game.GetEventFlag("dooropen"));
    EXPECT_TRUE(game.GetEventFlag("ALARM"));
    EXPECT_FALSE(game.GetEventFlag("other"));
    EXPECT_EQ(game.CurrentStep(), 4);

    // Owners and their zone lists stay in step.
    TZoneData *zone = game.GetZoneData(3);
    TFractionData *bandits = zone->Owner();
    // Setting the current owner again leaves one entry in its zone list, not two.
    zone->SetOwner(bandits, game);
    EXPECT_EQ(bandits->ZonesCount(), 1);
    // A new owner removes the zone from the old owner's list and appends it at the end of the new
    // owner's list.
    zone->SetOwner(game.GetFractionData(stalkers), game);
    EXPECT_EQ(bandits->ZonesCount(), 0);
    EXPECT_EQ(game.GetFractionData(stalkers)->Zones().last(), zone);
    // Zones are numbered 1 to 4 here, so 5 throws, as does the negative faction index.
    EXPECT_THROW(game.GetZoneData(5), EGameDataException);
    EXPECT_THROW(game.GetFractionData(-1), EGameDataException);
}

// A count far beyond the Build entries present stops at what the section holds. One report gives
// the file, section, key, value and the number of entries read.
TEST(GameData, ABuildingCountBeyondTheSectionIsToldOnce)
{
    TProjectFixture f;
    f.Put("default/buildings/Farm.ini", "[main]\r\nType=None\r\n");
    f.Put("campanings/camp/s/main.ini", "[Zona1]\r\nOwner=Stalkers\r\nBuildings-Count=2000000000\r\nBuild1=Farm\r\n");
    TLoadErrorList::Instance().Clear();
    TLoaded l;
    EXPECT_EQ(l.Game->GetZoneData(1)->BuildsCount(), 1);
    const QStringList lines = TLoadErrorList::Instance().Lines().filter("Build");
    EXPECT_EQ(lines, QStringList({":active:\\main.ini, section Zona1: Buildings-Count=2000000000 is more than the file "
                                  "holds (entries read: 1)"}));
}

// The scenario's own Links.ini is used instead of the default ring, in which zone 2 led to 3. Each
// of zones 2 and 4 lists the other as both outgoing and incoming.
TEST(GameData, MutualLinksAreIncomingAndOutgoing)
{
    TProjectFixture f;
    f.Put("campanings/camp/s/map/Links.ini", "[Zona-2]\r\nCount=1\r\n1=4\r\n[Zona-4]\r\nCount=1\r\n1=2\r\n");
    TLoaded l;
    TZoneData *two = l.Game->GetZoneData(2);
    TZoneData *four = l.Game->GetZoneData(4);
    EXPECT_EQ(two->OutgoingZones(), QVector<TZoneData *>({four}));
    EXPECT_EQ(two->IncomingZones(), QVector<TZoneData *>({four}));
    EXPECT_EQ(four->OutgoingZones(), QVector<TZoneData *>({two}));
    EXPECT_EQ(four->IncomingZones(), QVector<TZoneData *>({two}));
}

// A misspelt value is reported with its file, section, key and value, and
// the load goes on with the default.
TEST(GameData, MisspeltValuesAreReported)
{
    TProjectFixture f;
    f.Put("default/buildings/Farm.ini", "[main]\r\nType=None\r\n");
    // Unit2 is not a number and is read as 0; Unit3 is blank; Mutant1 is hexadecimal. Build1 names
    // an unknown building, and MutantsActive carries a percent sign.
    f.Put("campanings/camp/s/main.ini", "[Zona1]\r\nOwner=Stalkers\r\nUnit1=3\r\nUnit2=nine\r\nUnit3= \r\nMutant1=0x10\r\n"
                                        "Buildings-Count=2\r\nBuild1=farmm\r\nBuild2=Farm\r\n"
                                        "[Zona2]\r\nOwner=Bandits\r\nMutantsActive=5%\r\n");
    TLoadErrorList::Instance().Clear();
    TLoaded l;
    const TZoneData *zone = l.Game->GetZoneData(1);
    EXPECT_EQ(zone->Troops().GetValues(0), 3);
    EXPECT_EQ(zone->Troops().GetValues(1), 0);
    // The hexadecimal 0x10 is read as 16.
    EXPECT_EQ(zone->Mutants().GetValues(0), 16);
    // The unknown building is left out, and the known one that follows is kept.
    ASSERT_EQ(zone->BuildsCount(), 1);
    EXPECT_EQ(zone->GetBuild(0)->Identificator().toLower(), "farm");
    EXPECT_EQ(l.Game->GetZoneData(2)->FActiveMutantsPercent, 0);
    const QStringList expected = {
        "В файле :active:\\main.ini в секции Zona1 неверное значение параметра Unit2 (не число): nine",
        "В файле :active:\\main.ini в секции Zona1 неверное значение параметра Build1 (нет такого строения): farmm",
        "В файле :active:\\main.ini в секции Zona2 неверное значение параметра MutantsActive (не число): 5%",
    };
    for (const QString &line : expected)
        EXPECT_EQ(CountLines(line), 1) << qPrintable(line);
    // Only three reports are made, so the blank Unit3 and the hexadecimal Mutant1 produce none.
    EXPECT_EQ(CountLines("неверное значение"), 3) << qPrintable(TLoadErrorList::Instance().Lines().join('\n'));
}

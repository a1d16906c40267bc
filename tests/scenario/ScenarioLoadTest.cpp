/*
 * Checks how a scenario's settings, folders, factions, goods, zones and map bitmap load, each test
 * in a fresh TScenarioFixture. A test writes files into the data or documents folder, calls Start,
 * then SetCampaign to connect the :active: root. It then reads CurrentScenarioSettings, opens
 * files through FileManager, or calls LoadScenario and inspects the result. Problems that let the
 * load go on are checked by counting load-error lines; fatal ones by EXPECT_THROW or the message
 * ErrorOf returns.
 */
#include "ScenarioFixture.h"

#include "config/IniResource.h"
#include "gamedata/MapInfo.h"
#include "gamedata/ScenarioInfo.h"
#include "gamedata/ScenarioSettingsInfo.h"
#include "scenario/CampaignController.h"
#include "support/Global.h"
#include "vfs/FileManager.h"
#include "vfs/ZipWriter.h"

#include <gtest/gtest.h>

#include <QDir>

TEST(ScenarioLoad, EmptyActiveFolderLoadsWithMutants)
{
    TScenarioFixture f;
    f.Start();
    // No file is written for camp/empty, so every reader below finds nothing.
    CampaignController().SetCampaign("camp", "empty");
    auto scenario = LoadScenario();
    EXPECT_TRUE(scenario->Goods().isEmpty());
    EXPECT_TRUE(scenario->Ideologies().isEmpty());
    EXPECT_TRUE(scenario->GetZonesList().isEmpty());
    EXPECT_TRUE(scenario->Traders().isEmpty());
    // Mutants exists even when no file names it, and it is the only faction.
    ASSERT_EQ(scenario->FractionsCount(), 1);
    EXPECT_EQ(scenario->GetFractionInfo(0)->Identificator(), "Mutants");
    // Faction lookup by name ignores letter case.
    EXPECT_EQ(scenario->GetFractionByName("MUTANTS"), scenario->GetFractionInfo(0));
    EXPECT_EQ(scenario->GetZoneInfo(0), nullptr);
    // Unknown goods names return the shared EmptyGoods object rather than null.
    EXPECT_EQ(scenario->GetGoodsByName("nothing"), EmptyGoods());
    EXPECT_EQ(scenario->GetGoodsByName("other"), EmptyGoods());

    // One report per required key of the faction's ":Main" block, once each.
    for (const char *key : {"RatingShow", "TypeBooty", "CanGiveDiplomacyMoney", "UnitWayFace", "BaseUpCR",
                            "BaseLimit-Comands", "BaseLimit-Master", "Spy4-Face"})
        EXPECT_EQ(CountLines(QStringLiteral("не найден параметр ") + key), 1) << key;
    EXPECT_EQ(CountLines("<[Other].Exception_77>"), 1);
    EXPECT_EQ(CountLines("не найден параметр MapFormat"), 1);
    EXPECT_EQ(CountLines("не найден параметр ScenarioLogo-Standart"), 1);
}

TEST(ScenarioLoad, SettingsFileValues)
{
    TScenarioFixture f;
    // The text checks parsing. List items are trimmed and the empty item between ",," is dropped.
    // DefaultLocale is lower-cased. The blank line in [Music] is skipped and its entries are
    // trimmed.
    f.Put("campanings/camp/s1/settings.ini",
          "[Main]\r\nGroupsForPlayer= Stalkers , Bandits,, Duty \r\nDefaultLocale=EnUs\r\n"
          "ScenarioLogo-Standart=a.png\r\nScenarioLogo-Active=b.png\r\nRearmRule=2\r\n"
          "DisabledZonesForMainBase=3, 5\r\nFoodName=Bread\r\n[Music]\r\n one.ogg\r\n\r\ntwo.ogg\r\n");
    f.Start();
    CampaignController().SetCampaign("camp", "s1");
    TScenarioSettingsInfo *s = CurrentScenarioSettings();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->FPlayerGroups, QStringList({"Stalkers", "Bandits", "Duty"}));
    EXPECT_EQ(s->FDefaultLocale, "enus");
    // RearmRule=2 maps to trrExactlyTheSame.
    EXPECT_EQ(s->FRearmRule, trrExactlyTheSame);
    // Keys the file lacks take defaults: 50000 here, and Mutants for the abandoned-zone owner.
    EXPECT_EQ(s->FMoneyRequestLimit, 50000);
    EXPECT_EQ(s->FOwnerFractionOfAbandonedZone, "Mutants");
    EXPECT_EQ(s->FMusic, QStringList({"one.ogg", "two.ogg"}));
    EXPECT_EQ(s->FScenarioLogo[1], "b.png");
    EXPECT_EQ(s->FSpecialEventNamesList[seBurstEvent], "Burst");
    TFractionResources resource;
    // FoodName=Bread makes "bread" the food resource, matched without case. The word "Food" then
    // no longer matches.
    EXPECT_TRUE(s->IsStandardResource("bread", resource));
    EXPECT_EQ(resource, frFood);
    EXPECT_FALSE(s->IsStandardResource("Food", resource));
    EXPECT_EQ(TLoadErrorList::Instance().Count(), 0);

    // The same names again: "settings.ini" is not read a second time.
    f.Put("campanings/camp/s1/settings.ini", "[Main]\r\nDefaultLocale=deDE\r\n");
    CampaignController().SetCampaign("camp", "s1");
    EXPECT_EQ(CurrentScenarioSettings(), s);
    EXPECT_EQ(s->FDefaultLocale, "enus");
}

TEST(ScenarioLoad, SettingsKeysReachTheirFields)
{
    // One key of each kind, among them those the files spell their own way;
    // absent keys keep their defaults.
    TScenarioFixture f;
    // Several keys are spelt differently from their fields. BasedChanceOfDethForSearchArts fills
    // FBasedChanceOfDeathForSearchArts, End-Standart-Lose fills FEndStandardLose, and
    // MaxAutoArtsNameRule fills FIndexRuleForMaxAutoSearchArts.
    f.Put("campanings/camp/s1/settings.ini",
          "[Main]\r\nAchievements=1\r\nBasedChanceOfDethForSearchArts=7\r\nBasedCostForUpgradeAmmo-Comands=8\r\n"
          "End-Standart-Lose=true\r\nMaxAutoArtsNameRule=9\r\nBrainMixer-PlayerCanChangeStatus=1\r\n"
          "MoneyRequestLimit=10\r\nMoveAndAtackArmyThroughAllyDefault=2\r\nBrainMixerAffectedZones=4,6\r\n"
          "ExcludedUpgrades=u1,u2\r\nBasedCostForUpgradeAmmo-Money=1.5\r\nActiveMutantScaleForMutantUnit3=11\r\n"
          "ScenarioLogo-Standart=a.png\r\nScenarioLogo-Active=b.png\r\n");
    f.Start();
    CampaignController().SetCampaign("camp", "s1");
    const TScenarioSettingsInfo *s = CurrentScenarioSettings();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->FAchievements);
    EXPECT_EQ(s->FBasedChanceOfDeathForSearchArts, 7);
    EXPECT_EQ(s->FBasedCostForUpgradeAmmoComands, 8);
    EXPECT_TRUE(s->FEndStandardLose);
    EXPECT_FALSE(s->FEndStandardVictory);
    EXPECT_EQ(s->FIndexRuleForMaxAutoSearchArts, 9);
    EXPECT_EQ(s->FIndexRuleForPartAutoSearchArts, 0);
    EXPECT_TRUE(s->FBrainMixerPlayerCanChangeStatus);
    EXPECT_FALSE(s->FBrainPsyPlayerCanChangeStatus);
    EXPECT_EQ(s->FMoneyRequestLimit, 10);
    // MoveAndAtackArmyThroughAllyDefault=2 sets only the default option to tamoMoveAndAttack; the
    // live option stays tamoNone.
    EXPECT_EQ(s->FThroughAlliesMoveOptionDefault, tamoMoveAndAttack);
    EXPECT_EQ(s->FThroughAlliesMoveOption, tamoNone);
    EXPECT_EQ(s->FBrainMixerAffectedZones, QVector<int>({4, 6}));
    EXPECT_TRUE(s->FBrainPsyAffectedZones.isEmpty());
    EXPECT_EQ(s->FExcludedUpgrades, QStringList({"u1", "u2"}));
    EXPECT_DOUBLE_EQ(s->FBasedCostForUpgradeAmmoMoney, 1.5);
    EXPECT_EQ(s->FActiveMutantScaleForMutant.V3(), 11);
    EXPECT_EQ(s->FRearmRule, trrDefault);
    EXPECT_EQ(s->FAchievementsCount, 0);
    // No report at all, since every key above is known and parses.
    EXPECT_EQ(TLoadErrorList::Instance().Count(), 0);
}

TEST(ScenarioLoad, SettingsWithABadNumberListFail)
{
    TScenarioFixture f;
    // A non-number in a zone list makes SetCampaign throw EConvertError instead of adding a
    // load-error line.
    f.Put("campanings/camp/bad/settings.ini", "[Main]\r\nBrainPsyAffectedZones=1,x\r\n");
    f.Start();
    EXPECT_THROW(CampaignController().SetCampaign("camp", "bad"), EConvertError);
}

TEST(ScenarioLoad, ModsScenarioGetsTwoScenarioConnections)
{
    TScenarioFixture f;
    f.Start();
    // Written after Start, straight into the user's documents folder rather than the data root.
    WriteFile(f.Docs("Velmora/campanings/mine/main.ini"), "[Zona1]\r\n");
    CampaignController().SetCampaign("mods", "mine");
    // Counts :active: connections, leaving out the one whose old folder ends in :currentSave.
    int scenarioConnections = 0;
    for (const TFolderConnectionInfo &info : CampaignController().ConnectedList())
        if (info.Root == ":active:\\" && !info.OldFolder.endsWith(":currentSave"))
            ++scenarioConnections;
    // A mods scenario is connected twice at :active:, a camp scenario once, as checked below.
    EXPECT_EQ(scenarioConnections, 2);
    EXPECT_TRUE(FileManager()->FileExists(":active:\\main.ini"));
    EXPECT_TRUE(CampaignController().ScenarioFolder().endsWith("campanings/mine"));

    CampaignController().SetCampaign("camp", "plain");
    scenarioConnections = 0;
    for (const TFolderConnectionInfo &info : CampaignController().ConnectedList())
        if (info.Root == ":active:\\" && !info.OldFolder.endsWith(":currentSave"))
            ++scenarioConnections;
    EXPECT_EQ(scenarioConnections, 1);
    // Switching to a camp scenario removes the mods connections, so the user's main.ini is no
    // longer visible.
    EXPECT_FALSE(FileManager()->FileExists(":active:\\main.ini"));
}

// The user's folder is seen through disk paths below it, in any letter case:
// the catalogue lists "mods\\myscen" for the folder "MyScen", and a shared map
// kept only in the user's maps folder must load, before a data-root copy.
TEST(ScenarioLoad, UserScenariosAndMapsInAnyLetterCase)
{
    {
        TScenarioFixture f;
        // The folder is MyScen, but the scenario is requested below as myscen.
        WriteFile(f.Docs("Velmora/campanings/MyScen/main.ini"), "[Zona1]\r\n");
        WriteFile(f.Docs("Velmora/campanings/MyScen/locale/ruRu/marker.txt"), "scenario text");
        f.Start();
        CampaignController().SetCampaign("mods", "myscen");
        EXPECT_TRUE(FileManager()->FileExists(":active:\\main.ini"));
        // The scenario's only locale folder, ruRu, is reached as :active:\loc.
        auto stream = FileManager()->GetFileStream(":active:\\loc\\marker.txt", {});
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->readAll(), "scenario text");
    }
    // Each case places "Shared" somewhere and names what map.ini must hold. A user folder or zip
    // wins over the data-root copy, and the user's copy is found whatever its letter case.
    const struct {
        const char *Name;
        QStringList DataFolders, UserFolders, UserZips;
        QString Expected;
    } cases[] = {
        {"user folder", {}, {"Shared"}, {}, "Shared"},
        {"user folder in another case", {}, {"SHARED"}, {}, "SHARED"},
        {"user zip", {}, {}, {"shared.zip"}, "shared.zip"},
        {"data root only", {"Shared"}, {}, {}, "data Shared"},
        {"user folder over data root", {"Shared"}, {"shared"}, {}, "shared"},
        {"user zip over data root", {"Shared"}, {}, {"Shared.zip"}, "Shared.zip"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TScenarioFixture f;
        f.Put("campanings/camp/s/settings.ini", "[Main]\r\nMap=Shared\r\n");
        for (const QString &folder : c.DataFolders)
            f.Put("maps/" + folder + "/map.ini", "data " + folder);
        for (const QString &folder : c.UserFolders)
            WriteFile(f.Docs("Velmora/maps/" + folder + "/map.ini"), folder.toUtf8());
        for (const QString &zip : c.UserZips)
            ASSERT_TRUE(MakeZip(f.Docs("Velmora/maps/" + zip), {{"map.ini", zip.toUtf8()}}));
        f.Start();
        CampaignController().SetCampaign("camp", "s");
        // The settings key Map=Shared is what connects the map below :active:\map.
        auto stream = FileManager()->GetFileStream(":active:\\map\\map.ini", {});
        ASSERT_TRUE(stream);
        EXPECT_EQ(QString::fromUtf8(stream->readAll()), c.Expected);
    }
}

TEST(ScenarioLoad, LanguageChoice)
{
    // The program language is enUS (from /local) and the scenario default is ruRu. The cases show
    // the preference: the same locale in any case first (ENUS over enGB), then another variant of
    // the language (enGB over ruRu), then the default (ruRu).
    struct Case {
        QStringList folders;
        QString expected;
    } cases[] = {
        {{"enGB", "ruRu"}, "enGB"},
        {{"ENUS", "enGB"}, "ENUS"},
        {{"ruRu"}, "ruRu"},
    };
    for (const Case &c : cases) {
        TScenarioFixture f;
        QDir().mkpath(f.Data("locale/enUS"));
        f.Put("campanings/camp/s/settings.ini", "[Main]\r\nDefaultLocale=ruRu\r\n");
        for (const QString &folder : c.folders)
            f.Put("campanings/camp/s/locale/" + folder + "/marker.txt", folder);
        f.Start({"/local", "enUS"});
        CampaignController().SetCampaign("camp", "s");
        auto stream = FileManager()->GetFileStream(":active:\\loc\\marker.txt", {});
        ASSERT_TRUE(stream) << qPrintable(c.expected);
        EXPECT_EQ(QString::fromUtf8(stream->readAll()), c.expected);
    }
}

TEST(ScenarioLoad, FactionsInOrderOfFirstNeed)
{
    TScenarioFixture f;
    f.Put("campanings/camp/s/settings.ini",
          "[Main]\r\nGroupsForPlayer=Stalkers,Bandits\r\nOwnerFractionOfAbandonedZone=Loners\r\n");
    f.Put("default/Groups/Stalkers.ini", "[:Main]\r\nRatingShow=1\r\nIconMap=s.png\r\n");
    // AI.ini defines only None and Careful, so Bandits' AI=Unknown matches nothing.
    f.Put("default/AI.ini", "[None]\r\n[Careful]\r\n");
    f.Put("default/Groups/Bandits.ini", "[:Main]\r\nAI=Unknown\r\n");
    f.Start();
    CampaignController().SetCampaign("camp", "s");
    auto scenario = LoadScenario();
    // Four factions: the two player groups in listed order, then Mutants, then Loners from
    // OwnerFractionOfAbandonedZone, which has no file of its own. Each ID equals its position.
    ASSERT_EQ(scenario->FractionsCount(), 4);
    QStringList names;
    for (TFractionInfo *fraction : scenario->GetFractionsList())
        names << fraction->Identificator() + QString::number(fraction->ID());
    EXPECT_EQ(names, QStringList({"Stalkers0", "Bandits1", "Mutants2", "Loners3"}));
    EXPECT_TRUE(scenario->GetFractionInfo(0)->FRatingShow);
    // The icon comes from IconMap in Stalkers.ini.
    EXPECT_EQ(scenario->GetFractionInfo(0)->MiniIcon(nullptr), "s.png");
    // An unknown profile is reported and replaced by "None".
    EXPECT_EQ(CountLines("<[Other].Exception_79>"), 1);
    ASSERT_NE(scenario->GetFractionInfo(1)->GetAI(nullptr), nullptr);
    EXPECT_EQ(scenario->GetFractionInfo(1)->GetAI(nullptr)->Name(), "None");
}

TEST(ScenarioLoad, UnknownProfileWithoutNoneEndsTheLoad)
{
    TScenarioFixture f;
    // With no AI.ini there is no None profile to fall back on, so the unknown profile makes
    // LoadScenario throw EGameDataException.
    f.Put("default/Groups/Mutants.ini", "[:Main]\r\nAI=Wild\r\n");
    f.Start();
    CampaignController().SetCampaign("camp", "s");
    EXPECT_THROW(LoadScenario(), EGameDataException);
}

TEST(ScenarioLoad, GoodsOrder)
{
    TScenarioFixture f;
    // Writes one goods file carrying the keys of every group, so any difference in what gets
    // loaded comes from the Type.
    auto goods = [&](const QString &AName, const QString &AType, const QString &ACategory, int ASort) {
        f.Put("default/goods/" + AName + ".ini", QString("[main]\r\nImg=x.png\r\nCategory=%1\r\nSortOrder=%2\r\n"
                                                         "Type=%3\r\nCost=1\r\nLevel=1\r\nPVP=7\r\nPVM=3\r\n"
                                                         "Range=1\r\nConsum=1\r\nAntiRad=1\r\nMass=1\r\n")
                                                     .arg(ACategory)
                                                     .arg(ASort)
                                                     .arg(AType));
    };
    goods("vodka", "Other", "Drink", 0);
    goods("bread", "Resource", "Food", 1);
    goods("ak", "ammunition", "Weapon", 2);
    goods("vest", "Ammunition", "armor", 1);
    goods("a1", "Other", "a", 0);
    goods("b1", "Other", "B", 0);
    goods("zz", "Other", "B", 0);
    goods("mystery", "Junk", "Q", 0);
    // Gives zz and b1 the titles Alpha and Beta, a description for ak, and the format
    // FullDescription fills.
    f.Put("locale/ruRu/Messages.csv", "[Goods.zz].Name;Alpha\r\n[Goods.b1].Name;Beta\r\n"
                                      "[Common_Strings].WeaponDescriptionShort;%d/%d/%d/%d\r\n"
                                      "[Goods.ak].Desc;Rifle\r\n");
    f.Start();
    CampaignController().SetCampaign("camp", "s");
    auto scenario = LoadScenario();
    // Worked order: "ammunition" and "Ammunition" fall in one group. Within it, Weapon precedes
    // armor, since w > a once folded. Other runs drink, b, b, a. zz and b1 tie on category and
    // sort order, so the titles Alpha before Beta decide.
    QStringList order;
    for (TGoodsInfo *g : scenario->Goods())
        order << g->FIdentificator + ":" + QString::number(g->FIndex);
    // Group; category descending (ASCII letters folded); sort order; title.
    EXPECT_EQ(order, QStringList({"mystery:0", "bread:1", "ak:2", "vest:3", "vodka:4", "zz:5", "b1:6", "a1:7"}));
    TGoodsInfo *ak = scenario->GetGoodsByName("AK");
    EXPECT_EQ(ak->GetPVX(true), 7);
    // Desc text, a carriage return, then the format filled with 7/3 from PVP/PVM and then two
    // values that are both 1.
    EXPECT_EQ(ak->FullDescription(), "Rifle\r7/3/1/1");
    // The four Other goods are vodka, zz, b1 and a1; the Junk item is not among them.
    EXPECT_EQ(scenario->GetGoodsByGroup(gtOther).size(), 4);
    // Category lookup folds case, so "b" finds both goods filed under "B".
    EXPECT_EQ(scenario->GetGoodsByCategory("b").size(), 2);
    EXPECT_EQ(scenario->GetGoodsByName("vest")->FMass, 1);
    EXPECT_EQ(scenario->GetGoodsByName("vodka")->FMass, 0); // keys of other groups are not read

    // AddGoods appends at the end and assigns the next index, 8.
    auto *added = new TGoodsInfo();
    added->FIdentificator = "new";
    scenario->AddGoods(added);
    EXPECT_EQ(scenario->Goods().last(), added);
    EXPECT_EQ(added->FIndex, 8);
    auto *dup = new TGoodsInfo();
    dup->FIdentificator = "NEW";
    // A name differing only in case counts as a duplicate and throws. The test still holds dup and
    // deletes it itself.
    EXPECT_THROW(scenario->AddGoods(dup), EBaseException);
    delete dup;
    EXPECT_EQ(scenario->Goods().size(), 9);
    // Deleting index 0 renumbers the rest from 0, and the removed name then resolves to
    // EmptyGoods.
    scenario->DeleteGoods(0);
    EXPECT_EQ(scenario->Goods().first()->FIdentificator, "bread");
    EXPECT_EQ(scenario->Goods().first()->FIndex, 0);
    EXPECT_EQ(scenario->GetGoodsByName("mystery"), EmptyGoods());
}

TEST(ScenarioLoad, ZoneLinksWithAGap)
{
    TScenarioFixture f;
    // Count=3 with only keys 1 and 3: the missing key 2 leaves 0 in its slot and adds one report.
    f.Put("default/map/Links.ini", "[Zona-1]\r\nCount=3\r\n1=4\r\n3=9\r\n");
    f.Put("default/map/Territories.ini",
          "[Zona-TypeLand]\r\nZona1=Swamp\r\n[TypeArts]\r\nZona1=5\r\n[Zona-Recruits]\r\nZona1-Veteran=2\r\n");
    f.Put("default/map/TerritoriesInfo.ini", "[Location]\r\nZona1=North\r\n[Image]\r\nZona1=z.png\r\n");
    f.Put("default/map/Territories_Icon_Coordinates.ini", "[Icons]\r\nZona1-X=10\r\nZona1-Y=20\r\n");
    f.Put("default/map/TypeLands/Swamp.ini", "[main]\r\nCountBuildings=2\r\nBonusForSpy=4\r\n");
    f.Start();
    CampaignController().SetCampaign("camp", "s");
    TScenarioInfo scenario;
    TIniResource links(":active:\\map\\Links.ini"), terr(":active:\\map\\Territories.ini"),
        info(":active:\\map\\TerritoriesInfo.ini"), icons(":active:\\map\\Territories_Icon_Coordinates.ini");
    TZoneInfo zone(1);
    zone.Load(scenario, links, terr, info, icons);
    EXPECT_EQ(zone.FOutgoingZones, QVector<int>({4, 0, 9}));
    EXPECT_EQ(CountLines("не найден параметр 2"), 1);
    EXPECT_EQ(zone.FPosition, QPoint(10, 20));
    EXPECT_EQ(zone.FRecruits.V3(), 2);
    EXPECT_EQ(zone.FImage, "z.png");
    // The text depends on the artifact set. TypeArts=5 from the file and mask 9 set below yield
    // different form strings.
    EXPECT_EQ(zone.GetArtifactsText(), "<[Form_ZonaMenu].FT_7>");
    ASSERT_NE(zone.FTerrainType, nullptr);
    EXPECT_EQ(zone.FTerrainType->CountBuildings(), 2);
    EXPECT_EQ(zone.FTerrainType->FullBonuses().SpyBonus, 4);
    // Terrain types are kept by the scenario and found by name without case.
    EXPECT_EQ(scenario.GetTypeLand("SWAMP"), zone.FTerrainType);
    EXPECT_EQ(zone.FLocation->Identificator(), "North");

    zone.FArtifacts = TArtifactTypes::FromMask(9);
    EXPECT_EQ(zone.GetArtifactsText(), "<[Form_ZonaMenu].FT_8>");
    zone.SetTitle("Swamp town");
    EXPECT_EQ(zone.Title(), "Swamp town");
}

TEST(ScenarioLoad, IconCheckOnlyForIdeologyBlocksTheFileHas)
{
    TScenarioFixture f;
    f.Put("default/ideologies/Order.ini", "[main]\r\nImg=o.png\r\n");
    f.Put("default/ideologies/Freedom.ini", "[main]\r\nImg=f.png\r\n");
    // No icon of its own: the block of "Order" lacks it, "Freedom" has no block.
    f.Put("default/Groups/Mutants.ini", "[:Main]\r\nRatingShow=1\r\n[Order]\r\nTrader=t.png\r\n");
    f.Start();
    CampaignController().SetCampaign("camp", "s");
    LoadScenario();
    // Exactly one report, for Order's block. Freedom has no block and is not checked.
    EXPECT_EQ(CountLines("<[Other].Exception_76>"), 1);
}

TEST(ScenarioLoad, CountKeysNeverPassWhatTheirFileHolds)
{
    // Fits a 32-bit int yet lies far beyond any number of entries the files hold.
    const QString huge = QStringLiteral("2000000000");
    TScenarioFixture f;
    f.Put("default/map/Links.ini", "[Zona-1]\r\nCount=" + huge + "\r\n1=4\r\n2=9\r\n");
    f.Put("default/map/BackgroundObjects.ini",
          "[main]\r\nCount=" + huge + "\r\n[Element1]\r\nX=1\r\nY=2\r\nFile=a.png\r\n");
    f.Put("default/tutorial.ini",
          "[main]\r\nCountPages=" + huge + "\r\n[Page-1]\r\nImg=1.png\r\n[Page-2]\r\nImg=2.png\r\n");
    f.Put("default/AI.ini", "[None]\r\nCountBlocks=" + huge + "\r\nBlock1=Economic\r\nUpgrades-Index-Count=" + huge
                                + "\r\nCheat-CountResources=" + huge + "\r\nEconomic-CountTagetSellResources=" + huge
                                + "\r\nEconomic-CanBuyResources=1\r\nEconomic-CountTargetBuyResources=" + huge + "\r\n");
    f.Put("default/SpecialEvents/Burst.ini", "[main]\r\nNotWorkFractionCount=" + huge + "\r\nFraction1=Duty\r\n");
    f.Start();
    CampaignController().SetCampaign("camp", "s");
    auto scenario = LoadScenario();

    // Each count is capped by the entries actually present: one element, two pages, one AI block.
    EXPECT_EQ(scenario->Map().BackgroundObjectsCount(), 1);
    EXPECT_EQ(scenario->Tutorial().PageCount(), 2);
    EXPECT_EQ(scenario->Tutorial().GetImage(1), "2.png");
    TFractionAIInfo *none = scenario->GetFractionAIInfo("None");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->AIBlocks().size(), 1);
    // Upgrades-Index-Count has no entries behind it, so nothing is read.
    EXPECT_TRUE(none->Upgrades().isEmpty());
    EXPECT_EQ(scenario->GetSpecialEvent(seBurstEvent)->NotForkForFractionsStr(), QStringList({"Duty"}));
    // Each told once, by file, section and key; no key reported missing.
    for (const char *where : {"BackgroundObjects.ini, section main: Count=", "tutorial.ini, section main: CountPages=",
                              "AI.ini, section None: CountBlocks=", "AI.ini, section None: Upgrades-Index-Count=",
                              "AI.ini, section None: Cheat-CountResources=",
                              "AI.ini, section None: Economic-CountTagetSellResources=",
                              "AI.ini, section None: Economic-CountTargetBuyResources=",
                              "Burst.ini, section main: NotWorkFractionCount="})
        EXPECT_EQ(CountLines(QString::fromUtf8(where) + huge + " is more than the file holds"), 1) << where;
    // Reading stops at the last existing entry, so the absent Block2 and Upgrades-Index-1 are
    // never reported missing.
    EXPECT_EQ(CountLines("Block2"), 0);
    EXPECT_EQ(CountLines("Upgrades-Index-1"), 0);

    // The links of a zone: the entries there are read.
    TIniResource links(":active:\\map\\Links.ini"), terr(":active:\\map\\Territories.ini"),
        info(":active:\\map\\TerritoriesInfo.ini"), icons(":active:\\map\\Territories_Icon_Coordinates.ini");
    TZoneInfo zone(1);
    zone.Load(*scenario, links, terr, info, icons);
    // Unlike the gap case, the capped count leaves no zero slots, and its report also gives the
    // number of entries read.
    EXPECT_EQ(zone.FOutgoingZones, QVector<int>({4, 9}));
    EXPECT_EQ(CountLines("Links.ini, section Zona-1: Count=" + huge + " is more than the file holds (entries read: 2)"),
              1);
}

namespace {

// A version 2 map.bt of one byte per pixel, stored plain.
QByteArray BitmapFile(qint32 AWidth, qint32 AHeight, qint32 AAreas, const QByteArray &APixels)
{
    // The explicit length 4 keeps the terminating NUL after "GBM" as the fourth header byte.
    QByteArray bytes("GBM", 4);
    // Appends a value little-endian, low byte first; e.g. 3 becomes 03 00 00 00.
    const auto put = [&](qint32 AValue) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((AValue >> (8 * i)) & 0xFF));
    };
    put(AWidth);
    put(AHeight);
    bytes.append(char(1)).append(char(2)).append(char(2)).append(char(0));
    put(AAreas);
    // AAreas * 2 zero bytes follow the area count. The header is therefore 20 + 2 * AAreas bytes,
    // and the pixels start there.
    bytes.append(QByteArray(AAreas * 2, '\0'));
    return bytes + APixels;
}

} // namespace

TEST(ScenarioLoad, DamagedMapBitmapsAreToldByName)
{
    const QString name = QStringLiteral(":active:\\map\\map.bt");
    // 2 x 2 pixels and 3 areas, whose pixels name only areas 1 and 3, so area 2 has none. Header
    // 20 + 6 = 26 bytes, file 30. Cutting it to 27 leaves one pixel byte, so the 4-byte pixel read
    // at offset 26 fails.
    const QByteArray gap = BitmapFile(2, 2, 3, QByteArray("\1\1\3\3", 4));
    QByteArray noise;
    // The first byte is 7, not the header's "G", so the format check rejects the file.
    for (int i = 0; i < 300; ++i)
        noise.append(char((i * 131 + 7) % 256));
    struct Case {
        const char *what;
        QByteArray file; // empty: a folder named map.bt
        QString error;   // empty: the map loads
    } cases[] = {
        {"an area without pixels", gap, QString()},
        {"a folder", QByteArray(), name + " is a folder, not a file"},
        {"random bytes", noise, name + QString::fromUtf8(": Не верный формат карты!")},
        {"cut short", gap.left(27),
         name + ": Stream read error: 4 bytes of pixels expected at offset 26, the file ends at offset 27"},
        // A stored centre table proves its areas, also without any pixel.
        {"0 x 0 pixels with areas", BitmapFile(0, 0, 2, QByteArray()), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TScenarioFixture f;
        // An empty file field means a directory is created at map.bt's path instead of writing a
        // file.
        if (c.file.isEmpty())
            QDir().mkpath(f.Data("default/map/map.bt"));
        else
            WriteFile(f.Data("default/map/map.bt"), c.file);
        f.Start();
        CampaignController().SetCampaign("camp", "s");
        TMapInfo map;
        // An empty expected message means Load must not fail.
        EXPECT_EQ(ErrorOf([&] { map.Load(); }), c.error);
        // The missing-area report appears only for the gap file, which still loads; no other case
        // produces it.
        EXPECT_EQ(CountLines(name + ": 1 of the 3 areas have no pixel, the first is area 2"), c.file == gap ? 1 : 0);
        if (c.file.size() == 26) {
            EXPECT_EQ(CountLines(name + ": 2 of the 2 areas have no pixel, the first is area 1"), 1);
        }
    }
}

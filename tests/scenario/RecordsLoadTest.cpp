/*
 * Tests how the scenario's records are read, filtered, ordered and linked to each other, and which
 * problems are reported along the way. The records covered are upgrades, buildings, leaders,
 * receipts, rules, special events, advisors, AI profiles, story and random events, and goods. Each
 * test writes files into a TScenarioFixture, calls Start, selects campaign camp/s and then loads
 * the scenario. Report texts are replaced by templates that show their arguments, so CountLines
 * can match exactly what a report carried. The last tests take, insert and add goods and check
 * that every record naming a goods keeps pointing at the right object.
 */
#include "ScenarioFixture.h"

#include "config/IniResource.h"
#include "gamedata/ScenarioInfo.h"
#include "scenario/CampaignController.h"
#include "support/Exceptions.h"
#include "support/Global.h"

#include <gtest/gtest.h>

namespace {

// Report texts that show their arguments: "E<n> first|second".
void PutReportTexts(TScenarioFixture &AFixture, const QString &AExtra = QString())
{
    // Each listed key gets the text "E<n> %s|%s", so a report shows its number and first two
    // arguments. For example, key 39 with smelter and gold reads "E39 smelter|gold".
    QString csv;
    for (int n : {5, 32, 34, 35, 36, 37, 38, 39, 40, 43, 45, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 66, 73, 74, 75})
        csv += QStringLiteral("[Other].Exception_%1;E%1 %s|%s\r\n").arg(n);
    // Extra lines are appended after the templates, so they land in the same message file.
    AFixture.Put("locale/ruRu/Messages.csv", QChar(0xFEFF) + csv + AExtra); // UTF-8 needs its mark
}

// Collects each record's Identificator in list order. Every element is dereferenced, so the list
// must hold no null pointers.
template <typename T>
QStringList Names(const QVector<T *> &AList)
{
    QStringList result;
    for (const T *item : AList)
        result << item->Identificator();
    return result;
}

} // namespace

// SetUp writes every file, runs Start, selects the campaign and loads once. Each test then
// inspects that scenario and the reports it produced.
class StaticRecordsLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PutReportTexts(FFixture);
        // Exclusions are written in a different case from the file names (FORGE and forge.ini).
        // Loners becomes the owner of abandoned zones, and Psy2 is the psy device's event.
        FFixture.Put(
            "campanings/camp/s/settings.ini",
            "[Main]\r\nExcludedBuildings=FORGE\r\nExcludedUpgrades=A2\r\nOwnerFractionOfAbandonedZone=Loners\r\n"
            "BrainPsy=1\r\nBrainMixer=1\r\nBrainMixerBasedZona=1\r\nBrainPsyWorkNumEvent=Psy2\r\n");
        FFixture.Put("default/goods/ore.ini", "[main]\r\nType=Resource\r\n");
        FFixture.Put("default/goods/steel.ini", "[main]\r\nType=Resource\r\n");
        FFixture.Put("default/ideologies/Order.ini", "[main]\r\nImg=o.png\r\n");
        // Sort orders are a1 2, a2 0, a3 1 and a4 2. With a2 excluded the list is a3, a1, a4, and
        // the two at 2 keep their listing order.
        FFixture.Put("default/upgrades/a1.ini", "[main]\r\nSortOrder=2\r\n");
        FFixture.Put("default/upgrades/a2.ini", "[main]\r\nSortOrder=0\r\n");
        FFixture.Put("default/upgrades/a3.ini", "[main]\r\nSortOrder=1\r\n");
        FFixture.Put("default/upgrades/a4.ini", "[main]\r\nSortOrder=2\r\n");
        // Sort order -5 would put forge first, but it is excluded.
        FFixture.Put("default/buildings/forge.ini", "[main]\r\nSortOrder=-5\r\n");
        // mill turns grain, which has no goods file, into steel, so its input is reported with
        // E40.
        FFixture.Put("default/buildings/mill.ini",
                     "[main]\r\nSortOrder=1\r\nType=Production\r\nProductionCountFrom=1\r\n"
                     "ProductionNameFrom=grain\r\nProductionNameTo=steel\r\n");
        // smelter produces gold, which has no goods file, and is reported with E39. It has no
        // ProductionCountFrom, so its unknown input is not reported.
        FFixture.Put("default/buildings/smelter.ini", "[main]\r\nSortOrder=1\r\nType=Production\r\n"
                                                      "ProductionNameFrom=coal\r\nProductionNameTo=gold\r\n");
        // tower has no SortOrder and sorts ahead of mill and smelter, which are both at 1.
        FFixture.Put("default/buildings/tower.ini", "[main]\r\n");
        FFixture.Put("default/leaders/boss.ini", "[main]\r\nImg=b.png\r\nIdeology=Order\r\nIdeologyBonus=5\r\n");
        // Upgrade0 gets quantity 1 by default. Upgrade1 has quantity 0, and its resource comes out
        // null although ore is named.
        FFixture.Put("default/receipts/r1.ini",
                     "[main]\r\nResult-Resource=steel\r\nUpgrade0-Resource=ore\r\n"
                     "Upgrade1-Quantity=0\r\nUpgrade1-Resource=ore\r\nRequiredBuildings=mill\r\n");
        // A result quantity of 0 leaves the result resource null, but the receipt is kept.
        FFixture.Put("default/receipts/r2.ini", "[main]\r\nResult-Quantity=0\r\nResult-Resource=steel\r\n");
        // castle is not a known building, so r3 is dropped.
        FFixture.Put("default/receipts/r3.ini",
                     "[main]\r\nResult-Resource=steel\r\nRequiredBuildings=mill,castle,tower\r\n");
        FFixture.Put("default/receipts/r4.ini",
                     "[main]\r\nResult-Quantity=2\r\nResult-Resource=ore\r\nRequiredBuildings=\r\n");
        // The upper-case STEEL still finds the steel goods.
        FFixture.Put("default/receipts/r5.ini", "[main]\r\nResult-Resource=STEEL\r\n");
        FFixture.Put("default/rules.ini", "[Rule-8]\r\nImg-Available=8.png\r\n");
        // The page count comes from CountPages, although only Page-2 has a section.
        FFixture.Put("default/tutorial.ini", "[main]\r\nCountPages=2\r\n[Page-2]\r\nImg=2.png\r\n");
        FFixture.Put("default/SpecialEvents/Psy2.ini", "[main]\r\nNewFractionOwner=Monolith\r\nDeathChance=30\r\n"
                                                       "NotWorkFractionCount=1\r\nFraction1=Duty\r\n");
        // Psycho can switch both brain devices and names the advisor Ghost, who does not exist.
        // Seeker names sage. Builder names buildings and upgrades, including the excluded forge
        // and a2.
        FFixture.Put("default/AI.ini", "[None]\r\n"
                                       "[Psycho]\r\nBrainControl-Psy-CanChange=1\r\nBrainControl-Mixer-CanChange=1\r\n"
                                       "Advisor-CanChange=1\r\nAdvisor-TargetName=Ghost\r\n"
                                       "[Seeker]\r\nAdvisor-CanChange=1\r\nAdvisor-TargetName=sage\r\n"
                                       "[Builder]\r\nBuilding-MainBaseBuildings=Tower,forge,mill\r\n"
                                       "Upgrades-Index-Count=2\r\nUpgrades-Index-1=a3\r\nUpgrades-Index-2=a2\r\n");
        // The second Sage section is a repeat: it is reported and skipped, so Sage stays with
        // Stalkers and keeps s.png. Nobody has no Fraction key.
        FFixture.Put("default/Advisors.ini",
                     "[Wolf]\r\nFraction=Stalkers\r\n[Sage]\r\nFraction=Stalkers\r\nImg=s.png\r\n"
                     "[Rat]\r\nFraction=Bandits\r\n[Sage]\r\nFraction=Bandits\r\n[Nobody]\r\n");
        // Monolith uses Psycho, Stalkers and Bandits use Seeker, and Loners has no AI key.
        FFixture.Put("default/Groups/Monolith.ini", "[:Main]\r\nAI=Psycho\r\nIconMap=m\r\n[Order]\r\nIconMap=o\r\n");
        FFixture.Put("default/Groups/Stalkers.ini", "[:Main]\r\nAI=Seeker\r\nIconMap=s\r\n[Order]\r\nIconMap=o\r\n");
        FFixture.Put("default/Groups/Bandits.ini", "[:Main]\r\nAI=Seeker\r\nIconMap=b\r\n");
        FFixture.Put("default/Groups/Loners.ini", "[:Main]\r\nIconMap=l\r\n[Order]\r\nIconMap=o\r\n");
        // Start runs only after all files are written, and the campaign is selected before the
        // load.
        FFixture.Start();
        CampaignController().SetCampaign("camp", "s");
        FScenario = LoadScenario();
    }

    TScenarioFixture FFixture;
    std::unique_ptr<TScenarioInfo> FScenario;
};

TEST_F(StaticRecordsLoad, UpgradesAndBuildingsInSortOrderWithoutExcludedOnes)
{
    // Sort order, equal orders in listing order, excluded names in any case.
    EXPECT_EQ(Names(FScenario->Upgrades()), QStringList({"a3", "a1", "a4"}));
    EXPECT_EQ(FScenario->GetUpgradeByName("a2"), nullptr);
    // mill and smelter share sort order 1 and keep their listing order.
    EXPECT_EQ(Names(FScenario->Builds()), QStringList({"tower", "mill", "smelter"}));
    EXPECT_EQ(CountLines("E39 smelter|gold"), 1);
    EXPECT_EQ(CountLines("E40 mill|grain"), 1);
    EXPECT_EQ(CountLines("E40 smelter"), 0); // consumes nothing
    ASSERT_EQ(FScenario->Leaders().size(), 1);
    // There is one leader, and the name lookup ignores case.
    EXPECT_EQ(FScenario->GetLeaderByName("BOSS")->IdeologyBonus(), 5);
}

TEST_F(StaticRecordsLoad, ReceiptsNameKnownGoodsAndBuildings)
{
    // Receipts: r3 names an unknown building and is dropped; r2 has no result.
    const QVector<TReceipt *> &receipts = FScenario->Receipts();
    // Four of the five receipts remain, because r3 is dropped.
    ASSERT_EQ(receipts.size(), 4);
    TGoodsInfo *ore = FScenario->GetGoodsByName("ore");
    TGoodsInfo *steel = FScenario->GetGoodsByName("steel");
    EXPECT_EQ(receipts[0]->ResultResource().FResource, steel);
    EXPECT_EQ(receipts[0]->UpgradeResources()[0].FResource, ore);
    EXPECT_EQ(receipts[0]->UpgradeResources()[0].FQuantity, 1);
    EXPECT_EQ(receipts[0]->UpgradeResources()[1].FResource, nullptr);
    EXPECT_EQ(Names(receipts[0]->RequiredBuildings()), QStringList({"mill"}));
    EXPECT_EQ(receipts[1]->ResultResource().FResource, nullptr);
    EXPECT_EQ(receipts[1]->ResultResource().FQuantity, 0);
    EXPECT_EQ(receipts[2]->ResultResource().FQuantity, 2);
    // ObjectIndex is the position after dropping, so r4 is 2 and r5 is 3.
    for (int i = 0; i < receipts.size(); ++i)
        EXPECT_EQ(receipts[i]->ObjectIndex(), i);
    // Receipts are grouped by result goods: ore holds r4, and steel holds r1 and r5. r2 has no
    // result and is in no group.
    const auto &byResult = FScenario->ReceiptsByResult();
    ASSERT_EQ(byResult.size(), 2);
    EXPECT_EQ(byResult[0].first, ore);
    EXPECT_EQ(byResult[0].second, QVector<TReceipt *>({receipts[2]}));
    EXPECT_EQ(byResult[1].first, steel);
    EXPECT_EQ(byResult[1].second, QVector<TReceipt *>({receipts[0], receipts[3]}));
}

TEST_F(StaticRecordsLoad, RulesAndTutorialPages)
{
    EXPECT_EQ(FScenario->GetRule(2, 3)->LogoActive(), "8.png");
    // There is no Rule-20 section, yet a rule with that identifier is returned.
    EXPECT_EQ(FScenario->GetRule(4, 5)->Identificator(), "Rule-20");
    EXPECT_EQ(FScenario->Tutorial().PageCount(), 2);
}

TEST_F(StaticRecordsLoad, SpecialEventsAndTheFactionsTheyBring)
{
    // The owners of the brain devices come right after the abandoned-zone
    // owner; a missing owner name (BrainMixer.ini is absent) names none.
    TSpecialEventInfo *psy = FScenario->GetSpecialEvent(seBrainPsyWorkEvent);
    EXPECT_EQ(psy->Identificator(), "Psy2");
    EXPECT_EQ(psy->DeathChance(), 30);
    // The names of excluded factions are kept as written.
    EXPECT_EQ(psy->NotForkForFractionsStr(), QStringList({"Duty"}));
    EXPECT_EQ(FScenario->GetSpecialEvent(seBurstEvent)->Identificator(), "Burst");
    QStringList fractions;
    for (TFractionInfo *fraction : FScenario->GetFractionsList())
        fractions << fraction->Identificator();
    // Mutants comes first, then Loners, the abandoned-zone owner, then Monolith, the new owner
    // from Psy2, then Bandits and Stalkers. Duty, named only as an excluded faction, does not
    // become a faction.
    EXPECT_EQ(fractions, QStringList({"Mutants", "Loners", "Monolith", "Bandits", "Stalkers"}));
    // Faction 0 is Mutants, which is not excluded, so the event works for it.
    EXPECT_TRUE(psy->IsWorkForFraction(FScenario->GetFractionInfo(0)));
}

TEST_F(StaticRecordsLoad, AdvisorsSortedAndFiledByFaction)
{
    // Advisors sorted without regard to case; the repeated section is skipped.
    EXPECT_EQ(Names(FScenario->Advisors()), QStringList({"Nobody", "Rat", "Sage", "Wolf"}));
    EXPECT_EQ(CountLines("E58 Sage"), 1);
    EXPECT_EQ(FScenario->GetAdvisorByName("sage")->Image(), "s.png");
    // Without a Fraction key, an advisor has no faction.
    EXPECT_EQ(FScenario->GetAdvisorByName("Nobody")->Fraction(), nullptr);
    // The faction lookup ignores case, and the result is sorted.
    EXPECT_EQ(Names(FScenario->GetAdvisorByFraction("STALKERS")), QStringList({"Sage", "Wolf"}));
    EXPECT_EQ(Names(FScenario->GetAdvisorByFraction("Bandits")), QStringList({"Rat"}));
    // A faction without advisors gives an empty list.
    EXPECT_TRUE(FScenario->GetAdvisorByFraction("Duty").isEmpty());
}

TEST_F(StaticRecordsLoad, AIProfilesNeedTheDevicesAndAdvisorsTheyName)
{
    // Profiles that switch a device need its base zone: the mixer's zone 1
    // is no zone of a scenario without a map.
    EXPECT_EQ(CountLines("E62 Psycho"), 1);
    EXPECT_EQ(CountLines("E61 Psycho"), 1);
    // The report names Monolith, the faction that uses the Psycho profile, together with the
    // missing advisor.
    EXPECT_EQ(CountLines("E60 Monolith|Ghost"), 1);
    // Sage belongs to Stalkers, so Bandits, also on Seeker, is reported for it, while Stalkers is
    // not.
    EXPECT_EQ(CountLines("E59 Bandits|Sage"), 1);
    EXPECT_EQ(CountLines("E59 Stalkers"), 0);
    // Identificators from a folder listing are lower case.
    EXPECT_EQ(CountLines("E73 Loners|order"), 1);
    EXPECT_EQ(CountLines("E73"), 1);
}

TEST_F(StaticRecordsLoad, AIProfilesKeepOnlyTheScenariosBuildingsAndUpgrades)
{
    // A profile's buildings and upgrades are those the scenario kept.
    TFractionAIInfo *builder = FScenario->GetFractionAIInfo("builder");
    // The excluded forge is left out of the list and reported with E66. Tower matches tower
    // regardless of case.
    EXPECT_EQ(Names(builder->Building().MainBaseBuildings), QStringList({"tower", "mill"}));
    EXPECT_EQ(CountLines("E66 forge"), 1);
    // Upgrades keeps both names as written. The excluded a2 is reported with E75 for the profile.
    EXPECT_EQ(builder->Upgrades(), QStringList({"a3", "a2"}));
    EXPECT_EQ(CountLines("E75 Builder|a2"), 1);
}

// The load includes events (LoadScenario(true)). C_OFF is disabled in a different case from
// c_off.ini. The story event First has the localized name Первое, which appears in its reports.
class EventsLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PutReportTexts(FFixture, "[StoryEvents.First].Name;Первое\r\n");
        FFixture.Put("campanings/camp/s/settings.ini", "[Main]\r\nDisabledRandomEvents=C_OFF\r\n");
        FFixture.Put("default/goods/gold.ini", "[main]\r\nType=Resource\r\n");
        // First is valid, and Bad,Name has a comma in its name. The second First repeats a name,
        // and Weird has an unknown type. Second gives zones to Freedom and excludes mutants and
        // Nobody. Third checks gold, written as Gold, with a negative count.
        FFixture.Put(
            "default/Events_Story.ini",
            "[First]\r\nType=mcmove\r\nImg=e.png\r\nSoundFXForOwner=1\r\n"
            "[Bad,Name]\r\nType=Info\r\nImg=x\r\n"
            "[First]\r\nType=Info\r\nImg=x\r\n"
            "[Weird]\r\nType=Dance\r\n"
            "[Second]\r\nType=ChangeZonaOwner\r\nNewOwner=Freedom\r\nImg=x\r\nNotWorkFractions=mutants, Nobody\r\n"
            "AddToGameLog=0\r\n"
            "[Third]\r\nType=CheckEqualResources\r\nNameResources=Gold\r\nImg=x\r\nZona=3\r\nCountResources=-2\r\n");
        // CountMin 5 is above CountMax 2, and both come out as 5.
        FFixture.Put("default/RandomEvents/a_bonus.ini",
                     "[main]\r\nType=AddResources\r\nNameResources=gold\r\nImg=x\r\nCountMin=5\r\nCountMax=2\r\n");
        // The Info type is reported with E5 and left out of the random list.
        FFixture.Put("default/RandomEvents/b_info.ini", "[main]\r\nType=Info\r\nImg=x\r\n");
        FFixture.Put("default/RandomEvents/c_off.ini", "[main]\r\nType=Dance\r\n");
        // Negative counts come out as 0, and FromUnitType=4 reads as trMaster.
        FFixture.Put("default/RandomEvents/d_neg.ini",
                     "[main]\r\nType=RemoveArmor\r\nFromUnitType=4\r\nImg=x\r\nCountMin=-3\r\nCountMax=-1\r\n");
        // An unknown type is reported with E32 but kept, unlike in the story list.
        FFixture.Put("default/RandomEvents/e_odd.ini", "[main]\r\nType=Nothing\r\n");
        FFixture.Start();
        CampaignController().SetCampaign("camp", "s");
        FScenario = LoadScenario(true);
    }

    TScenarioFixture FFixture;
    std::unique_ptr<TScenarioInfo> FScenario;
};

TEST_F(EventsLoad, StoryIndexesSkipBadAndRepeatedSections)
{
    // Story: skipped and dropped sections do not advance the index.
    const QVector<TStoryEventInfo *> &story = FScenario->StoryEvents();
    // Three of the six sections are kept: the bad name, the repeat and the unknown type are gone.
    ASSERT_EQ(story.size(), 3);
    EXPECT_EQ(story[0]->Name(), "First");
    EXPECT_EQ(story[1]->Name(), "Second");
    EXPECT_EQ(story[2]->Name(), "Third");
    for (int i = 0; i < story.size(); ++i)
        EXPECT_EQ(story[i]->ObjectIndex(), i);
    EXPECT_EQ(CountLines("E74 Bad,Name"), 1);
    EXPECT_EQ(CountLines("E57 First"), 1);
    // Only Weird is counted here, since the disabled c_off with the same type is never read.
    EXPECT_EQ(CountLines("E32 Dance"), 1);
}

TEST_F(EventsLoad, StoryEventTypeIconSoundAndLog)
{
    const QVector<TStoryEventInfo *> &story = FScenario->StoryEvents();
    ASSERT_EQ(story.size(), 3);
    // The type is matched regardless of case, and the icon path comes from that type.
    EXPECT_EQ(story[0]->EventType(), setMCMove);
    EXPECT_EQ(story[0]->Icon(), "gfx\\icons\\map\\MCIcon-Move.png");
    // The owner sound is asked for but no file is given. The report uses the localized name, and
    // the option still asks for sound.
    EXPECT_EQ(CountLines("В событии Первое должен быть звук, но файл не указан"), 1);
    EXPECT_TRUE(story[0]->EventOptions()[1].NeedSound);
    // Adding to the game log is on by default. Second switches it off.
    EXPECT_TRUE(story[0]->NeedAddToLog());
}

TEST_F(EventsLoad, StoryNotWorkFractionsNameOnlyKnownFactions)
{
    const QVector<TStoryEventInfo *> &story = FScenario->StoryEvents();
    ASSERT_EQ(story.size(), 3);
    // A name only "NotWorkFractions" mentions creates no faction.
    TFractionInfo *freedom = FScenario->GetFractionByName("Freedom");
    ASSERT_NE(freedom, nullptr);
    EXPECT_EQ(story[1]->MainEventData().Owner, freedom);
    EXPECT_EQ(FScenario->GetFractionByName("Nobody"), nullptr);
    // The lower-case "mutants" finds Mutants, and the unknown Nobody is dropped.
    EXPECT_EQ(story[1]->NotForkForFractions(), QVector<TFractionInfo *>({FScenario->GetFractionByName("Mutants")}));
    EXPECT_FALSE(story[1]->IsWorkForFraction(FScenario->GetFractionByName("Mutants")));
    EXPECT_TRUE(story[1]->IsWorkForFraction(freedom));
    EXPECT_FALSE(story[1]->NeedAddToLog());
    EXPECT_EQ(CountLines("E54 Second"), 1);
}

TEST_F(EventsLoad, StoryResourceEventChecksItsValues)
{
    const QVector<TStoryEventInfo *> &story = FScenario->StoryEvents();
    ASSERT_EQ(story.size(), 3);
    EXPECT_EQ(story[2]->MainEventData().Resource, FScenario->GetGoodsByName("gold"));
    // The negative count is kept as -2 but reported twice: with the key under E53 and under E55.
    EXPECT_EQ(story[2]->ParamCount(), -2);
    EXPECT_EQ(CountLines("E53 Third|CountResources"), 1);
    EXPECT_EQ(CountLines("E55 Third"), 1);
    EXPECT_EQ(CountLines("E54 Third"), 0);
}

TEST_F(EventsLoad, RandomEventsFollowTheListingWithoutDisabledOnes)
{
    // Random: indexes follow the listing without the disabled names.
    const QVector<TRandomEventInfo *> &random = FScenario->RandomEvents();
    ASSERT_EQ(random.size(), 3);
    EXPECT_EQ(random[0]->Identificator(), "a_bonus");
    EXPECT_EQ(random[0]->CountMin(), 5);
    EXPECT_EQ(random[0]->CountMax(), 5);
    EXPECT_EQ(CountLines("E5 b_info.ini|Info"), 1);
    EXPECT_EQ(random[1]->Identificator(), "d_neg");
    // Indexes follow the listing without disabled files: a_bonus 0, b_info 1 (dropped for its
    // type), d_neg 2 and e_odd 3.
    EXPECT_EQ(random[1]->ObjectIndex(), 2);
    EXPECT_EQ(random[1]->MainEventData().TypeRecruit, trMaster);
    EXPECT_EQ(random[1]->CountMin(), 0);
    EXPECT_EQ(random[1]->CountMax(), 0);
    // An unknown type is reported and kept.
    EXPECT_EQ(random[2]->EventType(), setUnknown);
    EXPECT_EQ(random[2]->ObjectIndex(), 3);
    EXPECT_EQ(CountLines("E32 Nothing"), 1);
    EXPECT_EQ(CountLines("E32 Dance"), 1); // c_off was not read
}

// LoadScenario(false) does not read events, so the lists stay empty and their faulty sections are
// not reported.
TEST(RecordsLoad, DisabledEventsAreNotRead)
{
    TScenarioFixture f;
    PutReportTexts(f);
    f.Put("default/Events_Story.ini", "[Weird]\r\nType=Dance\r\n[A,B]\r\n");
    f.Put("default/RandomEvents/odd.ini", "[main]\r\nType=Nothing\r\n");
    f.Start();
    CampaignController().SetCampaign("camp", "s");
    auto scenario = LoadScenario(false);
    EXPECT_TRUE(scenario->StoryEvents().isEmpty());
    EXPECT_TRUE(scenario->RandomEvents().isEmpty());
    EXPECT_EQ(CountLines("E32"), 0);
    EXPECT_EQ(CountLines("E74"), 0);
}

// A motivation modifier of 0 throws EGameDataException. The message names the profile and the key
// without "MotivationModificator".
TEST(RecordsLoad, MotivationOfZeroEndsTheLoad)
{
    TScenarioFixture f;
    f.Put("locale/ruRu/Messages.csv",
          QChar(0xFEFF) + QString("[Other].Exception_43;Профиль %s: %s не больше нуля\r\n"));
    f.Put("default/AI.ini", "[None]\r\n[Rusher]\r\nBuyUnitForGarrisonMotivationModificator=0\r\n");
    f.Start();
    CampaignController().SetCampaign("camp", "s");
    try {
        LoadScenario();
        // This line is reached only if the load did not throw.
        FAIL() << "the load went on";
    } catch (const EGameDataException &e) {
        EXPECT_EQ(e.Message(), "Профиль Rusher: BuyUnitForGarrison не больше нуля");
    }
}

// Names that differ only in case throw, unlike the exact repeat of Sage earlier, which was
// reported and skipped.
TEST(RecordsLoad, AdvisorsDifferingOnlyInCaseEndTheLoad)
{
    TScenarioFixture f;
    f.Put("default/Advisors.ini", "[Bob]\r\nFraction=Duty\r\n[bob]\r\nFraction=Duty\r\n");
    f.Start();
    CampaignController().SetCampaign("camp", "s");
    EXPECT_THROW(LoadScenario(), EGameDataException);
}

TEST(RecordsLoad, TakenGoodsIsNamedNowhereAndComesBackWhereItWas)
{
    TScenarioFixture f;
    f.Put("default/goods/ore.ini", "[main]\r\nType=Resource\r\nCategory=Metal\r\n");
    f.Put("default/goods/steel.ini", "[main]\r\nType=Resource\r\nCategory=Metal\r\nSortOrder=1\r\n");
    f.Put("default/goods/rag.ini", "[main]\r\nType=Other\r\nCategory=Cloth\r\n");
    // r1 names steel both as its result and as Upgrade1.
    f.Put("default/receipts/r1.ini", "[main]\r\nResult-Resource=steel\r\nUpgrade0-Resource=ore\r\n"
                                     "Upgrade1-Resource=steel\r\n");
    f.Put("default/receipts/r2.ini", "[main]\r\nResult-Resource=rag\r\n");
    f.Put("default/Events_Story.ini", "[Gift]\r\nType=AddResources\r\nNameResources=steel\r\nImg=x\r\n");
    f.Put("default/RandomEvents/loss.ini", "[main]\r\nType=RemoveResources\r\nNameResources=steel\r\nImg=x\r\n");
    // The AI sells steel and rag and buys steel. Every other file shown here names steel once.
    f.Put("default/AI.ini", "[None]\r\nEconomic-CountTagetSellResources=2\r\nEconomic-TargetSellResource-1=steel\r\n"
                            "Economic-TargetSellResource-2=rag\r\nEconomic-CanBuyResources=1\r\n"
                            "Economic-CountTargetBuyResources=1\r\nEconomic-TargetBuyResource-1=steel\r\n");
    f.Start();
    CampaignController().SetCampaign("camp", "s");
    auto scenario = LoadScenario(true);
    TGoodsInfo *steel = scenario->FindGoods("steel");
    ASSERT_NE(steel, nullptr);
    ASSERT_EQ(scenario->StoryEvents().size(), 1);
    ASSERT_EQ(scenario->RandomEvents().size(), 1);
    const TFractionAIInfo *ai = scenario->GetFractionAIInfo("None");
    ASSERT_NE(ai, nullptr);
    // The index is saved before the take, to be used as the position of the goods.
    const int index = steel->FIndex;

    // Every place that can hold a goods, read through the goods it names.
    auto namedGoods = [&] {
        QStringList names;
        for (int g = gtUnknown; g <= gtOther; ++g)
            for (TGoodsInfo *goods : scenario->GetGoodsByGroup(TGoodsGroup(g)))
                names << QString("group%1:%2").arg(g).arg(goods->FIdentificator);
        for (TGoodsInfo *goods : scenario->GetGoodsByCategory("metal"))
            names << "metal:" + goods->FIdentificator;
        for (const TReceipt *receipt : scenario->Receipts()) {
            names << "result:" + receipt->ResultResource().FResource->FIdentificator;
            for (const TResourceQuantity &resource : receipt->UpgradeResources())
                names << "upgrade:" + resource.FResource->FIdentificator;
        }
        for (const auto &pair : scenario->ReceiptsByResult())
            names << QString("made:%1x%2").arg(pair.first->FIdentificator).arg(pair.second.size());
        for (const TEventInfoBase *event : scenario->StoryEvents())
            names << "story:" + (event->MainEventData().Resource ? event->MainEventData().Resource->FIdentificator : "-");
        for (const TEventInfoBase *event : scenario->RandomEvents())
            names << "random:" + (event->MainEventData().Resource ? event->MainEventData().Resource->FIdentificator : "-");
        for (const TGoodsInfo *goods : ai->Economic().TargetSellResources)
            names << "sell:" + goods->FIdentificator;
        for (const TBuyInfo &buy : ai->Economic().TargetBuyResource)
            names << "buy:" + buy.Resource->FIdentificator;
        return names;
    };
    const QStringList before = namedGoods();
    // steel appears 9 times: resource group, metal category, r1 result, r1 upgrade, made:steelx1,
    // story, random, sell and buy.
    EXPECT_EQ(before.filter("steel").size(), 9) << qPrintable(before.join(' '));

    {
        TGoodsReferences references;
        std::unique_ptr<TGoodsInfo> taken = scenario->TakeGoods(index, &references);
        EXPECT_EQ(references.Slots.size(), 6);
    } // freed here: whatever still points to it is read below (AddressSanitizer)
    // The taken goods has been destroyed at the end of the block above, so any reference still
    // pointing to it would be read after it was freed.
    const QStringList without = namedGoods();
    EXPECT_TRUE(without.filter("steel").isEmpty()) << qPrintable(without.join(' '));
    // Named as an unknown name is at load: the empty goods, or nothing for events.
    EXPECT_TRUE(without.contains("result:")) << qPrintable(without.join(' '));
    EXPECT_TRUE(without.contains("story:-"));
    EXPECT_TRUE(without.contains("sell:"));
    EXPECT_EQ(scenario->FindGoods("steel"), nullptr);
    // The remaining goods are renumbered from 0 with no gap.
    for (int i = 0; i < scenario->Goods().size(); ++i)
        EXPECT_EQ(scenario->Goods()[i]->FIndex, i);

    // Taken and put back: everything as it was, at the same place.
    TGoodsInfo *ore = scenario->FindGoods("ore");
    TGoodsReferences references;
    // Ore is taken with its references and inserted back at its old index. The same object, index
    // and reference listing come back.
    std::unique_ptr<TGoodsInfo> taken = scenario->TakeGoods(ore->FIndex, &references);
    const int oreIndex = taken->FIndex;
    scenario->InsertGoods(oreIndex, std::move(taken), references);
    EXPECT_EQ(scenario->FindGoods("ore"), ore);
    EXPECT_EQ(ore->FIndex, oreIndex);
    EXPECT_EQ(namedGoods(), without);

    // Moving a goods to another group or category files it there.
    TGoodsInfo *rag = scenario->FindGoods("rag");
    // Changing group and category, with the category in a different case, moves rag out of its old
    // lists and into the new ones.
    scenario->SetGoodsGroup(rag, gtResources);
    scenario->SetGoodsCategory(rag, "METAL");
    EXPECT_TRUE(scenario->GetGoodsByGroup(gtResources).contains(rag));
    EXPECT_FALSE(scenario->GetGoodsByGroup(gtOther).contains(rag));
    EXPECT_TRUE(scenario->GetGoodsByCategory("metal").contains(rag));
    EXPECT_TRUE(scenario->GetGoodsByCategory("cloth").isEmpty());
}

// Records that name goods not yet loaded are filed under the empty goods. Adding, deleting and
// re-adding goods under that name, in any case, relinks them.
TEST(RecordsLoad, GoodsAddedLaterIsNamedByTheRecordsThatNamedItsName)
{
    TScenarioFixture f;
    f.Put("default/goods/ore.ini", "[main]\r\nType=Resource\r\nCategory=Metal\r\n");
    // "Gem" has no file: every record names an item that is not there yet.
    f.Put("default/receipts/r1.ini", "[main]\r\nResult-Resource=gem\r\nUpgrade0-Resource=ore\r\n"
                                     "Upgrade1-Resource=GEM\r\n");
    f.Put("default/Events_Story.ini", "[Gift]\r\nType=AddResources\r\nNameResources=Gem\r\nImg=x\r\n");
    f.Put("default/RandomEvents/loss.ini", "[main]\r\nType=RemoveResources\r\nNameResources=gem\r\nImg=x\r\n");
    f.Put("default/AI.ini", "[None]\r\nEconomic-CountTagetSellResources=2\r\nEconomic-TargetSellResource-1=ore\r\n"
                            "Economic-TargetSellResource-2=gem\r\nEconomic-CanBuyResources=1\r\n"
                            "Economic-CountTargetBuyResources=1\r\nEconomic-TargetBuyResource-1=gem\r\n");
    f.Start();
    CampaignController().SetCampaign("camp", "s");
    auto scenario = LoadScenario(true);
    const TFractionAIInfo *ai = scenario->GetFractionAIInfo("None");
    ASSERT_NE(ai, nullptr);
    const TReceipt *receipt = scenario->Receipts().value(0);
    ASSERT_NE(receipt, nullptr);

    // Whom each record names, and what the receipts are filed under.
    auto named = [&] {
        // "-" stands for null, "?" for the empty goods and any other value for the goods'
        // identificator.
        const auto name = [](const TGoodsInfo *AGoods) {
            return AGoods == nullptr ? QString("-") : AGoods == EmptyGoods() ? QString("?") : AGoods->FIdentificator;
        };
        QStringList names = {name(receipt->ResultResource().FResource),
                             name(receipt->UpgradeResources()[0].FResource),
                             name(receipt->UpgradeResources()[1].FResource),
                             name(scenario->StoryEvents().value(0)->MainEventData().Resource),
                             name(scenario->RandomEvents().value(0)->MainEventData().Resource)};
        for (const TGoodsInfo *goods : ai->Economic().TargetSellResources)
            names << name(goods);
        for (const TBuyInfo &buy : ai->Economic().TargetBuyResource)
            names << name(buy.Resource);
        for (const auto &pair : scenario->ReceiptsByResult())
            names << "made:" + name(pair.first);
        return names.join(' ');
    };
    // Before gem exists, the receipt's result, Upgrade1, the second sell and the buy point at the
    // empty goods, and the receipt is filed under it. The two events hold null.
    EXPECT_EQ(named(), "? ore ? - - ore ? ? made:?");

    auto *gem = new TGoodsInfo();
    gem->FIdentificator = "Gem";
    gem->FGroup = gtResources;
    scenario->AddGoods(gem);
    // Every "?" and "-" now names Gem, although the records wrote gem, GEM and Gem.
    EXPECT_EQ(named(), "Gem ore Gem Gem Gem ore Gem Gem made:Gem");

    // Deleted, it is unknown again; an item added under the name once more is named again.
    scenario->TakeGoods(gem->FIndex);
    EXPECT_EQ(named(), "? ore ? - - ore ? ? made:?");
    auto *again = new TGoodsInfo();
    again->FIdentificator = "gem";
    scenario->AddGoods(again);
    // An item added as lower-case "gem" is linked again everywhere the name was used.
    EXPECT_EQ(named(), "gem ore gem gem gem ore gem gem made:gem");

    // Another name leaves the records alone.
    auto *pearl = new TGoodsInfo();
    pearl->FIdentificator = "pearl";
    scenario->AddGoods(pearl);
    // A goods under an unrelated name changes no reference.
    EXPECT_EQ(named(), "gem ore gem gem gem ore gem gem made:gem");
}

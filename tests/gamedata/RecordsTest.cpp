/*
 * Reads single game records (buildings, rules, upgrades, tutorials and AI profiles) from INI text
 * written into a temporary folder mounted as :active:. Each check covers both the parsed values
 * and the lines added to TLoadErrorList. The RecordsTest fixture mounts the folder and clears the
 * path resolver and error list for each test. Its helpers write one file and open it, or count
 * error lines holding a fragment. A plain test at the end covers IdentificatorOf.
 */
#include "gamedata/BuildInfo.h"
#include "gamedata/DataFiles.h"
#include "gamedata/FractionAIInfo.h"
#include "gamedata/RuleInfo.h"
#include "gamedata/ScenarioInfo.h"
#include "gamedata/TutorialInfo.h"
#include "gamedata/UpgradeInfo.h"
#include "support/Exceptions.h"
#include "support/GameStream.h"
#include "support/Global.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"

#include "TestUtils.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One folder connected as ":active:"; each test writes its files and reads
// them through INI resources as the scenario load does.
class RecordsTest : public ::testing::Test
{
protected:
    // Clears the shared resolver and error list before mounting, so that each test's error counts
    // start at zero.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        QDir().mkpath(FDir.filePath("data/active"));
        TDiskPathResolver::Instance().Clear();
        FManager = std::make_unique<TFileManagerScope>(FDir.filePath("data"));
        (*FManager)->ConnectDirectoryAs(QStringLiteral("active"), QStringLiteral(":active:"));
        TLoadErrorList::Instance().Clear();
    }
    // Drops the mount first, then clears errors again for the next test.
    void TearDown() override
    {
        FManager.reset();
        TLoadErrorList::Instance().Clear();
    }

    // Writes the text as UTF-8 and opens it as an INI resource; calling it again with the same
    // name overwrites the file, as the case loops do.
    std::unique_ptr<TGameStream> Ini(const QString &AName, const QString &AText)
    {
        WriteFile(FDir.filePath("data/active/" + AName), AText.toUtf8());
        return OpenIniResource(":active:\\" + AName);
    }
    // Counts lines that contain APart, not the number of occurrences.
    static int Lines(const QString &APart)
    {
        int count = 0;
        for (const QString &line : TLoadErrorList::Instance().Lines())
            count += line.contains(APart) ? 1 : 0;
        return count;
    }
    // Matches the loader's missing-parameter line for AKey.
    static int Missing(const QString &AKey) { return Lines(QStringLiteral("не найден параметр ") + AKey); }

    // Declared before FManager, so the mount is destroyed before the temporary folder is removed.
    QTemporaryDir FDir;
    std::unique_ptr<TFileManagerScope> FManager;
};

// Keys shared by every building case; each case appends its Type and production keys.
const char *const BuildingBase = "[main]\r\nLogo-NonActive=l.png\r\nCost-Money=10\r\nCost-Comands=2\r\n"
                                 "Cost-Custom=0\r\nCustom-Resource=False\r\nBonusForSpy=3\r\n";

} // namespace

TEST_F(RecordsTest, BuildingTypeDecidesWhetherProductionIsRead)
{
    struct Case {
        const char *type;
        TBuildBonus expected;
    } cases[] = {{"workshop", bbWorkShop}, {"WorkShop", bbWorkShop}, {"production", bbProduction},
                 {"Factory", bbNone},      {"", bbNone}};
    // Type matching ignores case, and an unknown or empty type gives bbNone. Production keys are
    // read only for bbProduction, and none of the cases logs an error.
    for (const Case &c : cases) {
        // Cleared per case because every case checks the error count.
        TLoadErrorList::Instance().Clear();
        auto reader = Ini("b.ini", QString(BuildingBase)
                                       + QString("Type=%1\r\nProductionCountFrom=4\r\nProductionNameFrom=ore\r\n"
                                                 "ProductionCountTo=2\r\nProductionNameTo=steel\r\n")
                                             .arg(c.type));
        TBuildInfo build("b", reader.get());
        EXPECT_EQ(build.BuildBonus(), c.expected) << c.type;
        const bool production = c.expected == bbProduction;
        EXPECT_EQ(build.ConsumeCount(), production ? 4 : 0) << c.type;
        EXPECT_EQ(build.ResultResource(), production ? "steel" : "") << c.type;
        EXPECT_EQ(TLoadErrorList::Instance().Count(), 0) << c.type;
    }

    // Defaults, the bonus table, and the production keys that are required.
    auto reader = Ini("b.ini", QString(BuildingBase) + "Type=Production\r\n");
    // With Type=Production and no production keys, three keys are reported missing, but
    // ProductionCountFrom is not.
    TBuildInfo build("b", reader.get());
    // Defaults when the keys are absent: the building can be destroyed and its sort order is 0.
    EXPECT_TRUE(build.CanBeDestroyed());
    EXPECT_EQ(build.SortOrder(), 0);
    EXPECT_EQ(build.CostMoney(), 10);
    EXPECT_EQ(build.CostCommands(), 2);
    EXPECT_EQ(build.FullBonuses().SpyBonus, 3);
    EXPECT_EQ(Missing("ProductionNameFrom"), 1);
    EXPECT_EQ(Missing("ProductionCountTo"), 1);
    EXPECT_EQ(Missing("ProductionNameTo"), 1);
    EXPECT_EQ(Missing("ProductionCountFrom"), 0);
}

TEST_F(RecordsTest, CustomResourceIsNeededUnlessExactlyFalse)
{
    struct Case {
        const char *resource;
        int cost;
        bool expected;
    } cases[] = {{"False", 5, false}, {"false", 5, true}, {"Gold", 5, true}, {"Gold", 0, false}, {"Gold", -1, false}};
    for (const Case &c : cases) {
        auto reader =
            Ini("b.ini", QString("[main]\r\nCost-Custom=%1\r\nCustom-Resource=%2\r\n").arg(c.cost).arg(c.resource));
        TBuildInfo build("b", reader.get());
        EXPECT_EQ(build.IsNeedCustomResource(), c.expected) << c.resource << " " << c.cost;
    }
}

TEST_F(RecordsTest, RulesAreNumberedLevelByLevel)
{
    auto reader = Ini("rules.ini", "[Rule-8]\r\nImg-NonAvailable=a\r\nImg-Available=b\r\n"
                                   "Img-NonAvailable-Selected=c\r\nImg-Available-Selected=d\r\nComands=5\r\n");
    // The section name Rule-8 is built from the two numbers rather than passed in, and the logo
    // keys are read from that section.
    TRuleInfo rule(3, 2, reader.get());
    EXPECT_EQ(rule.Identificator(), "Rule-8");
    EXPECT_EQ(rule.LogoNonActive(), "a");
    EXPECT_EQ(rule.LogoActive(), "b");
    EXPECT_EQ(rule.LogoSelected(), "c");
    EXPECT_EQ(rule.LogoSelectedActive(), "d");
    EXPECT_EQ(rule.FullBonuses().Commands, 5);
    EXPECT_EQ(TLoadErrorList::Instance().Count(), 0);
    EXPECT_EQ(TRuleInfo::IdentificatorOf(1, 1), "Rule-1");
    EXPECT_EQ(TRuleInfo::IdentificatorOf(4, 5), "Rule-20");
}

TEST_F(RecordsTest, UpgradeCostKeysUseAnUnderscore)
{
    auto reader = Ini("u.ini", "[main]\r\nType=Armor\r\nLogo-NonActive=u.png\r\nNeed=base\r\nCost_Money=100\r\n"
                               "Cost-Comands=3\r\nBonus=7\r\nSortOrder=2\r\n");
    TUpgradeInfo upgrade;
    upgrade.Load("u", *reader);
    EXPECT_EQ(upgrade.Identificator(), "u");
    EXPECT_EQ(upgrade.UpgradeGroup(), "Armor");
    EXPECT_EQ(upgrade.CostMoney(), 100);
    // The file has Cost-Comands with a dash, but the loader asks for Cost_Comands, so the cost
    // stays 0 and one missing-parameter line is logged.
    EXPECT_EQ(upgrade.CostCommands(), 0);
    EXPECT_EQ(Missing("Cost_Comands"), 1);
    EXPECT_EQ(upgrade.Bonus(), 7);
    EXPECT_EQ(upgrade.SortOrder(), 2);
    // Need=base gives the upgrade a parent.
    EXPECT_TRUE(upgrade.HasParent());
}

TEST_F(RecordsTest, TutorialPageWithoutFaceShowsTheTutorialFace)
{
    auto reader = Ini("tutorial.ini", "[main]\r\nCountPages=3\r\nFace=guide.png\r\n"
                                      "[Page-1]\r\nFace=own.png\r\nImg=1.png\r\n[Page-2]\r\nImg=2.png\r\n"
                                      "[Page-4]\r\nFace=never.png\r\n");
    // CountPages=3 limits reading to Page-1 to Page-3, so Page-4 is never read. Page-2 has no Face
    // and Page-3 has no section, so both show the main face; Page-3 also has an empty image, and
    // its text falls back to the key.
    TTutorialInfo tutorial;
    tutorial.Load(*reader);
    ASSERT_EQ(tutorial.PageCount(), 3);
    EXPECT_EQ(tutorial.GetFace(0), "own.png");
    EXPECT_EQ(tutorial.GetFace(1), "guide.png");
    EXPECT_EQ(tutorial.GetImage(1), "2.png");
    EXPECT_EQ(tutorial.GetFace(2), "guide.png");
    EXPECT_EQ(tutorial.GetImage(2), "");
    EXPECT_EQ(tutorial.GetText(1), "<[Tutorial.Page-2].Text>");
    // Pages count from 0, so index 3 is past the end.
    EXPECT_THROW(tutorial.GetFace(3), EArgumentOutOfRangeException);
}

TEST_F(RecordsTest, AIProfileUnitBuyingBlocksAndClamps)
{
    TScenarioInfo scenario;
    auto reader = Ini("AI.ini", "[Careful]\r\nBuyUnitForGarrison-Priority=4,1\r\n"
                                "BuyUnitForAtackMotivationModificator=0,5\r\nBuyUnitForAtack-Priority=2,9,3\r\n"
                                "Cheat-CanEveryStepUseCheat=-3\r\nDiplomacy-CanEveryStep=0\r\n"
                                "CountBlocks=3\r\nBlock1=economic\r\nBlock2=Sleep\r\nBlock3=Cheat\r\n"
                                "Economic-CanBuyResources=False\r\nEconomic-CountTargetBuyResources=2\r\n"
                                "Economic-TargetBuyResource-1=vodka\r\n"
                                "Economic-CountTagetSellResources=1\r\nEconomic-TargetSellResource-1=vodka\r\n"
                                "Building-BorderBuildings=Tower\r\n"
                                "Upgrades-Index-Count=1\r\nUpgrades-Index-1=Armor1\r\n"
                                "Advisor-CanChange=1\r\nAdvisor-TargetName=Sage\r\n");
    TFractionAIInfo ai("Careful");
    ai.Load(scenario, *reader);

    // In 4,1 the value 4 is read as trMaster and 1 as trNovice.
    EXPECT_EQ(ai.Garrison().Priority, QVector<TTypeRecruit>({trMaster, trNovice}));
    // An absent garrison modificator reads as 1.0; 0,5 reads as 0.5 with a decimal comma.
    EXPECT_FLOAT_EQ(ai.Garrison().MotivationModificator, 1.0f);
    EXPECT_FLOAT_EQ(ai.Attack().BuyUnits.MotivationModificator, 0.5f);
    // 9 names no recruit level.
    EXPECT_EQ(ai.Attack().BuyUnits.Priority, QVector<TTypeRecruit>({trSkilled, trVeteran}));
    // Both -3 and 0 are read back as 1.
    EXPECT_EQ(ai.Cheat().CanEveryStepUseCheat, 1);
    EXPECT_EQ(ai.Diplomacy().CanEveryStep, 1);
    // Block2=Sleep is not among the blocks read back, and one Exception_45 line is logged.
    EXPECT_EQ(ai.AIBlocks(), QVector<TAIBlock>({aibEconomic, aibCheat}));
    EXPECT_EQ(Lines("<[Other].Exception_45>"), 1);
    // Buying is off, so its keys are not read even though present.
    EXPECT_TRUE(ai.Economic().TargetBuyResource.isEmpty());
    EXPECT_EQ(Missing("Economic-TargetBuyResource-2"), 0);
    // Unknown goods read as the shared empty goods; unknown buildings are left out.
    ASSERT_EQ(ai.Economic().TargetSellResources.size(), 1);
    // The scenario here has no goods, so vodka reads as the shared empty goods.
    EXPECT_EQ(ai.Economic().TargetSellResources[0], EmptyGoods());
    EXPECT_TRUE(ai.Building().BorderBuildings.isEmpty());
    EXPECT_EQ(Lines("<[Other].Exception_66>"), 1);
    EXPECT_EQ(ai.Building().MaxBuildingCount, 1);
    // An unknown upgrade is reported and kept.
    EXPECT_EQ(ai.Upgrades(), QStringList({"Armor1"}));
    EXPECT_EQ(Lines("<[Other].Exception_75>"), 1);
    EXPECT_TRUE(ai.Advisor().CanChange);
    EXPECT_EQ(ai.Advisor().TargetName, "Sage");
    EXPECT_EQ(Missing("KillMutants-LimitActive"), 1);
    EXPECT_EQ(Missing("Diplomacy-ModificatorWithoutBorderForBrokenAlliance"), 1);
    EXPECT_EQ(Missing("BrainControl-Mixer-TargetStatus"), 1);
}

// Each case is a single AI key with its value. The outcome is a load, an EGameDataException for a
// zero or negative modificator, or an EConvertError for a non-numeric priority.
TEST_F(RecordsTest, AIProfileFatalValues)
{
    TScenarioInfo scenario;
    enum TOutcome { Loads, GameDataError, ConvertError };
    struct Case {
        const char *text;
        TOutcome outcome;
    } cases[] = {
        {"BuyUnitForGarrisonMotivationModificator=0\r\n", GameDataError},
        {"BuyBaseGuardFrontAlliesMotivationModificator=-1\r\n", GameDataError},
        {"BuyUnitForAtackMotivationModificator=0\r\n", GameDataError},
        {"BuyUnitForAtackMotivationModificator=abc\r\n", Loads}, // no number: the default 1
        {"BuyUnitForGarrison-Priority=1,x\r\n", ConvertError},
    };
    for (const Case &c : cases) {
        auto reader = Ini("AI.ini", QString("[Wild]\r\n") + c.text);
        TFractionAIInfo ai("Wild");
        switch (c.outcome) {
        case Loads:
            EXPECT_NO_THROW(ai.Load(scenario, *reader)) << c.text;
            break;
        case GameDataError:
            EXPECT_THROW(ai.Load(scenario, *reader), EGameDataException) << c.text;
            break;
        case ConvertError:
            EXPECT_THROW(ai.Load(scenario, *reader), EConvertError) << c.text;
            break;
        }
        // The block is left again either way.
        EXPECT_EQ(reader->CurrentBlock(), "") << c.text;
    }
}

TEST(DataFiles, IdentificatorIsTheFileNameWithoutItsLastExtension)
{
    // Only the last extension is dropped, and either slash separates folders. Dots in a folder are
    // ignored, a bare .ini leaves an empty name, and an upper-case extension is dropped too.
    const std::pair<const char *, const char *> cases[] = {
        {":active:\\goods\\AK74.ini", "AK74"}, {"a/b.c.ini", "b.c"},  {"dir.x\\name", "name"},
        {"plain", "plain"},                    {"goods\\.ini", ""},    {"mixed/dir\\Файл.INI", "Файл"},
    };
    for (const auto &[file, identificator] : cases)
        EXPECT_EQ(IdentificatorOf(QString::fromUtf8(file)), QString::fromUtf8(identificator)) << file;
}

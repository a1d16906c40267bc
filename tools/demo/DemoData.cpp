/*
 * Writes a complete demo data set to disk: one ini file per goods, ideology, faction, leader,
 * building, upgrade and receipt, shared files for advisors, AI profiles and traders, the map
 * folder and the scenario folder, plus the pictures and the bilingual texts they refer to. Run
 * picks the map parameters, creates the folders, builds the map, calls the Define methods to fill
 * the definition lists, then calls the Write methods in a fixed order. Each Write method pairs
 * picture paths with painter lambdas through Picture and adds texts to FTexts. WritePictures
 * renders those pictures afterwards, and FTexts is saved last. GenerateDemoData clears and
 * recreates the output folders and runs the generator inside a file manager scope rooted at the
 * data folder.
 */
#include "DemoData.h"

#include "DemoGenerator.h"

#include "config/IniResource.h"
#include "support/Exceptions.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Demo {

// Writes one file per entry of FGoods with a "main" block and adds a Name and a Desc text under
// the key [Goods.Id]. Every goods gets Img, Category, SortOrder, Type and Cost. Only goods whose
// Type is Ammunition get combat values, and which extra pair they get depends on Category.
void TDemoGenerator::WriteGoods()
{
    for (const TGoodsDef &goods : std::as_const(FGoods)) {
        TIniOut ini(Default(QStringLiteral("Goods\\%1.ini").arg(goods.Id)));
        ini.Block(QStringLiteral("main"))
            .Str(QStringLiteral("Img"), goods.Img)
            .Str(QStringLiteral("Category"), goods.Category)
            .Int(QStringLiteral("SortOrder"), goods.SortOrder)
            .Str(QStringLiteral("Type"), goods.Type)
            .Int(QStringLiteral("Cost"), goods.Cost);
        // Combat keys apply only to Ammunition. Weapons then get Range and Consum. Any other
        // category, such as armour, gets AntiRad and Mass. Goods of other types end after Cost.
        if (goods.Type == QLatin1String("Ammunition")) {
            ini.Int(QStringLiteral("Level"), goods.Level)
                .Int(QStringLiteral("PVP"), goods.PVP)
                .Int(QStringLiteral("PVM"), goods.PVM);
            if (goods.Category == QLatin1String("Weapon"))
                ini.Int(QStringLiteral("Range"), goods.Range).Int(QStringLiteral("Consum"), goods.Consum);
            else
                ini.Int(QStringLiteral("AntiRad"), goods.AntiRad).Int(QStringLiteral("Mass"), goods.Mass);
        }
        // The file is closed explicitly at the end of each iteration, before the texts for the
        // same goods are added.
        ini.Close();
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Goods.%1].Name").arg(goods.Id), goods.Ru, goods.En);
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Goods.%1].Desc").arg(goods.Id), goods.DescRu, goods.DescEn);
    }
}

void TDemoGenerator::WriteIdeologies()
{
    for (const TIdeologyDef &ideology : std::as_const(FIdeologies)) {
        const QString img = QStringLiteral("gfx\\ideologies\\%1.png").arg(ideology.Id);
        const int hue = ideology.Hue;
        // The symbol is the ideology's position in FIdeologies, taken from the address difference.
        // This works because the range-for binds references into FIdeologies itself, so the third
        // ideology gets symbol 2. Reordering FIdeologies therefore changes every ideology logo.
        const int symbol = int(&ideology - FIdeologies.constData());
        // The painter runs later, in WritePictures, after this loop has ended. That is why hue and
        // symbol are captured by value and not by reference to loop locals.
        Picture(img, [hue, symbol] { return FactionLogo(hue, symbol); });
        TIniOut ini(Default(QStringLiteral("Ideologies\\%1.ini").arg(ideology.Id)));
        ini.Block(QStringLiteral("main")).Str(QStringLiteral("Img"), img);
        // Exactly five rule branches are written, CanUseRule-Rule-1 to CanUseRule-Rule-5, from
        // Rules[0] to Rules[4]. Rules must therefore hold at least five entries.
        for (int branch = 0; branch < 5; ++branch)
            ini.Bool(QStringLiteral("CanUseRule-Rule-%1").arg(branch + 1), ideology.Rules[branch]);
        ini.Close();
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Ideologies.%1].Name").arg(ideology.Id), ideology.Ru,
                   ideology.En);
    }
}

// For each faction, registers a logo, a map icon, an alternative map icon and four unit pictures,
// one per recruit level. It then writes the faction file with a ":Main" block and, for player
// factions, a second block keyed by an ideology id. The Player flag drives most limits and trade
// rights. The spy faces, trader face, end screens and neutral zone marker are shared by all
// factions, so they are registered once after the loop.
void TDemoGenerator::WriteFactions()
{
    for (const TFactionDef &f : std::as_const(FFactions)) {
        const QString folder = QStringLiteral("gfx\\groups\\%1\\").arg(f.Id);
        const int hue = f.Hue;
        const int symbol = f.Symbol;
        Picture(folder + QStringLiteral("Logo.png"), [hue, symbol] { return FactionLogo(hue, symbol); });
        Picture(folder + QStringLiteral("IconMap.png"), [hue, symbol] { return MapIcon(hue, symbol); });
        // The alternative icon shifts the hue by 30 and uses the next symbol. With hue 120 and
        // symbol 2, it is drawn as MapIcon(150, 3).
        Picture(folder + QStringLiteral("IconMapAlt.png"), [hue, symbol] { return MapIcon(hue + 30, symbol + 1); });
        // Levels run from 1 to 4, while RecruitNames is indexed from 0 to 3. The lambda captures
        // the 1-based level, so the third unit picture is Unit(hue, 3).
        for (int level = 1; level <= 4; ++level)
            Picture(QStringLiteral("gfx\\units\\%1\\%2.png").arg(f.Id, RecruitNames[level - 1]),
                    [hue, level] { return Unit(hue, level); });

        TIniOut ini(Default(QStringLiteral("Groups\\%1.ini").arg(f.Id)));
        ini.Block(QStringLiteral(":Main"));
        // Mutants get both building and manual search disabled on all five branches for all four
        // enclave positions. That makes eight keys. Every other faction gets the same three fixed
        // restrictions instead.
        if (f.Id == QLatin1String("Mutants")) {
            // Beasts do not build or search in anyone's lands.
            for (const char *position : {"Enemy", "Neutral", "Semi", "Main"}) {
                ini.Str(QStringLiteral("RulesBranchWithDisabledBuildingFor%1Enclave").arg(S(position)),
                        QStringLiteral("1,2,3,4,5"));
                ini.Str(QStringLiteral("RulesBranchWithDisabledManualSearchFor%1Enclave").arg(S(position)),
                        QStringLiteral("1,2,3,4,5"));
            }
        } else {
            ini.Str(QStringLiteral("RulesBranchWithDisabledBuildingForEnemyEnclave"), QStringLiteral("1,2,3,4,5"));
            ini.Str(QStringLiteral("RulesBranchWithDisabledRecrutingForEnemyEnclave"), QStringLiteral("1,2,3"));
            ini.Str(QStringLiteral("RulesBranchWithDisabledAutoSearchForNeutralEnclave"), QStringLiteral("2,4"));
        }
        // Player factions rank in the rating, can give and order diplomacy money, and get 3 for
        // BaseUpCR and 12 for BaseLimit-Comands. Other factions get 1 and 6. Only Mutants and
        // Zombies are immune to the mutant rampage.
        ini.Bool(QStringLiteral("RatingShow"), f.Player)
            .Str(QStringLiteral("TypeBooty"), f.Parts ? QStringLiteral("Parts") : QStringLiteral("Cash"))
            .Bool(QStringLiteral("CanGiveDiplomacyMoney"), f.Player)
            .Bool(QStringLiteral("CanOrderDiplomacyMoney"), f.Player)
            .Bool(QStringLiteral("ImmunityForMutantsRampage"),
                  f.Id == QLatin1String("Mutants") || f.Id == QLatin1String("Zombies"))
            .Str(QStringLiteral("UnitWayFace"), QStringLiteral("gfx\\units\\%1").arg(f.Id))
            .Int(QStringLiteral("BaseUpCR"), f.Player ? 3 : 1)
            .Int(QStringLiteral("BaseLimit-Comands"), f.Player ? 12 : 6);
        // Non-player factions get double limits per recruit level. The first level allows 40 for a
        // player faction and 80 for any other. The last level allows 5 against 10.
        const int limits[4] = {40, 25, 12, 5};
        for (int level = 0; level < 4; ++level)
            ini.Int(QStringLiteral("BaseLimit-%1").arg(RecruitNames[level]), limits[level] * (f.Player ? 1 : 2));
        if (f.Id == QLatin1String("Mutants"))
            ini.List(QStringLiteral("LockedResources"),
                     {QStringLiteral("Supplies"), QStringLiteral("Medic"), QStringLiteral("Food")});
        // Spy1 to Spy4 faces are the same paths for every faction. Their pictures are registered
        // after the loop.
        for (int k = 1; k <= 4; ++k)
            ini.Str(QStringLiteral("Spy%1-Face").arg(k), QStringLiteral("gfx\\faces\\Spy%1.png").arg(k));
        // The default look, voice-free; trade rules and the AI profile.
        ini.Str(QStringLiteral("Trader"), QStringLiteral("gfx\\faces\\Trader.png"))
            .Str(QStringLiteral("Logo-Standart"), folder + QStringLiteral("Logo.png"))
            .Str(QStringLiteral("IconMap"), folder + QStringLiteral("IconMap.png"));
        // All three end reasons point at the same Victory and Lose images.
        for (const char *reason : {"Standart", "Step", "EventFlag"}) {
            ini.Str(QStringLiteral("Img-End-%1-Victory").arg(S(reason)), QStringLiteral("gfx\\screens\\Victory.jpg"));
            ini.Str(QStringLiteral("Img-End-%1-Lose").arg(S(reason)), QStringLiteral("gfx\\screens\\Lose.jpg"));
        }
        // In the main block, only Bandits may trade while at war. The other three trade flags
        // follow Player.
        ini.Bool(QStringLiteral("CanTradeIfWar"), f.Id == QLatin1String("Bandits"))
            .Bool(QStringLiteral("CanTradeIfNeutral"), f.Player)
            .Bool(QStringLiteral("CanTradeIfAlliance"), f.Player)
            .Bool(QStringLiteral("CanTradeWithOther"), f.Player)
            .Str(QStringLiteral("AI"), f.AI);
        // The faction under another ideology looks and plays a little different.
        if (f.Player) {
            // Picks the ideology after the faction's own index in FFactionIndex, wrapping around
            // FIdeologies. A missing Id reads as index 0. FIdeologies must not be empty, or the
            // modulo divides by zero. With index 2 and three ideologies, FIdeologies[0] is chosen.
            const TIdeologyDef &other = FIdeologies[(FFactionIndex.value(f.Id) + 1) % FIdeologies.size()];
            // If the chosen ideology is the faction's own, the block is named after the first
            // ideology instead. This block overrides the map icon with the alternative one, allows
            // trade at war, and swaps the AI between Merchant and Balanced. Any AI other than
            // Merchant becomes Merchant.
            ini.Block(other.Id == f.Ideology ? FIdeologies.first().Id : other.Id)
                .Str(QStringLiteral("IconMap"), folder + QStringLiteral("IconMapAlt.png"))
                .Bool(QStringLiteral("CanTradeIfWar"), true)
                .Str(QStringLiteral("AI"),
                     f.AI == QLatin1String("Merchant") ? QStringLiteral("Balanced") : QStringLiteral("Merchant"));
        }
        ini.Close();

        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Groups.%1.:main].Name").arg(f.Id), f.Ru, f.En);
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Groups.%1.:main].Description").arg(f.Id), f.DescRu, f.DescEn);
        // SpyRu and SpyEn must each hold at least four names. The keys are Spy1-Name to Spy4-Name.
        for (int k = 0; k < 4; ++k)
            FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Groups.%1.:main].Spy%2-Name").arg(f.Id).arg(k + 1),
                       f.SpyRu[k], f.SpyEn[k]);
    }
    // The spy portraits share hue 250 and use variants 5 to 8, so spy k gets variant k + 4.
    for (int k = 1; k <= 4; ++k)
        Picture(QStringLiteral("gfx\\faces\\Spy%1.png").arg(k), [k] { return Portrait(250, k + 4); });
    Picture(QStringLiteral("gfx\\faces\\Trader.png"), [] { return Portrait(40, 2); });
    Picture(QStringLiteral("gfx\\screens\\Victory.jpg"), [] { return Scene(640, 400, skVictory, 3); });
    Picture(QStringLiteral("gfx\\screens\\Lose.jpg"), [] { return Scene(640, 400, skLose, 4); });
    Picture(QStringLiteral("gfx\\icons\\map\\Unknown-Neutral.png"), [] { return ZoneMarker(); });
}

void TDemoGenerator::WriteLeaders()
{
    // Shared by leaders and advisors. Bonus keys come first, followed by Img, IdeologyBonus and
    // Ideology. The lambda captures by reference, but it only runs inside this method.
    auto writeCommon = [&](TIniOut &AIni, const TLeaderDef &ALeader, const QString &AImg) {
        for (const TBonus &bonus : ALeader.Bonuses)
            AIni.Int(bonus.Key, bonus.Value);
        AIni.Str(QStringLiteral("Img"), AImg)
            .Int(QStringLiteral("IdeologyBonus"), ALeader.IdeologyBonus)
            .Str(QStringLiteral("Ideology"), ALeader.Ideology);
    };
    for (const TLeaderDef &leader : std::as_const(FLeaders)) {
        const QString img = QStringLiteral("gfx\\faces\\leaders\\%1.png").arg(leader.Id);
        const int hue = leader.Hue;
        const int variant = leader.Variant;
        Picture(img, [hue, variant] { return Portrait(hue, variant); });
        // Each leader gets a file of its own with a single "main" block.
        TIniOut ini(Default(QStringLiteral("Leaders\\%1.ini").arg(leader.Id)));
        ini.Block(QStringLiteral("main"));
        writeCommon(ini, leader, img);
        ini.Close();
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Leaders.%1].Name").arg(leader.Id), leader.Ru, leader.En);
    }
    // All advisors share one file, opened before the loop and closed after it. Each advisor
    // becomes a block named by its Id and carries the extra Fraction key that leaders lack.
    TIniOut ini(Default(QStringLiteral("Advisors.ini")));
    for (const TLeaderDef &advisor : std::as_const(FAdvisors)) {
        const QString img = QStringLiteral("gfx\\faces\\advisors\\%1.png").arg(advisor.Id);
        const int hue = advisor.Hue;
        const int variant = advisor.Variant;
        Picture(img, [hue, variant] { return Portrait(hue, variant); });
        ini.Block(advisor.Id);
        writeCommon(ini, advisor, img);
        ini.Str(QStringLiteral("Fraction"), advisor.Fraction);
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Advisors.%1].Name").arg(advisor.Id), advisor.Ru, advisor.En);
    }
    ini.Close();
}

void TDemoGenerator::WriteBuildings()
{
    // The variant for both logos is the building's SortOrder. The active and the NonActive picture
    // differ only in the last argument of BuildingLogo.
    for (const TBuildingDef &b : std::as_const(FBuildings)) {
        const QString logo = QStringLiteral("gfx\\buildings\\%1.png").arg(b.Id);
        const QString inactive = QStringLiteral("gfx\\buildings\\%1-NonActive.png").arg(b.Id);
        const int hue = b.Hue;
        const int variant = b.SortOrder;
        Picture(logo, [hue, variant] { return BuildingLogo(hue, variant, true); });
        Picture(inactive, [hue, variant] { return BuildingLogo(hue, variant, false); });
        TIniOut ini(Default(QStringLiteral("Buildings\\%1.ini").arg(b.Id)));
        ini.Block(QStringLiteral("main"));
        for (const TBonus &bonus : b.Bonuses)
            ini.Int(bonus.Key, bonus.Value);
        // Only the NonActive logo path is written to the file. The active logo is registered as a
        // picture but not named here.
        ini.Bool(QStringLiteral("CanBeDestroyed"), b.CanBeDestroyed).Str(QStringLiteral("Logo-NonActive"), inactive);
        // Need-Building, Need-UpgradeIndex and Type are written only when non-empty, so the file
        // simply lacks them for buildings without these values.
        if (!b.NeedBuilding.isEmpty())
            ini.Str(QStringLiteral("Need-Building"), b.NeedBuilding);
        if (!b.NeedUpgrade.isEmpty())
            ini.Str(QStringLiteral("Need-UpgradeIndex"), b.NeedUpgrade);
        ini.Int(QStringLiteral("Cost-Money"), b.CostMoney)
            .Int(QStringLiteral("Cost-Comands"), b.CostCommands)
            .Int(QStringLiteral("Cost-Custom"), b.CostCustom)
            .Str(QStringLiteral("Custom-Resource"), b.CustomResource)
            .Int(QStringLiteral("SortOrder"), b.SortOrder);
        if (!b.Type.isEmpty())
            ini.Str(QStringLiteral("Type"), b.Type);
        // Only Production buildings get the from/to counts and names, meaning FromCount of From
        // turns into ToCount of To.
        if (b.Type == QLatin1String("Production"))
            ini.Int(QStringLiteral("ProductionCountFrom"), b.FromCount)
                .Str(QStringLiteral("ProductionNameFrom"), b.From)
                .Int(QStringLiteral("ProductionCountTo"), b.ToCount)
                .Str(QStringLiteral("ProductionNameTo"), b.To);
        ini.Close();
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Buildings.%1].Name").arg(b.Id), b.Ru, b.En);
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Buildings.%1].Desc").arg(b.Id), b.DescRu, b.DescEn);
    }
}

void TDemoGenerator::WriteUpgrades()
{
    for (const TUpgradeDef &u : std::as_const(FUpgrades)) {
        const QString logo = QStringLiteral("gfx\\upgrades\\%1.png").arg(u.Id);
        const int hue = u.Hue;
        // The badge level is the last character of the Id read as a number, so WeaponDrill1 gives
        // 1. An Id ending in a non-digit gives 0, because QString::toInt returns 0 on failure.
        const int level = u.Id.right(1).toInt();
        Picture(logo, [hue, level] { return Badge(hue, level, false, false); });
        TIniOut ini(Default(QStringLiteral("Upgrades\\%1.ini").arg(u.Id)));
        // Logo-NonActive points at the same picture that was just registered. Upgrades have no
        // separate active image.
        ini.Block(QStringLiteral("main"))
            .Str(QStringLiteral("Type"), u.Group)
            .Str(QStringLiteral("Logo-NonActive"), logo);
        if (!u.Need.isEmpty())
            ini.Str(QStringLiteral("Need"), u.Need);
        // These cost keys are spelled with underscores, unlike the hyphenated Cost-Money and
        // Cost-Comands in building files.
        ini.Int(QStringLiteral("Cost_Money"), u.CostMoney)
            .Int(QStringLiteral("Cost_Comands"), u.CostCommands)
            .Int(QStringLiteral("Bonus"), u.Bonus)
            .Int(QStringLiteral("SortOrder"), u.SortOrder);
        ini.Close();
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Upgrades.%1].Name").arg(u.Id), u.Ru, u.En);
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Upgrades.%1].Desc").arg(u.Id), u.DescRu, u.DescEn);
    }
}

void TDemoGenerator::WriteReceipts()
{
    for (const TReceiptDef &r : std::as_const(FReceipts)) {
        TIniOut ini(Default(QStringLiteral("Receipts\\%1.ini").arg(r.Id)));
        // Every receipt makes one Result from one Base and MaterialCount units of Material. It can
        // only be used with the listed buildings.
        ini.Block(QStringLiteral("main"))
            .Int(QStringLiteral("Result-Quantity"), 1)
            .Str(QStringLiteral("Result-Resource"), r.Result)
            .Int(QStringLiteral("Upgrade0-Quantity"), 1)
            .Str(QStringLiteral("Upgrade0-Resource"), r.Base)
            .Int(QStringLiteral("Upgrade1-Quantity"), r.MaterialCount)
            .Str(QStringLiteral("Upgrade1-Resource"), r.Material)
            .List(QStringLiteral("RequiredBuildings"), r.Buildings);
        ini.Close();
    }
}

void TDemoGenerator::WriteAI()
{
    // Nine purchase situations. Each one gets the AI's motivation modifier and its priority string
    // under its own prefix.
    static const char *const prefixes[] = {"BuyUnitForGarrison",
                                           "BuyUnitForGuardBorderWithEnemy",
                                           "BuyUnitForGuardBorderWithNeutral",
                                           "BuyUnitForGuardBorderWithAllies",
                                           "BuyBaseGuardBehind",
                                           "BuyBaseGuardFrontEnemy",
                                           "BuyBaseGuardFrontNeutral",
                                           "BuyBaseGuardFrontAllies",
                                           "BuyUnitForAtack"};
    // One file holds every AI profile, with a block per ai.Name.
    TIniOut ini(Default(QStringLiteral("AI.ini")));
    for (const TAIDef &ai : std::as_const(FAI)) {
        ini.Block(ai.Name);
        for (const char *prefix : prefixes)
            ini.Real(S(prefix) + QStringLiteral("MotivationModificator"), ai.Motivation)
                .Str(S(prefix) + QStringLiteral("-Priority"), ai.Priority);
        // All profiles share the same building lists. Only the profile named None is limited to
        // one building instead of three, and it is the only one that does not use conquest (see
        // Atack-UseConquest below).
        ini.List(QStringLiteral("Building-MainBaseBuildings"),
                 {QStringLiteral("Workshop"), QStringLiteral("Barracks"), QStringLiteral("Bunker")})
            .List(QStringLiteral("Building-BorderBuildings"), {QStringLiteral("Watchtower"), QStringLiteral("Bunker")})
            .List(QStringLiteral("Building-WithoutBorderBuildings"),
                  {QStringLiteral("Farm"), QStringLiteral("FieldHospital")})
            .Int(QStringLiteral("Building-MaxBuildingCount"), ai.Name == QLatin1String("None") ? 1 : 3);
        // Aggressive profiles get a cheat of 500 Money and 5 Supplies, usable every 4 steps.
        if (ai.Aggressive)
            ini.Int(QStringLiteral("Cheat-CountResources"), 2)
                .Str(QStringLiteral("Cheat-Resource1"), QStringLiteral("Money"))
                .Int(QStringLiteral("Cheat-ResourceCount1"), 500)
                .Str(QStringLiteral("Cheat-Resource2"), QStringLiteral("Supplies"))
                .Int(QStringLiteral("Cheat-ResourceCount2"), 5)
                .Int(QStringLiteral("Cheat-CanEveryStepUseCheat"), 4);
        // Aggressive profiles act in diplomacy every 2 steps instead of 4, may declare more than
        // one war, and weight war 1.5/0.5 with and without a border instead of 0.5/0.25. Trading
        // profiles weight an alliance across a border 1.5 instead of 0.75, and may order, give and
        // buy money and resources.
        ini.Int(QStringLiteral("Diplomacy-CanEveryStep"), ai.Aggressive ? 2 : 4)
            .Bool(QStringLiteral("Diplomacy-CanDeaclareMoreOneWar"), ai.Aggressive)
            .Bool(QStringLiteral("Diplomacy-DeclareWarIfNoBorder"), false)
            .Bool(QStringLiteral("Diplomacy-BreakAllianceIfNoBorder"), true)
            .Real(QStringLiteral("Diplomacy-ModificatorWithBorderForWar"), ai.Aggressive ? "1.5" : "0.5")
            .Real(QStringLiteral("Diplomacy-ModificatorWithoutBorderForWar"), ai.Aggressive ? "0.5" : "0.25")
            .Real(QStringLiteral("Diplomacy-ModificatorWithBorderForNeutral"), "1")
            .Real(QStringLiteral("Diplomacy-ModificatorWithoutBorderForNeutral"), "1")
            .Real(QStringLiteral("Diplomacy-ModificatorWithBorderForAlliance"), ai.Trades ? "1.5" : "0.75")
            .Real(QStringLiteral("Diplomacy-ModificatorWithoutBorderForAlliance"), "0.5")
            .Real(QStringLiteral("Diplomacy-ModificatorWithBorderForBrokenAlliance"), "0.25")
            .Real(QStringLiteral("Diplomacy-ModificatorWithoutBorderForBrokenAlliance"), "0.5")
            .Bool(QStringLiteral("DiplomacyMoney-CanOrder"), ai.Trades)
            .Int(QStringLiteral("DiplomacyMoney-BalanceForOrder"), 2000)
            .Int(QStringLiteral("DiplomacyMoney-PercentForOrder"), 10)
            .Bool(QStringLiteral("DiplomacyMoney-CanGive"), ai.Trades)
            .Int(QStringLiteral("DiplomacyMoney-BalanceForGive"), 10000)
            .Bool(QStringLiteral("Economic-CanSearchArts"), true)
            .Bool(QStringLiteral("Economic-SellGoodsIfThisNotUseUnits"), true)
            .Bool(QStringLiteral("Economic-CanBuyResources"), ai.Trades)
            .Bool(QStringLiteral("Economic-BuyGoodsIfThisUseUnits"), true);
        // Only trading profiles get sell and buy targets: sell LowArts and MediumArts, buy Food at
        // 1.5 and Medic at 0.5 count modifiers.
        if (ai.Trades)
            ini.Int(QStringLiteral("Economic-CountTagetSellResources"), 2)
                .Str(QStringLiteral("Economic-TargetSellResource-1"), QStringLiteral("LowArts"))
                .Str(QStringLiteral("Economic-TargetSellResource-2"), QStringLiteral("MediumArts"))
                .Int(QStringLiteral("Economic-CountTargetBuyResources"), 2)
                .Str(QStringLiteral("Economic-TargetBuyResource-1"), QStringLiteral("Food"))
                .Real(QStringLiteral("Economic-TargetBuyResource-1-CountModificator"), "1.5")
                .Str(QStringLiteral("Economic-TargetBuyResource-2"), QStringLiteral("Medic"))
                .Real(QStringLiteral("Economic-TargetBuyResource-2-CountModificator"), "0.5");
        ini.Bool(QStringLiteral("Atack-AtackAnyWay"), ai.Aggressive)
            .Bool(QStringLiteral("Atack-UseConquest"), ai.Name != QLatin1String("None"))
            .Bool(QStringLiteral("Advisor-CanChange"), false)
            .Bool(QStringLiteral("BrainControl-Psy-CanChange"), ai.Psy)
            .Bool(QStringLiteral("BrainControl-Psy-TargetStatus"), ai.Psy)
            .Bool(QStringLiteral("BrainControl-Mixer-CanChange"), ai.Mixer)
            .Bool(QStringLiteral("BrainControl-Mixer-TargetStatus"), ai.Mixer)
            .Int(QStringLiteral("KillMutants-LimitActive"), ai.Aggressive ? 20 : 40)
            .Bool(QStringLiteral("KillMutants-AtackAnyWay"), ai.Aggressive)
            .Int(QStringLiteral("MainBase-DeepLimit"), 2)
            .Bool(QStringLiteral("Upgrades-LockPass"), false)
            .Int(QStringLiteral("Upgrades-Index-Count"), ai.Upgrades.size());
        // Upgrades and blocks are written as a count followed by 1-based indexed keys, so three
        // upgrades give Upgrades-Index-1 to Upgrades-Index-3.
        for (int i = 0; i < ai.Upgrades.size(); ++i)
            ini.Str(QStringLiteral("Upgrades-Index-%1").arg(i + 1), ai.Upgrades[i]);
        ini.Int(QStringLiteral("CountBlocks"), ai.Blocks.size());
        for (int i = 0; i < ai.Blocks.size(); ++i)
            ini.Str(QStringLiteral("Block%1").arg(i + 1), ai.Blocks[i]);
    }
    ini.Close();
}

void TDemoGenerator::WriteTraders()
{
    {
        // The player's own group and the others trade too; the editor does
        // not list these two.
        TIniOut ini(Default(QStringLiteral("Traders.ini")));
        // YourGroup and OtherGroup both sort at 0, ahead of every named trader.
        ini.Block(QStringLiteral("YourGroup")).Int(QStringLiteral("SortOrder"), 0);
        ini.Block(QStringLiteral("OtherGroup")).Int(QStringLiteral("SortOrder"), 0);
        // Each trader's sort order is 1 + (i * 7) % n. With five traders, i = 0..4 gives 1, 3, 5,
        // 2, 4, which is every value from 1 to n once whenever n is not a multiple of 7. With n a
        // multiple of 7, every trader gets 1.
        for (int i = 0; i < FTraders.size(); ++i)
            ini.Block(FTraders[i]).Int(QStringLiteral("SortOrder"), 1 + (i * 7) % FTraders.size());
        ini.Close();
    }
    // Who sells what: every faction under its own ideology sells what suits
    // it, and every goods has at least one trader.
    TIniOut ini(Default(QStringLiteral("TraderGoods.ini")));
    // The large scenario has many more factions, so each non-matching faction sells a given goods
    // with 4% chance there and 30% in the small one.
    const double factionChance = FLarge ? 0.04 : 0.3;
    for (const TGoodsDef &goods : std::as_const(FGoods)) {
        // System goods get no block at all in TraderGoods.ini.
        if (goods.Type == QLatin1String("System"))
            continue;
        ini.Block(goods.Id);
        for (const TFactionDef &f : std::as_const(FFactions)) {
            // Mutants and Zombies never sell anything.
            if (f.Id == QLatin1String("Mutants") || f.Id == QLatin1String("Zombies"))
                continue;
            // The chance is drawn before the equipment test for every eligible faction. The number
            // of random draws therefore does not depend on what a faction carries. A faction
            // always sells the goods that appears among its four weapons or armours.
            bool sells = FRandom.Chance(factionChance);
            for (int level = 0; level < 4; ++level)
                sells = sells || f.Weapon[level] == goods.Id || f.Armor[level] == goods.Id;
            if (sells)
                ini.Bool(f.Id + QLatin1Char('-') + f.Ideology, true);
        }
        // Every goods gets one random trader, so FTraders must not be empty. With 40% chance it
        // also gets the next trader, wrapping from the last to the first.
        const int first = FRandom.Int(0, int(FTraders.size()) - 1);
        ini.Bool(FTraders[first], true);
        if (FRandom.Chance(0.4))
            ini.Bool(FTraders[(first + 1) % FTraders.size()], true);
    }
    ini.Close();
}

void TDemoGenerator::WriteMap()
{
    // Terrain types and locations with their texts.
    struct TTypeLand {
        const char *Id, *Ru, *En;
        int Buildings;
        QList<TBonus> Bonuses;
    };
    // Four terrain types, each with the number of building slots a zone of that type offers and
    // its terrain bonuses. Negative values are penalties, such as -1 attacker range in Hills.
    const TTypeLand typeLands[] = {
        {"Plain", "Равнина", "Plain", 4, {{QStringLiteral("Recruit-Novice"), 1}}},
        {"Forest",
         "Лес",
         "Forest",
         3,
         {{QStringLiteral("BonusForSpy"), 10}, {QStringLiteral("BonusRangeForDefenders"), 1}}},
        {"Swamp",
         "Болото",
         "Swamp",
         2,
         {{QStringLiteral("BonusSearchArts"), 15}, {QStringLiteral("BonusDamagePVMForAtackers"), -1}}},
        {"Hills",
         "Холмы",
         "Hills",
         3,
         {{QStringLiteral("BonusDamagePVPForDefenders"), 2}, {QStringLiteral("BonusRangeForAtackers"), -1}}},
    };
    for (const TTypeLand &land : typeLands) {
        // Terrain and location files go through InMap into the map folder, not through Default
        // like the item files.
        TIniOut ini(InMap(QStringLiteral("TypeLands\\%1.ini").arg(S(land.Id))));
        ini.Block(QStringLiteral("main"))
            .Int(QStringLiteral("CountBuildings"), land.Buildings)
            .Str(QStringLiteral("Name"), S(land.Ru));
        for (const TBonus &bonus : land.Bonuses)
            ini.Int(bonus.Key, bonus.Value);
        ini.Close();
        FTexts.Add(TDemoTexts::ttMap, QStringLiteral("[TypeLands.%1].Name").arg(S(land.Id)), S(land.Ru), S(land.En));
    }
    for (const TLocationDef &location : std::as_const(FLocations)) {
        TIniOut ini(InMap(QStringLiteral("Locations\\%1.ini").arg(location.Id)));
        ini.Block(QStringLiteral("main")).Str(QStringLiteral("Name"), location.Ru);
        ini.Close();
        FTexts.Add(TDemoTexts::ttMap, QStringLiteral("[Locations.%1].Name").arg(location.Id), location.Ru, location.En);
        const QString img = QStringLiteral("gfx\\zones\\%1.jpg").arg(location.Id);
        const TSceneKind kind = location.Scene;
        // qHash is seeded per process; the pictures must not be.
        quint32 seed = 5;
        // Each character of the Id is folded into the running hash, starting from 5. The same
        // location Id therefore always yields the same scene.
        for (QChar c : location.Id)
            seed = DemoNoise::Hash(c.unicode(), 0, seed);
        Picture(img, [kind, seed] { return Scene(320, 200, kind, seed); });
    }

    {
        TIniOut ini(InMap(QStringLiteral("Settings.ini")));
        ini.Block(QStringLiteral("main"))
            .Str(QStringLiteral("MapFormat"), QStringLiteral("jpg"))
            .Str(QStringLiteral("DefaultLocale"), QStringLiteral("ruRu"));
        ini.Close();
    }

    // The four zone files are opened together but filled and closed one after another. Zones are
    // numbered from 1, so Zona1 describes FZones[0].
    TIniOut info(InMap(QStringLiteral("TerritoriesInfo.ini")));
    TIniOut territories(InMap(QStringLiteral("Territories.ini")));
    TIniOut links(InMap(QStringLiteral("Links.ini")));
    TIniOut icons(InMap(QStringLiteral("Territories_Icon_Coordinates.ini")));
    info.Block(QStringLiteral("Location"));
    for (int zone = 1; zone <= FZones.size(); ++zone)
        info.Str(QStringLiteral("Zona%1").arg(zone), FZones[zone - 1].Location);
    info.Block(QStringLiteral("Image"));
    for (int zone = 1; zone <= FZones.size(); ++zone)
        info.Str(QStringLiteral("Zona%1").arg(zone),
                 QStringLiteral("gfx\\zones\\%1.jpg").arg(FZones[zone - 1].Location));
    info.Block(QStringLiteral("Name"));
    for (int zone = 1; zone <= FZones.size(); ++zone)
        info.Str(QStringLiteral("Zona%1").arg(zone), FZones[zone - 1].Ru);
    info.Close();
    territories.Block(QStringLiteral("Zona-TypeLand"));
    for (int zone = 1; zone <= FZones.size(); ++zone)
        territories.Str(QStringLiteral("Zona%1").arg(zone), FZones[zone - 1].TypeLand);
    territories.Block(QStringLiteral("TypeArts"));
    for (int zone = 1; zone <= FZones.size(); ++zone)
        territories.Int(QStringLiteral("Zona%1").arg(zone), FZones[zone - 1].Arts);
    territories.Block(QStringLiteral("Zona-Recruits"));
    // Only non-zero recruit counts are written, with keys such as Zona3-<recruit name>.
    for (int zone = 1; zone <= FZones.size(); ++zone)
        for (int level = 0; level < 4; ++level)
            if (FZones[zone - 1].Recruits[level] != 0)
                territories.Int(QStringLiteral("Zona%1-%2").arg(zone).arg(RecruitNames[level]),
                                FZones[zone - 1].Recruits[level]);
    territories.Close();
    // FMap.Links is indexed by zone minus one and must have an entry for every zone in FZones.
    // Each Zona-N block holds Count, then keys 1 to Count with the linked zone numbers.
    for (int zone = 1; zone <= FZones.size(); ++zone) {
        const QList<qint32> &outgoing = FMap.Links[zone - 1];
        links.Block(QStringLiteral("Zona-%1").arg(zone)).Int(QStringLiteral("Count"), outgoing.size());
        for (int i = 0; i < outgoing.size(); ++i)
            links.Int(QString::number(i + 1), outgoing[i]);
    }
    links.Close();
    icons.Block(QStringLiteral("Icons"));
    // Icon positions are the zone centres from the built map, indexed like FZones.
    for (int zone = 1; zone <= FZones.size(); ++zone)
        icons.Int(QStringLiteral("Zona%1-X").arg(zone), FMap.Centres[zone - 1].x())
            .Int(QStringLiteral("Zona%1-Y").arg(zone), FMap.Centres[zone - 1].y());
    icons.Close();
    for (int zone = 1; zone <= FZones.size(); ++zone)
        FTexts.Add(TDemoTexts::ttMap, QStringLiteral("[Territories.Name].Zona%1").arg(zone), FZones[zone - 1].Ru,
                   FZones[zone - 1].En);

    // A few things drawn over the map, on dry land away from the icons.
    static const char *const objects[] = {"Tower", "Wreck", "Anomaly", "Crater"};
    for (int kind = 0; kind < 4; ++kind)
        Picture(QStringLiteral("gfx\\map\\%1.png").arg(S(objects[kind])),
                [kind] { return MapObject(TObjectKind(kind)); });
    // The loop stops after 40 objects in the large map or 6 in the small one, or after 50 attempts
    // per wanted object. A crowded map can therefore end with fewer objects.
    const int wanted = FLarge ? 40 : 6;
    const int width = FMap.Bitmap.Width();
    const int height = FMap.Bitmap.Height();
    // The clearance is 0.3 of the side of a square holding one zone's share of the area, capped at
    // 60. On the large map, 4096 × 4096 over 3000 zones gives about 74.8 × 0.3, so 22 pixels.
    const int clearance = std::min(60, int(std::sqrt(double(width) * height / FZones.size()) * 0.3));
    for (int attempt = 0; FObjects.size() < wanted && attempt < wanted * 50; ++attempt) {
        // The object's top-left corner stays 40 pixels from the left and top edges and 110 from
        // the right and bottom. The point 30 pixels down and right of it stands for the object in
        // every test below.
        const int x = FRandom.Int(40, width - 110);
        const int y = FRandom.Int(40, height - 110);
        // GroundAt is row-major, one entry per bitmap pixel. Objects whose test point falls on
        // swamp are dropped.
        if (FMap.GroundAt[qsizetype(y + 30) * width + x + 30] == dgSwamp)
            continue;
        bool clear = true;
        for (const QPoint &centre : std::as_const(FMap.Centres))
            clear = clear && (std::abs(centre.x() - x - 30) > clearance || std::abs(centre.y() - y - 30) > clearance);
        if (!clear)
            continue;
        // Object pictures cycle by the count accepted so far: Tower, Wreck, Anomaly, Crater, then
        // Tower again.
        FObjects.append({QPoint(x, y), QStringLiteral("gfx\\map\\%1.png").arg(S(objects[FObjects.size() % 4]))});
    }
    TIniOut background(InMap(QStringLiteral("BackgroundObjects.ini")));
    // The file holds a Count in "main", then one ElementN block per object with its top-left
    // position and picture path.
    background.Block(QStringLiteral("main")).Int(QStringLiteral("Count"), FObjects.size());
    for (int i = 0; i < FObjects.size(); ++i)
        background.Block(QStringLiteral("Element%1").arg(i + 1))
            .Int(QStringLiteral("X"), FObjects[i].first.x())
            .Int(QStringLiteral("Y"), FObjects[i].first.y())
            .Str(QStringLiteral("File"), FObjects[i].second);
    background.Close();

    // The territory bitmap as the editor saves it, the terrain picture in the
    // map's format and the tone map the zones were cut from.
    QByteArray bitmap;
    {
        // The buffer writes into the byte array. The enclosing scope ends the buffer before
        // SaveBytes reads the array.
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::ReadWrite);
        FMap.Bitmap.SaveToStream(buffer, true);
    }
    SaveBytes(InMap(QStringLiteral("map.bt")), bitmap);
    SaveImage(InMap(QStringLiteral("map.jpg")), std::move(FMap.Terrain), "JPG", 88);
    SaveImage(InMap(QStringLiteral("ToneMap.png")), std::move(FMap.ToneMap), "PNG", 80);
}

// ---------------------------------------------------------------- scenario files

void TDemoGenerator::WriteSettings()
{
    // Every faction flagged Player becomes selectable for the player, in FFactions order.
    QStringList players;
    for (const TFactionDef &f : std::as_const(FFactions))
        if (f.Player)
            players.append(f.Id);
    // Each brain device affects its own zone and every zone linked from it. FPsyZone and
    // FMixerZone are 1-based. With FPsyZone 5 linked to 3 and 8, the list is 5, 3, 8.
    QStringList affectedPsy{QString::number(FPsyZone)};
    for (int zone : FMap.Links[FPsyZone - 1])
        affectedPsy.append(QString::number(zone));
    QStringList affectedMixer{QString::number(FMixerZone)};
    for (int zone : FMap.Links[FMixerZone - 1])
        affectedMixer.append(QString::number(zone));

    TIniOut ini(InScenario(QStringLiteral("settings.ini")));
    ini.Block(QStringLiteral("Main"))
        .Bool(QStringLiteral("Achievements"), false)
        .Int(QStringLiteral("AchievementsCount"), 0)
        .List(QStringLiteral("GroupsForPlayer"), players)
        .Bool(QStringLiteral("EventsRandomCanChange"), true)
        .Bool(QStringLiteral("EventsStoryCanChange"), true)
        .Bool(QStringLiteral("BurstCanChange"), true)
        .Int(QStringLiteral("MoveAndAtackArmyThroughAllyCanChange"), 1)
        .Int(QStringLiteral("RearmRule"), 1)
        .Int(QStringLiteral("BasedCostNewAdvisor"), 1500)
        .Int(QStringLiteral("BasedCostChangeMainZone"), 3000)
        .Int(QStringLiteral("BasedPercentLostResources"), 20)
        .Int(QStringLiteral("BasedCostForLeaveZone"), 1)
        .Int(QStringLiteral("SpyCostCRModificator"), 1)
        .Str(QStringLiteral("OwnerFractionOfAbandonedZone"), QStringLiteral("Mutants"))
        .Bool(QStringLiteral("EndRoundChangeResources"), true)
        .Bool(QStringLiteral("ActiveMutantsEveryRound"), true);
    // The active mutant scale doubles per unit level: 1, 2, 4, 8.
    const int scale[4] = {1, 2, 4, 8};
    for (int level = 0; level < 4; ++level)
        ini.Int(QStringLiteral("ActiveMutantScaleForMutantUnit%1").arg(level + 1), scale[level]);
    ini.Int(QStringLiteral("ActiveMutantAddEveryPercent"), 10)
        .Int(QStringLiteral("UnitCostModificator"), 100)
        .Int(QStringLiteral("BasedChanceForSearchArts"), 30)
        .Int(QStringLiteral("BasedChanceOfDethForSearchArts"), 5)
        .Int(QStringLiteral("BasedCostArmyMove"), 1)
        .Int(QStringLiteral("BasedCostAtackType1"), 1)
        .Int(QStringLiteral("BasedCostAtackType2"), 2)
        .Int(QStringLiteral("BasedCostKillMutants"), 1)
        .Int(QStringLiteral("SpyBasedChanceCountForReconnaissance"), 50)
        .Int(QStringLiteral("SpyBasedCostMoneyForReconnaissance"), 300)
        .Int(QStringLiteral("BasedCashBooty"), 500)
        .Int(QStringLiteral("BasedCostNewRule"), 2)
        .Bool(QStringLiteral("BrainPsy"), true)
        .Bool(QStringLiteral("BrainMixer"), true)
        .Int(QStringLiteral("BrainControlChangeBasedCost"), 5)
        .Int(QStringLiteral("BrainPsyBasedZona"), FPsyZone)
        .Int(QStringLiteral("BrainMixerBasedZona"), FMixerZone)
        .Int(QStringLiteral("DiplomacyActionCost"), 1)
        .Int(QStringLiteral("MaxAutoArtsNameRule"), 20)
        .Int(QStringLiteral("PartAutoArtsNameRule"), 15)
        .Int(QStringLiteral("BasedCostDestroyBuildComands"), 1)
        .Int(QStringLiteral("BasedCostForUpgradeAmmo-Comands"), 1)
        .Real(QStringLiteral("BasedCostForUpgradeAmmo-Money"), "0.25")
        .Int(QStringLiteral("BasedImprovementProductivityWorkshop"), 20)
        .Bool(QStringLiteral("BrainPsy-PlayerCanChangeStatus"), true)
        .Bool(QStringLiteral("BrainMixer-PlayerCanChangeStatus"), false)
        .Bool(QStringLiteral("End-Standart-Victory"), true)
        .Bool(QStringLiteral("End-Standart-Lose"), true)
        .Bool(QStringLiteral("End-Step-Victory"), false)
        .Bool(QStringLiteral("End-Step-Lose"), true)
        .Bool(QStringLiteral("End-EventFlag-Victory"), false)
        .Bool(QStringLiteral("End-EventFlag-Lose"), false)
        .Int(QStringLiteral("EndStep"), 60)
        .List(QStringLiteral("DisabledRandomEvents"), {QStringLiteral("Sabotage")})
        .Int(QStringLiteral("AmbientSoundTimer"), 30)
        .Bool(QStringLiteral("EventsRandomDefault"), true)
        .Bool(QStringLiteral("EventsStoryDefault"), true)
        .Int(QStringLiteral("MoveAndAtackArmyThroughAllyDefault"), 1)
        .Bool(QStringLiteral("BurstDefault"), true)
        .List(QStringLiteral("DisabledZonesForMainBase"), {QString::number(FPsyZone), QString::number(FMixerZone)})
        .List(QStringLiteral("BrainMixerAffectedZones"), affectedMixer)
        .List(QStringLiteral("BrainPsyAffectedZones"), affectedPsy)
        .List(QStringLiteral("ExcludedBuildings"), {})
        .List(QStringLiteral("ExcludedUpgrades"), {})
        .Str(QStringLiteral("Map"), FMapName)
        .Str(QStringLiteral("MoveMoneyNumEvent"), QStringLiteral("MoneySend"))
        .Str(QStringLiteral("BurstNumEvent"), QStringLiteral("Burst"))
        .Str(QStringLiteral("NoFoodNumEvent"), QStringLiteral("NoFood"))
        .Str(QStringLiteral("BrainPsyWorkNumEvent"), QStringLiteral("BrainPsy"))
        .Str(QStringLiteral("BrainMixerWorkNumEvent"), QStringLiteral("BrainMixer"))
        .Str(QStringLiteral("BrainPsyAlarmNumEvent"), QStringLiteral("BrainPsyStatus"))
        .Str(QStringLiteral("BrainMixerAlarmNumEvent"), QStringLiteral("BrainMixerStatus"))
        .Str(QStringLiteral("IdeologyLeaveUnitsNumEvent"), QStringLiteral("IdeologyUnitsLeave"))
        .Str(QStringLiteral("AutoSearchMaxArtsNumEvent"), QStringLiteral("MaxAutoSearchArts"))
        .Str(QStringLiteral("AutoSearchPartArtsNumEvent"), QStringLiteral("PartAutoSearchArts"))
        .List(QStringLiteral("NoBaseNeeded"), {QStringLiteral("Mutants"), QStringLiteral("Zombies")})
        .Str(QStringLiteral("SuppliesName"), QStringLiteral("Supplies"))
        .Str(QStringLiteral("MedicName"), QStringLiteral("Medic"))
        .Str(QStringLiteral("FoodName"), QStringLiteral("Food"))
        .Bool(QStringLiteral("FogOfWar"), true)
        .Bool(QStringLiteral("IsTutorial"), false)
        .Str(QStringLiteral("DefaultLocale"), QStringLiteral("ruRu"))
        .Str(QStringLiteral("ScenarioLogo-Standart"), QStringLiteral("Logo.png"))
        .Str(QStringLiteral("ScenarioLogo-Active"), QStringLiteral("LogoActive.png"))
        .Int(QStringLiteral("MoneyRequestLimit"), 50000);
    ini.Close();
    // Scenario logos are saved here directly, not through Picture and WritePictures.
    SaveImage(InScenario(QStringLiteral("Logo.png")), ScenarioLogo(false), "PNG");
    SaveImage(InScenario(QStringLiteral("LogoActive.png")), ScenarioLogo(true), "PNG");

    // Name and description depend on FLarge. The victory and lose texts below are shared by both
    // scenarios.
    if (FLarge) {
        FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("ScenarioName"), S("Большая Зона"), S("The Great Zone"));
        FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("ScenarioDescription"),
                   S("Сорок группировок на трёх тысячах территорий."),
                   S("Forty factions on three thousand territories."));
    } else {
        FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("ScenarioName"), S("Окраины"), S("The Outskirts"));
        FTexts.Add(
            TDemoTexts::ttScenario, QStringLiteral("ScenarioDescription"),
            S("Сталкеры, бандиты, военные и учёные делят окраины Зоны. В болотах хозяйничают мутанты, а в центре "
              "просыпается пси-установка."),
            S("Stalkers, bandits, soldiers and scientists fight over the outskirts of the Zone. Mutants rule the "
              "swamps, and the psy device in the middle is waking up."));
    }
    FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("ScenarioVictoryDescription"),
               S("Удержите свою базу и захватите больше территорий, чем любая другая группировка."),
               S("Hold your base and take more territory than any other faction."));
    // The lose text names turn 60, matching EndStep above. Both have to change together.
    FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("ScenarioLoseDescription"),
               S("Вы проиграете, потеряв базу или не успев до 60-го хода."),
               S("You lose if your base falls or time runs out at turn 60."));
}

// Writes the scenario's starting state: every advisor enabled, the brain device states, pairwise
// diplomacy, the unit catalogue, starting resources, ideology shares, leaders, rules, each zone's
// garrison and buildings, main zones and the scenario step.
void TDemoGenerator::WriteMain()
{
    TIniOut ini(InScenario(QStringLiteral("main.ini")));
    ini.Block(QStringLiteral("Advisors"));
    for (const TLeaderDef &advisor : std::as_const(FAdvisors))
        ini.Bool(advisor.Id, true);
    ini.Block(QStringLiteral("PsyControl"))
        .Bool(QStringLiteral("BrainPsy"), false)
        .Bool(QStringLiteral("BrainMixer"), true);

    // Everyone is at war with the beasts; the rest by a fixed table.
    ini.Block(QStringLiteral("Diplomacy"));
    // Each unordered pair of factions is written once, as "A-B" in FFactions order, with i before
    // j.
    for (int i = 0; i < FFactions.size(); ++i)
        for (int j = i + 1; j < FFactions.size(); ++j) {
            const QString a = FFactions[i].Id;
            const QString b = FFactions[j].Id;
            const bool wild = a == QLatin1String("Mutants") || a == QLatin1String("Zombies")
                              || b == QLatin1String("Mutants") || b == QLatin1String("Zombies");
            // Status 1 is the default. Mutants with Zombies keep 1, but only when Mutants comes
            // first in FFactions. Any other pair with a beast faction gets -1. Otherwise the index
            // sum decides: i = 1, j = 4 gives 5 % 5 = 0 and status 0. i = 2, j = 6 gives 8 % 7 = 1
            // and status 2. i = 1, j = 2 stays 1.
            int status = 1;
            if (a == QLatin1String("Mutants") && b == QLatin1String("Zombies"))
                status = 1;
            else if (wild)
                status = -1;
            else if ((i + j) % 5 == 0)
                status = 0;
            else if ((i + j) % 7 == 1)
                status = 2;
            // The large scenario writes only pairs whose status is not 1. The small one writes
            // every pair.
            if (status != 1 || !FLarge)
                ini.Int(a + QLatin1Char('-') + b, status);
        }

    for (const TFactionDef &f : std::as_const(FFactions)) {
        const QString prefix = f.Id + QLatin1Char('-');
        for (int level = 1; level <= 4; ++level) {
            // A unit id is the faction Id followed by the recruit name for that level. Weapon,
            // Armor and UnitRu must each hold four entries.
            const QString unit = QStringLiteral("%1%2").arg(f.Id, RecruitNames[level - 1]);
            ini.Block(QStringLiteral("Group-UnitIndex")).Str(prefix + QString::number(level), unit);
            ini.Block(QStringLiteral("Units-About"))
                .Str(unit + QStringLiteral("-Name"), f.UnitRu[level - 1])
                .Str(unit + QStringLiteral("-Img"),
                     QStringLiteral("gfx\\units\\%1\\%2.png").arg(f.Id, RecruitNames[level - 1]))
                .Str(unit + QStringLiteral("-Weapon"), f.Weapon[level - 1])
                .Str(unit + QStringLiteral("-Armor"), f.Armor[level - 1]);
        }
        const bool wild = f.Id == QLatin1String("Mutants") || f.Id == QLatin1String("Zombies");
        ini.Block(QStringLiteral("Group-Resources"));
        // Mutants and Zombies start with no resources. Player factions start with 5000 money and
        // the others with 2000. Every other faction also stocks four of its second-level weapon
        // and two of its second-level armour.
        if (!wild) {
            ini.Int(prefix + QStringLiteral("Money"), f.Player ? 5000 : 2000)
                .Int(prefix + QStringLiteral("Comands"), 10)
                .Int(prefix + QStringLiteral("Supplies"), 20)
                .Int(prefix + QStringLiteral("Medic"), 8)
                .Int(prefix + QStringLiteral("Food"), 30)
                .Int(prefix + QStringLiteral("LowParts"), 4)
                .Int(prefix + f.Weapon[1], 4)
                .Int(prefix + f.Armor[1], 2);
            if (f.Id == QLatin1String("Scientists"))
                ini.Int(prefix + QStringLiteral("LowArts"), 3).Int(prefix + QStringLiteral("MediumArts"), 1);
        }
        ini.Block(QStringLiteral("Group-Upgrades")).Str(f.Id, f.Player ? QStringLiteral("WeaponDrill1") : QString());
        ini.Block(QStringLiteral("Group-Ideology")).Str(f.Id, f.Ideology);
        ini.Block(QStringLiteral("Group-Ideology-Percent"));
        // The own ideology holds most, the next one the rest: 100 in all.
        const int own = wild ? 100 : 70 + 5 * (FFactionIndex.value(f.Id) % 4);
        const int ownIndex = int(std::find_if(FIdeologies.cbegin(), FIdeologies.cend(),
                                              [&](const TIdeologyDef &AIdeology) { return AIdeology.Id == f.Ideology; })
                                 - FIdeologies.cbegin());
        const TIdeologyDef &next = FIdeologies[(ownIndex + 1) % FIdeologies.size()];
        for (const TIdeologyDef &ideology : std::as_const(FIdeologies))
            ini.Int(prefix + ideology.Id, ideology.Id == f.Ideology ? own : ideology.Id == next.Id ? 100 - own : 0);
        // Only the first advisor is assigned. A faction without advisors gets an empty string,
        // since QList::value returns a default value out of range.
        ini.Block(QStringLiteral("Group-Advisor")).Str(f.Id, f.Advisors.value(0));
        ini.Block(QStringLiteral("Group-Leaders")).Str(f.Id, f.Leader);
        ini.Block(QStringLiteral("Group-Rules"));
        // Four rule keys per faction. Only player factions start with rule 1 switched on.
        for (int k = 1; k <= 4; ++k)
            ini.Int(QStringLiteral("%1-Rule%2").arg(f.Id).arg(k), f.Player && k == 1 ? 1 : 0);
        ini.Block(QStringLiteral("ProcessedItemCount")).Int(f.Id, 0);
    }

    for (int zone = 1; zone <= FZones.size(); ++zone) {
        const TZoneDef &z = FZones[zone - 1];
        ini.Block(QStringLiteral("Zona%1").arg(zone));
        for (int level = 0; level < 4; ++level) {
            // Zero counts are left out, so a zone without mutants or units has no such keys.
            if (z.Mutants[level] != 0)
                ini.Int(QStringLiteral("Mutant%1").arg(level + 1), z.Mutants[level]);
            if (z.Units[level] != 0)
                ini.Int(QStringLiteral("Unit%1").arg(level + 1), z.Units[level]);
        }
        if (z.MutantsActive != 0)
            ini.Int(QStringLiteral("MutantsActive"), z.MutantsActive);
        ini.Str(QStringLiteral("Owner"), z.Owner);
        if (!z.Buildings.isEmpty()) {
            ini.Int(QStringLiteral("Buildings-Count"), z.Buildings.size());
            for (int j = 0; j < z.Buildings.size(); ++j)
                ini.Str(QStringLiteral("Build%1").arg(j + 1),
                        z.Buildings[j]
                            .toLower()); // as the editor writes them: identificators come from lower-cased listings
        }
    }

    ini.Block(QStringLiteral("MainZoneFraction"));
    for (const TFactionDef &f : std::as_const(FFactions))
        ini.Int(f.Id, FMainZone.value(f.Id, 0));
    ini.Block(QStringLiteral("Scenario"))
        .Bool(QStringLiteral("IconInThisStep"), false)
        .Str(QStringLiteral("EventFlags"), QString())
        .Int(QStringLiteral("Step"), 1);
    ini.Close();
}

void TDemoGenerator::WritePictures()
{
    for (const QString &path : std::as_const(FPictureOrder)) {
        // Painters are looked up by the lower-cased path, so the lookup ignores case. Every path
        // in FPictureOrder must have a painter: calling an empty std::function throws
        // std::bad_function_call.
        const QImage image = FPainters.value(path.toLower())();
        const bool jpeg = path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
        // JPEG files are saved at quality 85. PNG gets -1, which leaves the format's default.
        SaveImage(path, image, jpeg ? "JPG" : "PNG", jpeg ? 85 : -1);
    }
}

// Sets the campaign, scenario and map names and the map size and grid. The large setup is 4096 ×
// 4096 with 60 × 50 cells, and the small one is 1600 × 1200 with 8 × 5. The fixed seeds make each
// setup reproduce the same map. The order of the calls matters: the map is built before any Define
// call, and the writers that read links and zone centres run after the build. WritePictures runs
// after every writer has registered its pictures, and the texts are saved only after every Add.
TDemoDataSummary TDemoGenerator::Run(const QString &ADataRoot)
{
    TDemoMapParams params;
    if (FLarge) {
        FCampaign = QStringLiteral("main");
        FScenario = QStringLiteral("GreatZone");
        FMapName = QStringLiteral("GreatZone");
        params.Width = 4096;
        params.Height = 4096;
        params.Columns = 60;
        params.Rows = 50;
        params.Seed = 41;
    } else {
        FCampaign = QStringLiteral("main");
        FScenario = QStringLiteral("Outskirts");
        FMapName = QStringLiteral("Outskirts");
        params.Width = 1600;
        params.Height = 1200;
        params.Columns = 8;
        params.Rows = 5;
        params.Seed = 7;
    }
    // The scenario folder sits under the campaign, with the folder name spelled as shown. The map
    // folder is named after the map.
    FScenarioFolder = QStringLiteral("campanings\\%1\\%2").arg(FCampaign, FScenario);
    FMapFolder = QStringLiteral("maps\\") + FMapName;

    // The folders the start-up plan connects, even those that stay empty.
    for (const char *folder :
         {"default", "gfx", "sfx", "music", "locale/ruRu/gfx", "locale/ruRu/sfx", "locale/enUS/gfx", "locale/enUS/sfx"})
        if (FileManager()->Resolver().ForceDirectories(FileManager()->RealRootDirectory(), S(folder)).isEmpty())
            throw EInOutError(QStringLiteral("Cannot create %1/%2").arg(ADataRoot, S(folder)));

    FMap.Build(params);
    // A map without zones would break every per-zone writer, so the run stops here before any file
    // is written.
    if (FMap.ZonesCount() == 0)
        throw EGameDataException(QStringLiteral("The generated map has no zones"));

    FTexts.AddCommonTexts();
    DefineGoods();
    DefineIdeologies();
    DefineFactions();
    DefineLeaders();
    DefineBuildings();
    DefineUpgrades();
    DefineReceipts();
    DefineAI();
    DefineTraders();
    DefineZones();

    WriteGoods();
    WriteIdeologies();
    WriteFactions();
    WriteLeaders();
    WriteBuildings();
    WriteUpgrades();
    WriteReceipts();
    WriteAI();
    WriteTraders();
    WriteRules();
    WriteTutorial();
    WriteSpecialEvents();
    WriteRandomEvents();
    WriteDifficulty();
    WriteMap();
    WriteStoryEvents();
    WriteSettings();
    WriteMain();
    WritePictures();
    FTexts.Save(FScenarioFolder, FMapFolder);

    // The summary reports names, counts and map size. GenerateDemoData adds the folder paths.
    TDemoDataSummary summary;
    summary.Campaign = FCampaign;
    summary.Scenario = FScenario;
    summary.Map = FMapName;
    summary.Zones = FMap.ZonesCount();
    summary.Goods = int(FGoods.size());
    summary.Factions = int(FFactions.size());
    summary.Ideologies = int(FIdeologies.size());
    summary.Traders = int(FTraders.size());
    summary.Width = params.Width;
    summary.Height = params.Height;
    return summary;
}

} // namespace Demo

using Demo::TDemoGenerator;

// Builds the demo data under AOutDir/data and prepares the folders under AOutDir/docs. Relative
// paths are made absolute first.
TDemoDataSummary GenerateDemoData(const QString &AOutDir, bool ALarge)
{
    const QString out = QDir(AOutDir).absolutePath();
    const QString dataRoot = out + QStringLiteral("/data");
    const QString documents = out + QStringLiteral("/docs");

    // Start from nothing, so a run gives the same files whatever was there;
    // but never wipe a folder this program did not write.
    QDir data(dataRoot);
    // A non-empty data folder is replaced only if it has a "default" subfolder, which Run always
    // creates. Any other content raises EInOutError and is left untouched.
    if (data.exists() && !data.isEmpty()) {
        if (!QFileInfo(dataRoot + QStringLiteral("/default")).isDir())
            throw EInOutError(QStringLiteral("%1 exists and is not a demo data root; not replacing it").arg(dataRoot));
        if (!data.removeRecursively())
            throw EInOutError(QStringLiteral("Cannot remove the old demo data in %1").arg(dataRoot));
        // The resolver is process-wide and remembers the folders just removed.
        TDiskPathResolver::Instance().Clear();
    }
    // mkpath also succeeds when the folder already exists, so this creates the data root afresh
    // after removal or keeps an existing empty one.
    if (!QDir().mkpath(dataRoot))
        throw EInOutError(QStringLiteral("Cannot create %1").arg(dataRoot));
    // The documents side gets three empty subfolders. Failure to create any of them aborts before
    // generation starts.
    for (const char *folder : {"Velmora/maps", "Velmora/campanings", "Velmora/mods"})
        if (!QDir().mkpath(documents + QLatin1Char('/') + QString::fromLatin1(folder)))
            throw EInOutError(QStringLiteral("Cannot create %1/%2").arg(documents, QString::fromLatin1(folder)));

    // The file manager scope lives until the function returns, so it covers the whole of Run,
    // whose writers reach files through FileManager().
    TFileManagerScope manager(dataRoot);
    TDemoGenerator generator(ALarge);
    // Run throws on folder or map failure, in which case no summary is returned and the scope
    // still ends normally.
    TDemoDataSummary summary = generator.Run(dataRoot);
    summary.DataRoot = dataRoot;
    summary.DocumentsFolder = documents;
    return summary;
}

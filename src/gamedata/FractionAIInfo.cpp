/*
 * Reads one faction's AI settings from the block named after the AI and maps block names to
 * TAIBlock values. Load reads the unit-buying rules, buildings, cheats, diplomacy, economy,
 * attack, advisor, brain devices, mutant clearing, upgrades and the ordered list of AI blocks, in
 * that sequence. Building names are resolved to records, and unknown ones are dropped. Upgrade
 * names are checked and kept as text. A bad motivation modificator throws instead of being
 * reported, and so ends the whole load.
 */
#include "gamedata/FractionAIInfo.h"

#include "gamedata/ScenarioInfo.h"
#include "gamedata/Texts.h"
#include "support/Exceptions.h"
#include "support/GameStream.h"

// The position of each name is its TAIBlock value, because AIBlockOf casts the found index
// directly; reordering this table changes which block each name selects.
const std::array<const char *, AIBlockCount> AIBlockNames = {
    "Economic",       "KillMutants",    "Atack",        "Diplomacy",
    "BuyGarrison",    "BuyAtackArmy",   "BuyBorderGuardForEnemy",
    "Advisor",        "BrainControl",   "DiplomacyMoney",
    "BuyUpgrades",    "BuyBorderGuardForNeutral",       "BuyBorderGuardForAllies",
    "BuyBaseGuard",   "ChangeMainBase", "RelocationArmy",
    "Building",       "Cheat"};

// The comparison ignores letter case, so "economic" selects the first block. On no match ABlock is
// left unchanged and false is returned.
bool AIBlockOf(const QString &AText, TAIBlock &ABlock)
{
    for (int i = 0; i < AIBlockCount; ++i)
        if (AText.compare(QLatin1String(AIBlockNames[size_t(i)]), Qt::CaseInsensitive) == 0) {
            ABlock = TAIBlock(i);
            return true;
        }
    return false;
}

namespace {

void ReadBuyUnits(TGameStream &AReader, const QString &APrefix, TBuyUnitsInfo &AInfo)
{
    // Example: prefix "BuyUnitForGarrison" reads "BuyUnitForGarrisonMotivationModificator" (no
    // dash) and, below, "BuyUnitForGarrison-Priority". A missing modificator defaults to 1.0.
    AInfo.MotivationModificator = AReader.ReadReal(APrefix + QStringLiteral("MotivationModificator"), 1.0f);
    // Written so that a value that is no number at all fails too.
    if (!(AInfo.MotivationModificator > 0))
        throw EGameDataException(ExceptionText(43, {AReader.CurrentBlock(), APrefix}));
    // The list is cleared first so that the new priorities replace any old ones. Example:
    // "-Priority" values 3, 0, 1 give the third level and then trNovice, with 0 dropped.
    AInfo.Priority.clear();
    for (qint32 level : AReader.ReadIntArray(APrefix + QStringLiteral("-Priority"))) {
        // A number that names no recruit level is left out: it would index
        // past the four levels wherever the priority is used.
        if (level >= 1 && level <= TypeRecruitCount)
            AInfo.Priority.append(TTypeRecruit(level - 1));
    }
}

QVector<TBuildInfo *> ReadBuildings(const TScenarioInfo &AScenario, TGameStream &AReader, const QString &AName)
{
    QVector<TBuildInfo *> result;
    // Names that match a building are kept in file order; each unknown name is reported (exception
    // 66) and left out.
    for (const QString &item : AReader.ReadStrArray(AName)) {
        if (TBuildInfo *build = AScenario.GetBuildByName(item))
            result.append(build);
        else
            ReportException(66, {item}, AReader.Place(AName));
    }
    return result;
}

} // namespace

void TFractionAIInfo::Load(const TScenarioInfo &AScenario, TGameStream &AReader)
{
    {
        // Every key below is read inside the block named FAIName, whose reads are bounded by this
        // guard's scope.
        TGameStreamBlock block(AReader, FAIName);
        // Each prefix is paired with the field it fills, so all eight guard kinds are read by the
        // same ReadBuyUnits call.
        const std::pair<const char *, TBuyUnitsInfo *> buying[] = {
            {"BuyUnitForGarrison", &FGarrison},
            {"BuyUnitForGuardBorderWithEnemy", &FBorderGuardForEnemy},
            {"BuyUnitForGuardBorderWithNeutral", &FBorderGuardForNeutral},
            {"BuyUnitForGuardBorderWithAllies", &FBorderGuardForAllies},
            {"BuyBaseGuardBehind", &FBaseGuardBehind},
            {"BuyBaseGuardFrontEnemy", &FBaseGuardFrontEnemy},
            {"BuyBaseGuardFrontNeutral", &FBaseGuardFrontNeutral},
            {"BuyBaseGuardFrontAllies", &FBaseGuardFrontAllies},
        };
        for (const auto &[prefix, info] : buying)
            ReadBuyUnits(AReader, QString::fromLatin1(prefix), *info);

        FBuilding.MainBaseBuildings = ReadBuildings(AScenario, AReader, QStringLiteral("Building-MainBaseBuildings"));
        FBuilding.BorderBuildings = ReadBuildings(AScenario, AReader, QStringLiteral("Building-BorderBuildings"));
        FBuilding.WithoutBorderBuildings =
            ReadBuildings(AScenario, AReader, QStringLiteral("Building-WithoutBorderBuildings"));
        // At most 1 building when the key is missing.
        FBuilding.MaxBuildingCount = AReader.ReadInt(QStringLiteral("Building-MaxBuildingCount"), 1);

        const auto hasValue = [&](const QString &AKey) { return AReader.HasValue(AKey); };
        // The count comes from Cheat-CountResources through ReadValueCount, with a probe for each
        // "Cheat-ResourceN" key.
        const int cheats = AReader.ReadValueCount(QStringLiteral("Cheat-CountResources"), [&](int AEntry) {
            return hasValue(QStringLiteral("Cheat-Resource%1").arg(AEntry));
        });
        // Names and amounts are appended in step, so index i of Resources matches index i of
        // ResourcesCount.
        for (int i = 1; i <= cheats; ++i) {
            FCheat.Resources.append(AReader.ReadStr(QStringLiteral("Cheat-Resource%1").arg(i)));
            FCheat.ResourcesCount.append(AReader.ReadInt(QStringLiteral("Cheat-ResourceCount%1").arg(i)));
        }
        // At least 1: a missing key gives 1, and 0 or a negative value is raised to 1.
        FCheat.CanEveryStepUseCheat = qMax(AReader.ReadInt(QStringLiteral("Cheat-CanEveryStepUseCheat"), 1), 1);

        TAIDiplomacy &d = FDiplomacy;
        // Also clamped to at least 1, but here a missing key falls to ReadInt's own default before
        // the clamp.
        d.CanEveryStep = qMax(AReader.ReadInt(QStringLiteral("Diplomacy-CanEveryStep")), 1);
        d.CanDeaclareMoreOneWar = AReader.ReadBool(QStringLiteral("Diplomacy-CanDeaclareMoreOneWar"));
        d.DeclareWarIfNoBorder = AReader.ReadBool(QStringLiteral("Diplomacy-DeclareWarIfNoBorder"));
        d.BreakAllianceIfNoBorder = AReader.ReadBool(QStringLiteral("Diplomacy-BreakAllianceIfNoBorder"));
        d.ModificatorWithBorderForWar = AReader.ReadReal(QStringLiteral("Diplomacy-ModificatorWithBorderForWar"));
        d.ModificatorWithoutBorderForWar =
            AReader.ReadReal(QStringLiteral("Diplomacy-ModificatorWithoutBorderForWar"));
        d.ModificatorWithBorderForNeutral =
            AReader.ReadReal(QStringLiteral("Diplomacy-ModificatorWithBorderForNeutral"));
        d.ModificatorWithoutBorderForNeutral =
            AReader.ReadReal(QStringLiteral("Diplomacy-ModificatorWithoutBorderForNeutral"));
        d.ModificatorWithBorderForAlliance =
            AReader.ReadReal(QStringLiteral("Diplomacy-ModificatorWithBorderForAlliance"));
        d.ModificatorWithoutBorderForAlliance =
            AReader.ReadReal(QStringLiteral("Diplomacy-ModificatorWithoutBorderForAlliance"));
        d.ModificatorWithBorderForBrokenAlliance =
            AReader.ReadReal(QStringLiteral("Diplomacy-ModificatorWithBorderForBrokenAlliance"));
        d.ModificatorWithoutBorderForBrokenAlliance =
            AReader.ReadReal(QStringLiteral("Diplomacy-ModificatorWithoutBorderForBrokenAlliance"));
        d.MoneyCanOrder = AReader.ReadBool(QStringLiteral("DiplomacyMoney-CanOrder"));
        d.MoneyBalanceForOrder = AReader.ReadInt(QStringLiteral("DiplomacyMoney-BalanceForOrder"));
        d.MoneyPercentForOrder = AReader.ReadInt(QStringLiteral("DiplomacyMoney-PercentForOrder"));
        d.MoneyCanGive = AReader.ReadBool(QStringLiteral("DiplomacyMoney-CanGive"));
        d.MoneyBalanceForGive = AReader.ReadInt(QStringLiteral("DiplomacyMoney-BalanceForGive"));

        TAIEconomic &e = FEconomic;
        e.CanSearchArts = AReader.ReadBool(QStringLiteral("Economic-CanSearchArts"), true);
        e.CanSellGoodsIfUnitDoNotUseIt = AReader.ReadBool(QStringLiteral("Economic-SellGoodsIfThisNotUseUnits"), true);
        e.CanBuyResources = AReader.ReadBool(QStringLiteral("Economic-CanBuyResources"), false);
        e.CanBuyGoodsIfUnitUseIt = AReader.ReadBool(QStringLiteral("Economic-BuyGoodsIfThisUseUnits"), true);
        // The key's spelling is the data's own.
        const int sells = AReader.ReadValueCount(QStringLiteral("Economic-CountTagetSellResources"), [&](int AEntry) {
            return hasValue(QStringLiteral("Economic-TargetSellResource-%1").arg(AEntry));
        });
        // Each name and its lookup result are appended in step, so the two lists stay
        // index-aligned whatever the lookup returns.
        for (int i = 1; i <= sells; ++i) {
            e.TargetSellResourceNames.append(AReader.ReadStr(QStringLiteral("Economic-TargetSellResource-%1").arg(i)));
            e.TargetSellResources.append(AScenario.GetGoodsByName(e.TargetSellResourceNames.last()));
        }
        // The buy list is read only when buying is allowed; otherwise TargetBuyResource stays
        // empty.
        if (e.CanBuyResources) {
            const int buys = AReader.ReadValueCount(QStringLiteral("Economic-CountTargetBuyResources"), [&](int AEntry) {
                return hasValue(QStringLiteral("Economic-TargetBuyResource-%1").arg(AEntry));
            });
            for (int i = 1; i <= buys; ++i) {
                // Example: entry 2 reads "Economic-TargetBuyResource-2" and
                // "Economic-TargetBuyResource-2-CountModificator".
                const QString key = QStringLiteral("Economic-TargetBuyResource-%1").arg(i);
                TBuyInfo info;
                info.ResourceName = AReader.ReadStr(key);
                info.Resource = AScenario.GetGoodsByName(info.ResourceName);
                info.CountModificator = AReader.ReadReal(key + QStringLiteral("-CountModificator"));
                e.TargetBuyResource.append(info);
            }
        }

        // The attack army uses the same reader as the guards, under the prefix "BuyUnitForAtack".
        ReadBuyUnits(AReader, QStringLiteral("BuyUnitForAtack"), FAttack.BuyUnits);
        FAttack.CanAtackAnyWay = AReader.ReadBool(QStringLiteral("Atack-AtackAnyWay"));
        FAttack.UseConquest = AReader.ReadBool(QStringLiteral("Atack-UseConquest"));

        FAdvisor.CanChange = AReader.ReadBool(QStringLiteral("Advisor-CanChange"));
        // The target advisor name is read only when changing advisors is allowed.
        if (FAdvisor.CanChange)
            FAdvisor.TargetName = AReader.ReadStr(QStringLiteral("Advisor-TargetName"));

        const std::pair<const char *, TAIBrainControl *> devices[] = {{"Psy", &FPsy}, {"Mixer", &FMixer}};
        for (const auto &[device, control] : devices) {
            // Example: "Psy" reads "BrainControl-Psy-CanChange" and
            // "BrainControl-Psy-TargetStatus".
            const QString prefix = QStringLiteral("BrainControl-") + QLatin1String(device);
            control->CanChange = AReader.ReadBool(prefix + QStringLiteral("-CanChange"));
            control->NeedOn = AReader.ReadBool(prefix + QStringLiteral("-TargetStatus"));
        }

        FClearMutantsLimitActive = AReader.ReadInt(QStringLiteral("KillMutants-LimitActive"));
        FClearMutantsAtackAnyWay = AReader.ReadBool(QStringLiteral("KillMutants-AtackAnyWay"));

        FMainBaseDeepLimit = AReader.ReadInt(QStringLiteral("MainBase-DeepLimit"), 0);
        FUpgradesLockPass = AReader.ReadBool(QStringLiteral("Upgrades-LockPass"), false);

        const int upgrades = AReader.ReadValueCount(QStringLiteral("Upgrades-Index-Count"), [&](int AEntry) {
            return hasValue(QStringLiteral("Upgrades-Index-%1").arg(AEntry));
        });
        for (int i = 1; i <= upgrades; ++i) {
            const QString upgrade = AReader.ReadStr(QStringLiteral("Upgrades-Index-%1").arg(i));
            // Unlike buildings, an unknown upgrade is reported (exception 75) and still kept,
            // because the list holds names rather than records.
            if (AScenario.GetUpgradeByName(upgrade) == nullptr)
                ReportException(75, {FAIName, upgrade}, AReader.Place(QStringLiteral("Upgrades-Index-%1").arg(i)));
            FUpgrades.append(upgrade);
        }

        const int blocks = AReader.ReadValueCount(QStringLiteral("CountBlocks"), [&](int AEntry) {
            return hasValue(QStringLiteral("Block%1").arg(AEntry));
        });
        // Blocks are kept in file order, and each name that AIBlockOf cannot match is reported
        // (exception 45) and skipped.
        for (int k = 1; k <= blocks; ++k) {
            const QString text = AReader.ReadStr(QStringLiteral("Block%1").arg(k));
            TAIBlock block;
            if (AIBlockOf(text, block))
                FAIBlocks.append(block);
            else
                ReportException(45, {text}, AReader.Place(QStringLiteral("Block%1").arg(k)));
        }
    }
}

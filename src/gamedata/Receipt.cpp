/*
 * Reads one production receipt from the current block of a stream. It reads the result quantity,
 * then one quantity for each upgrade slot under a numbered key prefix, then the required
 * buildings, which it resolves by name through the scenario.
 */
#include "gamedata/Receipt.h"

#include "gamedata/ScenarioInfo.h"
#include "support/GameStream.h"

namespace {

TResourceQuantity ReadQuantity(const TScenarioInfo &AScenario, TGameStream &AReader, const QString &APrefix)
{
    TResourceQuantity result;
    // 1 is passed as the default. A quantity of zero or below skips the resource name, so the
    // resource stays null and the name stays empty.
    result.FQuantity = AReader.ReadInt(APrefix + QStringLiteral("Quantity"), 1);
    if (result.FQuantity > 0) {
        result.FResourceName = AReader.ReadStr(APrefix + QStringLiteral("Resource"));
        result.FResource = AScenario.GetGoodsByName(result.FResourceName);
    }
    return result;
}

} // namespace

bool TReceipt::Load(const TScenarioInfo &AScenario, TGameStream &AReader)
{
    FResultResource = ReadQuantity(AScenario, AReader, QStringLiteral("Result-"));
    // The prefixes are "Upgrade0-" and "Upgrade1-", one for each slot of the two-element list.
    for (int i = 0; i < int(FUpgradeResources.size()); ++i)
        FUpgradeResources[size_t(i)] = ReadQuantity(AScenario, AReader, QStringLiteral("Upgrade%1-").arg(i));
    for (const QString &name : AReader.ReadStrArray(QStringLiteral("RequiredBuildings"))) {
        TBuildInfo *build = AScenario.GetBuildByName(name);
        // Returning here leaves the receipt partly filled; LoadReceipts then drops it.
        if (build == nullptr)
            return false;
        FRequiredBuildings.append(build);
    }
    return true;
}

/*
 * Builds a building record from block "main" of its data stream and gives its localized texts and
 * custom-cost test. The constructor reads the shared bonus table first, then costs, requirements
 * and the type. It reads the four production keys only once the type has chosen bbProduction, so a
 * workshop or untyped building keeps their defaults.
 */
#include "gamedata/BuildInfo.h"

#include "gamedata/Texts.h"
#include "support/GameStream.h"

TBuildInfo::TBuildInfo(const QString &AName, TGameStream *AReader)
    : FIdentificator(AName)
{
    // With no reader every field keeps its in-class default, and BeginBlock/EndBlock are never
    // called.
    if (AReader == nullptr)
        return;
    AReader->BeginBlock(QStringLiteral("main"));
    FBonuses.Load(*AReader);
    FCanBeDestroyed = AReader->ReadBool(QStringLiteral("CanBeDestroyed"), true);
    FLogoNonActive = AReader->ReadStr(QStringLiteral("Logo-NonActive"));
    FNeededBuild = AReader->ReadStrWithDefault(QStringLiteral("Need-Building"), QString());
    FNeededUpgrade = AReader->ReadStrWithDefault(QStringLiteral("Need-UpgradeIndex"), QString());
    FCostMoney = AReader->ReadInt(QStringLiteral("Cost-Money"));
    FCostCommands = AReader->ReadInt(QStringLiteral("Cost-Comands"));
    FCostCustom = AReader->ReadInt(QStringLiteral("Cost-Custom"));
    FCustomResource = AReader->ReadStr(QStringLiteral("Custom-Resource"));
    FSortOrder = AReader->ReadInt(QStringLiteral("SortOrder"), 0);
    // The value is upper-cased before the comparison, so "Production" and "production" both select
    // bbProduction; any other text, or a missing key, leaves FBuildBonus at bbNone.
    const QString type = AReader->ReadStrWithDefault(QStringLiteral("Type"), QString()).toUpper();
    if (type == QLatin1String("WORKSHOP"))
        FBuildBonus = bbWorkShop;
    else if (type == QLatin1String("PRODUCTION"))
        FBuildBonus = bbProduction;
    // This test must follow the type check above, since FBuildBonus is only final once the Type
    // key has been read.
    if (FBuildBonus == bbProduction) {
        FConsumeCount = AReader->ReadInt(QStringLiteral("ProductionCountFrom"), 0);
        FConsumedResource = AReader->ReadStr(QStringLiteral("ProductionNameFrom"));
        FResultCount = AReader->ReadInt(QStringLiteral("ProductionCountTo"));
        FResultResource = AReader->ReadStr(QStringLiteral("ProductionNameTo"));
    }
    AReader->EndBlock();
}

QString TBuildInfo::Title() const
{
    // Example: identificator "Farm" looks up the key "[Buildings.Farm].Name".
    return GetLocalizedText(QStringLiteral("[Buildings.%1].Name").arg(FIdentificator));
}

QString TBuildInfo::Description() const
{
    return GetLocalizedText(QStringLiteral("[Buildings.%1].Desc").arg(FIdentificator));
}

bool TBuildInfo::IsNeedCustomResource() const
{
    // Example: cost 3 with resource "Fuel" gives true, cost 3 with "False" gives false, and cost 0
    // gives false whatever the name.
    return FCostCustom > 0 && FCustomResource != QLatin1String("False");
}

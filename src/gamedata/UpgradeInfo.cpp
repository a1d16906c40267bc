/*
 * Reads one upgrade from block main of its stream and keeps AName as its identifier. Title and
 * Description build their localized lookup keys from that identifier.
 */
#include "gamedata/UpgradeInfo.h"

#include "gamedata/Texts.h"
#include "support/GameStream.h"

void TUpgradeInfo::Load(const QString &AName, TGameStream &AStream)
{
    FIdentificator = AName;
    AStream.BeginBlock(QStringLiteral("main"));
    FUpgradeGroup = AStream.ReadStr(QStringLiteral("Type"));
    FLogoNonActive = AStream.ReadStr(QStringLiteral("Logo-NonActive"));
    // A missing Need gives an empty parent, which HasParent reports as none.
    FParentUpgrade = AStream.ReadStrWithDefault(QStringLiteral("Need"), QString());
    FCostMoney = AStream.ReadInt(QStringLiteral("Cost_Money"));
    FCostCommands = AStream.ReadInt(QStringLiteral("Cost_Comands"));
    FBonus = AStream.ReadInt(QStringLiteral("Bonus"));
    FSortOrder = AStream.ReadInt(QStringLiteral("SortOrder"), 0);
    AStream.EndBlock();
}

QString TUpgradeInfo::Title() const
{
    // Identificator "Armor" looks up "[Upgrades.Armor].Name"; Description uses .Desc instead.
    return GetLocalizedText(QStringLiteral("[Upgrades.%1].Name").arg(FIdentificator));
}

QString TUpgradeInfo::Description() const
{
    return GetLocalizedText(QStringLiteral("[Upgrades.%1].Desc").arg(FIdentificator));
}

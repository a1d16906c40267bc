#pragma once

#include <QString>

class TGameStream;

// An upgrade, from block "main" of a file of ":active:\upgrades". Its cost
// keys are spelled with an underscore, unlike the buildings'.
class TUpgradeInfo
{
public:
    void Load(const QString &AName, TGameStream &AStream);

    const QString &Identificator() const { return FIdentificator; }
    int CostMoney() const { return FCostMoney; }
    int CostCommands() const { return FCostCommands; }
    int Bonus() const { return FBonus; }
    const QString &ParentUpgrade() const { return FParentUpgrade; }
    const QString &UpgradeGroup() const { return FUpgradeGroup; }
    const QString &LogoNonActive() const { return FLogoNonActive; }
    int SortOrder() const { return FSortOrder; }
    bool HasParent() const { return !FParentUpgrade.isEmpty(); }
    QString Title() const;
    QString Description() const;

    int FCostMoney = 0;
    QString FIdentificator;
    int FCostCommands = 0;
    int FBonus = 0;
    QString FParentUpgrade;
    QString FUpgradeGroup;
    QString FLogoNonActive;
    int FSortOrder = 0;
};

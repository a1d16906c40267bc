/*
 * Declares the building record that is read once in its constructor and then only queried. Every
 * accessor returns a stored field as it is. Title and Description look up localized text by the
 * identificator, and IsNeedCustomResource combines the custom cost with the custom resource name.
 */
#pragma once

#include "gamedata/BonusesList.h"
#include "gamedata/Records.h"

#include <QString>

class TGameStream;

// bbNone is the default; only a Type value of WORKSHOP or PRODUCTION, in any letter case, selects
// one of the others.
enum TBuildBonus { bbNone, bbWorkShop, bbProduction };

// A building, from block "main" of a file of ":active:\buildings".
class TBuildInfo : public TUniqueNamedObject
{
public:
    // Null reader: a building with default values.
    TBuildInfo(const QString &AName, TGameStream *AReader);

    // The identificator is the name passed to the constructor; it also forms the localized text
    // keys.
    QString Identificator() const override { return FIdentificator; }
    QString Title() const;
    QString Description() const;
    // A custom resource is paid unless its name is exactly "False".
    bool IsNeedCustomResource() const;

    const TBonusesList &FullBonuses() const { return FBonuses; }
    int SortOrder() const { return FSortOrder; }
    const QString &LogoNonActive() const { return FLogoNonActive; }
    const QString &NeededBuild() const { return FNeededBuild; }
    int CostCustom() const { return FCostCustom; }
    const QString &NeededUpgrade() const { return FNeededUpgrade; }
    int CostCommands() const { return FCostCommands; }
    int CostMoney() const { return FCostMoney; }
    const QString &CustomResource() const { return FCustomResource; }
    TBuildBonus BuildBonus() const { return FBuildBonus; }
    bool CanBeDestroyed() const { return FCanBeDestroyed; }
    const QString &ConsumedResource() const { return FConsumedResource; }
    int ConsumeCount() const { return FConsumeCount; }
    const QString &ResultResource() const { return FResultResource; }
    int ResultCount() const { return FResultCount; }

    // Filled from the same "main" block, before any other key is read.
    TBonusesList FBonuses;
    int FSortOrder = 0;
    QString FIdentificator;
    QString FLogoNonActive;
    QString FNeededBuild;
    int FCostCustom = 0;
    QString FNeededUpgrade;
    int FCostCommands = 0;
    int FCostMoney = 0;
    QString FCustomResource;
    // Stays bbNone unless the Type key chose otherwise. Only bbProduction makes the constructor
    // read the four production fields below.
    TBuildBonus FBuildBonus = bbNone;
    // True both by default and when the CanBeDestroyed key is absent from the file.
    bool FCanBeDestroyed = true;
    // This field and the three after it are read from the ProductionNameFrom, ProductionCountFrom,
    // ProductionNameTo and ProductionCountTo keys only for bbProduction; otherwise they stay empty
    // or 0.
    QString FConsumedResource;
    int FConsumeCount = 0;
    QString FResultResource;
    int FResultCount = 0;
};

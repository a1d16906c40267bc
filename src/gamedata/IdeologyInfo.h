/*
 * Declares an ideology read from a data file: its identificator, image, bonus list and five
 * rule-branch flags, with FullBonuses and Title exposing the bonuses and the localized name.
 */
#pragma once

#include "gamedata/BonusesList.h"
#include "gamedata/Records.h"

#include <array>

class TGameStream;

class TIdeologyInfo : public TUniqueNamedObject
{
public:
    // Reads block "main" (null reader: nothing read).
    TIdeologyInfo(const QString &AName, TGameStream *AReader);

    QString Identificator() const override { return FIdentificator; }
    QString Title() const;
    const TBonusesList &FullBonuses() const { return FBonuses; }

    QString FIdentificator;
    QString FImage;
    std::array<bool, 5> FCanUseRuleBranch {};
    TBonusesList FBonuses;
};

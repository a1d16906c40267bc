#pragma once

#include "gamedata/BonusesList.h"
#include "gamedata/Records.h"

#include <QString>

class TGameStream;

// A building, from a file of ":active:\buildings".
class TBuildInfo : public TUniqueNamedObject
{
public:
    TBuildInfo(const QString &AName, TGameStream *AReader);

    QString Identificator() const override { return FIdentificator; }
    QString Title() const;
    const TBonusesList &FullBonuses() const { return FBonuses; }

    QString FIdentificator;
    int FSortOrder = 0;
    TBonusesList FBonuses;
};

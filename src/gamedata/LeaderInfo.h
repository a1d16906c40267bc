#pragma once

#include "gamedata/BonusesList.h"

#include <QString>

class TGameStream;
class TFractionInfo;

// A faction leader, from a file of ":active:\leaders".
class TLeaderInfo
{
public:
    TLeaderInfo(const QString &AName, TGameStream *AReader);
    virtual ~TLeaderInfo() = default;

    const QString &Identificator() const { return FIdentificator; }
    virtual QString Title() const;
    const TBonusesList &FullBonuses() const { return FBonuses; }

    QString FIdentificator;
    QString FImage;
    QString FIdeology;
    int FIdeologyBonus = 0;
    TBonusesList FBonuses;
};

// An advisor: a leader of one faction, from a block of ":active:\Advisors.ini".
class TAdvisorInfo : public TLeaderInfo
{
public:
    using TLeaderInfo::TLeaderInfo;
    QString Title() const override;

    TFractionInfo *FFraction = nullptr;
};

#pragma once

#include "gamedata/BonusesList.h"
#include "gamedata/Records.h"

#include <QString>

class TGameStream;
class TFractionInfo;

// A faction leader, from block "main" of a file of ":active:\leaders".
class TLeaderInfo
{
public:
    // Null reader: a leader with default values.
    TLeaderInfo(const QString &AName, TGameStream *AReader);
    virtual ~TLeaderInfo() = default;

    const QString &Identificator() const { return FIdentificator; }
    virtual QString Title() const;
    const TBonusesList &FullBonuses() const { return FBonuses; }
    const QString &Image() const { return FImage; }
    const QString &Ideology() const { return FIdeology; }
    int IdeologyBonus() const { return FIdeologyBonus; }

    QString FIdentificator;
    QString FImage;
    QString FIdeology;
    int FIdeologyBonus = 0;
    TBonusesList FBonuses;

protected:
    explicit TLeaderInfo(const QString &AName) : FIdentificator(AName) {}
    // The bonus table and the leader's keys, in the current block.
    void LoadKeys(TGameStream &AReader);
};

// An advisor: a leader of one faction, from the block of ":active:\Advisors.ini"
// named by the advisor.
class TAdvisorInfo : public TLeaderInfo
{
public:
    // Null reader: an advisor of no faction with default values.
    TAdvisorInfo(const QString &AName, const TLoadFraction &AFractionLoader, TGameStream *AReader);
    QString Title() const override;
    TFractionInfo *Fraction() const { return FFraction; }

    // Null when the file names no faction.
    TFractionInfo *FFraction = nullptr;
};

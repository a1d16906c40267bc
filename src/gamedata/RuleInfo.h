#pragma once

#include "gamedata/BonusesList.h"

#include <QString>

#include <array>
#include <memory>

class TGameStream;

// A rule of ":active:\rules.ini": level 1 to 4, branch 1 to 5, numbered
// "Rule-1" to "Rule-20" level by level.
class TRuleInfo
{
public:
    // Reads the block of the rule's identificator (null reader: nothing read).
    TRuleInfo(int ABranch, int ALevel, TGameStream *AReader);

    static QString IdentificatorOf(int ALevel, int ABranch);
    QString Identificator() const { return IdentificatorOf(FLevel, FBranch); }
    QString Title() const;
    const TBonusesList &FullBonuses() const { return FBonuses; }
    int Level() const { return FLevel; }
    int Branch() const { return FBranch; }
    const QString &LogoNonActive() const { return FLogoNonActive; }
    const QString &LogoActive() const { return FLogoActive; }
    const QString &LogoSelected() const { return FLogoSelected; }
    const QString &LogoSelectedActive() const { return FLogoSelectedActive; }

    TBonusesList FBonuses;
    QString FLogoNonActive;
    QString FLogoActive;
    QString FLogoSelected;
    QString FLogoSelectedActive;
    int FLevel = 0;
    int FBranch = 0;
};

constexpr int RuleLevelCount = 4;
constexpr int RuleBranchCount = 5;

// [level - 1][branch - 1].
using TRuleList = std::array<std::array<std::unique_ptr<TRuleInfo>, RuleBranchCount>, RuleLevelCount>;

/*
 * Builds one rule record from its level and branch. When a reader is given, it reads the bonuses
 * and four logo paths from the block named by the rule's identificator; the localized title is
 * looked up by that same identificator.
 */
#include "gamedata/RuleInfo.h"

#include "gamedata/Texts.h"
#include "support/GameStream.h"

TRuleInfo::TRuleInfo(int ABranch, int ALevel, TGameStream *AReader)
    : FLevel(ALevel)
    , FBranch(ABranch)
{
    if (AReader == nullptr)
        return;
    AReader->BeginBlock(Identificator());
    FBonuses.Load(*AReader);
    FLogoNonActive = AReader->ReadStr(QStringLiteral("Img-NonAvailable"));
    FLogoActive = AReader->ReadStr(QStringLiteral("Img-Available"));
    FLogoSelected = AReader->ReadStr(QStringLiteral("Img-NonAvailable-Selected"));
    FLogoSelectedActive = AReader->ReadStr(QStringLiteral("Img-Available-Selected"));
    AReader->EndBlock();
}

QString TRuleInfo::IdentificatorOf(int ALevel, int ABranch)
{
    // Rules are numbered level by level: level 2, branch 3 gives (2 - 1) * 5 + 3 = 8, so "Rule-8".
    return QStringLiteral("Rule-%1").arg((ALevel - 1) * RuleBranchCount + ABranch);
}

QString TRuleInfo::Title() const
{
    return GetLocalizedText(QStringLiteral("[Rules.%1].Name").arg(Identificator()));
}

/*
 * Reads leaders and advisors through the shared LoadKeys: a leader from block "main", an advisor
 * from the block named by the advisor, which also names its faction. Titles come from the
 * localized texts under Leaders or Advisors.
 */
#include "gamedata/LeaderInfo.h"

#include "gamedata/Texts.h"
#include "support/GameStream.h"

TLeaderInfo::TLeaderInfo(const QString &AName, TGameStream *AReader)
    : FIdentificator(AName)
{
    if (AReader == nullptr)
        return;
    AReader->BeginBlock(QStringLiteral("main"));
    LoadKeys(*AReader);
    AReader->EndBlock();
}

void TLeaderInfo::LoadKeys(TGameStream &AReader)
{
    FBonuses.Load(AReader);
    FImage = AReader.ReadStr(QStringLiteral("Img"));
    FIdeologyBonus = AReader.ReadInt(QStringLiteral("IdeologyBonus"));
    FIdeology = AReader.ReadStr(QStringLiteral("Ideology"));
}

QString TLeaderInfo::Title() const
{
    return GetLocalizedText(QStringLiteral("[Leaders.%1].Name").arg(FIdentificator));
}

TAdvisorInfo::TAdvisorInfo(const QString &AName, const TLoadFraction &AFractionLoader, TGameStream *AReader)
    : TLeaderInfo(AName)
{
    if (AReader == nullptr)
        return;
    // The block is named by AName, not "main".
    AReader->BeginBlock(AName);
    LoadKeys(*AReader);
    // Read inside the block but resolved after EndBlock; without a loader FFraction stays null.
    const QString fraction = AReader->ReadStr(QStringLiteral("Fraction"));
    AReader->EndBlock();
    if (AFractionLoader)
        FFraction = AFractionLoader(fraction);
}

QString TAdvisorInfo::Title() const
{
    return GetLocalizedText(QStringLiteral("[Advisors.%1].Name").arg(FIdentificator));
}

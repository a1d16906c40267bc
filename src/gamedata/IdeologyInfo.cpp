/*
 * Builds an ideology from its file's block "main": bonus table, image and five rule-branch flags,
 * with the title looked up by identificator.
 */
#include "gamedata/IdeologyInfo.h"

#include "gamedata/Texts.h"
#include "support/GameStream.h"

TIdeologyInfo::TIdeologyInfo(const QString &AName, TGameStream *AReader)
    : FIdentificator(AName)
{
    if (AReader == nullptr)
        return;
    AReader->BeginBlock(QStringLiteral("main"));
    FBonuses.Load(*AReader);
    FImage = AReader->ReadStr(QStringLiteral("Img"));
    // Keys are numbered from 1: CanUseRule-Rule-1 fills index 0.
    for (int i = 0; i < 5; ++i)
        FCanUseRuleBranch[size_t(i)] = AReader->ReadBool(QStringLiteral("CanUseRule-Rule-%1").arg(i + 1));
    AReader->EndBlock();
}

QString TIdeologyInfo::Title() const
{
    return GetLocalizedText(QStringLiteral("[Ideologies.%1].Name").arg(FIdentificator));
}

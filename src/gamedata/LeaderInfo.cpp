#include "gamedata/LeaderInfo.h"

#include "gamedata/Texts.h"
#include "support/GameStream.h"

TLeaderInfo::TLeaderInfo(const QString &AName, TGameStream *AReader)
    : FIdentificator(AName)
{
    Q_UNUSED(AReader);
}

QString TLeaderInfo::Title() const
{
    return Text(QStringLiteral("[Leaders.%1].Name").arg(FIdentificator));
}

QString TAdvisorInfo::Title() const
{
    return Text(QStringLiteral("[Advisors.%1].Name").arg(FIdentificator));
}

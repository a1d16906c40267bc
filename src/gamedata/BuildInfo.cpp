#include "gamedata/BuildInfo.h"

#include "gamedata/Texts.h"
#include "support/GameStream.h"

TBuildInfo::TBuildInfo(const QString &AName, TGameStream *AReader)
    : FIdentificator(AName)
{
    Q_UNUSED(AReader);
}

QString TBuildInfo::Title() const
{
    return Text(QStringLiteral("[Buildings.%1].Name").arg(FIdentificator));
}

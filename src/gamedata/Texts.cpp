#include "gamedata/Texts.h"

#include "support/Global.h"

QString ExceptionText(int ANumber, const QVariantList &AArgs)
{
    return FormatText(GetLocalizedText(QStringLiteral("[Other].Exception_%1").arg(ANumber)), AArgs);
}

void ReportException(int ANumber, const QVariantList &AArgs)
{
    TGlobal::ShowErrorMessageAsync(ExceptionText(ANumber, AArgs));
}

#include "gamedata/Texts.h"

#include "config/TextTables.h"
#include "support/Global.h"

QString Text(const QString &AKey)
{
    return GetLocalizedText(AKey);
}

QString MapText(const QString &AKey)
{
    return GetMapLocalizedText(AKey);
}

void SetText(const QString &AKey, const QString &AValue)
{
    SetLocalizedText(AKey, AValue);
}

QString ExceptionText(int ANumber, const QVariantList &AArgs)
{
    return FormatText(GetLocalizedText(QStringLiteral("[Other].Exception_%1").arg(ANumber)), AArgs);
}

void ReportException(int ANumber, const QVariantList &AArgs)
{
    TGlobal::ShowErrorMessageAsync(ExceptionText(ANumber, AArgs));
}

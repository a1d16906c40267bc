/*
 * Builds the game data's message strings: numbered exception texts come from the localized tables
 * and are formatted with their arguments, and ReportException hands that text to the problem list
 * under its code. The GameDataTexts functions return fixed wording.
 */
#include "gamedata/Texts.h"

#include "config/ProblemReports.h"
#include "config/TextFormat.h"

QString ExceptionText(int ANumber, const QVariantList &AArgs)
{
    // ANumber 12 looks up "[Other].Exception_12" and fills it with AArgs.
    return FormatText(GetLocalizedText(QStringLiteral("[Other].Exception_%1").arg(ANumber)), AArgs);
}

void ReportException(int ANumber, const QVariantList &AArgs, const TProblemPlace &APlace)
{
    ReportProblem(ExceptionProblemCode(ANumber), ExceptionText(ANumber, AArgs), APlace);
}

namespace GameDataTexts {

QString DuplicatesNotAllowed()
{
    return QStringLiteral("Duplicates not allowed");
}

QString EventWithoutSound(const QString &ATitle)
{
    return FormatText(QStringLiteral("В событии %s должен быть звук, но файл не указан"), {ATitle});
}

QString NotAProposal()
{
    return QStringLiteral("Не является предложением");
}

QString NotUnilateral()
{
    return QStringLiteral("Не является односторонним");
}

QString AreasWithoutPixel(const QString &AFileName, int AUnpainted, int AAreas, int AFirst)
{
    // "map.bt", 2, 10, 7 give "map.bt: 2 of the 10 areas have no pixel, the first is area 7".
    return QStringLiteral("%1: %2 of the %3 areas have no pixel, the first is area %4")
        .arg(AFileName)
        .arg(AUnpainted)
        .arg(AAreas)
        .arg(AFirst);
}

} // namespace GameDataTexts

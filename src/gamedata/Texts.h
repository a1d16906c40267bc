#pragma once

#include "config/TextTables.h"
#include "support/Problems.h"

#include <QString>
#include <QVariantList>

// Load-error reports whose wording lives under "[Other].Exception_" + number:
// the text formatted with AArgs, and handing that line to the load-error
// list under the code "E" + number, at APlace.
QString ExceptionText(int ANumber, const QVariantList &AArgs);
void ReportException(int ANumber, const QVariantList &AArgs, const TProblemPlace &APlace = {});

// The data model's other texts: the system's own messages exactly as shown,
// and the wording of this tool's own reports.
namespace GameDataTexts {

QString DuplicatesNotAllowed();
QString EventWithoutSound(const QString &ATitle); // "В событии %s должен быть звук, но файл не указан"
QString NotAProposal();                           // "Не является предложением"
QString NotUnilateral();                          // "Не является односторонним"
QString AreasWithoutPixel(const QString &AFileName, int AUnpainted, int AAreas, int AFirst);

} // namespace GameDataTexts

#pragma once

#include "config/TextTables.h"

#include <QString>
#include <QVariantList>

// Load-error reports whose wording lives under "[Other].Exception_" + number:
// the text formatted with AArgs, and handing that line to the load-error list.
QString ExceptionText(int ANumber, const QVariantList &AArgs);
void ReportException(int ANumber, const QVariantList &AArgs);

#pragma once

#include "config/TextFormat.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The data model's view of the localization texts: look-ups with their
// fallbacks, writing a text into the current locale, and the load-error
// reports whose wording lives under "[Other].Exception_" + number.
QString Text(const QString &AKey);
QString MapText(const QString &AKey);
void SetText(const QString &AKey, const QString &AValue);

// Formats the text of "[Other].Exception_" + ANumber with AArgs and hands the
// line to the load-error list.
void ReportException(int ANumber, const QVariantList &AArgs);
QString ExceptionText(int ANumber, const QVariantList &AArgs);

#pragma once

#include "support/Problems.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

// The written forms of a problem that tools read: the command line's
// formats and the problems view's copy.

// "path:line: severity: message [code]" as compilers write it (editors and
// review tools read it): the file's virtual name stands in for a path it
// lacks, "velmora-mod" for a file; no ":line" when it is not known. One
// line whatever the message holds.
QString GccLine(const TProblem &AProblem);
// A GitHub Actions workflow command, shown as an annotation:
// "::error file=PATH,line=N,title=CODE::message" (or ::warning), PATH
// relative to ACurrentFolder when the file lies below it; file and line
// only when known.
QString GitHubLine(const TProblem &AProblem, const QString &ACurrentFolder);
// code, severity, message and, where known, file, path, section, key,
// line, zone and item.
QJsonObject ProblemJson(const TProblem &AProblem);
// AText with its line breaks as spaces: one report is one line.
QString SingleLine(QString AText);
// The problems as GccLine gives them, one per line.
QString ProblemsText(const QVector<TProblem> &AProblems);

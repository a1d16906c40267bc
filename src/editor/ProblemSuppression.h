#pragma once

#include "support/Problems.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The problems a modder has accepted: codes, or codes in the files that
// match a mask. They come from the file "velmora-check.ini" of the
// scenario's folder, section [Ignore], one per line ("E76", or
// "zone-picture-missing=map\*.ini;*.csv": a wildcard mask, ";" between masks,
// matches a file's name or its path below ":active:\" in any letter case,
// "*" not crossing folders), and from the command line.
class TProblemSuppression
{
public:
    static const QString FileName;

    // AMasks empty: the code in every file.
    void AddCode(const QString &ACode, const QString &AMasks = QString());
    // The [Ignore] lines of an INI text; returns the codes no problem has.
    QStringList AddFile(const QByteArray &ABytes);
    // The file of the open scenario's folder, when it has one; returns the
    // codes no problem has.
    QStringList AddScenarioFile();
    bool Suppresses(const TProblem &AProblem) const;
    bool IsEmpty() const { return FRules.isEmpty(); }

private:
    struct TRule {
        QString Code;
        QString Masks;
    };
    QVector<TRule> FRules;
};

#pragma once

#include <QString>
#include <QStringList>

// The scenarios opened last ("campaign\scenario"), newest first, kept in
// the editor's settings between runs.
class TRecentScenarios
{
public:
    static constexpr int MaxCount = 10;

    static QStringList List();
    // AEntry goes first; an entry naming the same scenario (any letter
    // case) leaves its old place; the oldest beyond MaxCount fall off.
    static void Add(const QString &AEntry);
    // The list with AEntry added, as Add keeps it.
    static QStringList Added(QStringList AList, const QString &AEntry);
};

/*
 * Keeps the recent-scenario list as one string list under a single settings key; reads drop empty
 * entries and cap the list at MaxCount.
 */
#include "shell/RecentScenarios.h"

#include <QSettings>

namespace {

const QString Key = QStringLiteral("RecentScenarios");

} // namespace

QStringList TRecentScenarios::List()
{
    QStringList list = QSettings().value(Key).toStringList();
    // Empty entries are removed before the cap, so they never take one of the MaxCount places.
    list.removeAll(QString());
    return list.mid(0, MaxCount);
}

void TRecentScenarios::Add(const QString &AEntry)
{
    QSettings().setValue(Key, Added(List(), AEntry));
}

QStringList TRecentScenarios::Added(QStringList AList, const QString &AEntry)
{
    AList.removeIf([&](const QString &AOld) { return AOld.compare(AEntry, Qt::CaseInsensitive) == 0; });
    AList.prepend(AEntry);
    return AList.mid(0, MaxCount);
}

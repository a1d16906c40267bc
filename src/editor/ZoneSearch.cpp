/*
 * Turns typed text into zone numbers from 1: a leading number, alone or before a colon, picks that
 * zone first, and when the whole text equals that zone's offered line the search ends there.
 * Otherwise every other zone whose title holds the text in any letter case follows.
 */
#include "editor/ZoneSearch.h"

#include "gamedata/ScenarioInfo.h"

QVector<int> TZoneSearch::Find(const TScenarioInfo &AScenario, const QString &AText)
{
    QVector<int> result;
    const QString text = AText.trimmed();
    if (text.isEmpty())
        return result;
    const auto &zones = AScenario.GetZonesList();
    // A chosen line "12: Title" names its zone.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    bool isNumber = false;
    const int number = (colon > 0 ? text.left(colon) : text).trimmed().toInt(&isNumber);
    if (isNumber && number >= 1 && number <= zones.size()) {
        result.append(number);
        // With zone 12 titled "Bar", "12: bar" gives {12} alone, while "12" gives 12 and then each
        // other zone whose title holds "12".
        if (colon > 0 && MatchLine(AScenario, number).compare(text, Qt::CaseInsensitive) == 0)
            return result;
    }
    for (int k = 1; k <= zones.size(); ++k)
        if (k != (result.isEmpty() ? 0 : result.first()) && zones[k - 1]->Title().contains(text, Qt::CaseInsensitive))
            result.append(k);
    return result;
}

QString TZoneSearch::MatchLine(const TScenarioInfo &AScenario, int AZone)
{
    return QStringLiteral("%1: %2").arg(AZone).arg(AScenario.GetZonesList()[AZone - 1]->Title());
}

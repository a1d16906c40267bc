#pragma once

#include <QString>
#include <QVector>

class TScenarioInfo;

// Finding a zone by what a modder types: its number, or a part of its
// title in any letter case.
class TZoneSearch
{
public:
    // Zones (from 1) matching AText: the zone of that number first (also
    // for a line "12: Title" as Matches offers it), then every zone whose
    // title holds the text, in zone order. Nothing for blank text.
    static QVector<int> Find(const TScenarioInfo &AScenario, const QString &AText);
    // The line offered for zone AZone: "12: Title".
    static QString MatchLine(const TScenarioInfo &AScenario, int AZone);
};

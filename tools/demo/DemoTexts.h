#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The texts of the demo in both languages, gathered per table and written
// at the end as the CSV text tables of each locale.
class TDemoTexts
{
public:
    enum TTable { ttGame, ttScenario, ttMap };
    static const QStringList &Locales(); // "ruRu", "enUS"

    void Add(TTable ATable, const QString &AKey, const QString &ARussian, const QString &AEnglish);
    bool Contains(TTable ATable, const QString &AKey) const { return FTables[ATable].contains(AKey.toLower()); }
    // The game's messages: load-error texts, statistics lines, artifact names.
    void AddCommonTexts();
    // Writes each table of each locale through the file manager: the game's
    // to "locale\<loc>\Messages.csv", the scenario's to AScenarioFolder +
    // "\locale\<loc>\Messages.csv", the map's to AMapFolder +
    // "\locale\<loc>\MapMessages.csv".
    void Save(const QString &AScenarioFolder, const QString &AMapFolder) const;

private:
    struct TEntry {
        QString Key;
        QString Russian;
        QString English;
    };
    QMap<QString, TEntry> FTables[3];
};

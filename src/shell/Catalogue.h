#pragma once

#include <QString>
#include <QStringList>

// The scenario catalogue's logic: the campaign roots, the list of every
// scenario under them, and the checks and folder of a new scenario.
class TCatalogue
{
public:
    // The game's own campaigns first, then "addons", then "mods" (the user's).
    static const QStringList &CampaignRoots();
    // Entries root + "\" + scenario folder, roots in order, folders sorted.
    static QStringList ListScenarios();
    // The message that refuses ANewName, or "" when a scenario may have it.
    static QString CheckNewScenarioName(const QString &ANewName);
    // Creates the (empty) folder of the scenario in the user's campaigns
    // folder, letter case kept; raises with the message of the check.
    static void CreateNewScenario(const QString &ANewName);
    // Splits an entry into its campaign and scenario names.
    static bool SplitEntry(const QString &AEntry, QString &ACampaign, QString &AScenario);
};

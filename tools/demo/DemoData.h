#pragma once

#include <QString>

// What one run wrote, for the report and for callers that open the scenario.
struct TDemoDataSummary {
    QString DataRoot;
    QString DocumentsFolder;
    QString Campaign;
    QString Scenario;
    QString Map;
    int Zones = 0;
    int Goods = 0;
    int Factions = 0;
    int Ideologies = 0;
    int Traders = 0;
    int Width = 0;
    int Height = 0;
};

// Writes a deterministic demo data root to AOutDir/data and an empty
// documents folder (the user folder "Velmora") to AOutDir/docs. With ALarge
// the data is the big benchmark fixture. A previous AOutDir/data written by
// this generator is replaced; any other non-empty AOutDir/data is refused.
// Uses the process-wide file manager, which must not exist yet; raises
// EBaseException on failure.
TDemoDataSummary GenerateDemoData(const QString &AOutDir, bool ALarge);

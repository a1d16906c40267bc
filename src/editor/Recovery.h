#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class TMainData;

// What a recovery folder holds about the project it was written from.
struct TRecoveryInfo {
    QString Campaign;
    QString Scenario;
    QDateTime Written;
    // Items deleted since the last save: their files are still in the scenario.
    QStringList DeletedGoods;
    // The map's files among those kept: map.bt, and the terrain picture's
    // name below the scenario's folder ("" when neither was kept).
    bool Bitmap = false;
    QString Terrain;
    // The scenario's files (names, sizes, times) when the recovery was written.
    QString Fingerprint;
    // The folder that holds the recovery (Find fills it).
    QString Folder;
};

// One file a save would write: its name below the scenario's folder ("\"
// separated, lower-case) and its contents.
struct TRecoveryFile {
    QString Name;
    QByteArray Data;
};
using TRecoveryFiles = QVector<TRecoveryFile>;

// The recovery copy of an open project: what a save would write, kept in a
// folder under the user folder (never in the scenario) so that the edits
// survive a crash. Writing it leaves the scenario's files and the project's
// changed state alone; restoring opens the scenario with the recovered files
// in place and the project marked changed.
class TRecovery
{
public:
    // UserFolder() + "recovery": the recovery in use.
    static QString Folder();
    // Main thread: what a save would write, taken in memory through the data
    // module's own save steps (no file is written), with the description of
    // the recovery but for its fingerprint and folder: every file the save
    // writes, map.bt and the terrain picture included when it would write
    // them. All of the disk work is Commit's.
    static TRecoveryFiles Capture(TMainData &AData, TRecoveryInfo &AInfo);
    // Any thread (only the given copies are read): writes the files into a
    // staging folder beside Folder(), fingerprints the scenario, describes
    // the folder and puts it in the place of the recovery before it.
    static void Commit(const TRecoveryFiles &AFiles, TRecoveryInfo AInfo);
    // The recovery a run left behind.
    static std::optional<TRecoveryInfo> Find();
    // The scenario's files differ from those the recovery was written over.
    static bool ScenarioChangedSince(const TRecoveryInfo &AInfo);
    // Opens the recovery's scenario with its files over the scenario's own;
    // the project is then changed, and saving writes the recovered state,
    // the map files it held included.
    static void Restore(TMainData &AData, const TRecoveryInfo &AInfo);
    static void Remove();
    static QString Fingerprint(const QString &ACampaign, const QString &AScenario);
};

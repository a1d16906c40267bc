#pragma once

#include <QString>
#include <QStringList>

// Files of the open scenario as the file chooser sees them: the merged
// ":active:\" folder and the scenario's own folder, where a file added from
// disk lands so that it shows under ":active:\".
namespace TScenarioFiles {

// One entry of a folder listing: a name without folder, lower case.
struct TEntry {
    QString Name;
    bool Folder = false;
};

// The folders (all of them) and the files matching AMask of ":active:\" +
// AFolder (AFolder relative, "" or ending with "\"): folders first, each
// group sorted without regard to letter case.
QList<TEntry> ListActiveFolder(const QString &AFolder, const QString &AMask);

// The canonical form of a name relative to ":active:\" ("\" separators,
// lower case, "." and ".." resolved).
QString CanonicalName(const QString &AName);

// Whether the disk file lies inside the data root or the user's folder: a
// file the game already has, which a copy would duplicate.
bool IsStandardFile(const QString &ADiskFile);

// The virtual name in the scenario's own folder of ARelative (relative to
// ":active:\"): what shows as ":active:\" + ARelative once it is there.
QString ScenarioFileName(const QString &ARelative);
bool ScenarioFileExists(const QString &ARelative);
// Copies the disk file to ScenarioFileName(ARelative) through the file
// manager (raises its error).
void CopyIntoScenario(const QString &ADiskFile, const QString &ARelative);

} // namespace TScenarioFiles

#pragma once

#include <QString>
#include <QStringList>


class TMainData;

// Saving the open project as a new scenario of the user's campaign "mods":
// the scenario's own folder (pictures, sounds, map folder, every file) is
// copied, the project goes on as the copy's and the save then writes the
// edits into the copy only. The original scenario is never written.
class TScenarioSaveAs
{
public:
    // The message that refuses ANewName for the open project ("" when it may have it).
    static QString CheckName(const TMainData &AData, const QString &ANewName);
    // Copies, re-points and saves through the data module's one save. A refused name or a failed copy raises and leaves the
    // project as it was (a copy half made is removed); a failing save
    // raises with the project already pointing at the copy, still changed.
    static void SaveAs(TMainData &AData, const QString &ANewName);
    // Copies every file of the virtual folder ASource (all layers merged)
    // below the disk folder ATarget.
    static void CopyFolder(const QString &ASource, const QString &ATarget);
    // Every file below the virtual folder AFolder (all layers merged),
    // relative to it, "\" separated.
    static QStringList FolderFiles(const QString &AFolder);
};

#pragma once

#include <QString>
#include <QStringList>

// The program's entry sequence up to the windows, shared by the editor and
// the command line: the file manager on the data root, the user folders, the
// ":active:" plan, the locale and the default texts.
//
// Switches of this port beside the game's own: "/data DIR" (the data root,
// default "data" beside the executable) and "/documents DIR" (the documents
// folder, default the system's documents location).
struct TStartUpPaths {
    QString DataRoot;
    QString DocumentsFolder;
};

TStartUpPaths StartUpPaths(const QStringList &AArguments, const QString &AExecutableFolder);
void StartUp(const QStringList &AArguments, const QString &AExecutableFolder);
// Frees the file manager (disconnecting everything).
void ShutDown();

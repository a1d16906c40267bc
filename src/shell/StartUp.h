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
    bool DocumentsGiven = false; // by "/documents", not the system's default
};

TStartUpPaths StartUpPaths(const QStringList &AArguments, const QString &AExecutableFolder);
// Raises EFileNotFoundException when a documents folder given by
// "/documents" is no folder: a mistyped path must not get a user folder
// tree made at it (the system's documents folder may be made).
void CheckDocumentsFolder(const TStartUpPaths &APaths);
// The same, and the data root must be a folder: for the command line, which
// can do nothing without it (the editor starts and says so).
void CheckStartUpPaths(const TStartUpPaths &APaths);
// Checks the documents folder first (CheckDocumentsFolder). Without
// ACreateUserFolders the user folders are not made where they are missing
// (for work that only reads).
void StartUp(const QStringList &AArguments, const QString &AExecutableFolder, bool ACreateUserFolders = true);
// Frees the file manager (disconnecting everything).
void ShutDown();

#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TGameStream;

// The data model's access to the scenario's files, all through the file
// manager: INI resources (released when the pointer goes), listings of a
// kind's folder, and plain streams.
std::unique_ptr<TGameStream> OpenIniResource(const QString &AFileName);
// The INI resources of AFileNames, in that order, their files read ahead in
// parallel (a folder of records, or several large files needed together).
std::vector<std::unique_ptr<TGameStream>> OpenIniResources(const QStringList &AFileNames);
// Section names of an INI resource opened with OpenIniResource, in file order.
QStringList IniSections(TGameStream &AIni);
// Files of AFolder matching AMask, as full virtual names, in listing order.
QStringList ListFiles(const QString &AFolder, const QString &AMask = QStringLiteral("*.ini"));
bool DataFileExists(const QString &AFileName);
// A folder by that name in some layer (where a file was expected).
bool DataFolderExists(const QString &AFileName);
std::unique_ptr<QIODevice> OpenDataStream(const QString &AFileName);
// A file's name without its folder ("\\" or "/" separated).
QString FileNameOf(const QString &AFileName);
// A listed file's name without folder and extension: a record's identificator.
QString IdentificatorOf(const QString &AFileName);

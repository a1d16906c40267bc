#pragma once

#include <QString>

// Every text the file manager, the name cache, the masks and the zip
// add-ons raise: the system's own messages exactly as shown, and the
// wording of this tool's own errors. Failed file operations use the one
// form of SupportTexts::InOutError.
namespace VfsTexts {

// "Есть файл с названием: <path>. Нельзя создать папку с таким же названием."
QString FileWhereFolderGoes(const QString &APath);
// "Есть каталог с названием: <name>. Нельзя создать файл с таким же названием."
QString FolderWhereFileGoes(const QString &AName);
QString FileAlreadyThere(const QString &AName); // "Уже есть файл с названием: " + name
QString RealFileNotFound(const QString &AName); // "Файл не найден:" + name
QString CannotCreateFile();                     // "Can't create file"
QString FileLinkMustExist();
QString NoFileManager();
QString AddOnFileNotCached(const QString &APath);
QString FileNotCached(const QString &AName);
QString BatchOutOfOrder(); // "Error Message"
QString DeletingFromAddOn();
QString WrongEscapeSymbolsCount();
QString WriteNotSupported();
QString TooLarge(const QString &AName, qint64 ASize, qint64 AMaxSize);
QString NoFolderForFile();
// A write other than a whole-file replacement while the thread's writes are captured.
QString WriteWhileCapturing(const QString &AName);
// A file read in one go: its virtual name, where it lies and the disk's reason.
QString CannotOpenFile(const QString &AName, const QString &ARealPath, const QString &AReason);
QString CannotReadFile(const QString &AName, const QString &ARealPath, const QString &AReason);
// The disk's reason with the real path of a virtual name.
QString OnDisk(const QString &AReason, const QString &ARealPath);
// Zip archives: the reader's reason after the archive's (or member's) name.
QString ZipError(const QString &AName, const QString &AReason);
QString ZipSizeDoesNotFit(const QString &AArchive, const QString &AMember);

} // namespace VfsTexts

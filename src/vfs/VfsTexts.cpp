/*
 * Builds the message texts that the file-system code reports, one function per message, each
 * returning a new QString. Some texts are in Russian and some in English. Those that carry values
 * put names, paths and sizes in through concatenation or QString::arg.
 */
#include "vfs/VfsTexts.h"

namespace VfsTexts {

QString FileWhereFolderGoes(const QString &APath)
{
    // The path sits between two fixed Russian phrases, with no quoting added.
    return QStringLiteral("Есть файл с названием: ") + APath
           + QStringLiteral(". Нельзя создать папку с таким же названием.");
}

QString FolderWhereFileGoes(const QString &AName)
{
    return QStringLiteral("Есть каталог с названием: ") + AName
           + QStringLiteral(". Нельзя создать файл с таким же названием.");
}

QString FileAlreadyThere(const QString &AName)
{
    return QStringLiteral("Уже есть файл с названием: ") + AName;
}

QString RealFileNotFound(const QString &AName)
{
    return QStringLiteral("Файл не найден:") + AName;
}

QString CannotCreateFile()
{
    return QStringLiteral("Can't create file");
}

QString FileLinkMustExist()
{
    return QStringLiteral("FileLink must exists");
}

QString NoFileManager()
{
    return QStringLiteral("The file manager is not created");
}

QString AddOnFileNotCached(const QString &APath)
{
    return QStringLiteral("Addon file not cashed: %1").arg(APath);
}

QString FileNotCached(const QString &AName)
{
    return QStringLiteral("File not cached: %1").arg(AName);
}

QString BatchOutOfOrder()
{
    return QStringLiteral("Error Message");
}

QString DeletingFromAddOn()
{
    return QStringLiteral("Deleting a file from the addon is not yet implemented.");
}

QString WrongEscapeSymbolsCount()
{
    return QStringLiteral("Wrong escape symbols count");
}

QString WriteNotSupported()
{
    return QStringLiteral("Write to file not supported");
}

QString TooLarge(const QString &AName, qint64 ASize, qint64 AMaxSize)
{
    // %4 shifts the limit right by 20 bits, giving whole MiB rounded down: 16777216 gives 16.
    return QStringLiteral("%1 is too large: %2 bytes, a text data file may have at most %3 bytes (%4 MiB)")
        .arg(AName)
        .arg(ASize)
        .arg(AMaxSize)
        .arg(AMaxSize >> 20);
}

QString NoFolderForFile()
{
    return QStringLiteral("no folder can be made for it");
}

QString WriteWhileCapturing(const QString &AName)
{
    return QStringLiteral("%1 cannot be written while the writes are captured").arg(AName);
}

QString CannotOpenFile(const QString &AName, const QString &ARealPath, const QString &AReason)
{
    // The multi-argument arg fills %1 to %3 in one pass, so a "%" inside a name or reason is not
    // replaced again.
    return QStringLiteral("Cannot open file \"%1\" (%2). %3").arg(AName, ARealPath, AReason);
}

QString CannotReadFile(const QString &AName, const QString &ARealPath, const QString &AReason)
{
    return QStringLiteral("Cannot read file \"%1\" (%2). %3").arg(AName, ARealPath, AReason);
}

QString OnDisk(const QString &AReason, const QString &ARealPath)
{
    // The reason comes first, followed by the real path in parentheses.
    return QStringLiteral("%1 (%2)").arg(AReason, ARealPath);
}

QString ZipError(const QString &AName, const QString &AReason)
{
    return QStringLiteral("%1: %2").arg(AName, AReason);
}

QString ZipSizeDoesNotFit(const QString &AArchive, const QString &AMember)
{
    return QStringLiteral("%1: %2: the recorded size does not fit the archive").arg(AArchive, AMember);
}

} // namespace VfsTexts

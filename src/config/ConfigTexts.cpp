/*
 * Builds the message texts that INI reading and text-table reading show or raise. The first four
 * functions join fixed Russian phrases with the given names by concatenation. The rest fill
 * English templates through QString::arg or extend a text from SupportTexts.
 */
#include "config/ConfigTexts.h"

#include "support/SupportTexts.h"

namespace ConfigTexts {

QString IniFileNotFound(const QString &AFileName)
{
    return QStringLiteral("Файл ") + AFileName + QStringLiteral(" не найден!");
}

QString ValueNotFound(const QString &AFileName, const QString &ASection, const QString &AName)
{
    return QStringLiteral("В файле ") + AFileName + QStringLiteral(" в секции ") + ASection
           + QStringLiteral(" не найден параметр ") + AName;
}

QString InvalidValue(const QString &AFileName, const QString &ASection, const QString &AName,
                     const QString &AProblem, const QString &AValue)
{
    return QStringLiteral("В файле ") + AFileName + QStringLiteral(" в секции ") + ASection
           + QStringLiteral(" неверное значение параметра ") + AName + QStringLiteral(" (") + AProblem
           + QStringLiteral("): ") + AValue;
}

QString NotANumber()
{
    return QStringLiteral("не число");
}

QString CountTooLarge(const QString &AFileName, const QString &ASection, const QString &AName, qint64 ACount,
                      int AEntries)
{
    // File, section and key fill %1 to %3 in one call. The count then fills %4 and the number of
    // entries read fills %5.
    return QStringLiteral("%1, section %2: %3=%4 is more than the file holds (entries read: %5)")
        .arg(AFileName, ASection, AName)
        .arg(ACount)
        .arg(AEntries);
}

QString NotATextFile(const QString &AFileName, qint64 ALine, uint ACode)
{
    // The character code is printed as at least two lower-case hex digits padded with '0', so a
    // tab gives "09". The line number stays decimal.
    return QStringLiteral("%1 is not a text file: line %2 holds the control character 0x%3")
        .arg(AFileName)
        .arg(ALine)
        .arg(ACode, 2, 16, QLatin1Char('0'));
}

QString FolderNotRead(const QString &AFileName)
{
    // Appends to the shared folder message from SupportTexts rather than wording the folder case
    // again.
    return SupportTexts::IsAFolder(AFileName) + QStringLiteral(": its values are not read");
}

QString TableLineSkipped(const QString &AFileName, int ALine, const QString &AWhy)
{
    // The file, the line number and the reason are filled in that order. AWhy is usually one of
    // the two texts below.
    return QStringLiteral("%1, line %2: %3, the line is skipped").arg(AFileName).arg(ALine).arg(AWhy);
}

QString TableKeyRepeated(const QString &AKey)
{
    return QStringLiteral("the key %1 was given before").arg(AKey);
}

QString TableLineWithoutSeparator()
{
    return QStringLiteral("no \";\" between a key and its text");
}

} // namespace ConfigTexts

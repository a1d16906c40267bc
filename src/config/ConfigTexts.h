#pragma once

#include <QString>

// Every text the INI resources and the text tables show or raise: the
// system's own messages exactly as the game's tools word them, and the
// wording of this tool's own reports.
namespace ConfigTexts {

// "Файл <name> не найден!"
QString IniFileNotFound(const QString &AFileName);
// "В файле <file> в секции <section> не найден параметр <key>"
QString ValueNotFound(const QString &AFileName, const QString &ASection, const QString &AName);
// "В файле <file> в секции <section> неверное значение параметра <key> (<problem>): <value>"
QString InvalidValue(const QString &AFileName, const QString &ASection, const QString &AName,
                     const QString &AProblem, const QString &AValue);
QString NotANumber(); // "не число"
QString CountTooLarge(const QString &AFileName, const QString &ASection, const QString &AName, qint64 ACount,
                      int AEntries);
QString NotATextFile(const QString &AFileName, qint64 ALine, uint ACode);
QString FolderNotRead(const QString &AFileName);

// Lines of a text table that are skipped while reading it.
QString TableLineSkipped(const QString &AFileName, int ALine, const QString &AWhy);
QString TableKeyRepeated(const QString &AKey);
QString TableLineWithoutSeparator();

} // namespace ConfigTexts

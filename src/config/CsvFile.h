#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The text tables' CSV: no header, ";" between fields, a field that begins
// with a double quote runs to the next undoubled one, "||" in a text is a
// line break. Field 1 is the key, field 2 the text, the rest is ignored.

struct TCsvEntry
{
    QString Key;
    QString Text;
};

// Every field of one line.
QStringList SplitCsvLine(QStringView ALine);

// Calls AEntry with the key, the text and the line number (from 1) of every
// line that has at least two fields, in file order. Other lines are skipped;
// ASkipped, when given, hears the number of each that is not blank.
void ParseCsvText(QStringView AText, const std::function<void(QString &&AKey, QString &&AText, int ALine)> &AEntry,
                  const std::function<void(int ALine)> &ASkipped = {});

// The bytes of a whole file, decoded by their byte-order mark.
QVector<TCsvEntry> ParseCsv(const QByteArray &ABytes);

// A field as written: quoted, inner quotes doubled, when it holds ";" or a
// double quote; a line break in it becomes "||" when AIsText.
QString CsvField(const QString &AValue, bool AIsText);

// The file: one line "key;text" per entry, sorted without regard to case,
// each ended by CR LF, UTF-8 with a byte-order mark.
QByteArray WriteCsv(const QVector<TCsvEntry> &AEntries);

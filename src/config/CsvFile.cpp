/*
 * Reads and writes the two-column text tables. ParseCsvText cuts the decoded text into lines, and
 * ReadField splits each line into fields, of which only the key and the text reach the callback.
 * ParseCsv gathers those pairs into entries. WriteCsv goes the other way through CsvField, then
 * sorts the lines and encodes them as UTF-8. Line breaks inside a text travel as "||" in the file
 * and become CR LF again on reading.
 */
#include "config/CsvFile.h"

#include "config/TextCodec.h"

#include <algorithm>

namespace {

const QChar Quote = QLatin1Char('"');
const QChar Separator = QLatin1Char(';');

// Reads the field that starts at APos and moves APos to the next field;
// AMore tells whether another field follows.
QString ReadField(QStringView ALine, qsizetype &APos, bool &AMore)
{
    const qsizetype size = ALine.size();
    // Quoted field, for example `"a""b";c`: this yields `a"b`, leaves APos on "c" and sets AMore.
    if (APos < size && ALine[APos] == Quote) {
        QString field;
        qsizetype pos = APos + 1;
        while (true) {
            const qsizetype quote = ALine.indexOf(Quote, pos);
            // An unclosed quote takes the rest of the line, separators included, and ends the
            // line's fields.
            if (quote < 0) { // no closing quote: the field runs to the end
                field.append(ALine.mid(pos));
                APos = size;
                AMore = false;
                return field;
            }
            field.append(ALine.mid(pos, quote - pos));
            // A doubled quote inside the quotes stands for one literal quote, and the scan resumes
            // after the pair.
            if (quote + 1 < size && ALine[quote + 1] == Quote) {
                field.append(Quote);
                pos = quote + 2;
                continue;
            }
            APos = quote + 1;
            break;
        }
        // A closing quote at the very end of the line means no further field. Otherwise the ";" is
        // skipped only when it follows the quote directly, so `"ab"cd;e` reads as "ab", "cd", "e".
        if (APos >= size) {
            AMore = false;
        } else {
            // Text after the closing quote, up to the next ";", is a field
            // of its own.
            AMore = true;
            if (ALine[APos] == Separator)
                ++APos;
        }
        return field;
    }
    // Unquoted fields are not trimmed. "a;" gives "a" with AMore set, and the next call returns an
    // empty last field.
    const qsizetype separator = ALine.indexOf(Separator, APos);
    if (separator < 0) {
        QString field = ALine.mid(APos).toString();
        APos = size;
        AMore = false;
        return field;
    }
    QString field = ALine.mid(APos, separator - APos).toString();
    APos = separator + 1;
    AMore = true;
    return field;
}

QString TextFromFile(QString AText)
{
    // Only texts that hold "||" are rewritten, so "a||b" becomes "a", CR LF, "b".
    if (AText.contains(QLatin1String("||")))
        AText.replace(QLatin1String("||"), QLatin1String("\r\n"));
    return AText;
}

} // namespace

QStringList SplitCsvLine(QStringView ALine)
{
    QStringList fields;
    qsizetype pos = 0;
    // more starts true, so an empty line still yields one empty field.
    bool more = true;
    while (more)
        fields.append(ReadField(ALine, pos, more));
    return fields;
}

void ParseCsvText(QStringView AText, const std::function<void(QString &&, QString &&, int)> &AEntry,
                  const std::function<void(int)> &ASkipped)
{
    const qsizetype size = AText.size();
    qsizetype pos = 0;
    int number = 0;
    while (pos < size) {
        // Every line is counted, blank ones included, so the numbers match the line numbers of a
        // text editor, starting from 1.
        ++number;
        qsizetype end = pos;
        while (end < size && AText[end] != QLatin1Char('\r') && AText[end] != QLatin1Char('\n'))
            ++end;
        const QStringView line = AText.mid(pos, end - pos);
        pos = end;
        // CR LF, a lone CR and a lone LF each end one line. A text that ends in a break produces
        // no extra empty line.
        if (pos < size && AText[pos++] == QLatin1Char('\r') && pos < size && AText[pos] == QLatin1Char('\n'))
            ++pos;

        qsizetype fieldPos = 0;
        bool more = false;
        // Only the first two fields are read; anything after the second ";" is never looked at.
        QString key = ReadField(line, fieldPos, more);
        if (!more) { // fewer than two fields: no entry
            // Blank lines are layout; anything else is content a save would drop.
            if (ASkipped && !line.trimmed().isEmpty())
                ASkipped(number);
            continue;
        }
        QString text = ReadField(line, fieldPos, more);
        AEntry(std::move(key), TextFromFile(std::move(text)), number);
    }
}

QVector<TCsvEntry> ParseCsv(const QByteArray &ABytes)
{
    QVector<TCsvEntry> entries;
    // No ASkipped is passed, so lines without a text are dropped silently. The line number is
    // ignored.
    ParseCsvText(DecodeText(ABytes), [&](QString &&AKey, QString &&AText, int) {
        entries.append(TCsvEntry{std::move(AKey), std::move(AText)});
    });
    return entries;
}

QString CsvField(const QString &AValue, bool AIsText)
{
    QString value = AValue;
    // Line breaks are turned into "||" before quoting is decided. Keys (AIsText false) keep any
    // break as it is.
    if (AIsText && (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')))) {
        // CR LF is replaced first, so that one break becomes a single "||" rather than two.
        value.replace(QLatin1String("\r\n"), QLatin1String("||"));
        value.replace(QLatin1Char('\r'), QLatin1String("||"));
        value.replace(QLatin1Char('\n'), QLatin1String("||"));
    }
    if (!value.contains(Separator) && !value.contains(Quote))
        return value;
    // Example: `say "hi"` is written as `"say ""hi"""`, and `a;b` as `"a;b"`.
    value.replace(Quote, QLatin1String("\"\""));
    return Quote + value + Quote;
}

QByteArray WriteCsv(const QVector<TCsvEntry> &AEntries)
{
    QStringList lines;
    lines.reserve(AEntries.size());
    for (const TCsvEntry &entry : AEntries)
        lines.append(CsvField(entry.Key, false) + Separator + CsvField(entry.Text, true));
    // Case-insensitive order; the case-sensitive one breaks ties so the
    // output does not depend on the order the table happened to hold.
    std::sort(lines.begin(), lines.end(), [](const QString &A, const QString &B) {
        const int order = A.compare(B, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : A < B;
    });
    qsizetype total = 0;
    for (const QString &line : std::as_const(lines))
        total += line.size() + 2;
    QString text;
    text.reserve(total);
    for (const QString &line : std::as_const(lines))
        text.append(line).append(QLatin1String("\r\n"));
    return EncodeText(text, teUtf8);
}

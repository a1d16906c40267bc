/*
 * Checks the files of key;text entries at three levels. SplitCsvLine splits a single line into
 * fields. ParseCsv and ParseCsvText decode bytes, cut them into lines and turn lines into entries,
 * reporting line numbers for entries and skipped lines. WriteCsv writes entries back. Quoting, the
 * '||' line-break escape and byte-order marks are pinned down case by case, and a write followed
 * by a read must give back every key and text.
 */
#include "config/CsvFile.h"
#include "config/TextCodec.h"

#include "TestUtils.h"

#include <gtest/gtest.h>

// SplitCsvLine splits on ';' and keeps spaces. A quote starts quoting only at the start of a
// field, and "" inside quotes is one quote. An unclosed quote runs to the end of the line: the
// last case opens a quote, reads x and an escaped quote, and ends unclosed as x".
TEST(CsvFile, SplitsFieldsToTheLetter)
{
    struct Case
    {
        const char *Line;
        QStringList Fields;
    };
    // An empty line is one empty field, and a trailing ';' adds an empty last field.
    const Case cases[] = {
        {"a;b", {"a", "b"}},
        {"a;", {"a", ""}},
        {"", {""}},
        {" a ; b ;c", {" a ", " b ", "c"}},
        {"a\"b;c", {"a\"b", "c"}},
        {"\"a;b\";c", {"a;b", "c"}},
        {"\"say \"\"hi\"\"\";x", {"say \"hi\"", "x"}},
        {"\"\";x", {"", "x"}},
        {"\"ab\"cd;x", {"ab", "cd", "x"}}, // text after the closing quote is a field of its own
        {"\"open;to the end", {"open;to the end"}},
        {"\"a\";", {"a", ""}},
        {"\"a\"", {"a"}},
        {"k;\"x\"\"", {"k", "x\""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitCsvLine(QString::fromUtf8(c.Line)), c.Fields) << c.Line;
}

TEST(CsvFile, ReadsEntriesAndSkipsLinesWithoutText)
{
    // '||' in a text is a line break, read back as \r\n, so "|||" is a break followed by '|'. A
    // line without ';' ("lonely") gives no entry. \r\n, \n and \r each end a line.
    const QByteArray bytes = "k1;one||two;ignored\r\n"
                             "\r\n"
                             "lonely\n"
                             "k2;\r"
                             "\xCA\xEB\xFE\xF7;\xD2\xE5\xEA\xF1\xF2\n" // Windows-1251 without a byte-order mark
                             "k3;a|||b";
    const QVector<TCsvEntry> entries = ParseCsv(bytes);
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].Key, "k1");
    EXPECT_EQ(entries[0].Text, "one\r\ntwo");
    EXPECT_EQ(entries[1].Key, "k2");
    EXPECT_EQ(entries[1].Text, "");
    EXPECT_EQ(entries[2].Key, QStringLiteral("Ключ"));
    EXPECT_EQ(entries[2].Text, QStringLiteral("Текст"));
    EXPECT_EQ(entries[3].Text, "a\r\n|b");

    // Entries and skipped lines come with their line numbers; blank lines
    // are no content and go untold.
    QVector<int> entryLines, skipped;
    ParseCsvText(
        DecodeText(bytes + "\n \t\n\"k4;x\n"), [&](QString &&, QString &&, int ALine) { entryLines.append(ALine); },
        [&](int ALine) { skipped.append(ALine); });
    EXPECT_EQ(entryLines, QVector<int>({1, 4, 5, 6}));
    EXPECT_EQ(skipped, QVector<int>({3, 8}));
}

TEST(CsvFile, WritesSortedQuotedUtf8AndReadsBackTheSame)
{
    const QVector<TCsvEntry> entries = {
        {"b", "semi;colon"},
        {"A", "say \"hi\""},
        {"c", " leading space"},
        {"[Goods.x].Desc", "line one\r\nline two\nthree"},
        {"a;key", ""},
        {"B2", QStringLiteral("Текст")},
    };
    // The expected bytes show a UTF-8 byte-order mark, CRLF line ends and a fixed key order unlike
    // the input's. Keys or texts holding ';' or '"' are quoted, a leading space is not, and both
    // \r\n and a lone \n become '||'.
    const QByteArray bytes = WriteCsv(entries);
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF") + QStringLiteral("\"a;key\";\r\n"
                                                                  "[Goods.x].Desc;line one||line two||three\r\n"
                                                                  "A;\"say \"\"hi\"\"\"\r\n"
                                                                  "B2;Текст\r\n"
                                                                  "b;\"semi;colon\"\r\n"
                                                                  "c; leading space\r\n")
                                                       .toUtf8());
    // Entries are matched by key, because the written order differs from the input order.
    const QVector<TCsvEntry> back = ParseCsv(bytes);
    ASSERT_EQ(back.size(), entries.size());
    for (const TCsvEntry &entry : entries) {
        const auto found = std::find_if(back.begin(), back.end(), [&](const TCsvEntry &E) { return E.Key == entry.Key; });
        ASSERT_NE(found, back.end()) << entry.Key.toStdString();
        // Read back, every break is \r\n. So the expected text first folds \r\n to \n and then
        // widens each \n: "line one\r\nline two\nthree" becomes "line one\r\nline two\r\nthree".
        QString expected = entry.Text;
        expected.replace("\r\n", "\n").replace("\n", "\r\n");
        EXPECT_EQ(found->Text, expected);
    }
}

// Whatever the file's encoding, only its first U+FEFF is a byte-order mark:
// a key that itself begins with one keeps it over any number of saves.
TEST(CsvFile, OnlyTheFirstByteOrderMarkIsTakenOff)
{
    const QString key = QStringLiteral("\uFEFF\uFEFFK");
    const QByteArray encodings[] = {
        EncodeText(key + QStringLiteral(";a"), teUtf16LE),
        EncodeText(key + QStringLiteral(";a"), teUtf16BE),
        EncodeText(key + QStringLiteral(";a"), teUtf8),
    };
    for (const QByteArray &bytes : encodings) {
        QByteArray saved = bytes;
        // From the second round on, the input is WriteCsv's own output, so the mark WriteCsv puts
        // out is tested as well.
        for (int round = 0; round < 3; ++round) {
            const QVector<TCsvEntry> entries = ParseCsv(saved);
            ASSERT_EQ(entries.size(), 1);
            EXPECT_EQ(entries[0].Key, key) << "round " << round;
            saved = WriteCsv(entries);
        }
    }
}

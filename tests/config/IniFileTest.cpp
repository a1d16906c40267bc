/*
 * Pins down the in-memory INI document and its text helpers. It covers how bytes are decoded and
 * written back in the encoding they came in, how lines become sections and keys, and case-blind
 * names where the first of a duplicate wins. It also covers the integer, boolean, real and
 * float-to-text rules, change tracking that decides whether UpdateFile writes, use from several
 * threads, and the line numbers LineOf reports. Most tests load bytes through Load, read or edit
 * the document, and compare against exact expected text.
 */
#include "config/IniFile.h"

#include "TestUtils.h"

#include <QBuffer>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

// Parses the bytes into a fresh document, as a file's contents would be parsed.
std::unique_ptr<TCachedMemIniFile> Load(const QByteArray &ABytes)
{
    auto ini = std::make_unique<TCachedMemIniFile>();
    ini->LoadFromBytes(ABytes);
    return ini;
}

} // namespace

TEST(IniFile, ReadsAndWritesTheDocumentLayout)
{
    const QByteArray source = "stray=before any section\r\n"
                              "; a comment\n"
                              "  [ Main ]  \r"
                              "  Name  =  Some value  \r\n"
                              "\r\n"
                              "bare text line\n"
                              "Quoted=\"kept\"\n"
                              "Eq=a=b\n"
                              "[\n"
                              "[Empty]\n"
                              "[]\n"
                              "=no name\n"
                              "\tTabbed\t=\tx\t";
    // Text before the first section, comments and blank lines are gone after parsing. Section
    // names and both sides of key=value are trimmed of spaces and tabs, a value keeps its quotes,
    // and only the first '=' splits.
    auto ini = Load(source);
    // A lone "[" is no section header but a plain line of Main, while "[]" is a section with an
    // empty name, holding a key with an empty name.
    EXPECT_EQ(ini->ReadSections(), QStringList({"Main", "Empty", ""}));
    EXPECT_EQ(ini->ReadString("main", "name", "-"), "Some value");
    EXPECT_EQ(ini->ReadString("Main", "Quoted", "-"), "\"kept\"");
    EXPECT_EQ(ini->ReadString("Main", "Eq", "-"), "a=b");
    EXPECT_EQ(ini->ReadString("", "", "-"), "no name");
    EXPECT_EQ(ini->ReadString("", "Tabbed", "-"), "x");
    // SectionAsArray keeps every non-blank line of a section, bare text included; ReadSection
    // lists only the names from key=value lines.
    EXPECT_EQ(ini->SectionAsArray("Main"),
              QStringList({"Name=Some value", "bare text line", "Quoted=\"kept\"", "Eq=a=b", "["}));
    EXPECT_EQ(ini->ReadSection("Main"), QStringList({"Name", "Quoted", "Eq"}));
    // Without a byte-order mark the bytes are taken as teAnsi.
    EXPECT_EQ(ini->Encoding(), teAnsi);

    // Saving writes CRLF lines, normalised name=value pairs, one blank line after each section,
    // and the UTF-8 mark once the encoding is teUtf8.
    ini->SetEncoding(teUtf8);
    EXPECT_EQ(ini->SaveToBytes(), Bom + "[Main]\r\nName=Some value\r\nbare text line\r\nQuoted=\"kept\"\r\n"
                                        "Eq=a=b\r\n[\r\n\r\n[Empty]\r\n\r\n[]\r\n=no name\r\nTabbed=x\r\n\r\n");
}

TEST(IniFile, DecodesByByteOrderMarkElseWindows1251)
{
    const QString value = QStringLiteral("Привет, мир");
    // The UTF-16 samples are built by hand: a mark, then the two bytes of each UTF-16 unit in
    // little- or big-endian order.
    QByteArray utf16le("\xFF\xFE"), utf16be("\xFE\xFF");
    for (QChar c : QStringLiteral("[S]\r\nK=") + value) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    struct Case
    {
        QByteArray Bytes;
        TTextEncoding Encoding;
    };
    const Case cases[] = {
        {"[S]\r\nK=\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0", teAnsi},
        {Bom + QStringLiteral("[S]\nK=%1").arg(value).toUtf8(), teUtf8},
        {utf16le, teUtf16LE},
        {utf16be, teUtf16BE},
        {utf16le + 'x', teUtf16LE}, // an odd last byte is dropped
    };
    for (const Case &c : cases) {
        auto ini = Load(c.Bytes);
        EXPECT_EQ(ini->ReadString("S", "K", "-"), value) << c.Bytes.toHex().constData();
        EXPECT_EQ(ini->Encoding(), c.Encoding);
        // Written back in the encoding it was read in.
        auto again = Load(ini->SaveToBytes());
        EXPECT_EQ(again->ReadString("S", "K", "-"), value);
        EXPECT_EQ(again->Encoding(), c.Encoding);
    }
}

TEST(IniFile, BrokenEncodingsStillGiveText)
{
    EXPECT_EQ(DecodeText("a\x98z"), QString("a") + QChar(0xFFFD) + "z"); // unassigned in 1251
    EXPECT_EQ(DecodeText(Bom + "a\xFFz"), QString("a") + QChar(0xFFFD) + "z");
    // Characters the code page lacks, and a lone surrogate, come out as '?'.
    EXPECT_EQ(EncodeAnsi(QStringLiteral("Ёж €5 ✓")), QByteArray("\xA8\xE6 \x88" "5 ?"));
    EXPECT_EQ(EncodeAnsi(QString(QChar(0xD800)) + "a"), QByteArray("?a"));
}

TEST(IniFile, NamesIgnoreCaseAndTheFirstOfANameWins)
{
    // Names compare without regard to case, Cyrillic letters included, and the first section or
    // key of a name hides later ones. Count=1 wins over count=2, and the second [SEC] is never
    // read.
    QByteArray source = "[Sec]\nCount=1\ncount=2\nКлюч=3\n[SEC]\nCount=9\nOther=4\n";
    for (int i = 0; i < 20; ++i) // many sections and keys: the indexed look-ups
        source += QStringLiteral("[Big%1]\n").arg(i).toUtf8();
    source += "[Big]\n";
    for (int i = 0; i < 20; ++i)
        source += QStringLiteral("Key%1=%1\n").arg(i).toUtf8();
    // KEY5 repeats Key5. KeyЖ and Keyж differ only in case, so Keyж is hidden, while KeyЗ is
    // another letter and finds nothing.
    source += "KEY5=dup\nЁлка=tree\nKeyЖ=zh\nKeyж=hidden\n";
    // Written as UTF-8 with a mark, so the Cyrillic names are decoded as written.
    auto ini = Load(Bom + QString::fromUtf8(source).toUtf8());

    EXPECT_EQ(ini->ReadString("sec", "COUNT", "-"), "1");
    EXPECT_EQ(ini->ReadString("SEC", "ключ", "-"), "3");
    EXPECT_FALSE(ini->ValueExists("Sec", "Other")); // hidden in the second [SEC]
    EXPECT_EQ(ini->ReadString("big", "key5", "-"), "5");
    EXPECT_EQ(ini->ReadString("big", "ёЛКА", "-"), "tree");
    EXPECT_EQ(ini->ReadString("big", "kEYж", "-"), "zh");
    EXPECT_EQ(ini->ReadString("big", "KeyЗ", "-"), "-");
    // Big19 exists although it holds no keys.
    EXPECT_EQ(ini->ReadString("BIG19", "x", "-"), "-");
    EXPECT_TRUE(ini->SectionExists("bIg19"));

    // Writes act on the first of a name; the hidden ones are kept.
    ini->WriteString("sec", "COUNT", "7");
    ini->WriteString("big", "Key5", "five");
    EXPECT_TRUE(ini->DeleteKey("Big", "key3"));
    EXPECT_EQ(ini->ReadString("Big", "Key4", "-"), "4"); // index rebuilt after the deletion
    EXPECT_EQ(ini->ReadString("Big", "key5", "-"), "five");
    const QString text = ini->Text();
    EXPECT_TRUE(text.startsWith("[Sec]\r\nCOUNT=7\r\ncount=2\r\nКлюч=3\r\n\r\n[SEC]\r\nCount=9\r\nOther=4\r\n"));
    EXPECT_TRUE(text.contains("Key5=five\r\n"));
    EXPECT_TRUE(text.contains("KEY5=dup\r\n"));
    EXPECT_FALSE(text.contains("Key3="));
}

TEST(IniFile, WritesAppendKeysAndSections)
{
    // A write to an existing section, found without regard to case, appends at that section's end.
    // A write to an absent section appends the section at the end of the document, even with an
    // empty value.
    auto ini = Load("[A]\nx=1\n[B]\n");
    ini->WriteString("a", "y", "2");
    EXPECT_FALSE(ini->SectionExists("C"));
    ini->WriteString("C", "z", "");
    EXPECT_TRUE(ini->SectionExists("C")); // not the answer remembered before the write
    // WriteBool writes the words True and False.
    ini->WriteBool("B", "flag", true);
    ini->WriteBool("B", "other", false);
    EXPECT_EQ(ini->Text(), "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nflag=True\r\nother=False\r\n\r\n[C]\r\nz=\r\n\r\n");
    ini->Clear();
    EXPECT_EQ(ini->Text(), "");
}

TEST(IniFile, IntegerRule)
{
    struct Case
    {
        const char *Text;
        bool Valid32;
        qint32 Value32;
        bool Valid64;
        qint64 Value64;
    };
    // Accepted: decimal with an optional sign and leading zeros, or hex after 0x, 0X, $ or a bare
    // x. Hex without a prefix, blanks, spaces, fractions and non-ASCII digits fail. "$FFFFFFFF" is
    // taken as a bit pattern: -1 as qint32, 4294967295 as qint64. "$100000000" needs 33 bits and
    // fits only the 64-bit reader.
    const Case cases[] = {
        {"42", true, 42, true, 42},
        {"007", true, 7, true, 7},
        {"+5", true, 5, true, 5},
        {"-17", true, -17, true, -17},
        {"0x1F", true, 31, true, 31},
        {"0X1f", true, 31, true, 31},
        {"$1F", true, 31, true, 31},
        {"x1F", true, 31, true, 31},
        {"-$10", true, -16, true, -16},
        {"$FFFFFFFF", true, -1, true, 0xFFFFFFFFLL},
        {"$100000000", false, 0, true, 0x100000000LL},
        {"2147483647", true, 2147483647, true, 2147483647},
        {"-2147483648", true, -2147483647 - 1, true, -2147483648LL},
        {"2147483648", false, 0, true, 2147483648LL},
        {"9223372036854775807", false, 0, true, 9223372036854775807LL},
        {"-9223372036854775808", false, 0, true, -9223372036854775807LL - 1},
        {"9223372036854775808", false, 0, false, 0},
        {"$FFFFFFFFFFFFFFFF", false, 0, true, -1},
        {"1F", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"$", false, 0, false, 0},
        {"0x", false, 0, false, 0},
        {"-", false, 0, false, 0},
        {"1 2", false, 0, false, 0},
        {"1.0", false, 0, false, 0},
        {"٣", false, 0, false, 0}, // a digit, but not an ASCII one
    };
    for (const Case &c : cases) {
        qint32 v32 = 0;
        qint64 v64 = 0;
        EXPECT_EQ(TryIniStrToInt(QString::fromUtf8(c.Text), v32), c.Valid32) << c.Text;
        EXPECT_EQ(TryIniStrToInt64(QString::fromUtf8(c.Text), v64), c.Valid64) << c.Text;
        // Values are compared only on success.
        if (c.Valid32) {
            EXPECT_EQ(v32, c.Value32) << c.Text;
        }
        if (c.Valid64) {
            EXPECT_EQ(v64, c.Value64) << c.Text;
        }
    }
}

TEST(IniFile, BooleanRealAndNullableRules)
{
    // "1" and "true" in any case read as true. "yes", an empty value and " true x" read as false
    // even with a true default, while an absent key gives the default. The nullable read gives
    // nbNull for an empty value, as it does for an absent key.
    auto ini = Load("[S]\nt1=1\nt2=TRUE\nt3=tRuE\nf1=0\nf2=yes\nf3=\nf4= true x\n"
                    "r1=2,5\nr2=2.5\nr3=1.000,5\nr4=1,000.5\nr5=\nr6=abc\nr7=-.5e1\nr8=1e400\nr9=3.\nr10=1..2\n");
    for (const char *key : {"t1", "t2", "t3"}) {
        EXPECT_TRUE(ini->ReadBool("S", key, false)) << key;
        EXPECT_EQ(ini->ReadNullableBool("S", key), nbTrue) << key;
    }
    for (const char *key : {"f1", "f2", "f3", "f4"})
        EXPECT_FALSE(ini->ReadBool("S", key, true)) << key;
    EXPECT_TRUE(ini->ReadBool("S", "absent", true));
    EXPECT_EQ(ini->ReadNullableBool("S", "f1"), nbFalse);
    EXPECT_EQ(ini->ReadNullableBool("S", "f3"), nbNull);
    EXPECT_EQ(ini->ReadNullableBool("S", "absent"), nbNull);

    struct Case
    {
        const char *Key;
        double Value;
    };
    const double def = -99;
    // Both ',' and '.' serve as the decimal point, but digit grouping does not: "1.000,5" and
    // "1,000.5" fail. "-.5e1" is -5 and "3." is 3. 1e400, beyond double's range, falls back to the
    // default like text that is no number.
    for (const Case &c : {Case{"r1", 2.5}, Case{"r2", 2.5}, Case{"r3", def}, Case{"r4", def}, Case{"r5", def},
                          Case{"r6", def}, Case{"r7", -5}, Case{"r8", def}, Case{"r9", 3}, Case{"r10", def},
                          Case{"absent", def}})
        EXPECT_EQ(ini->ReadFloat("S", c.Key, def), c.Value) << c.Key;
}

TEST(IniFile, FloatText)
{
    struct Case
    {
        double Value;
        const char *Text;
    };
    // At most 15 significant digits, so 1/3 shows fifteen 3s and a widened single shows its float
    // error. Plain notation holds from 0.0001 up to 1e14; outside that range an exponent with
    // capital E and no '+' or leading zeros is used.
    const Case cases[] = {
        {0.5, "0.5"},
        {double(2.5f), "2.5"},
        {double(0.1f), "0.100000001490116"}, // a single widened to double
        {-1.25, "-1.25"},
        {0, "0"},
        {100, "100"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1.0 / 3, "0.333333333333333"},
        {std::nan(""), "NAN"},
        {-INFINITY, "-INF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IniFloatToStr(c.Value, QLatin1Char('.')), c.Text) << c.Text;
    // The separator argument sets the decimal point that is written.
    EXPECT_EQ(IniFloatToStr(0.5, QLatin1Char(',')), "0,5");
}

TEST(IniFile, CachedDocumentTracksRealChanges)
{
    // Writing the value a key already has, under any case of its name, is no change.
    auto ini = Load("[S]\nA=1\nEmpty=\n");
    ini->WriteString("S", "A", "1");
    ini->WriteString("s", "EMPTY", "");
    EXPECT_FALSE(ini->Changed());
    ini->WriteString("S", "New", ""); // an empty value for an absent key is a change
    EXPECT_TRUE(ini->Changed());

    ini->SetChanged(false);
    // Deleting an absent key returns false and is no change.
    EXPECT_FALSE(ini->DeleteKey("S", "absent"));
    EXPECT_FALSE(ini->Changed());
    EXPECT_TRUE(ini->DeleteKey("S", "A"));
    EXPECT_TRUE(ini->Changed());

    // Loading new bytes resets the changed flag.
    ini->LoadFromBytes("[S]\nA=1\n");
    EXPECT_FALSE(ini->Changed());
    ini->WriteString("S", "A", "2");
    EXPECT_TRUE(ini->Changed());
}

TEST(IniFile, UpdateFileWritesOnlyAChangedDocument)
{
    QByteArray stored = "[S]\nA=1\n; a comment the rewrite drops\n";
    QBuffer buffer(&stored);
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    // Built on the buffer, the document holds its content; UTF-8 is the encoding any later write
    // uses.
    TCachedMemIniFile ini(&buffer);
    ini.SetEncoding(teUtf8);

    // Unchanged, the document leaves the stored bytes as they were.
    ini.UpdateFile(buffer);
    EXPECT_EQ(stored, "[S]\nA=1\n; a comment the rewrite drops\n");

    ini.WriteString("S", "A", "2");
    // Once changed, the whole document is rewritten from its parsed form in UTF-8 with a mark and
    // CRLF. The comment is dropped, the older, longer content is cut off, and the changed flag is
    // cleared.
    ini.UpdateFile(buffer);
    EXPECT_EQ(stored, Bom + "[S]\r\nA=2\r\n\r\n"); // cut to the new content
    EXPECT_FALSE(ini.Changed());
}

TEST(IniFile, OperationsFromSeveralThreadsDoNotTear)
{
    TCachedMemIniFile ini;
    // Four workers each write 500 distinct keys and delete those whose i is divisible by 7. i = 0,
    // 7, ..., 497 gives 72 deletions each, leaving 4 * 428 = 1712 keys if no operation is lost.
    // Reads of K0_ keys run alongside.
    QVector<int> workers{0, 1, 2, 3};
    QtConcurrent::blockingMap(workers, [&](int AWorker) {
        for (int i = 0; i < 500; ++i) {
            const QString section = QStringLiteral("S%1").arg(i % 10);
            ini.WriteString(section, QStringLiteral("K%1_%2").arg(AWorker).arg(i), QString::number(i));
            ini.ReadString(section, QStringLiteral("K0_%1").arg(i / 2), QString());
            if (i % 7 == 0)
                ini.DeleteKey(section, QStringLiteral("K%1_%2").arg(AWorker).arg(i));
        }
    });
    int keys = 0;
    for (const QString &section : ini.ReadSections())
        keys += int(ini.ReadSection(section).size());
    EXPECT_EQ(keys, 4 * (500 - 72));
}

// Reports name the line a key or section stands on in the text read, with
// any line ending; what was written since has no line.
TEST(IniFile, LineOfKeysAndSectionsAsRead)
{
    auto ini = Load("; comment\r\n[Main]\r\nA=1\rB = 2\n\n[Zona-1]\r\n  count =3\r\n1=2\n");
    ini->WriteString("Main", "Written", "x");
    ini->WriteString("New", "K", "v");
    // An empty key gives the section's line, as does a key absent from an existing section. Keys
    // and sections added by writes, and absent sections, give 0.
    const struct {
        const char *Section;
        const char *Key;
        int Line;
    } cases[] = {
        {"Main", "", 2},     {"Main", "A", 3},   {"main", "b", 4},     {"Zona-1", "Count", 7},
        {"Zona-1", "1", 8},  {"Main", "Nope", 2}, {"Main", "Written", 0}, {"New", "K", 0},
        {"Absent", "A", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ini->LineOf(c.Section, c.Key), c.Line) << c.Section << " " << c.Key;
}

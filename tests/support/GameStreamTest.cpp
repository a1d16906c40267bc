/*
 * Drives TGameStream's non-virtual helpers through TMemoryGameStream, which keeps every value as
 * text in a map under a "block.path/name" key. It appends each missing-value and count-too-large
 * callback to a list that the tests compare afterwards. The helpers covered are required reads
 * with neutral results, ProcessValue in both directions, the block-name overloads, comma-separated
 * arrays, nullable booleans and ReadValueCount's bound on counts.
 */
#include "support/Exceptions.h"
#include "support/GameStream.h"

#include "TestUtils.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

// A stream over nested maps, enough to drive the non-virtual helpers.
class TMemoryGameStream : public TGameStream
{
public:
    using TGameStream::ReadBool;
    using TGameStream::ReadInt;
    using TGameStream::ReadInt64;
    using TGameStream::ReadReal;
    using TGameStream::WriteValue;

    // Top-level values have an empty block path, so their keys start with "/".
    QMap<QString, QString> values; // "block/name" -> text
    QStringList blocks;
    QStringList missing;
    QStringList tooLarge;

    // With blocks {"A","B"} and name "x" this gives "A.B/x", and with no block it gives "/x".
    // Every read and write goes through it, so lookups are relative to the current block.
    QString Key(const QString &AName) const { return blocks.join('.') + "/" + AName; }

    void ValueNotFound(const QString &AName) override { missing.append(Key(AName)); }
    void CountTooLarge(const QString &AName, qint64 ACount, int AEntries) override
    {
        // For example "Z/Count=5:2" records the name, the count that was read and the number of
        // entries given.
        tooLarge.append(QStringLiteral("%1=%2:%3").arg(Key(AName)).arg(ACount).arg(AEntries));
    }
    void WriteValue(const QString &AName, const QString &AValue) override { values[Key(AName)] = AValue; }
    void WriteValue(const QString &AName, bool AValue) override { values[Key(AName)] = AValue ? "True" : "False"; }
    void WriteValue(const QString &AName, qint64 AValue) override { values[Key(AName)] = QString::number(AValue); }
    void WriteValue(const QString &AName, float AValue) override { values[Key(AName)] = QString::number(AValue); }
    bool HasValue(const QString &AName) override { return values.contains(Key(AName)); }
    qint32 ReadInt(const QString &AName, qint32 ADefault) override
    {
        return HasValue(AName) ? values[Key(AName)].toInt() : ADefault;
    }
    qint64 ReadInt64(const QString &AName, qint64 ADefault) override
    {
        return HasValue(AName) ? values[Key(AName)].toLongLong() : ADefault;
    }
    QString ReadStrWithDefault(const QString &AName, const QString &ADefault) override
    {
        return HasValue(AName) ? values[Key(AName)] : ADefault;
    }
    bool ReadBool(const QString &AName, bool ADefault) override
    {
        // Only the exact text "True" reads as true, which matches what the bool WriteValue stores.
        return HasValue(AName) ? values[Key(AName)] == "True" : ADefault;
    }
    float ReadReal(const QString &AName, float ADefault) override
    {
        return HasValue(AName) ? values[Key(AName)].toFloat() : ADefault;
    }
    void BeginBlock(const QString &ABlockName) override { blocks.append(ABlockName); }
    void EndBlock() override
    {
        // An EndBlock without a matching BeginBlock throws, so a helper that leaves a block twice
        // fails the test.
        if (blocks.isEmpty())
            throw EArgumentOutOfRangeException();
        blocks.removeLast();
    }
    bool HasBlock(const QString &) override { return true; }
    QString CurrentBlock() override { return blocks.join('.'); }
    QStringList BlockAsArray(const QString &) override { return {}; }
    // Keeps only the keys directly under "ABlockName/" and returns the part after the slash.
    QStringList BlockKeys(const QString &ABlockName) override
    {
        QStringList keys;
        for (const QString &key : values.keys())
            if (key.startsWith(ABlockName + "/"))
                keys.append(key.mid(ABlockName.size() + 1));
        return keys;
    }
};

} // namespace

TEST(GameStream, RequiredReadsReportMissingAndGiveNeutralValues)
{
    TMemoryGameStream s;
    s.values["/present"] = "12";
    EXPECT_EQ(s.ReadInt("present"), 12);
    // An absent required value yields 0 and is recorded as missing.
    EXPECT_EQ(s.ReadInt("absent"), 0);
    EXPECT_EQ(s.ReadStr("absentStr"), QString());
    EXPECT_FALSE(s.ReadBool("absentBool"));
    EXPECT_EQ(s.ReadReal("absentReal"), 0.0f);
    // The two-string form reads Troops inside block Zona1, so the missing key is "Zona1/Troops".
    EXPECT_EQ(s.ReadInt("Zona1", "Troops"), 0);
    s.values["Main/Flag"] = "True";
    EXPECT_TRUE(s.ReadBool("Main", "Flag")); // two literals: block and name, not name and default
    EXPECT_TRUE(s.blocks.isEmpty()); // the block was left again
    // Each failed required read is reported once and in call order, while the found Main/Flag is
    // not reported.
    EXPECT_EQ(s.missing, QStringList({"/absent", "/absentStr", "/absentBool", "/absentReal", "Zona1/Troops"}));
}

TEST(GameStream, ProcessValueReadsOrWrites)
{
    TMemoryGameStream s;
    qint32 count = 7;
    // With false the variable's value is written out, and with true it is read in.
    s.ProcessValue("Count", count, false);
    EXPECT_EQ(s.values.value("/Count"), "7");

    qint32 untouched = 42;
    // A missing value in read mode leaves the variable unchanged and is reported.
    s.ProcessValue("Missing", untouched, true);
    EXPECT_EQ(untouched, 42);
    EXPECT_EQ(s.missing, QStringList({"/Missing"}));

    QString title = "old";
    s.values["/Title"] = "new";
    s.ProcessValue("Title", title, true);
    EXPECT_EQ(title, "new");
    bool flag = true;
    s.ProcessValue("Flag", flag, false);
    EXPECT_EQ(s.values.value("/Flag"), "True");
}

TEST(GameStream, BlockWritesLeaveTheBlock)
{
    TMemoryGameStream s;
    s.WriteValue("Main", "Name", "x");
    s.WriteValue("Main", "Count", 3);
    EXPECT_EQ(s.values.value("Main/Name"), "x");
    EXPECT_EQ(s.values.value("Main/Count"), "3");
    EXPECT_TRUE(s.blocks.isEmpty());
}

TEST(GameStream, StringArrays)
{
    TMemoryGameStream s;
    // Items are trimmed and empty ones dropped, so "a, b,,c " yields a, b and c.
    s.values["/List"] = "a, b,,c ";
    EXPECT_EQ(s.ReadStrArray("List"), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(s.ReadStrArray("Absent").isEmpty());
    // An absent array reads as empty and is not reported as missing.
    EXPECT_TRUE(s.missing.isEmpty());

    s.WriteValue("Out", QStringList({"x", "y"}));
    EXPECT_EQ(s.values.value("/Out"), "x,y");
    // An empty list still writes its key, with empty text.
    s.WriteValue("Empty", QStringList());
    EXPECT_TRUE(s.values.contains("/Empty"));
    EXPECT_EQ(s.values.value("/Empty"), "");

    s.values["/Ints"] = "1, -2,3";
    EXPECT_EQ(s.ReadIntArray("Ints"), QVector<qint32>({1, -2, 3}));
    // A non-integer item raises EConvertError naming the item and does not skip it.
    s.values["/Bad"] = "1,x";
    try {
        s.ReadIntArray("Bad");
        FAIL() << "expected a conversion error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), "'x' is not a valid integer value");
    }
}

TEST(GameStream, NullableBool)
{
    TMemoryGameStream s;
    struct Case {
        const char *text;
        TNullableBool expected;
    } cases[] = {{nullptr, nbNull}, {"  ", nbNull}, {"TRUE", nbTrue}, {"1", nbTrue},
                 {"true", nbTrue},  {"0", nbFalse},  {"yes", nbFalse}};
    for (const Case &c : cases) {
        s.values.clear();
        if (c.text)
            s.values["/V"] = c.text;
        EXPECT_EQ(s.ReadNullableBool("V"), c.expected) << (c.text ? c.text : "(absent)");
    }
    // The nullable read never reports a missing value.
    EXPECT_TRUE(s.missing.isEmpty());
}

TEST(GameStream, CountsNeverPassWhatTheBlockHolds)
{
    struct Case {
        const char *count;
        QStringList entries;
        int expected;
        QString report;
    } cases[] = {
        {"2", {"1", "2"}, 2, {}},
        {"3", {"1", "3"}, 3, {}}, // a gap within what the block holds: read, the gap reported as missing
        {"-4", {"1"}, 0, {}},
        {nullptr, {"1"}, 0, {}},
        {"2000000000", {"1", "2", "3"}, 3, "Z/Count=2000000000:3"},
        {"2000000000", {"1", "3"}, 3, "Z/Count=2000000000:3"},
        {"5", {"1", "2"}, 2, "Z/Count=5:2"},
        {"9", {}, 0, "Z/Count=9:0"},
    };
    for (const Case &c : cases) {
        TMemoryGameStream s;
        if (c.count)
            s.values["Z/Count"] = c.count;
        for (const QString &entry : c.entries)
            s.values["Z/" + entry] = "x";
        int asked = 0;
        // Enters block Z for the rest of the iteration, so "Count" and the numbered probes resolve
        // as Z/....
        TGameStreamBlock block(s, "Z");
        // The callback answers whether a given entry number exists, and asked counts how often it
        // is consulted.
        const int count = s.ReadValueCount("Count", [&](int AEntry) {
            ++asked;
            return s.HasValue(QString::number(AEntry));
        });
        EXPECT_EQ(count, c.expected) << c.count;
        EXPECT_EQ(s.tooLarge, c.report.isEmpty() ? QStringList() : QStringList{c.report}) << c.count;
        // Even for a count of 2000000000 the probe is called at most three times, so the bound is
        // not found by asking about every promised index.
        EXPECT_LE(asked, 3) << c.count; // never one question per promised entry
    }
}

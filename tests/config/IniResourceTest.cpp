/*
 * Exercises the INI resource over the layered file manager. Each test writes files into the
 * default or scenario layer, connects, and opens a resource by its :active: name. It then reads or
 * writes values in nested blocks and checks the results, the bytes on disk and the reports in the
 * process-wide load error list. A resource rewrites its file only after a real change, and then in
 * the top layer as UTF-8 with a byte-order mark. Reports carry a code, a severity and the file,
 * section, key and line they concern.
 */
#include "config/IniResource.h"

#include "ConfigFixture.h"
#include "TestUtils.h"
#include "support/Exceptions.h"
#include "support/Global.h"

#include <QFileInfo>
#include <QLocale>
#include <QtConcurrent>

#include <csignal>
#include <sys/resource.h>

namespace {

// UTF-8 byte-order mark; the expected output of a changed resource starts with it.
const QByteArray Bom("\xEF\xBB\xBF");

class IniResourceTest : public ConfigFixture
{
protected:
    // The error list is process-wide, so it is emptied before each test. The C locale makes reals
    // write with a point unless a test changes the default itself.
    void SetUp() override
    {
        ConfigFixture::SetUp();
        TLoadErrorList::Instance().Clear();
        QLocale::setDefault(QLocale::c());
    }
};

} // namespace

TEST_F(IniResourceTest, MissingFileReadsDefaultsAndReportsRequiredValues)
{
    Connect();
    {
        // No layer holds the file, so every read with a default returns that default and reports
        // nothing.
        TIniResource ini(QStringLiteral(":active:\\Rules.ini"));
        EXPECT_EQ(ini.ReadInt("Count", 5), 5);
        EXPECT_EQ(ini.ReadInt64("Big", -1), -1);
        EXPECT_EQ(ini.ReadStrWithDefault("Name", "x"), "x");
        EXPECT_TRUE(ini.ReadBool("Flag", true));
        EXPECT_EQ(ini.ReadReal("Real", 1.5f), 1.5f);
        EXPECT_FALSE(ini.HasBlock("Main"));
        EXPECT_TRUE(ini.GetBlocksList().isEmpty());
        // Reads without a default inside a block are required: each missing key yields 0 or an
        // empty string and adds one line to the error list.
        ini.BeginBlock("Main");
        EXPECT_EQ(ini.ReadInt("Count"), 0);
        EXPECT_EQ(ini.ReadStr("Name"), "");
        ini.EndBlock();
    }
    // From a loading worker the lines arrive through the main thread's queue.
    QtConcurrent::run([] {
        TIniResource ini(QStringLiteral(":active:\\Rules.ini"));
        ini.ReadBool(QStringLiteral("Group"), QStringLiteral("Flag"));
    }).waitForFinished();
    // Three lines in all: Count and Name from above plus Flag from the worker, whose report only
    // arrives once the main thread runs its queue.
    ASSERT_TRUE(WaitOnMainThread([] { return TLoadErrorList::Instance().Count() == 3; }));
    EXPECT_EQ(TLoadErrorList::Instance().Lines(),
              QStringList({QStringLiteral("В файле :active:\\Rules.ini в секции Main не найден параметр Count"),
                           QStringLiteral("В файле :active:\\Rules.ini в секции Main не найден параметр Name"),
                           QStringLiteral("В файле :active:\\Rules.ini в секции Group не найден параметр Flag")}));
    // Nothing was written, so no file appeared in any layer.
    EXPECT_TRUE(QDir(Scenario("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFile::exists(Default("Rules.ini")));
}

TEST_F(IniResourceTest, UnchangedResourceLeavesTheFileUntouched)
{
    // CRLF and LF line ends, a comment, an empty value and a last line without a newline; all must
    // survive byte for byte because nothing is rewritten.
    const QByteArray bytes = "; an 8-bit file with a comment\r\n[Zona1]\r\nOwner = \xC1\xE0\xED\xE4\xE8\xF2\xFB\r\n"
                             "Count=7\r\nFlag=1\r\nEmpty=\r\n\n[Zona2]\nX=3";
    WriteFile(Scenario("main.ini"), bytes);
    const QByteArray before = FileState(Scenario("main.ini"));
    Connect();
    {
        TIniResource ini(QStringLiteral(":active:\\main.ini"));
        // Block and key names match case-insensitively, so zona1 and owner find Zona1 and Owner;
        // the 8-bit value reads as the expected Cyrillic text.
        ini.BeginBlock("zona1");
        EXPECT_EQ(ini.ReadStr("owner"), QStringLiteral("Бандиты"));
        ini.WriteValue("Owner", QStringLiteral("Бандиты"));
        ini.WriteValue("Count", qint64(7));
        ini.WriteValue("Empty", "");
        // WriteValueDef(key, value, default) leaves a key whose stored value already equals the
        // value, and adds nothing for an absent key whose value equals the default, so none of
        // these calls changes the document.
        ini.WriteValueDef("Count", 7, 0);
        ini.WriteValueDef("Absent", 0, 0);
        ini.WriteValueDef("Flag", true, false); // "1" already reads as true
        ini.WriteValueDef("Other", false, false);
        ini.WriteValueDef("Text", "", "");
        ini.EndBlock();
        EXPECT_FALSE(ini.Ini().Changed());
    }
    EXPECT_EQ(ReadFile(Scenario("main.ini")), bytes);
    EXPECT_EQ(FileState(Scenario("main.ini")), before);
}

TEST_F(IniResourceTest, ChangedResourceIsWrittenAsUtf8InTheTopLayer)
{
    // Lower-layer file in an 8-bit encoding, with a comment, a zero-padded count and a second
    // header that differs only in case.
    const QByteArray lower = "[Zona1]\r\n; dropped on rewrite\r\nOwner=\xC1\xE0\xED\xE4\xE8\xF2\xFB\r\nCount=007\r\n"
                             "Mutant1=5\r\nFlag=1\r\n\r\n[ZONA1]\r\nHidden=1\r\n";
    WriteFile(Default("Main.ini"), lower);
    Connect();
    {
        TIniResource ini(QStringLiteral(":active:\\main.ini"));
        ini.BeginBlock("Zona1");
        ini.WriteValueDef("Count", 7, 0); // "007" differs from "7" as text
        // Mutant1 equals its default 0, so the key is removed; it is missing from the expected
        // output.
        ini.WriteValueDef("Mutant1", 0, 0);
        ini.WriteValueDef("Flag", true, false);
        ini.WriteValue("Real", 0.5f);
        // Reals are written with the default locale's decimal separator, so this one becomes 2,5.
        QLocale::setDefault(QLocale(QLocale::German));
        ini.WriteValue("Comma", 2.5f);
        QLocale::setDefault(QLocale::c());
        // A string list is joined with commas, an empty list gives an empty value, and true is
        // written as True.
        ini.WriteValue("List", QStringList({"a", "b"}));
        ini.WriteValue("None", QStringList());
        ini.WriteValue("On", true);
        // The nested block is stored as its own section, Zona1.Sub, appended after the existing
        // ones.
        ini.BeginBlock("Sub");
        ini.WriteValue("X", "y");
        ini.EndBlock();
        ini.EndBlock();
        EXPECT_EQ(ini.ReadInt("Zona1", "Count"), 7);
        EXPECT_EQ(ini.ReadReal("Zona1", "Comma"), 2.5f);
    }
    // Rewritten in the scenario layer as UTF-8 with the mark and CRLF: the comment is gone, the
    // owner is re-encoded, each section ends with a blank line, and the case-different ZONA1
    // section keeps its own value.
    EXPECT_EQ(ReadFile(Scenario("main.ini")),
              Bom + QStringLiteral("[Zona1]\r\nOwner=Бандиты\r\nCount=7\r\nFlag=1\r\nReal=0.5\r\nComma=2,5\r\n"
                                   "List=a,b\r\nNone=\r\nOn=True\r\n\r\n[ZONA1]\r\nHidden=1\r\n\r\n"
                                   "[Zona1.Sub]\r\nX=y\r\n\r\n")
                        .toUtf8());
    // The lower layer's file keeps its bytes; the change lives only in the top layer.
    EXPECT_EQ(ReadFile(Default("Main.ini")), lower);

    // The next resource reads the new file; removing the last differing
    // value rewrites it again.
    {
        TIniResource ini(QStringLiteral(":active:\\MAIN.INI"));
        ini.BeginBlock("Zona1");
        EXPECT_EQ(ini.ReadStrWithDefault("Count", ""), "7");
        // Count 7 becomes its default 0, so the key is removed and the document counts as changed.
        ini.WriteValueDef("Count", 0, 0);
        ini.WriteValueDef("Absent", 0, 0);
        ini.EndBlock();
        EXPECT_TRUE(ini.Ini().Changed());
    }
    EXPECT_FALSE(QString::fromUtf8(ReadFile(Scenario("main.ini"))).contains("Count"));
}

TEST_F(IniResourceTest, BlocksNestAndTakeAbsoluteNames)
{
    WriteFile(Scenario("blocks.ini"), "[A]\n[A.B]\nk=1\n[Empty]\n[Lines]\n  x = 1 \nbare\nn=abc\n");
    Connect();
    TIniResource ini(QStringLiteral(":active:\\blocks.ini"));
    EXPECT_EQ(ini.CurrentBlock(), "");
    // Nested BeginBlock calls join names with a point, giving A.B; relative reads use that
    // absolute name.
    ini.BeginBlock("A");
    ini.BeginBlock("B");
    EXPECT_EQ(ini.CurrentBlock(), "A.B");
    EXPECT_EQ(ini.ReadInt("K", 0), 1);
    // HasBlock takes an absolute name, matched case-insensitively, and is true only for a section
    // that has lines; GetBlocksList lists every header, empty ones included.
    EXPECT_FALSE(ini.HasBlock("B"));
    EXPECT_TRUE(ini.HasBlock("a.b"));
    EXPECT_FALSE(ini.HasBlock("A")); // a header without lines
    EXPECT_FALSE(ini.HasBlock("Empty"));
    EXPECT_TRUE(ini.ValueExists("A.B", "k"));
    // BlockAsArray trims spaces around key and value and keeps bare lines; BlockKeys lists only
    // key=value lines.
    EXPECT_EQ(ini.BlockAsArray("lines"), QStringList({"x=1", "bare", "n=abc"}));
    EXPECT_EQ(ini.BlockKeys("LINES"), QStringList({"x", "n"}));
    EXPECT_TRUE(ini.BlockAsArray("B").isEmpty());
    EXPECT_EQ(ini.GetBlocksList(), QStringList({"A", "A.B", "Empty", "Lines"}));
    ini.EndBlock();
    EXPECT_EQ(ini.CurrentBlock(), "A");
    ini.EndBlock();
    EXPECT_EQ(ini.CurrentBlock(), "");
    // Required reads: a value that is there is not reported missing; when
    // it is no number it is reported as such; a bare line is no value.
    ini.BeginBlock("lines");
    // abc is present but not a number: 0 and one report. X is present and not reported; the bare
    // line counts as no value and is reported missing, two reports in all.
    EXPECT_EQ(ini.ReadInt("N"), 0);
    EXPECT_EQ(ini.ReadStr("X"), "1");
    EXPECT_EQ(ini.ReadStr("bare"), "");
    ini.EndBlock();
    EXPECT_EQ(TLoadErrorList::Instance().Count(), 2);
    EXPECT_TRUE(TLoadErrorList::Instance().Lines().first().endsWith(
        " в секции lines неверное значение параметра N (не число): abc", Qt::CaseInsensitive))
        << qPrintable(TLoadErrorList::Instance().Lines().first());
    try {
        ini.EndBlock();
        FAIL() << "EndBlock without BeginBlock";
    } catch (const EArgumentOutOfRangeException &E) {
        EXPECT_EQ(E.Message(), "Argument out of range");
    }
    // Clear empties the document without marking it changed, so nothing is written on release.
    ini.Clear();
    EXPECT_TRUE(ini.GetBlocksList().isEmpty());
    EXPECT_FALSE(ini.Ini().Changed());
}

TEST_F(IniResourceTest, ReadIniStringReadsOneValue)
{
    WriteFile(Scenario("settings.ini"), "[Main]\nDefaultLocale=enUS\n");
    Connect();
    // File, section and key names match case-insensitively; a missing key or a missing file gives
    // the default.
    EXPECT_EQ(ReadIniString(":active:\\Settings.ini", "main", "defaultlocale", "ruRu"), "enUS");
    EXPECT_EQ(ReadIniString(":active:\\Settings.ini", "main", "absent", "ruRu"), "ruRu");
    EXPECT_EQ(ReadIniString(":active:\\none.ini", "main", "defaultlocale", "ruRu"), "ruRu");
}

// Disabled until the file manager's ReplaceFileContents checks the final
// flush of its temporary file: Qt 6.4's QSaveFile::commit() ignores a failed
// flush on close and renames the cut file over the old one.
TEST_F(IniResourceTest, FailedWriteLeavesTheOldFileIntact)
{
    const QByteArray old = "[S]\r\nA=1\r\n";
    WriteFile(Scenario("main.ini"), old);
    Connect();
    auto ini = std::make_unique<TIniResource>(QStringLiteral(":active:\\main.ini"));
    ini->BeginBlock("S");
    for (int i = 0; i < 100; ++i)
        ini->WriteValue(QStringLiteral("Key%1").arg(i), QStringLiteral("a long enough value %1").arg(i));

    // A full disk: no file of the process may grow beyond 64 bytes.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The limits are saved for restoring after the write; SIGXFSZ is ignored so an oversized write
    // fails instead of ending the process.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The explicit rewrite must throw; the document stays changed, so releasing it tries again.
    EXPECT_THROW(ini->UpdateFile(), EBaseException);
    ini.reset(); // the retry on release fails too and is reported
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // The old bytes are intact and no temporary file is left beside it; only the release's failure
    // is reported, as one line.
    EXPECT_EQ(ReadFile(Scenario("main.ini")), old);
    EXPECT_EQ(QDir(Scenario("")).entryList(QDir::Files | QDir::Hidden), QStringList({"main.ini"}));
    EXPECT_EQ(TLoadErrorList::Instance().Count(), 1);
}

TEST_F(IniResourceTest, UnwritableTargetFailsWithFileNotFound)
{
    WriteFile(Scenario("main.ini"), "[S]\n");
    Connect();
    TIniResource ini(QStringLiteral(":active:\\main.ini\\inner.ini"));
    ini.WriteValue("Main", "K", "V");
    try {
        ini.UpdateFile();
        FAIL() << "a file below a file cannot be written";
    } catch (const EBaseException &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Файл :active:\\main.ini\\inner.ini не найден!"));
    }
    ini.Clear(); // nothing left to write on release
    // Resetting the flag as well leaves the destructor nothing to retry, so no report follows.
    ini.Ini().SetChanged(false);
}

TEST_F(IniResourceTest, DataFilesThatAreNoTextAreToldByName)
{
    QByteArray garbage;
    for (int i = 0; i < 256; ++i)
        garbage.append(char((i * 73 + 11) % 256));
    WriteFile(Default("Zeros.ini"), QByteArray(64, '\0'));
    WriteFile(Default("Garbage.ini"), garbage);
    WriteFile(Default("Late.ini"), "[Zona-1]\r\nCount=1\r\n1=2\r\n\x01\r\n");
    // UTF-16 with its mark, a tab inside a value and a trailing 0x1A produce no report, so these
    // count as text.
    WriteFile(Default("Utf16.ini"), QByteArray("\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0v\0", 18));
    WriteFile(Default("Text.ini"), "[a]\r\nk=\tv\r\n\x1A");
    QDir().mkpath(Default("Links.ini"));
    Connect();
    for (const char *name : {"Zeros.ini", "Garbage.ini", "Late.ini", "Utf16.ini", "Text.ini", "Links.ini"}) {
        TIniResource ini(QStringLiteral(":active:\\") + name);
        ini.GetBlocksList();
    }
    EXPECT_EQ(TLoadErrorList::Instance().Lines(),
              QStringList({":active:\\Zeros.ini is not a text file: line 1 holds the control character 0x00",
                           ":active:\\Garbage.ini is not a text file: line 1 holds the control character 0x0b",
                           ":active:\\Late.ini is not a text file: line 4 holds the control character 0x01",
                           ":active:\\Links.ini is a folder, not a file: its values are not read"}));
    // Problems keep the order of the lines, so index 2 is Late.ini; its place holds the real path
    // in the default layer.
    const TProblem lateReport = TLoadErrorList::Instance().Problems().value(2);
    EXPECT_EQ(lateReport.Code, "ini-not-text");
    EXPECT_EQ(lateReport.Place.Line, 4);
    EXPECT_EQ(lateReport.Place.Path, Default("Late.ini"));
    EXPECT_EQ(TLoadErrorList::Instance().Problems().value(3).Code, "ini-is-folder");
    // The values of a file with a stray control character are still read.
    TIniResource late(QStringLiteral(":active:\\Late.ini"));
    EXPECT_EQ(late.ReadInt(QStringLiteral("Zona-1"), QStringLiteral("1")), 2);
}

TEST_F(IniResourceTest, TextFilesBeyondTheLimitAreRefusedUnread)
{
    // A sparse file: its size costs no disk.
    QFile big(Default("Big.ini"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit: 67108864 + 1 = 67108865 bytes, as the message shows.
    ASSERT_TRUE(big.resize(TextFileSizeLimit + 1));
    big.close();
    WriteFile(Default("Small.ini"), "[a]\r\nk=v\r\n");
    Connect();
    TIniResource ini(QStringLiteral(":active:\\Big.ini"));
    // The size is checked before reading, and the refusal surfaces as an error carrying this
    // message.
    EXPECT_EQ(ErrorOf([&] { ini.GetBlocksList(); }),
              QStringLiteral(":active:\\Big.ini is too large: 67108865 bytes, a text data file may have at most "
                             "67108864 bytes (64 MiB)"));
    TIniResource small(QStringLiteral(":active:\\Small.ini"));
    EXPECT_EQ(small.ReadStr(QStringLiteral("a"), QStringLiteral("k")), "v");
}

// Each report says what it is and where: the file of the layer that holds
// it, the section, the key and its line (the section's for a missing key).
TEST_F(IniResourceTest, ReportsCarryTheirCodeAndPlace)
{
    WriteFile(Default("Links.ini"), "[Zona-1]\r\nCount=1\r\n1=2\r\n");
    WriteFile(Scenario("Links.ini"), "; the scenario's own\n[Zona-1]\nCount = 9\n1=2\n[Zona-2]\nCount=x\n");
    Connect();
    {
        TIniResource ini(QStringLiteral(":active:\\Links.ini"));
        ini.BeginBlock("Zona-1");
        ini.ReadValueCount("Count", [&](int AEntry) { return ini.HasValue(QString::number(AEntry)); });
        ini.ReadStr("Missing");
        ini.EndBlock();
        ini.ReadInt("Zona-2", "Count");
        ini.ReadInt("Zona-3", "Count");
    }
    const QString path = Scenario("Links.ini");
    const struct {
        const char *Code;
        TProblemSeverity Severity;
        const char *Section;
        const char *Key;
        int Line;
    } expected[] = {
        {"ini-count-too-large", psWarning, "Zona-1", "Count", 3},
        {"ini-missing-key", psError, "Zona-1", "Missing", 2},
        {"bad-number", psError, "Zona-2", "Count", 6},
        {"ini-missing-key", psError, "Zona-3", "Count", 0},
    };
    const QVector<TProblem> problems = TLoadErrorList::Instance().Problems();
    ASSERT_EQ(problems.size(), std::size(expected)) << qPrintable(TLoadErrorList::Instance().Lines().join('\n'));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TProblem &p = problems[int(i)];
        EXPECT_EQ(p.Code, expected[i].Code) << i;
        EXPECT_EQ(p.Severity, expected[i].Severity) << i;
        EXPECT_EQ(p.Place.File, ":active:\\Links.ini") << i;
        EXPECT_EQ(p.Place.Path, path) << i;
        EXPECT_EQ(p.Place.Section, expected[i].Section) << i;
        EXPECT_EQ(p.Place.Key, expected[i].Key) << i;
        EXPECT_EQ(p.Place.Line, expected[i].Line) << i;
    }
}

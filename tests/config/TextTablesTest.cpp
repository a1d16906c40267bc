/*
 * Tests the localized text tables, which are CSV files of key;text lines in the default, locale
 * and map folders, loaded by InitTextTables for the locale set in SetUp. Lookups go through a
 * cache that ClearTextTablesCache drops. Edits are held until SaveLocaleTexts writes the locale
 * table back as UTF-8, and unreadable lines are reported to the load error list. TearDown frees
 * the tables so each test starts without them.
 */
#include "config/TextTables.h"

#include "ConfigFixture.h"
#include "TestUtils.h"
#include "support/Global.h"

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

class TextTablesTest : public ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        SetCurrentLocale(QStringLiteral("ruRu"));
    }
    void TearDown() override
    {
        FreeTextTables();
        ConfigFixture::TearDown();
    }
};

} // namespace

TEST_F(TextTablesTest, WithoutTablesAKeyReadsAsItself)
{
    Connect();
    InitTextTables();
    // The locale name is kept in lower case; a key found in no table reads as itself in angle
    // brackets, and formatting such a key ignores its arguments.
    EXPECT_EQ(CurrentLocale(), "ruru");
    EXPECT_EQ(GetLocalizedText("[Goods.AK74].Name"), "<[Goods.AK74].Name>");
    EXPECT_EQ(GetMapLocalizedText("[Territories.Name].Zona1"), "<[Territories.Name].Zona1>");
    EXPECT_EQ(FormatLocalizedText("[Other].Exception_5", "file.ini", 3), "<[Other].Exception_5>");
}

TEST_F(TextTablesTest, LooksUpLocaleThenMapThenDefaultTexts)
{
    // Its last text is read in an 8-bit encoding, as the formatted result below shows.
    WriteFile(Default("defloc/Messages.csv"),
              "K1;def\r\nK2;def\r\nK3;def\r\n[Other].Exception_5;\xD4\xE0\xE9\xEB %s: %d\r\n");
    // The locale table repeats K1 in another case and holds a line without a separator and an
    // empty line; only k1 and K4 are kept, hence a count of 2.
    WriteFile(Default("locale/ruRu/Messages.csv"), Bom + "k1;loc\r\nK1;repeated\r\nno text\r\n\r\nK4;loc\r\n");
    WriteFile(Default("map/locale/ruRu/MapMessages.csv"), "K1;map\nK2;map\nK5;map\n");
    Connect();
    InitTextTables();

    EXPECT_EQ(GetLocalizedText("K1"), "loc"); // the first entry of a key wins
    // GetLocalizedText searches the locale table, then the default one, while GetMapLocalizedText
    // searches locale, map, then default; keys match case-insensitively.
    EXPECT_EQ(GetLocalizedText("k2"), "def"); // the map texts are not consulted
    EXPECT_EQ(GetLocalizedText("K5"), "<K5>");
    EXPECT_EQ(GetMapLocalizedText("K1"), "loc");
    EXPECT_EQ(GetMapLocalizedText("K2"), "map");
    EXPECT_EQ(GetMapLocalizedText("K3"), "def");
    EXPECT_EQ(GetMapLocalizedText("K5"), "map");
    EXPECT_EQ(GetLocaleTexts()->Count(), 2);
    EXPECT_EQ(FormatLocalizedText("[other].exception_5", "x.ini", 3), QStringLiteral("Файл x.ini: 3"));
}

TEST_F(TextTablesTest, EditedTextsAreSavedAndDroppedWithTheCache)
{
    WriteFile(Default("locale/ruRu/Messages.csv"), "[Goods.AK74].Name;AK-74\r\n[Goods.Old].Name;Old\r\n");
    Connect();
    InitTextTables();
    // Edits go into the cached table at once, under a key matched case-insensitively.
    SetLocalizedText("[goods.ak74].name", QStringLiteral("Автомат; \"новый\""));
    EXPECT_EQ(GetMapLocalizedText("[Goods.AK74].Name"), QStringLiteral("Автомат; \"новый\""));
    ClearTextTablesCache();
    EXPECT_EQ(GetLocalizedText("[Goods.AK74].Name"), "AK-74"); // unsaved change gone

    SetLocalizedText("[Goods.AK74].Name", QStringLiteral("Автомат; \"новый\""));
    SetLocalizedText("[Goods.AK74].Desc", QStringLiteral(" с пробелом\r\nи строкой"));
    RemoveLocalizedText("[Goods.Old].Name");
    SaveLocaleTexts();
    // Written where the table was read from, as a whole.
    EXPECT_EQ(ReadFile(Default("locale/ruRu/Messages.csv")),
              Bom + QStringLiteral("[Goods.AK74].Desc; с пробелом||и строкой\r\n"
                                   "[Goods.AK74].Name;\"Автомат; \"\"новый\"\"\"\r\n")
                        .toUtf8());
    ClearTextTablesCache();
    EXPECT_EQ(GetLocalizedText("[Goods.AK74].Name"), QStringLiteral("Автомат; \"новый\""));
    EXPECT_EQ(GetLocalizedText("[Goods.AK74].Desc"), QStringLiteral(" с пробелом\r\nи строкой"));
    EXPECT_EQ(GetLocalizedText("[Goods.Old].Name"), "<[Goods.Old].Name>");
}

TEST_F(TextTablesTest, SavingANewTableCreatesItInTheTopLayer)
{
    Connect();
    InitTextTables();
    SetLocalizedText("[Territories.Name].Zona1", QStringLiteral("Свалка"));
    SaveLocaleTexts();
    ClearTextTablesCache();
    EXPECT_EQ(GetMapLocalizedText("[Territories.Name].Zona1"), QStringLiteral("Свалка"));
    // The path is given in lower case and still resolves; no locale table existed, so the file is
    // made in the scenario layer.
    EXPECT_EQ(ReadFile(Manager().GetRealFileName(":active:\\locale\\ruru\\Messages.csv")),
              Bom + QStringLiteral("[Territories.Name].Zona1;Свалка\r\n").toUtf8());
    EXPECT_TRUE(Manager().GetRealFileName(":active:\\locale\\ruru\\Messages.csv").startsWith(Scenario("")));
}

TEST_F(TextTablesTest, SubscribedTableFollowsItsFile)
{
    WriteFile(Scenario("texts.csv"), "K;one\r\n");
    Connect();
    // The second argument subscribes the table to its file: an external change reloads it, and
    // deleting the file empties it.
    TTextDictionary table(QStringLiteral(":active:\\texts.csv"), true);
    QString text;
    ASSERT_TRUE(table.TryGetValue("k", text));
    EXPECT_EQ(text, "one");

    WriteFile(Scenario("texts.csv"), "K;two\r\n");
    Manager().ExternalFileChange(":active:\\texts.csv");
    ASSERT_TRUE(table.TryGetValue("K", text));
    EXPECT_EQ(text, "two");

    Manager().DeleteFile(":active:\\texts.csv");
    EXPECT_EQ(table.Count(), 0);
}

TEST_F(TextTablesTest, ATableIsWrittenOnlyWhenATextChangedAndSkippedLinesAreTold)
{
    const QByteArray written = "K1;one\r\n"
                               "no separator\r\n"
                               "\r\n"
                               "   \r\n"
                               "k1;again\r\n"
                               "\"open;quote\r\n"
                               "K2;two\n";
    WriteFile(Default("locale/ruRu/Messages.csv"), written);
    Connect();
    InitTextTables();
    TLoadErrorList::Instance().Clear();
    EXPECT_EQ(GetLocalizedText("K2"), "two");
    const QString file = QStringLiteral(":active:\\locale\\ruru\\Messages.csv");
    // Blank and whitespace-only lines go unreported. A line without ;, a key repeated in any case
    // and an unclosed quote that hides the separator are each reported with their line and
    // skipped.
    EXPECT_EQ(TLoadErrorList::Instance().Lines(),
              QStringList({file + ", line 2: no \";\" between a key and its text, the line is skipped",
                           file + ", line 5: the key k1 was given before, the line is skipped",
                           file + ", line 6: no \";\" between a key and its text, the line is skipped"}));
    const TProblem repeated = TLoadErrorList::Instance().Problems().value(1);
    EXPECT_EQ(repeated.Code, "csv-skipped-line");
    EXPECT_EQ(repeated.Place.Line, 5);
    EXPECT_EQ(repeated.Place.Key, "k1");

    // Setting a text to what it is, and saving, leaves the file as written.
    SetLocalizedText("k1", "one");
    // A text set to the value it already has is no change, so saving leaves the bytes as written.
    EXPECT_FALSE(GetLocaleTexts()->Changed());
    SaveLocaleTexts();
    EXPECT_EQ(ReadFile(Default("locale/ruRu/Messages.csv")), written);

    SetLocalizedText("K2", "changed");
    EXPECT_TRUE(GetLocaleTexts()->Changed());
    SaveLocaleTexts();
    EXPECT_FALSE(GetLocaleTexts()->Changed());
    // A real change rewrites the whole file with the mark and CRLF line ends, and the skipped
    // lines are dropped.
    EXPECT_EQ(ReadFile(Default("locale/ruRu/Messages.csv")), Bom + "K1;one\r\nK2;changed\r\n");

    // A removed text is a change too; removing what is not there is none.
    EXPECT_FALSE(GetLocaleTexts()->Remove("nothing"));
    EXPECT_FALSE(GetLocaleTexts()->Changed());
    RemoveLocalizedText("K1");
    EXPECT_TRUE(GetLocaleTexts()->Changed());
}

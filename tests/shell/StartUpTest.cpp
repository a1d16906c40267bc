/*
 * Tests program start-up on a game folder built in a temporary folder: how command-line switches
 * are found, how the user folder and its sub-folders are made, and how the game's data, the user's
 * maps and campaigns, mods, their archives, graphics packs and the localization are layered in the
 * virtual file system. Each fixture test writes files on disk and then calls Start, which runs
 * StartUp with "/data" and "/documents" pointing into the temporary folder. It then reads virtual
 * paths through FileManager and checks which layer answered. Start and Stop must alternate, and a
 * test that starts more than once stops in between.
 */
#include "shell/StartUp.h"

#include "TestUtils.h"
#include "support/Exceptions.h"
#include "config/TextTables.h"
#include "shell/CommandLine.h"
#include "shell/FolderPlan.h"
#include "vfs/FileManager.h"
#include "vfs/ZipWriter.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A game folder in a temporary folder: "data" is the data root, "docs" the
// documents folder; Start() runs the program's start-up on them.
class StartUpTest : public ::testing::Test
{
protected:
    // Tests also call Stop themselves, so Stop can run twice in a row here.
    void TearDown() override { Stop(); }

    QString Path(const QString &ARelative = QString()) const { return FTemp.filePath(ARelative); }
    QString Data(const QString &ARelative = QString()) const { return Path(QStringLiteral("data/") + ARelative); }
    QString Docs(const QString &ARelative = QString()) const { return Path(QStringLiteral("docs/") + ARelative); }
    // "Velmora" is the user folder's name when no "/custom" switch is given.
    QString User(const QString &ARelative = QString()) const { return Docs(QStringLiteral("Velmora/") + ARelative); }
    void Put(const QString &APath, const QByteArray &AData) const { WriteFile(APath, AData); }

    void Start(const QStringList &ASwitches = {})
    {
        // The data and documents folders are made before start-up because start-up receives them
        // as paths.
        QDir().mkpath(Data());
        QDir().mkpath(Docs());
        StartUp(QStringList {QStringLiteral("velmora"), QStringLiteral("/data"), Data(), QStringLiteral("/documents"),
                             Docs()}
                    + ASwitches,
                Path());
    }

    void Stop()
    {
        // Frees the text tables before ShutDown.
        FreeTextTables();
        ShutDown();
    }

    static QByteArray Read(const QString &AName)
    {
        std::unique_ptr<QIODevice> stream = FileManager()->GetFileStream(AName);
        return stream ? stream->readAll() : QByteArray("<none>");
    }

    // Every entry below the temporary folder with its kind, inode and contents.
    QMap<QString, QString> Snapshot() const
    {
        QMap<QString, QString> entries;
        QDirIterator it(Path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            // Inode and contents; a folder has only its inode, what changes
            // inside it shows as entries of their own.
            const QString state = QString::fromLatin1(
                QCryptographicHash::hash(FileState(info.filePath()), QCryptographicHash::Sha1).toHex());
            // The key is the path relative to the temporary folder, with "/" added for a folder,
            // so a file and a folder with the same name stay distinct.
            entries.insert(QDir(Path()).relativeFilePath(info.filePath()) + (info.isDir() ? QStringLiteral("/") : QString()), state);
        }
        return entries;
    }

    // The folders connected at a virtual folder, as disk paths below ABase.
    static QStringList ConnectedBelow(const QString &AVirtual, const QString &ABase)
    {
        const QString root = FileManager()->FullFileName(AVirtual);
        // The base is turned into backslashes and lower case before the prefix check, so a disk
        // base ending in "Velmora/" leaves remainders such as "a\".
        const QString base = QString(ABase).replace(u'/', u'\\').toLower();
        QStringList folders;
        for (const TFolderConnect &connect : FileManager()->FolderConnects())
            if (connect.Root == root && connect.Folder.startsWith(base))
                folders << connect.Folder.mid(base.size());
        return folders;
    }

    // The temporary folder and everything the tests put in it are removed when the test object is
    // destroyed.
    QTemporaryDir FTemp;
};

TEST(CommandLine, SwitchesAreFoundWithoutRegardToCaseFirstMatchCounting)
{
    struct Case {
        QStringList arguments;
        const char *name;
        std::optional<QString> value;
    } cases[] = {
        {{"velmora", "/CUSTOM", "test"}, "/custom", QStringLiteral("test")},
        {{"velmora", "/activegfx", "a| |b"}, "/activeGFX", QStringLiteral("a| |b")},
        {{"velmora", "/custom", "a", "/Custom", "b"}, "/custom", QStringLiteral("a")},
        {{"velmora", "/local"}, "/local", QString()}, // the last parameter: present, empty
        {{"velmora", "/customs", "a"}, "/custom", std::nullopt},
        {{"velmora", "custom", "a"}, "/custom", std::nullopt},
        {{}, "/custom", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindSwitch(c.arguments, QString::fromLatin1(c.name)), c.value) << c.arguments.join(' ').toStdString();
}

TEST_F(StartUpTest, UserFoldersAreMadeOnFirstStartAndASecondStartChangesNothing)
{
    Put(Data("default/main.ini"), "default main");
    Put(Data("maps/Shared/Settings.ini"), "data map");
    Put(Data("maps/DataOnly/Settings.ini"), "data only");
    Put(Data("locale/ruRu/probe.txt"), "ru");
    Put(User("maps/Shared/Settings.ini"), "user map");
    Put(User("campanings/Mine/s1/settings.ini"), "mine");
    Put(User("mods/M1/main.ini"), "mod main");
    ASSERT_TRUE(MakeZip(User("mods/M1.zip"), {{"zipped.ini", "zipped"}}));
    Put(User("Pack/gfx.png"), "pack");
    const QStringList switches = {"/activeMods", "M1", "/activeGFX", "Pack"};

    Start(switches);
    EXPECT_EQ(UserFolder(), Docs("Velmora/"));
    EXPECT_EQ(UserMapsFolder(), Docs("Velmora/maps/"));
    EXPECT_EQ(UserCampaignsFolder(), Docs("Velmora/campanings/"));
    // The user's maps lie over the game's; the user's campaigns are the campaign "mods".
    EXPECT_EQ(Read("maps\\shared\\settings.ini"), "user map");
    EXPECT_EQ(Read("maps\\dataonly\\settings.ini"), "data only");
    // The user's campaign "Mine" is reached below "campanings\mods", in lower case.
    EXPECT_EQ(Read("campanings\\mods\\mine\\s1\\settings.ini"), "mine");
    // The user folder is also reachable through "\:userData", whatever it is named.
    EXPECT_EQ(Read("\\:userData\\mods\\m1\\main.ini"), "mod main");
    // The active layer joins the mod folder M1, the archive M1.zip, the graphics pack Pack under
    // "gfx" and the default localization ruRu under "loc".
    EXPECT_EQ(Read(":active:\\main.ini"), "mod main");
    EXPECT_EQ(Read(":active:\\zipped.ini"), "zipped");
    EXPECT_EQ(Read(":active:\\gfx\\gfx.png"), "pack");
    EXPECT_EQ(Read(":active:\\loc\\probe.txt"), "ru");
    Stop();

    // A fresh user folder is made with its two sub-folders.
    QTemporaryDir fresh;
    // Only the data root and a new, empty documents folder are given, with no other switches.
    StartUp({"velmora", "/data", Data(), "/documents", fresh.path()}, Path());
    for (const char *folder : {"Velmora", "Velmora/maps", "Velmora/campanings"})
        EXPECT_TRUE(QFileInfo(fresh.filePath(folder)).isDir()) << folder;
    Stop();

    // Taken while stopped. A second start with the same switches must leave every entry's state
    // the same, so start-up neither rewrites nor recreates anything it made the first time.
    const QMap<QString, QString> before = Snapshot();
    Start(switches);
    EXPECT_EQ(Read(":active:\\main.ini"), "mod main");
    EXPECT_EQ(Read(":active:\\zipped.ini"), "zipped");
    Stop();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(StartUpTest, CustomSwitchInCapitalsNamesTheUserFolder)
{
    Start({"/CUSTOM", "test"});
    EXPECT_EQ(UserFolder(), Docs("test/"));
    for (const char *folder : {"test", "test/maps", "test/campanings"})
        EXPECT_TRUE(QFileInfo(Docs(folder)).isDir()) << folder;
    EXPECT_FALSE(QFileInfo::exists(Docs("Velmora")));
    Put(Docs("test/campanings/c/s/settings.ini"), "custom");
    // The file is written after start-up, so the cache is reset before it is read through the
    // virtual path.
    FileManager()->ResetCache(QString(), coDropChanges);
    EXPECT_EQ(Read("campanings\\mods\\c\\s\\settings.ini"), "custom");
}

TEST_F(StartUpTest, GraphicsPacksLayerInOrderAndTheLocalizationComesLast)
{
    Put(Data("gfx/icon.png"), "data icon");
    Put(Data("gfx/base.png"), "data base");
    Put(Data("gfx/flag.png"), "data flag");
    Put(Data("locale/ruRu/gfx/flag.png"), "localized flag");
    Put(Data("sfx/shot.wav"), "data shot");
    Put(Data("locale/ruRu/sfx/shot.wav"), "localized shot");
    Put(User("a/icon.png"), "a icon");
    Put(User("a/only.png"), "a only");
    Put(User("a/flag.png"), "a flag");
    Put(User("b/icon.png"), "b icon");
    // The blank middle item is skipped. Pack b is listed after pack a, so b's icon wins, a's
    // only.png still shows, and files neither pack has come from the data root.
    Start({"/activeGFX", "a| |b"});

    EXPECT_EQ(ConnectedBelow(":active:\\gfx", User()), (QStringList {"a\\", "b\\"})); // the blank item is skipped
    EXPECT_EQ(Read(":active:\\gfx\\icon.png"), "b icon");
    EXPECT_EQ(Read(":active:\\gfx\\only.png"), "a only");
    EXPECT_EQ(Read(":active:\\gfx\\base.png"), "data base");
    // Pack a has a flag.png, yet the localized one is read, because the localization lies over the
    // packs; sfx follows the same rule.
    EXPECT_EQ(Read(":active:\\gfx\\flag.png"), "localized flag");
    EXPECT_EQ(Read(":active:\\sfx\\shot.wav"), "localized shot");
}

TEST_F(StartUpTest, ModsLayerOverDefaultAndAModFolderWinsOverItsArchive)
{
    Put(Data("default/main.ini"), "default main");
    Put(Data("default/DefaultOnly.ini"), "default only");
    Put(Data("default/Both.ini"), "default both");
    Put(Data("default/Shared.ini"), "default shared");
    Put(User("mods/m1/main.ini"), "m1 folder main");
    Put(User("mods/m1/Shared.ini"), "m1 folder shared");
    ASSERT_TRUE(MakeZip(User("mods/m1.zip"), {{"main.ini", "m1 zip main"},
                                               {"ZipOnly.ini", "m1 zip only", true},
                                               {"Both.ini", "m1 zip both"},
                                               {"Sub/Deep.ini", "m1 zip deep"}}));
    Put(User("mods/m2/Shared.ini"), "m2 shared");
    Start({"/activeMods", " m1 |m2||missing"});

    EXPECT_EQ(ConnectedBelow(":active:", User("mods/")), (QStringList {"m1\\", "m2\\", "missing\\"}));
    // The m1 folder wins over m1.zip for main.ini. m2, listed after m1, wins for Shared.ini. Names
    // found only in the archive are read from it.
    EXPECT_EQ(Read(":active:\\main.ini"), "m1 folder main");
    EXPECT_EQ(Read(":active:\\ziponly.ini"), "m1 zip only");
    EXPECT_EQ(Read(":active:\\sub\\deep.ini"), "m1 zip deep");
    EXPECT_EQ(Read(":active:\\shared.ini"), "m2 shared");
    EXPECT_EQ(Read(":active:\\defaultonly.ini"), "default only");
    // An archive mounted at ":active:\" is consulted only where no folder
    // layer holds the name, the game's own default folder included.
    EXPECT_EQ(Read(":active:\\both.ini"), "default both");

    QStringList list;
    // The listing merges every layer under lower-case names, each name given once.
    FileManager()->GetFilesInDir(":active:", "*.ini", list, ftFiles);
    EXPECT_EQ(list, (QStringList {":active:\\both.ini", ":active:\\defaultonly.ini", ":active:\\main.ini",
                                  ":active:\\shared.ini", ":active:\\ziponly.ini"}));
    list.clear();
    FileManager()->GetFilesInDir(":active:", "*", list, ftFolders);
    // The folders start-up connects below ":active:", plus "sub", which comes only from the
    // archive.
    EXPECT_EQ(list, (QStringList {":active:\\defloc\\", ":active:\\gfx\\", ":active:\\loc\\", ":active:\\music\\",
                                  ":active:\\sfx\\", ":active:\\sub\\"}));
}

TEST_F(StartUpTest, AnUnreadableArchiveEndsStartUpWithTheReadersError)
{
    Put(User("mods/broken.zip"), QByteArray(300, 'q'));
    // 300 bytes that are not an archive make Start throw the reader's EReadError.
    EXPECT_THROW(Start({"/activeMods", "broken"}), EReadError);
    Stop();
    // ruRu is the localization used without switches, so a broken ruRu archive fails even a plain
    // Start.
    Put(Data("locale/ruRu.zip"), "PK\x05\x06 cut short");
    EXPECT_THROW(Start(), EReadError);
}

TEST_F(StartUpTest, LocalizationIsChosenFromTheSwitchWithFallbackToRuRu)
{
    Put(Data("locale/ruRu/probe.txt"), "ru");
    Put(Data("locale/enUs/probe.txt"), "en");
    Put(Data("locale/deDe/probe.txt"), "de data");
    ASSERT_TRUE(MakeZip(User("mods/deDe.zip"), {{"probe.txt", "de zip"}, {"gfx/flag.png", "de flag"}}));
    Put(User("mods/frFr/probe.txt"), "fr folder");
    ASSERT_TRUE(MakeZip(User("mods/frFr.zip"), {{"probe.txt", "fr zip"}, {"ZipOnly.txt", "fr zip only"}}));
    Put(Data("gfx/flag.png"), "data flag");

    struct Case {
        QStringList switches;
        const char *name;
        QString folder;
        const char *probe;
    } cases[] = {
        {{}, "ruru", Data("locale/ruRu"), "ru"},
        {{"/local", "xxXX"}, "ruru", Data("locale/ruRu"), "ru"},
        {{"/local"}, "ruru", Data("locale/ruRu"), "ru"},
        {{"/LOCAL", "enUs"}, "enus", Data("locale/enUs"), "en"},
        {{"/local", "deDe"}, "dede", User("mods/deDe"), "de zip"}, // the user's mods come before the data root
        {{"/local", "frFr"}, "frfr", User("mods/frFr"), "fr folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.switches.join(' ').toStdString());
        Start(c.switches);
        EXPECT_EQ(ActiveLocalization().Name, c.name);
        EXPECT_EQ(ActiveLocalization().Localization, c.folder);
        EXPECT_EQ(CurrentLocale(), c.name);
        EXPECT_EQ(Read(":active:\\loc\\probe.txt"), c.probe);
        // In each of these cases "defloc" reads the same probe file as "loc".
        EXPECT_EQ(Read(":active:\\defloc\\probe.txt"), c.probe);
        Stop();
    }

    // An archived localization's "gfx" reaches ":active:\gfx\" through the mount;
    // a loose localization folder overrides its archive.
    Start({"/local", "deDe"});
    EXPECT_EQ(Read(":active:\\gfx\\flag.png"), "de flag");
    Stop();
    Start({"/local", "frFr"});
    // The frFr folder wins only for names it holds; a name found only in its archive is still
    // read.
    EXPECT_EQ(Read(":active:\\loc\\ziponly.txt"), "fr zip only");
    EXPECT_EQ(Read(":active:\\gfx\\flag.png"), "data flag");
}

} // namespace

// Switch values in another letter case still find the folders "MyMod" and "enUs", and the
// localization's gfx reaches ":active:\gfx".
TEST_F(StartUpTest, SwitchValuesFindFoldersInAnotherLetterCase)
{
    Put(User("mods/MyMod/main.ini"), "my mod");
    Put(Data("locale/enUs/Messages.csv"), "en");
    Put(Data("locale/enUs/gfx/flag.png"), "en flag");
    Start({"/activeMods", "mymod", "/local", "ENUS"});
    EXPECT_EQ(Read(":active:\\main.ini"), "my mod");
    EXPECT_EQ(ActiveLocalization().Name, "enus");
    EXPECT_EQ(Read(":active:\\gfx\\flag.png"), "en flag");
}

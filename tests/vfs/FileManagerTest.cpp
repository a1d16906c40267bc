/*
 * Tests TFileManager. It turns names in any case and slash style into one lower-case backslash key
 * under a root. It resolves each key through the layers connected at a virtual folder such as
 * :active:, with folder layers before add-ons and the latest connection on top. It hands out
 * cached TFileLink entries whose subscribers hear of updates and deletions. Writes go to the top
 * layer unless the file exists and is opened for writing. Disconnects and external changes
 * re-validate cached links, batches defer that work, and a TFileWriteCapture keeps one thread's
 * writes in memory. Each test gets a fresh manager over a temporary Data folder.
 */
#include "TestUtils.h"
#include "VfsTestUtils.h"

#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"

#include <QDir>
#include <QDirIterator>
#include <QFileDevice>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <list>

namespace {

// Data/Default is the game's data, Data/Mods/M1 a mod over it; both are
// connected at ":active:\" and use mixed-case names on disk.
class FileManagerTest : public ::testing::Test
{
protected:
    // Two layers under Data share one name (Goods/AK74.ini) and each has a name of its own;
    // nothing is connected until ConnectLayers runs.
    void SetUp() override
    {
        FRoot = FTemp.path() + "/Data";
        Put("Default/main.ini", "default main");
        Put("Default/Goods/AK74.ini", "default ak");
        Put("Default/Map/TypeLands/Forest.ini", "forest");
        Put("Mods/M1/Goods/AK74.ini", "mod ak");
        Put("Mods/M1/Extra.ini", "extra");
        FManager = std::make_unique<TFileManager>(FRoot);
    }

    // The manager goes first, then the shared resolver's cached listings, which would otherwise
    // keep folders that vanish with the temporary directory.
    void TearDown() override
    {
        FManager.reset();
        TDiskPathResolver::Instance().Clear();
    }

    void Put(const QString &APath, const QByteArray &AData) { WriteFile(FRoot + "/" + APath, AData); }
    QByteArray Disk(const QString &APath) { return ReadFile(FRoot + "/" + APath); }
    bool OnDisk(const QString &APath) { return QFileInfo::exists(FRoot + "/" + APath); }

    void ConnectLayers()
    {
        // default is given relative to the root and M1 as an absolute path with a trailing slash;
        // both forms are accepted. M1, connected later, lies on top.
        FManager->ConnectDirectoryAs(QStringLiteral("default"), QStringLiteral(":active:"));
        FManager->ConnectDirectoryAs(FRoot + "/Mods/M1/", QStringLiteral(":active:\\"));
    }

    QByteArray Read(const QString &AName, TStreamOptions AOptions = {})
    {
        std::unique_ptr<QIODevice> stream = FManager->GetFileStream(AName, AOptions);
        return stream ? stream->readAll() : QByteArray("<none>");
    }

    // Returns the message of an EBaseException the action throws, or "<no error>" if it throws
    // nothing; other exception types pass through.
    static QString ErrorOf(const std::function<void()> &AAction)
    {
        try {
            AAction();
        } catch (const EBaseException &E) {
            return E.Message();
        }
        return QStringLiteral("<no error>");
    }

    // Subscribers outlive the manager, which tells them when it goes.
    TRecorder &NewRecorder() { return FRecorders.emplace_back(); }

    QTemporaryDir FTemp;
    QString FRoot;
    // A std::list, so references handed out by NewRecorder stay valid as more recorders are added.
    std::list<TRecorder> FRecorders;
    // Reset in TearDown; declared after the recorders and the temporary folder, so member
    // destruction would also remove it before them.
    std::unique_ptr<TFileManager> FManager;
};

// Resolves . and .. textually and folds separators to backslashes. A .. that climbs past a
// relative start is kept (a\..\..\b gives ..\b), while past a leading backslash it is dropped
// (\..\x gives \x). A trailing . or .. leaves a trailing backslash.
TEST(VirtualPathTest, NormalizePath)
{
    const std::pair<const char *, const char *> cases[] = {
        {"a\\.\\b", "a\\b"},           {"a\\..\\..\\b", "..\\b"},     {"..\\..\\a", "..\\..\\a"},
        {"c:\\x\\..\\y", "c:\\y"},     {"a\\b\\.", "a\\b\\"},         {"a\\b\\..", "a\\"},
        {".hidden\\..x", ".hidden\\..x"}, {"a\\\\b\\", "a\\b\\"},     {"\\..\\x", "\\x"},
        {"a/./b", "a\\b"},             {"", ""},
    };
    for (const auto &[path, expected] : cases)
        EXPECT_EQ(NormalizePath(QString::fromUtf8(path)), QString::fromUtf8(expected)) << path;
    // A relative second part is joined to the base and normalised, an absolute one replaces the
    // base, and an empty one leaves the base as it is.
    EXPECT_EQ(CombinePath(QStringLiteral("\\r\\"), QStringLiteral("a\\..\\b")), QStringLiteral("\\r\\b"));
    EXPECT_EQ(CombinePath(QStringLiteral("\\r\\"), QStringLiteral("\\x\\y")), QStringLiteral("\\x\\y"));
    EXPECT_EQ(CombinePath(QStringLiteral("\\r\\"), QString()), QStringLiteral("\\r\\"));
}

TEST_F(FileManagerTest, TranslatesEveryNameFormToOneKey)
{
    // The key root is the real root lowered, with backslashes and a trailing one; the real root
    // keeps its case and uses slashes.
    const QString root = FManager->RootDirectory();
    EXPECT_EQ(root, FRoot.toLower().replace('/', '\\') + '\\');
    EXPECT_EQ(FManager->RealRootDirectory(), FRoot + '/');

    // Names under the root lose the root prefix, the root itself gives an empty key, and virtual
    // prefixes are lowered. A climb above the root is kept, and names outside the root stay
    // absolute.
    const std::pair<QString, QString> cases[] = {
        {":Active:/Goods/AK74.ini", ":active:\\goods\\ak74.ini"},
        {":active:\\goods\\ak74.ini", ":active:\\goods\\ak74.ini"},
        {":active:\\gfx\\..\\Goods//./AK74.ini", ":active:\\goods\\ak74.ini"},
        {FRoot + "/:active:/Goods/AK74.ini", ":active:\\goods\\ak74.ini"},
        {FRoot.toUpper() + "\\Main.ini", "main.ini"},
        {FRoot, ""},
        {":active:\\..\\..\\x.ini", "..\\x.ini"},
        {"/Elsewhere/X.ini", "\\elsewhere\\x.ini"},
        {"\\:userData\\Settings.ini", "\\:userdata\\settings.ini"},
        {"Folder/", "folder\\"},
        {"ПАПКА\\Файл.ini", "папка\\файл.ini"},
    };
    for (const auto &[name, key] : cases)
        EXPECT_EQ(FManager->TranslateFileName(name), key) << name.toStdString();
    EXPECT_EQ(FManager->FullFileName(QStringLiteral(":Active:")), root + ":active:\\");
    EXPECT_EQ(FManager->FullFileName(QStringLiteral("\\:userData")), QStringLiteral("\\:userdata\\"));

    ConnectLayers();
    // One cached link serves every name that translates to its key.
    TFileLink *link = FManager->GetFileLink(QStringLiteral(":active:\\goods\\ak74.ini"));
    ASSERT_NE(link, nullptr);
    for (const auto &[name, key] : cases) {
        if (key == u":active:\\goods\\ak74.ini") {
            EXPECT_EQ(FManager->GetFileLink(name), link) << name.toStdString();
        }
    }
    EXPECT_EQ(link->FullName(), QStringLiteral(":active:\\goods\\ak74.ini"));
    // The real name comes from M1, the top layer holding the file, in its on-disk case.
    EXPECT_EQ(FManager->GetRealFileName(QStringLiteral(":ACTIVE:\\GOODS\\ak74.INI")), FRoot + "/Mods/M1/Goods/AK74.ini");
}

TEST_F(FileManagerTest, MixedCaseFoldersOnDiskResolve)
{
    ConnectLayers();
    // The case differs from the disk at several levels, and Default's file is still reached.
    EXPECT_EQ(Read(QStringLiteral(":active:\\map\\typelands\\forest.ini")), "forest");
    EXPECT_EQ(FManager->GetRealFileName(QStringLiteral(":active:\\Map\\TYPELANDS\\forest.ini")),
              FRoot + "/Default/Map/TypeLands/Forest.ini");
    // A layer's own folder is also reachable directly under the root, not only through :active:.
    EXPECT_EQ(Read(QStringLiteral("default\\goods\\ak74.ini")), "default ak");
}

TEST_F(FileManagerTest, LatestLayerWinsAndSubscribedLinkMovesOnDisconnect)
{
    ConnectLayers();
    TFileLink *ak = FManager->GetFileLink(QStringLiteral(":active:\\goods\\ak74.ini"));
    ASSERT_NE(ak, nullptr);
    EXPECT_EQ(Read(QStringLiteral(":active:\\goods\\ak74.ini")), "mod ak");
    EXPECT_EQ(Read(QStringLiteral(":active:\\main.ini")), "default main");
    ASSERT_TRUE(FManager->FileExists(QStringLiteral(":active:\\extra.ini")));
    TRecorder &recorder = NewRecorder();
    ak->Subscribe(recorder.Container());

    // The link survives the disconnect: it now reads Default's copy, and its subscriber is told of
    // an update, not a deletion.
    FManager->DisconnectDirectory(FRoot + "/Mods/M1", QStringLiteral(":active:\\"));
    EXPECT_EQ(recorder.Events, QStringList {"updated"});
    EXPECT_EQ(FManager->GetFileLink(QStringLiteral(":active:\\goods\\ak74.ini")), ak);
    EXPECT_EQ(ak->GetFileStream({})->readAll(), "default ak");
    EXPECT_FALSE(FManager->FileExists(QStringLiteral(":active:\\extra.ini")));

    // Connecting again puts the mod's copy back on top.
    FManager->ConnectDirectoryAs(FRoot + "/Mods/M1", QStringLiteral(":active:"));
    EXPECT_EQ(recorder.Events, (QStringList {"updated", "updated"}));
    EXPECT_EQ(ak->GetFileStream({})->readAll(), "mod ak");

    // When no layer holds the name any more the link goes away.
    FManager->DisconnectAll();
    EXPECT_EQ(recorder.Events, (QStringList {"updated", "updated", "deleted"}));
    EXPECT_FALSE(FManager->FileExists(QStringLiteral(":active:\\goods\\ak74.ini")));
    // DisconnectAll also drops every connection.
    EXPECT_EQ(FManager->FolderConnects().size(), 0);
}

TEST_F(FileManagerTest, WritesGoToTheTopmostLayer)
{
    ConnectLayers();
    TRecorder &recorder = NewRecorder();
    TFileLink *main = FManager->GetFileLink(QStringLiteral(":active:\\main.ini"));
    ASSERT_NE(main, nullptr);
    main->Subscribe(recorder.Container());

    // CreateFileStream starts an empty file in the top layer although Default holds main.ini; the
    // existing link is kept and told of the update.
    std::unique_ptr<QIODevice> stream = FManager->CreateFileStream(QStringLiteral(":active:\\Main.ini"));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->readAll(), "");
    stream->write("new main");
    stream.reset();
    EXPECT_EQ(Disk("Mods/M1/main.ini"), "new main");
    EXPECT_EQ(Disk("Default/main.ini"), "default main");
    EXPECT_EQ(recorder.Events, QStringList {"updated"});
    EXPECT_EQ(FManager->GetFileLink(QStringLiteral(":active:\\main.ini")), main);
    EXPECT_EQ(Read(QStringLiteral(":active:\\main.ini")), "new main");

    // New files land in existing folders of any case, missing folders in lower case.
    EXPECT_NE(FManager->GetFileStream(QStringLiteral(":active:\\Goods\\New.ini"), soNeedWrite), nullptr);
    EXPECT_TRUE(OnDisk("Mods/M1/Goods/new.ini"));
    EXPECT_NE(FManager->CreateFileLink(QStringLiteral(":active:/Brand/New/X.ini")), nullptr);
    EXPECT_TRUE(OnDisk("Mods/M1/brand/new/x.ini"));

    // An existing file opened with soNeedWrite is written where it lies.
    FManager->GetFileStream(QStringLiteral(":active:\\map\\typelands\\forest.ini"), soNeedWrite)->write("F");
    EXPECT_EQ(Disk("Default/Map/TypeLands/Forest.ini"), "Forest");
    EXPECT_FALSE(OnDisk("Mods/M1/map"));
}

TEST_F(FileManagerTest, MissingNamesAreNotErrorsWhenReading)
{
    ConnectLayers();
    // Reading an unknown name gives null rather than an exception, and a folder does not count as
    // a file.
    EXPECT_EQ(FManager->GetFileStream(QStringLiteral(":active:\\none.ini")), nullptr);
    EXPECT_EQ(FManager->GetFileLink(QStringLiteral(":active:\\none.ini")), nullptr);
    EXPECT_FALSE(FManager->FileExists(QStringLiteral(":active:\\goods")));
    // GetRealFileName and CopyFile do throw for a missing source; CopyFile's message is the bare
    // name as given.
    EXPECT_EQ(ErrorOf([&] { FManager->GetRealFileName(QStringLiteral(":active:\\None.ini")); }),
              QStringLiteral("Файл не найден::active:\\None.ini"));
    EXPECT_EQ(ErrorOf([&] { FManager->CopyFile(QStringLiteral(":active:\\None.ini"), QStringLiteral("x.ini")); }),
              QStringLiteral(":active:\\None.ini"));
    EXPECT_THROW(FManager->CopyFile(QStringLiteral(":active:\\None.ini"), QStringLiteral("x.ini")),
                 EFileNotFoundException);
    // Deleting a missing file is silently ignored.
    EXPECT_NO_THROW(FManager->DeleteFile(QStringLiteral(":active:\\none.ini")));
    EXPECT_FALSE(OnDisk("x.ini"));
}

TEST_F(FileManagerTest, BadNamesNeverReachOutsideTheirLayers)
{
    ConnectLayers();
    WriteFile(FTemp.path() + "/outside.ini", "outside");
    // Names that climb out of the layers, the empty name, and names of folders (ending in a
    // backslash) all read as missing, and creating any of them fails with one message.
    const QString bad[] = {
        "..\\outside.ini", ":active:\\..\\..\\outside.ini", "../Data/../outside.ini", "", ":active:\\",
        ":active:\\goods\\", ":active:\\goods\\ak74.ini\\",
    };
    for (const QString &name : bad) {
        EXPECT_EQ(Read(name), "<none>") << name.toStdString();
        EXPECT_EQ(ErrorOf([&] { FManager->CreateFileLink(name); }), QStringLiteral("Can't create file"))
            << name.toStdString();
    }
    EXPECT_EQ(ReadFile(FTemp.path() + "/outside.ini"), "outside");
    // A name nothing covers lives under the data root, but never as a virtual folder on disk.
    EXPECT_EQ(ErrorOf([&] { FManager->CreateFileLink(QStringLiteral(":other:\\x.ini")); }),
              QStringLiteral("Can't create file"));
    EXPECT_FALSE(OnDisk(":other:"));

    // An absolute name given on purpose reaches its place.
    EXPECT_EQ(Read(FTemp.path() + "/OUTSIDE.ini"), "outside");
    FManager->CreateFileStream(FTemp.path() + "/Given/new.ini")->write("given");
    // Written as Given/new.ini, it lands at given/new.ini, since missing folders are created in
    // lower case.
    EXPECT_EQ(ReadFile(FTemp.path() + "/given/new.ini"), "given");
}

TEST_F(FileManagerTest, FileAndFolderOfOneNameInTwoLayers)
{
    ConnectLayers();
    // The same name is a file in Default and a folder in M1. Whichever use the cache meets first
    // wins, and the other is refused with a message.
    Put("Default/Clash", "a file");
    Put("Mods/M1/Clash/inner.ini", "inner");
    EXPECT_EQ(Read(QStringLiteral(":active:\\clash")), "a file");
    EXPECT_EQ(ErrorOf([&] { FManager->GetFileLink(QStringLiteral(":active:\\clash\\inner.ini")); }),
              QStringLiteral("Есть файл с названием: :active:\\clash. Нельзя создать папку с таким же названием."));
    EXPECT_EQ(Read(QStringLiteral(":active:\\extra.ini")), "extra");

    // The other way round: the folder is cached first.
    FManager->ResetCache(QString(), coDropChanges);
    EXPECT_EQ(Read(QStringLiteral(":active:\\clash\\inner.ini")), "inner");
    EXPECT_EQ(ErrorOf([&] { FManager->GetFileLink(QStringLiteral(":active:\\clash")); }),
              QStringLiteral("Есть каталог с названием: :active:\\clash. Нельзя создать файл с таким же названием."));
}

TEST_F(FileManagerTest, AddOnsAreConsultedAfterFolderLayers)
{
    ConnectLayers();
    auto archive = std::make_shared<TMemoryAddOn>(QMap<QString, QByteArray> {
        {"main.ini", "zip main"}, {"Only.ini", "zip only"}, {"Goods\\Zip.ini", "zip goods"}});
    FManager->ConnectAddOnAs(archive, QStringLiteral(":active:\\"));
    // Folder layers come before the add-on, so main.ini is read from Default. Names held only by
    // the archive come from it, matched without regard to case.
    EXPECT_EQ(Read(QStringLiteral(":active:\\main.ini")), "default main");
    EXPECT_EQ(Read(QStringLiteral(":active:\\only.ini")), "zip only");
    EXPECT_EQ(Read(QStringLiteral(":active:\\goods\\zip.ini")), "zip goods");
    TFileLink *only = FManager->GetFileLink(QStringLiteral(":active:\\only.ini"));
    ASSERT_NE(only, nullptr);
    EXPECT_TRUE(only->IsAddOn());
    // For an add-on member the real name is the member's name inside the mount, lowered, not a
    // disk path.
    EXPECT_EQ(FManager->GetRealFileName(QStringLiteral(":active:\\only.ini")), QStringLiteral("only.ini"));
    EXPECT_EQ(ErrorOf([&] { FManager->DeleteFile(QStringLiteral(":active:\\only.ini")); }),
              QStringLiteral("Deleting a file from the addon is not yet implemented."));

    // A later add-on wins; a connection may point into an add-on's mount.
    auto localization = std::make_shared<TMemoryAddOn>(
        QMap<QString, QByteArray> {{"only.ini", "loc only"}, {"gfx\\Icon.png", "icon"}});
    FManager->ConnectAddOnAs(localization, QStringLiteral(":active:\\"));
    FManager->ConnectAddOnAs(localization, QStringLiteral(":active:\\loc"));
    FManager->ConnectDirectoryAs(QStringLiteral(":active:\\loc\\gfx"), QStringLiteral(":active:\\gfx\\"));
    EXPECT_EQ(Read(QStringLiteral(":active:\\gfx\\icon.png")), "icon");
    EXPECT_EQ(Read(QStringLiteral(":active:\\only.ini")), "zip only"); // still cached
    // Resetting :active: drops the stale link, so the later add-on's copy is read.
    FManager->ResetCache(QStringLiteral(":active:"), coDropChanges);
    EXPECT_EQ(Read(QStringLiteral(":active:\\only.ini")), "loc only");

    // Disconnecting an add-on re-validates the links to its files.
    TRecorder &recorder = NewRecorder();
    FManager->GetFileLink(QStringLiteral(":active:\\only.ini"))->Subscribe(recorder.Container());
    FManager->DisconnectAddOn(localization, QStringLiteral(":active:\\"));
    EXPECT_EQ(recorder.Events, QStringList {"updated"});
    EXPECT_EQ(Read(QStringLiteral(":active:\\only.ini")), "zip only");
    // With only.ini removed from the archive too, no layer holds it, so UpdateAddOn deletes the
    // link; the icon still comes through the loc mount.
    archive->Remove(QStringLiteral("only.ini"));
    FManager->UpdateAddOn(archive);
    EXPECT_EQ(recorder.Events, (QStringList {"updated", "deleted"}));
    EXPECT_EQ(Read(QStringLiteral(":active:\\only.ini")), "<none>");
    EXPECT_EQ(Read(QStringLiteral(":active:\\gfx\\icon.png")), "icon");
}

TEST_F(FileManagerTest, ReadFileContentsReadsWhatAStreamReads)
{
    ConnectLayers();
    Put("Default/Empty.ini", "");
    // 100000 bytes with a distinct last byte, so a short or truncated read fails.
    QByteArray big(100000, 'x');
    big[99999] = 'y';
    Put("Default/Big.ini", big);
    auto archive = std::make_shared<TMemoryAddOn>(QMap<QString, QByteArray> {{"Only.ini", "zip only"}});
    FManager->ConnectAddOnAs(archive, QStringLiteral(":active:\\"));
    const struct {
        const char *Name;
        bool Found;
        QByteArray Data;
    } cases[] = {
        {":active:\\goods\\ak74.ini", true, "mod ak"}, {":active:\\only.ini", true, "zip only"},
        {":active:\\empty.ini", true, ""},           {":active:\\big.ini", true, big},
        {":active:\\none.ini", false, "unchanged"},  {":active:\\goods", false, "unchanged"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // A miss must leave data unchanged, while a hit replaces it, even with empty contents.
        QByteArray data = "unchanged";
        EXPECT_EQ(FManager->ReadFileContents(QString::fromUtf8(c.Name), data), c.Found);
        EXPECT_EQ(data, c.Data);
    }
}

// An archive stream that breaks half-way.
class TBrokenStream : public QIODevice
{
public:
    TBrokenStream() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    // Fills the whole first read and fails every later one, so copying the stream breaks part-way.
    qint64 readData(char *AData, qint64 AMaxSize) override
    {
        if (FDone)
            return -1;
        FDone = true;
        memset(AData, 'x', size_t(AMaxSize));
        return AMaxSize;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool FDone = false;
};

class TBrokenAddOn : public TMemoryAddOn
{
public:
    using TMemoryAddOn::TMemoryAddOn;
    // Only broken.bin gets the failing stream; every other member is read normally.
    std::unique_ptr<QIODevice> GetFile(const QString &FileName, TStreamOptions Options) override
    {
        if (FileName == u"broken.bin")
            return std::make_unique<TBrokenStream>();
        return TMemoryAddOn::GetFile(FileName, Options);
    }
};

// TMPDIR points at a folder of the test's own so leftover temporary files can be counted; it is
// restored at the end.
TEST_F(FileManagerTest, HandleCopiesOfArchiveMembersAreTemporary)
{
    const QString temporary = FTemp.path() + "/tmp";
    QDir().mkpath(temporary);
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporary.toLocal8Bit());
    auto leftovers = [&] { return QDir(temporary).entryList(QDir::Files); };

    auto archive = std::make_shared<TBrokenAddOn>(
        QMap<QString, QByteArray> {{"a.bin", "member"}, {"broken.bin", ""}, {"empty.bin", ""}});
    FManager->ConnectAddOnAs(archive, QStringLiteral("pack"));
    {
        // soNeedHandle asks for a real file with an OS handle. The member is copied to a temporary
        // file named with the GAO prefix, which exists while the stream is open and is gone once
        // the stream is destroyed.
        std::unique_ptr<QIODevice> stream = FManager->GetFileStream(QStringLiteral("pack\\a.bin"), soNeedHandle);
        auto *file = qobject_cast<QFileDevice *>(stream.get());
        ASSERT_NE(file, nullptr);
        EXPECT_NE(file->handle(), -1);
        EXPECT_TRUE(QFileInfo(file->fileName()).fileName().startsWith(QStringLiteral("GAO")));
        EXPECT_EQ(stream->readAll(), "member");
        EXPECT_EQ(leftovers().size(), 1);
        // Seeking back rereads the same bytes.
        stream->seek(0);
        EXPECT_EQ(stream->readAll(), "member");
    }
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_EQ(FManager->GetFileStream(QStringLiteral("pack\\empty.bin"), soNeedHandle)->size(), 0);
    // A member whose stream fails part-way throws EReadError and leaves no temporary file behind.
    EXPECT_THROW(FManager->GetFileStream(QStringLiteral("pack\\broken.bin"), soNeedHandle), EReadError);
    EXPECT_TRUE(leftovers().isEmpty());
    // Without the option the archive's own stream comes back.
    EXPECT_EQ(qobject_cast<QFileDevice *>(FManager->GetFileStream(QStringLiteral("pack\\a.bin")).get()), nullptr);
    qputenv("TMPDIR", savedTemp);
}

TEST_F(FileManagerTest, CopyFile)
{
    ConnectLayers();
    // An uncached destination is created at its write target.
    FManager->CopyFile(QStringLiteral(":active:\\main.ini"), QStringLiteral(":active:\\Copies\\Main.ini"));
    // The missing Copies folder is created in lower case in M1.
    EXPECT_EQ(Disk("Mods/M1/copies/main.ini"), "default main");

    // A cached destination is overwritten where it lies, and its subscribers hear of it.
    TRecorder &recorder = NewRecorder();
    FManager->GetFileLink(QStringLiteral(":active:\\map\\typelands\\forest.ini"))->Subscribe(recorder.Container());
    FManager->CopyFile(QStringLiteral(":active:\\extra.ini"), QStringLiteral(":active:\\map\\typelands\\forest.ini"));
    EXPECT_EQ(Disk("Default/Map/TypeLands/Forest.ini"), "extra");
    EXPECT_EQ(recorder.Events, QStringList {"updated"});
    // Copying a file onto itself under another case leaves its content and its on-disk name as
    // they were.
    FManager->CopyFile(QStringLiteral(":active:\\extra.ini"), QStringLiteral(":active:\\EXTRA.ini"));
    EXPECT_EQ(Disk("Mods/M1/Extra.ini"), "extra");

    // From an archive: the destination takes exactly the member's bytes.
    Put("Mods/M1/long.ini", "a much longer old content");
    auto archive = std::make_shared<TMemoryAddOn>(QMap<QString, QByteArray> {{"short.ini", "short"}});
    FManager->ConnectAddOnAs(archive, QStringLiteral(":active:"));
    // The old content was longer; the destination ends up holding exactly the five bytes of
    // "short".
    FManager->CopyFile(QStringLiteral(":active:\\short.ini"), QStringLiteral(":active:\\long.ini"));
    EXPECT_EQ(Disk("Mods/M1/long.ini"), "short");
    // short.ini exists only in the add-on, so it cannot be a copy destination.
    EXPECT_THROW(FManager->CopyFile(QStringLiteral(":active:\\main.ini"), QStringLiteral(":active:\\short.ini")),
                 ENotSupportedException);
}

TEST_F(FileManagerTest, DeleteFileUncoversTheLayerBelow)
{
    ConnectLayers();
    TRecorder &recorder = NewRecorder();
    FManager->GetFileLink(QStringLiteral(":active:\\goods\\ak74.ini"))->Subscribe(recorder.Container());
    // Deleting M1's copy uncovers Default's: the link stays and is updated. Deleting again removes
    // the last copy, and with it the link.
    FManager->DeleteFile(QStringLiteral(":active:\\Goods\\AK74.ini"));
    EXPECT_FALSE(OnDisk("Mods/M1/Goods/AK74.ini"));
    EXPECT_EQ(recorder.Events, QStringList {"updated"});
    EXPECT_EQ(Read(QStringLiteral(":active:\\goods\\ak74.ini")), "default ak");
    FManager->DeleteFile(QStringLiteral(":active:\\goods\\ak74.ini"));
    EXPECT_EQ(recorder.Events, (QStringList {"updated", "deleted"}));
    EXPECT_FALSE(FManager->FileExists(QStringLiteral(":active:\\goods\\ak74.ini")));
}

TEST_F(FileManagerTest, ExternalChangesAndResetCache)
{
    ConnectLayers();
    TRecorder &recorder = NewRecorder();
    FManager->GetFileLink(QStringLiteral(":active:\\extra.ini"))->Subscribe(recorder.Container());
    EXPECT_FALSE(FManager->FileExists(QStringLiteral(":active:\\goods\\late.ini")));

    Put("Mods/M1/Goods/Late.ini", "late");
    Put("Mods/M1/Extra.ini", "changed");
    // For a cached name the subscribers are told of the update; for a name not yet known the new
    // file on disk is brought in.
    FManager->ExternalFileChange(QStringLiteral(":active:\\extra.ini"));
    EXPECT_EQ(recorder.Events, QStringList {"updated"});
    FManager->ExternalFileChange(QStringLiteral(":active:\\goods\\late.ini"));
    EXPECT_EQ(Read(QStringLiteral(":active:\\goods\\late.ini")), "late");

    Put("Default/Goods/Later.ini", "later");
    // coDropNotChanged leaves extra.ini's link as it is, with no event. coDropChanges drops it,
    // telling its subscriber it was deleted, and fresh look-ups then see Later.ini and the changed
    // text.
    FManager->ResetCache(QStringLiteral(":active:"), coDropNotChanged);
    EXPECT_EQ(recorder.Events, QStringList {"updated"});
    FManager->ResetCache(QStringLiteral(":active:"), coDropChanges);
    EXPECT_EQ(recorder.Events, (QStringList {"updated", "deleted"}));
    EXPECT_EQ(Read(QStringLiteral(":active:\\goods\\later.ini")), "later");
    EXPECT_EQ(Read(QStringLiteral(":active:\\extra.ini")), "changed");
}

TEST_F(FileManagerTest, ReplaceFileContentsIsAtomicAndKeepsTheCacheRight)
{
    ConnectLayers();
    TRecorder &recorder = NewRecorder();
    FManager->GetFileLink(QStringLiteral(":active:\\main.ini"))->Subscribe(recorder.Container());
    // As with CreateFileStream, the new content lands in the top layer and Default's copy stays.
    FManager->ReplaceFileContents(QStringLiteral(":active:\\Main.ini"), "replaced");
    EXPECT_EQ(Disk("Mods/M1/main.ini"), "replaced");
    EXPECT_EQ(Disk("Default/main.ini"), "default main");
    EXPECT_EQ(recorder.Events, QStringList {"updated"});
    EXPECT_EQ(Read(QStringLiteral(":active:\\main.ini")), "replaced");

    FManager->ReplaceFileContents(QStringLiteral(":active:\\Goods\\Deep\\N.ini"), "new");
    EXPECT_EQ(Disk("Mods/M1/Goods/deep/n.ini"), "new");
    EXPECT_EQ(Read(QStringLiteral(":active:\\goods\\deep\\n.ini")), "new");

    // With true the file is written where it lies, and no temporary or backup file is left beside
    // it.
    FManager->ReplaceFileContents(QStringLiteral(":active:\\map\\typelands\\forest.ini"), "in place", true);
    EXPECT_EQ(Disk("Default/Map/TypeLands/Forest.ini"), "in place");
    EXPECT_EQ(QDir(FRoot + "/Default/Map/TypeLands").entryList(QDir::Files), QStringList {"Forest.ini"});

    // A file stands where the folder should be: the old file stays as it was.
    Put("Mods/M1/Blocked", "file");
    const QString error = ErrorOf([&] { FManager->ReplaceFileContents(QStringLiteral(":active:\\blocked\\x.ini"), "x"); });
    EXPECT_TRUE(error.contains(QStringLiteral(":active:\\blocked\\x.ini"))) << error.toStdString();
    EXPECT_EQ(Disk("Mods/M1/Blocked"), "file");
    // A name climbing out of the layers fails with some message.
    EXPECT_EQ(ErrorOf([&] { FManager->ReplaceFileContents(QStringLiteral("..\\x.ini"), "x"); }).isEmpty(), false);
}

TEST_F(FileManagerTest, ACaptureKeepsTheThreadsWritesOffTheDisk)
{
    ConnectLayers();
    const QByteArray main = Read(QStringLiteral(":active:\\main.ini"));
    {
        // While capture lives, this thread's ReplaceFileContents calls stay in memory, and reads
        // on this thread see them. A later write to one key replaces the earlier one, and the keys
        // are kept in order of first write.
        TFileWriteCapture capture(*FManager);
        FManager->ReplaceFileContents(QStringLiteral(":active:\\Main.ini"), "first");
        FManager->ReplaceFileContents(QStringLiteral(":active:\\Goods\\New.ini"), "new");
        FManager->ReplaceFileContents(QStringLiteral(":Active:/main.ini"), "second");
        QByteArray read;
        ASSERT_TRUE(FManager->ReadFileContents(QStringLiteral(":active:\\MAIN.ini"), read));
        EXPECT_EQ(read, "second");
        // With 3 as the third argument, the six-byte captured "second" is refused with EReadError.
        EXPECT_THROW(FManager->ReadFileContents(QStringLiteral(":active:\\main.ini"), read, 3), EReadError);
        // Any other kind of write would reach the disk unseen: refused.
        const std::pair<const char *, std::function<void()>> refused[] = {
            {"stream", [&] { FManager->CreateFileStream(QStringLiteral(":active:\\other.ini")); }},
            {"write open", [&] { FManager->GetFileStream(QStringLiteral(":active:\\extra.ini"), soNeedWrite); }},
            {"link", [&] { FManager->CreateFileLink(QStringLiteral(":active:\\other.ini")); }},
            {"copy", [&] { FManager->CopyFile(QStringLiteral(":active:\\extra.ini"), QStringLiteral(":active:\\x.ini")); }},
            {"delete", [&] { FManager->DeleteFile(QStringLiteral(":active:\\extra.ini")); }},
        };
        for (const auto &[what, write] : refused)
            EXPECT_THROW(write(), EFileManagerException) << what;
        // Other threads write to the disk as ever.
        QThread *other = QThread::create(
            [&] { FManager->ReplaceFileContents(QStringLiteral(":active:\\Goods\\Other.ini"), "other"); });
        other->start();
        other->wait();
        delete other;
        EXPECT_EQ(Disk("Mods/M1/Goods/other.ini"), "other");

        ASSERT_EQ(capture.Files().size(), 2);
        EXPECT_EQ(capture.Files()[0].Key, QStringLiteral(":active:\\main.ini"));
        EXPECT_EQ(capture.Files()[0].Data, "second");
        EXPECT_EQ(capture.Files()[1].Key, QStringLiteral(":active:\\goods\\new.ini"));
        EXPECT_EQ(capture.Files()[1].Data, "new");
    }
    // Once the capture is gone its writes are discarded: nothing reached M1 and the new file is
    // unknown.
    EXPECT_EQ(Read(QStringLiteral(":active:\\main.ini")), main);
    EXPECT_FALSE(OnDisk("Mods/M1/main.ini"));
    EXPECT_FALSE(FManager->FileExists(QStringLiteral(":active:\\goods\\new.ini")));
    // Only Extra.ini sits at M1's top level, so the capture left no file of its own there either.
    EXPECT_EQ(QDir(FRoot + "/Mods/M1").entryList(QDir::Files), QStringList {"Extra.ini"});
    // Once it has gone, writes reach the disk again.
    FManager->ReplaceFileContents(QStringLiteral(":active:\\Main.ini"), "saved");
    EXPECT_EQ(Disk("Mods/M1/main.ini"), "saved");
}

TEST_F(FileManagerTest, UserFolderKeepsItsCase)
{
    const QString user = FTemp.path() + "/Documents/Velmora/";
    WriteFile(user + "Settings.ini", "user");
    // Connected at \:userData, a folder outside the root. Reads match any case, missing folders
    // are created in lower case, and existing names keep their case.
    FManager->ConnectDirectoryAs(user, QStringLiteral("\\:userData"));
    EXPECT_EQ(Read(QStringLiteral("\\:userData\\settings.ini")), "user");
    FManager->CreateFileStream(QStringLiteral("\\:userData\\Maps\\New.ini"))->write("n");
    EXPECT_EQ(ReadFile(user + "maps/new.ini"), "n");
    EXPECT_EQ(FManager->GetRealFileName(QStringLiteral("\\:USERDATA\\settings.ini")), user + "Settings.ini");
}

TEST_F(FileManagerTest, BatchesDeferAndMergeRevalidation)
{
    ConnectLayers();
    Put("Mods/M2/Goods/AK74.ini", "m2 ak");
    TRecorder &recorder = NewRecorder();
    TFileLink *ak = FManager->GetFileLink(QStringLiteral(":active:\\goods\\ak74.ini"));
    ak->Subscribe(recorder.Container());
    {
        // Batches nest, and only the outer EndUpdate re-validates. Until then the link still reads
        // M1, and afterwards the subscriber hears a single update.
        TFileManagerBatchConnection outer;
        outer.BeginUpdate(FManager.get());
        TFileManagerBatchConnection inner;
        inner.BeginUpdate(FManager.get());
        FManager->ConnectDirectoryAs(QStringLiteral("mods\\m2"), QStringLiteral(":active:"));
        inner.EndUpdate();
        EXPECT_TRUE(recorder.Events.isEmpty());
        EXPECT_EQ(ak->GetFileStream({})->readAll(), "mod ak");
        outer.EndUpdate();
    }
    EXPECT_EQ(recorder.Events, QStringList {"updated"});
    EXPECT_EQ(ak->GetFileStream({})->readAll(), "m2 ak");

    // Disconnecting and connecting one folder in one batch.
    {
        TFileManagerBatchConnection batch;
        batch.BeginUpdate(FManager.get());
        // Disconnecting and reconnecting at another point in one batch moves M2's AK74 from
        // :active:\goods to :active:\goods\goods and lets M1's show through again.
        FManager->DisconnectDirectory(QStringLiteral("mods\\m2"), QStringLiteral(":active:"));
        FManager->ConnectDirectoryAs(QStringLiteral("mods\\m2"), QStringLiteral(":active:\\goods"));
        batch.EndUpdate();
    }
    EXPECT_EQ(Read(QStringLiteral(":active:\\goods\\ak74.ini")), "mod ak");
    EXPECT_EQ(Read(QStringLiteral(":active:\\goods\\goods\\ak74.ini")), "m2 ak");
}

TEST_F(FileManagerTest, BatchesEndedOutOfOrder)
{
    ConnectLayers();
    TFileManagerBatchConnection outer;
    TFileManagerBatchConnection inner;
    outer.BeginUpdate(FManager.get());
    inner.BeginUpdate(FManager.get());
    // outer ends while inner is still open, and inner's EndUpdate then throws with the message
    // shown.
    outer.EndUpdate();
    EXPECT_EQ(ErrorOf([&] { inner.EndUpdate(); }), QStringLiteral("Error Message"));

    // The lock was released all the same: another thread can run a batch.
    std::atomic<bool> done {false};
    // If the batch lock were still held this thread would block and the ten-second wait would
    // fail.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        TFileManagerBatchConnection batch;
        batch.BeginUpdate(FManager.get());
        FManager->ConnectDirectoryAs(QStringLiteral("mods\\m1"), QStringLiteral(":active:"));
        batch.EndUpdate();
        done = true;
    }));
    thread->start();
    ASSERT_TRUE(thread->wait(10000));
    EXPECT_TRUE(done);
}

TEST_F(FileManagerTest, DebugSettings)
{
    ConnectLayers();
    FManager->ConnectAddOnAs(std::make_shared<TMemoryAddOn>(), QStringLiteral("pack"));
    const QString root = FManager->RootDirectory();
    // Connections are listed with the top layer first; each shows the lowered root followed by the
    // virtual folder or the source.
    EXPECT_EQ(FManager->DebugSettings(),
              "Root: " + root + "\nConnections:\n"
              "  To folder: " + root + ":active:\\  From: " + root + "mods\\m1\\\n"
              "  To folder: " + root + ":active:\\  From: " + root + "default\\\n"
              "AddOns:\n  To folder: " + root + "pack\\\n");
}

TEST_F(FileManagerTest, ProcessWideInstance)
{
    // There is no process-wide manager before the scope. CreateFileManager replaces the scope's
    // manager, and once the scope ends there is none.
    EXPECT_EQ(FileManager(), nullptr);
    {
        TFileManagerScope scope(FRoot);
        ASSERT_NE(FileManager(), nullptr);
        EXPECT_EQ(scope->RealRootDirectory(), FRoot + '/');
        TFileManager &other = CreateFileManager(FTemp.path());
        EXPECT_EQ(FileManager(), &other);
    }
    EXPECT_EQ(FileManager(), nullptr);
}

// Two threads look names up while the main thread keeps connecting and
// disconnecting a layer in batches: every read gives one of the two layers'
// contents and nothing breaks.
TEST_F(FileManagerTest, ConcurrentLookUpsWhileBatchesConnect)
{
    // Both layers hold the same 40 items, so every read must give "default" or "mod", never a
    // missing file.
    constexpr int Files = 40;
    for (int i = 0; i < Files; ++i) {
        Put(QStringLiteral("Default/Goods/Item%1.ini").arg(i), "default");
        Put(QStringLiteral("Mods/M2/Goods/Item%1.ini").arg(i), "mod");
    }
    ConnectLayers();
    TRecorder &recorder = NewRecorder();
    FManager->GetFileLink(QStringLiteral(":active:\\goods\\item0.ini"))->Subscribe(recorder.Container());

    std::atomic<bool> stop {false};
    std::atomic<int> failures {0};
    std::atomic<int> reads {0};
    auto reader = [&](int AOffset) {
        // The two readers start half the list apart, so they look up different names at once.
        for (int round = 0; !stop; ++round) {
            // Mixed case and slashes send every read through name translation as well.
            const QString name = QStringLiteral(":Active:/Goods/Item%1.ini").arg((round + AOffset) % Files);
            try {
                std::unique_ptr<QIODevice> stream = FManager->GetFileStream(name);
                const QByteArray data = stream ? stream->readAll() : QByteArray("<none>");
                if (data != "default" && data != "mod")
                    ++failures;
                if (!FManager->FileExists(name))
                    ++failures;
                ++reads;
            } catch (...) {
                ++failures;
            }
        }
    };
    std::unique_ptr<QThread> first(QThread::create(reader, 0));
    std::unique_ptr<QThread> second(QThread::create(reader, Files / 2));
    first->start();
    second->start();
    // An even number of rounds: the mod ends disconnected.
    for (int round = 0; round < 150 || (reads < 500 && round < 100000) || round % 2 != 0; ++round) {
        TFileManagerBatchConnection batch;
        batch.BeginUpdate(FManager.get());
        if (round % 2 == 0)
            FManager->ConnectDirectoryAs(QStringLiteral("mods\\m2"), QStringLiteral(":active:"));
        else
            FManager->DisconnectDirectory(QStringLiteral("mods\\m2"), QStringLiteral(":active:"));
        batch.EndUpdate();
        // Every tenth round the goods cache is dropped too, so readers also race against fresh
        // look-ups.
        if (round % 10 == 0)
            FManager->ResetCache(QStringLiteral(":active:\\goods\\"), coDropChanges);
    }
    stop = true;
    first->wait();
    second->wait();
    EXPECT_EQ(failures, 0);
    EXPECT_GT(reads, 0);
    // With M2 disconnected at the end, Default's content shows.
    EXPECT_EQ(Read(QStringLiteral(":active:\\goods\\item3.ini")), "default");
}

} // namespace

namespace {

TEST_F(FileManagerTest, GetFilesInDirMergesEveryLayer)
{
    ConnectLayers();
    Put("Default/Goods/Shared.ini", "d");
    Put("Mods/M1/Goods/shared.INI", "m");
    Put("Mods/M1/Goods/Notes.txt", "t");
    Put("Mods/M1/Goods/Sub/Deep.ini", "s");
    auto archive = std::make_shared<TMemoryAddOn>(QMap<QString, QByteArray> {
        {"Goods\\Zip.ini", "z"}, {"Goods\\Shared.ini", "z"}, {"Goods\\Packed\\In.ini", "z"}, {"Top.ini", "z"}});
    FManager->ConnectAddOnAs(archive, QStringLiteral(":active:"));
    for (const char *folder : {"gfx", "sfx", "music", "loc"})
        FManager->ConnectDirectoryAs(QLatin1String(folder), QStringLiteral(":active:\\") + QLatin1String(folder) + '\\');

    // GetFilesInDir appends to the list and returns how many names it added. The mask matches
    // without regard to case, and a name held by several layers appears once.
    QStringList list {QStringLiteral("kept")};
    EXPECT_EQ(FManager->GetFilesInDir(QStringLiteral(":Active:/Goods"), QStringLiteral("*.INI"), list, ftFiles), 3);
    EXPECT_EQ(list, (QStringList {"kept", ":active:\\goods\\ak74.ini", ":active:\\goods\\shared.ini",
                                  ":active:\\goods\\zip.ini"}));

    list.clear();
    // ftFilesInSubfolders walks the sub-folders of every layer, the archive's Packed included;
    // results come sorted by key.
    FManager->GetFilesInDir(QStringLiteral(":active:\\goods\\"), QStringLiteral("*.ini"), list, ftFilesInSubfolders);
    EXPECT_EQ(list, (QStringList {":active:\\goods\\ak74.ini", ":active:\\goods\\packed\\in.ini",
                                  ":active:\\goods\\shared.ini", ":active:\\goods\\sub\\deep.ini",
                                  ":active:\\goods\\zip.ini"}));

    list.clear();
    // ftAllInFolder lists the files and folders of this level only, with folders ending in a
    // backslash.
    FManager->GetFilesInDir(QStringLiteral(":active:\\goods"), QStringLiteral("*"), list, ftAllInFolder);
    EXPECT_EQ(list, (QStringList {":active:\\goods\\ak74.ini", ":active:\\goods\\notes.txt",
                                  ":active:\\goods\\packed\\", ":active:\\goods\\shared.ini",
                                  ":active:\\goods\\sub\\", ":active:\\goods\\zip.ini"}));

    // Connected sub-folders are listed although no real folder of that name exists.
    list.clear();
    FManager->GetFilesInDir(QStringLiteral(":active:"), QStringLiteral("*"), list, ftFolders);
    EXPECT_EQ(list, (QStringList {":active:\\gfx\\", ":active:\\goods\\", ":active:\\loc\\", ":active:\\map\\",
                                  ":active:\\music\\", ":active:\\sfx\\"}));

    list.clear();
    // At the root, the virtual :active: is listed beside the real default and mods folders.
    EXPECT_EQ(FManager->GetFilesInDir(QString(), QStringLiteral("*"), list, ftFolders), 3);
    EXPECT_EQ(list, (QStringList {":active:\\", "default\\", "mods\\"}));
}

} // namespace

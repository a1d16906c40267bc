// Zip archives mounted in the file manager: precedence against folder layers,
// the merged listing, damaged archives and names that try to leave the archive.
#include "TestUtils.h"
#include "ZipWriter.h"

#include "support/Exceptions.h"
#include "vfs/FileManager.h"
#include "vfs/ZipAsAddon.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>

namespace {

// Numbered lines, so every part of the text differs and a misplaced byte shows.
QByteArray Text(int ALines)
{
    QByteArray text;
    for (int i = 0; i < ALines; ++i)
        text += "line " + QByteArray::number(i) + '\n';
    return text;
}

// Pseudo-random bytes from a fixed seed, so every run writes the same archive.
QByteArray Noise(int ASize)
{
    std::mt19937 random(7);
    QByteArray data(ASize, Qt::Uninitialized);
    for (char &c : data)
        c = char(random());
    return data;
}

// Little-endian, the order zip headers use: bytes 0x34 0x12 give 0x1234.
quint32 Get16(const QByteArray &AData, int AAt)
{
    return quint8(AData[AAt]) | quint32(quint8(AData[AAt + 1])) << 8;
}

quint32 Get32(const QByteArray &AData, int AAt)
{
    return Get16(AData, AAt) | Get16(AData, AAt + 2) << 16;
}

void Put32(QByteArray &AData, int AAt, quint32 AValue)
{
    for (int i = 0; i < 4; ++i)
        AData[AAt + i] = char(AValue >> (8 * i));
}

// Where one member's records lie in an archive.
struct THeaders {
    int Central = -1; // its central directory entry
    int Local = -1;   // its local header
    int Data = -1;    // its (compressed) data
};

// Scans for central directory signatures; in each entry the name length is at +28, the local
// header offset at +42 and the name itself at +46. The data starts after the local header's 30
// fixed bytes, its name and its extra field, whose lengths are at +26 and +28. If several entries
// carry the name the last one wins, and with no match every field stays -1.
THeaders HeadersOf(const QByteArray &AZip, const QByteArray &AName)
{
    THeaders headers;
    for (int at = AZip.indexOf("PK\x01\x02"); at >= 0; at = AZip.indexOf("PK\x01\x02", at + 4)) {
        if (AZip.mid(at + 46, int(Get16(AZip, at + 28))) != AName)
            continue;
        headers.Central = at;
        headers.Local = int(Get32(AZip, at + 42));
        headers.Data = headers.Local + 30 + int(Get16(AZip, headers.Local + 26)) + int(Get16(AZip, headers.Local + 28));
    }
    return headers;
}

// Sizes recorded alike in both headers, so that the archive stays consistent.
void RecordSizes(QByteArray &AZip, const THeaders &AHeaders, std::optional<quint32> ACompressed, quint32 ASize)
{
    // The compressed size sits at +20 in the central entry and at +18 in the local header, the
    // uncompressed size at +24 and +22; without ACompressed only the uncompressed size changes.
    if (ACompressed) {
        Put32(AZip, AHeaders.Central + 20, *ACompressed);
        Put32(AZip, AHeaders.Local + 18, *ACompressed);
    }
    Put32(AZip, AHeaders.Central + 24, ASize);
    Put32(AZip, AHeaders.Local + 22, ASize);
}

// In pieces: a recorded size near 4 GB must not become one allocation here.
QByteArray ReadAllOf(std::unique_ptr<QIODevice> AStream)
{
    if (!AStream)
        return "<none>";
    QByteArray data;
    char buffer[4096];
    qint64 count;
    while ((count = AStream->read(buffer, sizeof(buffer))) > 0)
        data.append(buffer, count);
    return data;
}

QByteArray ReadMember(const IAddOnPtr &AAddOn, const QString &AName)
{
    return ReadAllOf(AAddOn->GetFile(AName, {}));
}

class ZipMountTest : public ::testing::Test
{
protected:
    // Files go under Data in the temporary folder, and each test passes that root to
    // CreateFileManager.
    void SetUp() override { FRoot = FTemp.path() + QStringLiteral("/Data"); }
    // Each test creates a file manager, so it is freed after every test.
    void TearDown() override { FreeFileManager(); }

    // APath is relative to the data root and uses '/'.
    void Put(const QString &APath, const QByteArray &AData) { WriteFile(FRoot + u'/' + APath, AData); }

    static QByteArray Read(const QString &AName) { return ReadAllOf(FileManager()->GetFileStream(AName)); }

    static QStringList List(const QString &AFolder, const QString &AMask, TFileTypes AType)
    {
        QStringList list;
        FileManager()->GetFilesInDir(AFolder, AMask, list, AType);
        return list;
    }

    QTemporaryDir FTemp;
    QString FRoot;
};

TEST_F(ZipMountTest, ArchiveAtActiveLosesToFolderLayersAndIsListedWithThem)
{
    Put("Default/main.ini", "default main");
    Put("Default/Goods/AK74.ini", "default ak");
    Put("Mods/M1/Goods/X.ini", "m1 x");
    ASSERT_TRUE(MakeZip(FRoot + "/Mods/Pack.zip", {{"Main.ini", "zip main"},
                                                    {"Goods/AK74.ini", "zip ak"},
                                                    {"Goods/Zip.ini", "zip goods", true},
                                                    {"Goods/Sub/Deep.ini", "zip deep"},
                                                    {"Gfx/Icons/A.png", "png"},
                                                    {"Music/", ""}}));
    CreateFileManager(FRoot);
    // Layers at :active: in this order: the default folder, the archive, then the M1 folder; the
    // archive is also mounted a second time under loc.
    FileManager()->ConnectDirectoryAs("default", ":active:");
    IAddOnPtr pack = TZipAsAddon::Create("mods\\pack.zip");
    FileManager()->ConnectAddOnAs(pack, ":active:\\");
    FileManager()->ConnectDirectoryAs("Mods/M1", ":active:\\");
    FileManager()->ConnectAddOnAs(pack, ":active:\\loc\\");

    // The default folder's file wins over the archive's Main.ini, yet the archive still serves
    // names no folder has, such as Goods/Zip.ini.
    EXPECT_EQ(Read(":active:\\main.ini"), "default main");
    EXPECT_EQ(Read(":active:\\goods\\ak74.ini"), "default ak");
    EXPECT_EQ(Read(":active:\\Goods\\ZIP.ini"), "zip goods");
    EXPECT_EQ(Read(":active:\\gfx\\icons\\a.png"), "png");
    EXPECT_EQ(Read(":active:\\loc\\goods\\ak74.ini"), "zip ak");

    QStringList list {"kept"};
    // GetFilesInDir appends to the list and returns only how many it added: ak74 from default, x
    // from M1 and zip from the archive, lower-cased and here in sorted order.
    EXPECT_EQ(FileManager()->GetFilesInDir(":active:\\goods", "*.ini", list, ftFiles), 3);
    EXPECT_EQ(list, (QStringList {"kept", ":active:\\goods\\ak74.ini", ":active:\\goods\\x.ini",
                                  ":active:\\goods\\zip.ini"}));
    // The archive's Goods/Sub folder shows up with a trailing '\', derived from its member
    // Deep.ini.
    EXPECT_EQ(List(":active:\\goods", "*", ftAllInFolder),
              (QStringList {":active:\\goods\\ak74.ini", ":active:\\goods\\sub\\", ":active:\\goods\\x.ini",
                            ":active:\\goods\\zip.ini"}));
    // Folders inside an archive are filtered by the mask like its files.
    EXPECT_EQ(List(":active:\\goods", "*.ini", ftAllInFolder),
              (QStringList {":active:\\goods\\ak74.ini", ":active:\\goods\\x.ini", ":active:\\goods\\zip.ini"}));
    EXPECT_EQ(List(":active:\\goods", "*.ini", ftFilesInSubfolders),
              (QStringList {":active:\\goods\\ak74.ini", ":active:\\goods\\sub\\deep.ini", ":active:\\goods\\x.ini",
                            ":active:\\goods\\zip.ini"}));
    // A folder entry of the archive is no member; the mount below lists as a folder.
    EXPECT_EQ(List(":active:", "*", ftFolders),
              (QStringList {":active:\\gfx\\", ":active:\\goods\\", ":active:\\loc\\"}));
    // The same member is found through both mounts of the archive.
    EXPECT_EQ(List(":active:", "*.png", ftFilesInSubfolders),
              (QStringList {":active:\\gfx\\icons\\a.png", ":active:\\loc\\gfx\\icons\\a.png"}));
}

TEST_F(ZipMountTest, NamesLeavingTheArchiveAreNoMembers)
{
    Put("Default/main.ini", "default main");
    WriteFile(FTemp.path() + "/up.txt", "outside the data root");
    // Names with "..", a leading slash or backslash, or a drive letter, each of which could reach
    // beyond the archive, beside one ordinary member.
    ASSERT_TRUE(MakeZip(FRoot + "/Mods/Evil.zip", {{"../up.txt", "x"},
                                                    {"a/../../up.txt", "x"},
                                                    {"Sub/../../main.ini", "x"},
                                                    {"..\\up.txt", "x"},
                                                    {"/etc/up.txt", "x"},
                                                    {"\\up.txt", "x"},
                                                    {"C:/up.txt", "x"},
                                                    {"Good/Name.txt", "good"}}));
    CreateFileManager(FRoot);
    IAddOnPtr evil = TZipAsAddon::Create("mods/evil.zip");
    QStringList members;
    evil->GetFileList(members);
    // Only the ordinary member is listed, with '\' as separator.
    EXPECT_EQ(members, QStringList {"Good\\Name.txt"});
    // Each refused name, written the way a lookup would give it, is neither found nor served.
    for (const char *name : {"..\\up.txt", "a\\..\\..\\up.txt", "etc\\up.txt", "\\etc\\up.txt", "c:\\up.txt"}) {
        EXPECT_FALSE(evil->FileExist(name)) << name;
        EXPECT_EQ(evil->GetFile(name, {}), nullptr) << name;
    }

    FileManager()->ConnectDirectoryAs("default", ":active:");
    FileManager()->ConnectAddOnAs(evil, ":active:\\loc\\");
    // An empty mount point places the archive at the root of the virtual names.
    FileManager()->ConnectAddOnAs(evil, QString());
    EXPECT_EQ(Read(":active:\\main.ini"), "default main");
    EXPECT_EQ(Read(":active:\\loc\\good\\name.txt"), "good");
    // Neither the mounted archive nor a relative name reaches up.txt above the data root.
    EXPECT_EQ(Read(":active:\\up.txt"), "<none>");
    EXPECT_EQ(Read("..\\up.txt"), "<none>");
    // The root listing holds the good member once for each mount, beside the real files,
    // mods\evil.zip included.
    EXPECT_EQ(List(QString(), "*", ftFilesInSubfolders), (QStringList {":active:\\loc\\good\\name.txt",
                                                                         "default\\main.ini", "good\\name.txt",
                                                                         "mods\\evil.zip"}));
}

TEST_F(ZipMountTest, DamagedArchivesRaiseTheReadersErrorAtMountOrOnReading)
{
    const QByteArray text = Text(3000);
    // A deflated a.txt beside a stored s.txt; the cases below edit a.txt's headers and data.
    ASSERT_TRUE(MakeZip(FRoot + "/good.zip", {{"a.txt", text}, {"s.txt", "stored text", true}}));
    const QByteArray good = ReadFile(FRoot + "/good.zip");
    // Offsets in the intact archive; each case damages a fresh copy at these offsets.
    const THeaders a = HeadersOf(good, "a.txt");
    const THeaders s = HeadersOf(good, "s.txt");
    ASSERT_GE(a.Central, 0);
    ASSERT_GE(s.Central, 0);

    // Whether a case must fail when the archive is opened, or only when a.txt is read.
    enum TFails { fMount, fMember };
    struct Case {
        const char *what;
        std::function<void(QByteArray &)> damage;
        // The fMount cases break structure the reader checks on opening: the central directory,
        // the end record, headers that disagree, a compressed size past the end of the file, or an
        // uncompressed size near 4 GB. The fMember cases show only when a.txt is inflated.
        TFails fails;
    } cases[] = {
        {"truncated central directory", [&](QByteArray &z) { z.remove(a.Central + 10, 20); }, fMount},
        {"cut before the end record", [&](QByteArray &z) { z.chop(10); }, fMount},
        {"sizes differ between the headers", [&](QByteArray &z) { Put32(z, a.Central + 24, 5); }, fMount},
        {"compressed size beyond the archive", [&](QByteArray &z) { RecordSizes(z, a, 100000, 100000); }, fMount},
        {"recorded size too large", [&](QByteArray &z) { RecordSizes(z, a, std::nullopt, text.size() * 2); }, fMember},
        {"recorded size too small", [&](QByteArray &z) { RecordSizes(z, a, std::nullopt, 100); }, fMember},
        {"recorded size near 4 GB", [&](QByteArray &z) { RecordSizes(z, a, std::nullopt, 0xFFFFFFF0u); }, fMount},
        {"recorded size 0", [&](QByteArray &z) { RecordSizes(z, a, std::nullopt, 0); }, fMember},
        {"deflated data damaged", [&](QByteArray &z) { z[a.Data + 40] = char(z[a.Data + 40] ^ 0x55); }, fMember},
    };
    CreateFileManager(FRoot);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray zip = good;
        c.damage(zip);
        Put("damaged.zip", zip);
        // The archive is rewritten under the same name every round, so the change is reported to
        // the file manager before it is opened again.
        FileManager()->ExternalFileChange("damaged.zip");
        if (c.fails == fMount) {
            EXPECT_THROW(TZipAsAddon::Create("damaged.zip"), EReadError);
            continue;
        }
        IAddOnPtr addOn = TZipAsAddon::Create("damaged.zip");
        EXPECT_THROW(ReadMember(addOn, "a.txt"), EReadError);
        // Damage to a.txt leaves s.txt readable, so the error belongs to the member and not to the
        // whole archive.
        EXPECT_EQ(ReadMember(addOn, "s.txt"), "stored text"); // the other member is whole
        // Through the file manager the error reaches the reader too.
        FileManager()->ConnectAddOnAs(addOn, ":damaged:");
        EXPECT_THROW(Read(":damaged:\\a.txt"), EReadError);
        // Disconnected again, so the next case mounts a fresh add-on at :damaged:.
        FileManager()->DisconnectAddOn(addOn, ":damaged:");
    }

    // Stored data changed behind its CRC: told once the member has been read.
    QByteArray zip = good;
    // Changes a byte inside s.txt's stored data while its recorded CRC stays as it was.
    zip[s.Data + 2] = 'X';
    Put("damaged.zip", zip);
    FileManager()->ExternalFileChange("damaged.zip");
    IAddOnPtr addOn = TZipAsAddon::Create("damaged.zip");
    std::unique_ptr<QIODevice> stream = addOn->GetFile("s.txt", {});
    ASSERT_TRUE(stream);
    char buffer[64];
    // The 64-byte buffer covers the whole 11-byte member, so the first read reaches its end and
    // the CRC check fails there.
    EXPECT_THROW(stream->read(buffer, sizeof(buffer)), EReadError);
    // The damaged s.txt does not spoil the other member.
    EXPECT_EQ(ReadMember(addOn, "a.txt"), text);
}

TEST_F(ZipMountTest, CopyingADamagedMemberLeavesTheDestinationWhole)
{
    // Far beyond one copy buffer, so the damage shows only after much was written.
    const QByteArray data = Noise(300000);
    ASSERT_TRUE(MakeZip(FRoot + "/pack.zip", {{"big.bin", data, true}}));
    QByteArray zip = ReadFile(FRoot + "/pack.zip");
    const THeaders big = HeadersOf(zip, "big.bin");
    // Flips one bit 250000 bytes into the stored data, where there is no decoding to fail, so only
    // the CRC check at the end can reveal it.
    zip[big.Data + 250000] = char(zip[big.Data + 250000] ^ 1);
    Put("pack.zip", zip);
    Put("Scenario/big.bin", "old contents");
    CreateFileManager(FRoot);
    FileManager()->ConnectDirectoryAs("scenario", ":active:");
    FileManager()->ConnectAddOnAs(TZipAsAddon::Create("pack.zip"), ":pack:");

    EXPECT_THROW(FileManager()->CopyFile(":pack:\\big.bin", ":active:\\big.bin"), EReadError);
    // The failed copy leaves the old destination contents in place and no other file in the
    // folder, hidden ones included.
    EXPECT_EQ(ReadFile(FRoot + "/Scenario/big.bin"), "old contents");
    EXPECT_EQ(QDir(FRoot + "/Scenario").entryList(QDir::Files | QDir::Hidden), QStringList {"big.bin"});
}

TEST_F(ZipMountTest, TextFilesBeyondTheLimitAreRefusedByTheirRecordedSize)
{
    // About 65 KB of archive that would inflate to 64 MiB and a byte.
    ASSERT_TRUE(MakeZip(FRoot + "/Big.zip", {{"big.ini", QByteArray(TextFileSizeLimit + 1, '\n')},
                                             {"small.ini", "[a]\r\nk=v\r\n"}}));
    QByteArray zip = ReadFile(FRoot + "/Big.zip");
    // Newlines deflate so tightly that the archive stays small while its recorded size exceeds the
    // limit.
    ASSERT_LT(zip.size(), 100000);
    // Damaged data: had it been inflated, the reader's error would say so.
    const THeaders big = HeadersOf(zip, "big.ini");
    zip[big.Data + 100] = char(zip[big.Data + 100] ^ 0x55);
    Put("Big.zip", zip);
    CreateFileManager(FRoot);
    FileManager()->ConnectAddOnAs(TZipAsAddon::Create("big.zip"), ":active:");
    QByteArray data;
    // The message gives the recorded size, the limit plus one (67108865), against the limit, so
    // the refusal comes before any data is inflated.
    EXPECT_EQ(ErrorOf([&] { FileManager()->ReadFileContents(":active:\\big.ini", data, TextFileSizeLimit); }),
              QStringLiteral(":active:\\big.ini is too large: 67108865 bytes, a text data file may have at most "
                             "67108864 bytes (64 MiB)"));
    // A refused file leaves data empty.
    EXPECT_TRUE(data.isEmpty());
    // small.ini is read with its CRLF line ends kept as they are.
    ASSERT_TRUE(FileManager()->ReadFileContents(":active:\\small.ini", data, TextFileSizeLimit));
    EXPECT_EQ(data, "[a]\r\nk=v\r\n");
}

} // namespace

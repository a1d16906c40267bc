/*
 * Tests TZipAsAddon on archives written by libzip in a temporary folder. Members are found in any
 * case with '\' as separator, and stored, deflated and empty members read back. The tests also
 * cover refused write requests, a stream that outlives its add-on, and the errors for damaged,
 * missing and empty archive files.
 */
#include "vfs/ZipAsAddon.h"

#include "support/Exceptions.h"
#include "vfs/FileManager.h"

#include "TestUtils.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <zip.h>

namespace {

// One member to write; store selects no compression, otherwise the member is deflated.
struct TEntry {
    const char *name;
    QByteArray data;
    bool store = false;
};

// Writes a zip with libzip itself: stored and deflated members.
void MakeZip(const QString &APath, const QVector<TEntry> &AEntries)
{
    int error = 0;
    zip_t *archive = zip_open(APath.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const TEntry &e : AEntries) {
        // libzip frees the copy when it is done with it (an empty one is never taken).
        void *copy = e.data.isEmpty() ? nullptr : malloc(size_t(e.data.size()));
        if (copy)
            memcpy(copy, e.data.constData(), size_t(e.data.size()));
        // With a null copy and freeing turned off, an empty member gets a zero-length source and
        // nothing has to be freed.
        zip_source_t *src = zip_source_buffer(archive, copy, zip_uint64_t(e.data.size()), copy != nullptr);
        const zip_int64_t index = zip_file_add(archive, e.name, src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        zip_set_file_compression(archive, zip_uint64_t(index), e.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

} // namespace

TEST(ZipAsAddon, MembersByAnyCaseStoredAndDeflated)
{
    QTemporaryDir dir;
    QByteArray big;
    // 100000 bytes cycling through 'a' to 'g', so every offset has a known expected byte.
    for (int i = 0; i < 100000; ++i)
        big.append(char('a' + i % 7));
    MakeZip(dir.filePath("pack.zip"), {{"Gfx/Icons/A.png", "png!", true},
                                        {"big.txt", big},
                                        {"empty.txt", QByteArray()},
                                        {"../evil.txt", "x"}});
    TFileManagerScope fm(dir.path());
    IAddOnPtr addon = TZipAsAddon::Create("pack.zip");
    // Members are named with '\' and found in any case; the "../evil.txt" entry is not a member at
    // all.
    EXPECT_TRUE(addon->FileExist("gfx\\icons\\a.png"));
    EXPECT_FALSE(addon->FileExist("gfx\\icons\\b.png"));
    EXPECT_FALSE(addon->FileExist("..\\evil.txt"));
    QStringList list;
    addon->GetFileList(list);
    // The listing keeps each name's case from the archive and leaves out the entry that climbs out
    // of it.
    EXPECT_EQ(list, QStringList({"Gfx\\Icons\\A.png", "big.txt", "empty.txt"}));

    auto png = addon->GetFile("GFX\\ICONS\\A.PNG", {});
    ASSERT_TRUE(png);
    EXPECT_EQ(png->readAll(), "png!");
    // An empty member still yields a stream, of size 0, whereas a missing one yields nullptr.
    auto empty = addon->GetFile("empty.txt", {});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 0);
    EXPECT_TRUE(empty->readAll().isEmpty());
    EXPECT_EQ(addon->GetFile("missing.txt", {}), nullptr);
    try {
        addon->GetFile("big.txt", soNeedWrite);
        FAIL();
    } catch (const ENotSupportedException &e) {
        EXPECT_EQ(e.Message(), "Write to file not supported");
    }

    auto stream = addon->GetFile("big.txt", {});
    ASSERT_TRUE(stream);
    std::weak_ptr<IAddOn> watch = addon;
    addon.reset(); // the last reference: the reader goes, the stream keeps working
    EXPECT_TRUE(watch.expired());
    // size reports the full uncompressed length before anything has been read.
    EXPECT_EQ(stream->size(), big.size());
    EXPECT_EQ(stream->read(10), big.left(10));
    EXPECT_TRUE(stream->seek(50000));
    EXPECT_EQ(stream->read(5), big.mid(50000, 5));
    EXPECT_TRUE(stream->seek(3)); // backwards: the member is read again
    EXPECT_EQ(stream->readAll(), big.mid(3));
    char c;
    EXPECT_EQ(stream->read(&c, 1), 0);
}

TEST(ZipAsAddon, DamagedArchivesRaiseReadableErrors)
{
    QTemporaryDir dir;
    MakeZip(dir.filePath("ok.zip"), {{"a.txt", QByteArray(5000, 'z')}});
    const QByteArray good = ReadFile(dir.filePath("ok.zip"));
    WriteFile(dir.filePath("truncated.zip"), good.left(good.size() - 10));
    WriteFile(dir.filePath("garbage.zip"), QByteArray(300, 'q'));
    WriteFile(dir.filePath("empty.zip"), QByteArray());
    TFileManagerScope fm(dir.path());
    // Both a cut archive and a file with no zip structure raise EReadError at Create, while a
    // missing file raises EFileNotFoundException.
    EXPECT_THROW(TZipAsAddon::Create("truncated.zip"), EReadError);
    EXPECT_THROW(TZipAsAddon::Create("garbage.zip"), EReadError);
    EXPECT_THROW(TZipAsAddon::Create("missing.zip"), EFileNotFoundException);
    QStringList list;
    // A zero-byte file opens as an archive without members instead of failing.
    TZipAsAddon::Create("empty.zip")->GetFileList(list);
    EXPECT_TRUE(list.isEmpty());
}

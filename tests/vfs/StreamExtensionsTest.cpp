/*
 * Tests the stream wrappers: TStreamCover shows the rest of a stream from its position at creation
 * and keeps an offset of its own, TPartialStream shows a bounded window of it, and
 * TStreamAgregator forwards to a main stream while keeping other streams and shared objects alive
 * until it is destroyed.
 */
#include "vfs/StreamExtensions.h"

#include "TestUtils.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

// Byte i holds the value i, so a byte read back tells its own position.
QByteArray Bytes(int ACount)
{
    QByteArray data;
    for (int i = 0; i < ACount; ++i)
        data.append(char(i));
    return data;
}

// Counts its destruction in a shared integer, so a test can see which wrapper deleted which stream
// and that none was deleted twice.
struct TTracked : QBuffer {
    int *deleted;
    explicit TTracked(int *ADeleted) : deleted(ADeleted) { open(QIODevice::ReadWrite); }
    ~TTracked() override { ++*deleted; }
};

} // namespace

TEST(StreamCover, KeepsItsOwnOffsetOverAMovedStream)
{
    QByteArray data = Bytes(200);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(100);
    TStreamCover cover(&buffer, false);
    EXPECT_EQ(cover.size(), 100);
    buffer.seek(3); // someone else moves the underlying stream
    char c = 0;
    ASSERT_EQ(cover.read(&c, 1), 1);
    EXPECT_EQ(c, char(100));
    EXPECT_EQ(cover.pos(), 1);

    // Seeks are clamped to the covered range: -5 from the start gives 0, -20 from 10 gives 0, and
    // -10 from the end of 100 gives 90.
    EXPECT_EQ(cover.Seek(-5, soBeginning), 0);
    EXPECT_EQ(cover.Seek(10, soCurrent), 10);
    EXPECT_EQ(cover.Seek(-20, soCurrent), 0);
    EXPECT_EQ(cover.Seek(-10, soEnd), 90);
    ASSERT_EQ(cover.read(&c, 1), 1);
    EXPECT_EQ(c, char(190));
    EXPECT_EQ(cover.readAll().size(), 9);
}

TEST(StreamCover, PartialStreamIsBounded)
{
    QByteArray data = Bytes(50);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(5);
    TPartialStream part(&buffer, 10, false);
    EXPECT_EQ(part.size(), 10);
    QByteArray all = part.readAll();
    EXPECT_EQ(all, data.mid(5, 10));
    char c;
    EXPECT_EQ(part.read(&c, 1), 0);
    EXPECT_TRUE(part.atEnd());
    // Unlike the cover, an out-of-range seek here leaves the position where it was: 10 after the
    // full read, and 10 again after byte 9 is read.
    EXPECT_EQ(part.Seek(11, soBeginning), 10); // beyond the bound: unchanged
    EXPECT_EQ(part.Seek(-1, soEnd), 9);
    ASSERT_EQ(part.read(&c, 1), 1);
    EXPECT_EQ(c, char(14));
    EXPECT_EQ(part.Seek(-20, soCurrent), 10);
    EXPECT_TRUE(part.seek(2));
    ASSERT_EQ(part.read(&c, 1), 1);
    EXPECT_EQ(c, char(7));
}

TEST(StreamCover, AgregatorForwardsAndFreesEverythingOnce)
{
    int deleted = 0;
    auto keepAlive = std::make_shared<int>(5);
    std::weak_ptr<int> watch = keepAlive;
    {
        auto *main = new TTracked(&deleted);
        main->write("hello world");
        main->seek(0);
        TStreamAgregator agg(main, {new TTracked(&deleted), new TTracked(&deleted)}, {keepAlive});
        keepAlive.reset();
        EXPECT_FALSE(watch.expired());
        EXPECT_EQ(agg.size(), 11);
        EXPECT_EQ(agg.read(5), "hello");
        EXPECT_TRUE(agg.seek(6));
        EXPECT_EQ(agg.readAll(), "world");
        // The write lands at position 11, after the read to the end, so it extends the main
        // buffer.
        EXPECT_EQ(agg.write("!"), 1);
        EXPECT_EQ(main->data(), "hello world!");
    }
    EXPECT_EQ(deleted, 3);
    EXPECT_TRUE(watch.expired());
}

TEST(StreamCover, OwnedStreamIsFreedWithTheCover)
{
    int deleted = 0;
    {
        TStreamCover cover(new TTracked(&deleted), true);
    }
    EXPECT_EQ(deleted, 1);
    {
        TTracked outside(&deleted);
        // The count reaches 2 only through outside's own destructor, so a cover without ownership
        // leaves its stream alone.
        TStreamCover cover(&outside, false);
    }
    EXPECT_EQ(deleted, 2);
}

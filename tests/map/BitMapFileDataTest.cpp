/*
 * Checks the reading and writing of bitmap map files by building file bytes in memory, loading
 * them through LoadFromStream and comparing pixels, area counts, centre tables and the exact error
 * text. A thrown error is turned into its message, so every case compares one string, and an empty
 * string means the load succeeded. The byte offsets used show the layout: a 14-byte header (magic,
 * width, height, pixel size, version), a 6-byte block (entry width, run-length flag, area count),
 * the centre table, then the pixels. A sequential device with no known size checks that size
 * limits still hold when the stream length is unknown.
 */
#include "map/BitMapFileData.h"

#include "MapTestUtils.h"
#include "TestUtils.h"
#include "support/Exceptions.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

const QString WrongFormat = QString::fromUtf8("Не верный формат карты!");
const QString WrongVersion = QString::fromUtf8("Не поддерживаемая версия карты!");
// Corrupted and ReadError are prefixes only; the loader appends ": " and a description that names
// byte offsets, as the expected strings below show.
const QString Corrupted = QStringLiteral("bt file corrupted");
const QString ReadError = QStringLiteral("Stream read error");

// ABytes is taken by value because QBuffer needs a non-const QByteArray pointer; the returned text
// is empty when LoadFromStream throws nothing.
QString LoadError(TBitMapFileData &ABitMap, QByteArray ABytes)
{
    return ErrorOf([&] {
        QBuffer buffer(&ABytes);
        buffer.open(QIODevice::ReadOnly);
        ABitMap.LoadFromStream(buffer);
    });
}

// Uses a fresh bitmap, for cases where the object's state after a failed load is not checked.
QString LoadError(QByteArray ABytes)
{
    TBitMapFileData bitmap;
    return LoadError(bitmap, ABytes);
}

// Bytes behind the header, the 6-byte block and the centre table.
QByteArray Body(const QByteArray &AFile, int ATableBytes)
{
    // Pixel data starts at 20 plus the table size; with ATableBytes 0 the result begins at the
    // first run-length packet.
    return AFile.mid(20 + ATableBytes);
}

// Each int is truncated to a char, so packet headers above 127, such as 130, can be written in
// decimal.
QByteArray Bytes(std::initializer_list<int> AValues)
{
    QByteArray bytes;
    for (int v : AValues)
        bytes.append(char(v));
    return bytes;
}

TTestMap Row(std::initializer_list<qint64> AValues)
{
    // The map is one row high and as wide as the number of values.
    TTestMap map(qint32(AValues.size()), 1);
    std::copy(AValues.begin(), AValues.end(), map.Pixels.begin());
    return map;
}

// A device that cannot tell its size, as a pipe or a socket.
class TSequentialBuffer : public QIODevice
{
public:
    explicit TSequentialBuffer(const QByteArray &AData)
        : FData(AData)
    {
    }
    // Being sequential stops QIODevice from reporting a size; bytesAvailable adds the base count
    // because QIODevice keeps its own read buffer.
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return FData.size() - FOffset + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *AData, qint64 AMaxSize) override
    {
        // Copies at most the bytes left; once FOffset reaches the end, -1 signals that no more
        // data will come.
        const qint64 n = qMin(AMaxSize, FData.size() - FOffset);
        if (n <= 0)
            return -1;
        memcpy(AData, FData.constData() + FOffset, size_t(n));
        FOffset += n;
        return n;
    }
    // Writes always fail; the device is only ever opened ReadOnly here.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray FData;
    qint64 FOffset = 0;
};

} // namespace

// The cases show the 1-byte packet form: a header with the high bit set is a run of (header − 127)
// equal pixels followed by one value, so 130 gives three 5s and 255 gives 128; a header below 128
// is followed by header + 1 differing pixels, so 0 carries one pixel.
TEST(BitMapFileData, RunLengthPacketsOfTheWriter)
{
    TTestMap equal200(200, 1), different130(130, 1);
    std::fill(equal200.Pixels.begin(), equal200.Pixels.end(), 9);
    for (qint32 i = 0; i < 130; ++i)
        different130(i, 0) = i;
    // 130 differing values need two literal packets: header 127 carries 128 pixels, header 1 the
    // last two, 128 and 129.
    QByteArray differentBody = Bytes({127});
    for (int i = 0; i < 128; ++i)
        differentBody.append(char(i));
    differentBody.append(Bytes({1, 128, 129}));

    struct TCase
    {
        const char *Name;
        TTestMap Map;
        QByteArray Expected;
    };
    const TCase cases[] = {
        {"three 5, one 7, two 8", Row({5, 5, 5, 7, 8, 8}), Bytes({130, 5, 0, 7, 129, 8})},
        {"one pixel", Row({4}), Bytes({0, 4})},
        {"200 equal", equal200, Bytes({255, 9, 199, 9})},
        {"130 different", different130, differentBody},
        {"run then single left over", Row({3, 3, 6}), Bytes({129, 3, 0, 6})},
    };
    for (const TCase &c : cases) {
        TBitMapFileData bitmap;
        LoadPlain(bitmap, c.Map, 1);
        const QByteArray file = Save(bitmap, true);
        // Save(bitmap, true) writes run-length packets; the packet bytes are compared before the
        // file is read back to the same pixels.
        EXPECT_EQ(Body(file, 0), c.Expected) << c.Name;
        TBitMapFileData back;
        EXPECT_EQ(LoadError(back, file), QString()) << c.Name;
        EXPECT_EQ(PixelsOf(back).Pixels, c.Map.Pixels) << c.Name;
    }
}

TEST(BitMapFileData, RunLengthCodingMatchesTheWriterStateMachine)
{
    // Random runs around the packet limits of 1 and 2 byte pixels.
    std::mt19937 random(7);
    for (int bytes : {1, 2, 4}) {
        // For 1- and 2-byte pixels this is 2^(8·bytes − 1), 128 or 32768, the most pixels one
        // packet holds; 4-byte pixels use runs around 1000 instead.
        const quint64 limit = bytes == 4 ? 1000 : (quint64(1) << (8 * bytes - 1));
        for (int round = 0; round < (bytes == 2 ? 6 : 40); ++round) {
            std::vector<quint32> pixels;
            const quint32 top = bytes == 1 ? 255 : 70000;
            // 2-byte rounds need 150000 pixels so that runs past 32768 fit several times; fewer
            // such rounds are run.
            while (pixels.size() < (bytes == 2 ? 150000u : 3000u)) {
                switch (random() % 4) {
                case 0: // a long run, often just past a packet limit
                {
                    // One run in three is exactly the limit or one or two past it, the lengths
                    // where a packet must be split.
                    const quint64 n = random() % 3 == 0 ? limit + random() % 3 : 2 + random() % (2 * limit + 3);
                    pixels.insert(pixels.end(), size_t(n), quint32(random() % top));
                    break;
                }
                case 1: // plain stretch: neighbours differ
                {
                    const quint64 n = random() % 3 == 0 ? limit + random() % 3 : 1 + random() % (2 * limit);
                    for (quint64 k = 0; k < n; ++k)
                        pixels.push_back(quint32((k % 2) ? 1 : 2));
                    break;
                }
                default: // short mixture
                    for (int k = 0, n = int(random() % 12); k < n; ++k)
                        pixels.push_back(quint32(random() % 3));
                }
            }
            // Masks values to the pixel width so the stored value equals the one the reference
            // encoder sees.
            if (bytes < 4)
                for (quint32 &p : pixels)
                    p &= (1u << (8 * bytes)) - 1;
            TTestMap map(qint32(pixels.size()), 1);
            for (size_t i = 0; i < pixels.size(); ++i)
                map.Pixels[i] = bytes == 4 ? qint32(pixels[i]) : qint64(pixels[i]);
            TBitMapFileData bitmap;
            LoadPlain(bitmap, map, bytes);
            const QByteArray file = Save(bitmap, true);
            // The writer's bytes must match the reference encoding exactly; ASSERT stops at the
            // first mismatching round.
            ASSERT_EQ(Body(file, 0), Reference::EncodeRle(pixels, bytes)) << bytes << " bytes, round " << round;
            TBitMapFileData back;
            ASSERT_EQ(LoadError(back, file), QString());
            ASSERT_EQ(PixelsOf(back).Pixels, map.Pixels);
        }
    }
}

TEST(BitMapFileData, WriteReadRoundTrips)
{
    for (int bytes : {1, 2, 4})
        for (bool rle : {true, false}) {
            TTestMap map(37, 23);
            std::mt19937 random(quint32(bytes * 10 + rle));
            for (qint64 &v : map.Pixels)
                v = random() % 5 == 0 ? 0 : 1 + qint64(random() % 3);
            // Fills with a value near the top of each width's range, checking that 200 and 60000
            // are kept as unsigned and 2000000000 as a large 4-byte value.
            map.Fill(3, 4, 30, 10, bytes == 1 ? 200 : bytes == 2 ? 60000 : 2000000000);
            // A negative pixel checks that 4-byte values round-trip with their sign.
            map(0, 0) = bytes == 4 ? -5 : 0;
            // 12 bytes form the table for 3 areas of 4-byte entries, matching the FileBytes
            // arguments: pixel size, version 2, entry width 4, 3 areas.
            QByteArray table;
            for (int i = 0; i < 12; ++i)
                table.append(char(i * 7 + bytes));
            TBitMapFileData bitmap;
            ASSERT_EQ(LoadError(bitmap, FileBytes(map, bytes, 2, 4, 3, table)), QString());

            const QByteArray file = Save(bitmap, rle);
            // Byte 15 is the run-length flag of the 6-byte block: 255 for packets, 0 for plain
            // pixels.
            EXPECT_EQ(quint8(file[15]), rle ? 255 : 0);
            TBitMapFileData back;
            ASSERT_EQ(LoadError(back, file), QString()) << bytes << rle;
            EXPECT_EQ(back.Width(), 37);
            EXPECT_EQ(back.Height(), 23);
            EXPECT_EQ(back.BytesPerPixel(), bytes);
            EXPECT_EQ(back.AreasCount(), bitmap.AreasCount());
            EXPECT_EQ(back.ProcessedBytesPerArea(), 4);
            // Area 0 and count + 1 lie outside the table; both objects must answer them the same
            // way.
            for (qint32 a = 0; a <= bitmap.AreasCount() + 1; ++a)
                EXPECT_EQ(back.GetAreaCenter(a), bitmap.GetAreaCenter(a));
            EXPECT_EQ(PixelsOf(back).Pixels, map.Pixels);
            // Saving the reloaded map reproduces the file byte for byte.
            EXPECT_EQ(Save(back, rle), file);
        }

    // Reading into an object that holds a map of the same size.
    TTestMap first(9, 4), second(9, 4);
    first.Fill(0, 0, 8, 3, 7);
    second.Fill(2, 1, 5, 2, 3);
    TBitMapFileData reused;
    // With 2-byte pixels the header is 2 bytes too: 0x8023 has the high bit set and low bits 35, a
    // run of 35 + 1 = 36 = 9 × 4 pixels of the 2-byte value 7.
    const QByteArray oneRun = Bytes({35, 0x80, 7, 0}); // 36 pixels of 7
    ASSERT_EQ(LoadError(reused, FileBytes(first, 2, 2, 2, 0, QByteArray(), 255, &oneRun)), QString());
    EXPECT_EQ(PixelsOf(reused).Pixels, first.Pixels);
    TBitMapFileData plainSecond;
    LoadPlain(plainSecond, second, 2, 3);
    // A second load into an object holding a map of the same size must replace every pixel, not
    // only the filled block.
    ASSERT_EQ(LoadError(reused, Save(plainSecond, true)), QString());
    EXPECT_EQ(PixelsOf(reused).Pixels, second.Pixels);

    // Moving hands the map over and leaves the source empty.
    TBitMapFileData moved(std::move(plainSecond));
    EXPECT_EQ(PixelsOf(moved).Pixels, second.Pixels);
    EXPECT_EQ(moved.AreasCount(), 3);
    EXPECT_EQ(plainSecond.Width(), 0);
    EXPECT_EQ(plainSecond.AreasCount(), 0);
    EXPECT_EQ(plainSecond.GetScanLine(0), nullptr);
    plainSecond = std::move(moved);
    EXPECT_EQ(PixelsOf(plainSecond).Pixels, second.Pixels);
    EXPECT_EQ(moved.Height(), 0);
    // Dropping the last byte makes the read fail; the failed load also discards the map reused
    // held before, so its scan line is null.
    EXPECT_TRUE(LoadError(reused, Save(plainSecond, true).chopped(1)).startsWith(ReadError));
    EXPECT_EQ(reused.GetScanLine(0), nullptr);

    // An empty bitmap writes no packet at all and reads back.
    TBitMapFileData empty;
    // 20 bytes are the header and the 6-byte block alone: no table and no packets.
    const QByteArray file = Save(empty, true);
    EXPECT_EQ(file.size(), 20);
    TBitMapFileData back;
    EXPECT_EQ(LoadError(back, file), QString());
    EXPECT_EQ(back.Width(), 0);
}

TEST(BitMapFileData, BadFilesAreRefused)
{
    const TTestMap map = Row({1, 1, 2});
    const QByteArray plain = FileBytes(map, 1, 2, 2, 2);
    QByteArray rle = FileBytes(map, 1, 2, 2, 2, QByteArray(), 255, nullptr);
    // Keeps header, block and the 4-byte table (24 bytes) and appends packets for 1 1 2: a run of
    // two 1s and one literal 2.
    rle = rle.left(24) + Bytes({129, 1, 0, 2});

    // The header fields patched below: magic in bytes 0 to 3, width at 4, height at 8, pixel size
    // at 12, version at 13, area count at 16.
    QByteArray gbmx = plain;
    gbmx[3] = 'X';
    QByteArray version3 = plain;
    version3[13] = 3;
    QByteArray gbmWithoutZeroAndVersion3 = version3;
    gbmWithoutZeroAndVersion3[3] = 'X';
    QByteArray pixelSize3 = plain;
    pixelSize3[12] = 3;
    QByteArray negativeWidth = plain;
    qToLittleEndian<qint32>(-3, negativeWidth.data() + 4);
    QByteArray negativeAreas = plain;
    qToLittleEndian<qint32>(-1, negativeAreas.data() + 16);
    QByteArray manyAreas = plain;
    qToLittleEndian<qint32>(100000000, manyAreas.data() + 16);
    // Header 131 asks for four pixels where the map has three.
    QByteArray overrun = rle.left(24) + Bytes({131, 1});
    // After a run of two 1s, header 1 at offset 26 claims two literal pixels when only one is
    // left.
    QByteArray overrunPlain = rle.left(24) + Bytes({129, 1, 1, 2, 2});
    QByteArray hugeRle = FileBytes(TTestMap(), 4, 2, 2, 0, QByteArray(), 255, nullptr);
    qToLittleEndian<qint32>(2147483647, hugeRle.data() + 4);
    qToLittleEndian<qint32>(2147483647, hugeRle.data() + 8);
    // Both sides at 2147483647 must be refused from the header alone, before any packet is read.
    hugeRle += Bytes({255, 255, 255, 255, 1, 0, 0, 0});
    // 36 bytes that once asked for 3.2 GB: 40000 x 20000 pixels of 4 bytes
    // in two run packets.
    QByteArray tiny = FileBytes(TTestMap(), 4, 2, 2, 0, QByteArray(), 255, nullptr);
    qToLittleEndian<qint32>(40000, tiny.data() + 4);
    qToLittleEndian<qint32>(20000, tiny.data() + 8);
    // Two run packets that would cover 40000 × 20000 4-byte pixels; the size check must refuse
    // them before memory is asked for.
    tiny += Bytes({255, 255, 255, 127, 1, 0, 0, 0, 255, 0, 0, 0, 1, 0, 0, 0});
    QByteArray wide = FileBytes(TTestMap(), 4, 2, 2, 0, QByteArray(), 255, nullptr);
    qToLittleEndian<qint32>(16385, wide.data() + 4);
    qToLittleEndian<qint32>(16384, wide.data() + 8);
    // One column past 16384 is enough to exceed the 268435456-pixel limit.
    wide += Bytes({255, 255, 255, 127, 1, 0, 0, 0, 255, 63, 0, 0, 1, 0, 0, 0});
    QByteArray zeroWidthEntries = FileBytes(map, 1, 2, 0, 2);
    QByteArray billionAreas = zeroWidthEntries;
    qToLittleEndian<qint32>(2000000000, billionAreas.data() + 16);
    // A 0 × 0 map with a stored table of 3 areas loads without error.
    const QByteArray emptyWithAreas = FileBytes(TTestMap(), 1, 2, 2, 3);

    struct TCase
    {
        const char *Name;
        QByteArray File;
        QString Error;
    };
    const TCase cases[] = {
        {"GBMX", gbmx, WrongFormat},
        {"magic checked before version", gbmWithoutZeroAndVersion3, WrongFormat},
        {"version 3", version3, WrongVersion},
        {"RLE with a spare byte", rle + Bytes({0}), Corrupted + ": data after the last pixel at offset 28"},
        {"RLE packet past the last pixel", overrun,
         Corrupted + ": the run-length packet at offset 24 runs past the last pixel"},
        {"RLE plain packet past the last pixel", overrunPlain,
         Corrupted + ": the run-length packet at offset 26 runs past the last pixel"},
        {"RLE cut short", rle.left(rle.size() - 1),
         ReadError + ": a run-length packet expected at offset 27, the file ends at offset 27"},
        {"plain with spare bytes", plain + "spare", QString()},
        {"plain cut short", plain.left(plain.size() - 1),
         ReadError + ": 3 bytes of pixels expected at offset 24, the file ends at offset 26"},
        {"header cut short", plain.left(10), ReadError + ": a header of 14 bytes expected at offset 0, the file ends at offset 10"},
        {"no bytes", QByteArray(), ReadError + ": a header of 14 bytes expected at offset 0, the file ends at offset 0"},
        {"block cut short", plain.left(17), ReadError + ": the area block of 6 bytes expected at offset 14, the file ends at offset 17"},
        {"centre table cut short", plain.left(21),
         ReadError + ": a centre table of 4 bytes expected at offset 20, the file ends at offset 21"},
        // More areas than pixels are allowed, but their centre table must be in the file.
        {"a centre table larger than the file", manyAreas,
         ReadError + ": a centre table of 200000000 bytes expected at offset 20, the file ends at offset 27"},
        {"2000000000 areas with entries of 0 bytes", billionAreas,
         Corrupted + ": centre entries of 0 bytes at offset 14, 2, 4 or 8 expected"},
        {"0 x 0 pixels with a stored table of 3 areas", emptyWithAreas, QString()},
        {"centre entries of 0 bytes", zeroWidthEntries,
         Corrupted + ": centre entries of 0 bytes at offset 14, 2, 4 or 8 expected"},
        {"negative area count", negativeAreas, Corrupted + ": -1 areas in a map of 3 x 1 pixels"},
        {"negative width", negativeWidth, Corrupted + ": a size of -3 x 1 pixels"},
        {"3 bytes per pixel", pixelSize3, QStringLiteral("bt file has an unsupported pixel size of 3 bytes")},
        {"huge map, short file", hugeRle,
         "bt file too large: 2147483647 x 2147483647 pixels, a map may have at most 16384 x 16384 = 268435456 pixels"},
        {"36 bytes claiming 40000 x 20000 pixels", tiny,
         "bt file too large: 40000 x 20000 pixels, a map may have at most 16384 x 16384 = 268435456 pixels"},
        {"one column more than the limit", wide,
         "bt file too large: 16385 x 16384 pixels, a map may have at most 16384 x 16384 = 268435456 pixels"},
    };
    for (const TCase &c : cases) {
        TBitMapFileData bitmap;
        EXPECT_EQ(LoadError(bitmap, c.File), c.Error) << c.Name;
        // Format and version errors are excluded from the emptiness check; every other failure
        // must leave width, areas and pixels empty.
        if (!c.Error.isEmpty() && c.Error != WrongFormat && c.Error != WrongVersion) {
            // A failed read leaves nothing half filled behind.
            EXPECT_EQ(bitmap.Width(), 0) << c.Name;
            EXPECT_EQ(bitmap.AreasCount(), 0) << c.Name;
            EXPECT_EQ(bitmap.GetScanLine(0), nullptr) << c.Name;
        }
    }
}

TEST(BitMapFileData, MapsLargerThanMemoryAreRefusedBeforeAllocating)
{
    // 16384 x 16384 pixels of 4 bytes in one run packet: a short file that
    // would need 1 GB.
    QByteArray file = FileBytes(TTestMap(), 4, 2, 2, 0, QByteArray(), 255, nullptr);
    qToLittleEndian<qint32>(16384, file.data() + 4);
    qToLittleEndian<qint32>(16384, file.data() + 8);
    file += Bytes({255, 255, 255, 255, 1, 0, 0, 0});
    // 2^29 = 536870912 bytes, while 16384 × 16384 × 4 needs 1073741824; the limit is reset to 0
    // before the check so a failed expectation does not leave it set for later tests.
    TBitMapFileData::SetBufferLimit(quint64(1) << 29);
    const QString error = LoadError(file);
    TBitMapFileData::SetBufferLimit(0);
    EXPECT_EQ(error, QStringLiteral("bt file too large: a map of 16384 x 16384 pixels needs 1073741824 bytes, "
                                    "only 536870912 bytes of memory are available"));

    // A stream that cannot tell its size meets the same limits.
    QByteArray huge = FileBytes(TTestMap(), 4, 2, 2, 0, QByteArray(), 255, nullptr);
    // The device cannot report a size, yet the header's 2147483647 × 2147483647 is still refused
    // by the pixel-count limit.
    qToLittleEndian<qint32>(2147483647, huge.data() + 4);
    qToLittleEndian<qint32>(2147483647, huge.data() + 8);
    TSequentialBuffer device(huge);
    device.open(QIODevice::ReadOnly);
    TBitMapFileData bitmap;
    EXPECT_EQ(ErrorOf([&] { bitmap.LoadFromStream(device); }),
              "bt file too large: 2147483647 x 2147483647 pixels, a map may have at most 16384 x 16384 = 268435456 pixels");
}

TEST(BitMapFileData, ErrorsNameTheFileAndAreasWithoutPixelsAreFound)
{
    qint32 first = -1;
    // The name given to LoadFromStream is prefixed to the error text with ": ".
    const QString name = QStringLiteral(":active:\\map\\map.bt");
    QByteArray cut = FileBytes(Row({1, 2}), 1, 2, 2, 2).left(22);
    QBuffer buffer(&cut);
    buffer.open(QIODevice::ReadOnly);
    TBitMapFileData bitmap;
    EXPECT_EQ(ErrorOf([&] { bitmap.LoadFromStream(buffer, name); }),
              name + ": " + ReadError + ": a centre table of 4 bytes expected at offset 20, the file ends at offset 22");

    // A version 1 file names it too when its areas cannot all get a centre.
    QByteArray v1 = FileBytes(Row({1, 3}), 1, 1);
    QBuffer v1Buffer(&v1);
    v1Buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(ErrorOf([&] { bitmap.LoadFromStream(v1Buffer, name); }),
              name + ": " + QString::fromUtf8("Необработаны все зоны"));

    // The format's own run-length example, 5 5 5 7 8 8, stored with eight
    // centres: areas 1 to 4 and 6 have no pixel, which the loader reports.
    const QByteArray packed = Bytes({130, 5, 0, 7, 129, 8});
    TBitMapFileData example;
    ASSERT_EQ(LoadError(example, FileBytes(Row({5, 5, 5, 7, 8, 8}), 1, 2, 2, 8, QByteArray(), 255, &packed)),
              QString());
    EXPECT_EQ(example.AreasCount(), 8);
    EXPECT_EQ(example.GetAreaAt(QPoint(5, 0)), 8);
    // Eight areas, pixels holding 5, 7 and 8: areas 1 to 4 and 6 are missing, five in all, and
    // first is set to the lowest, 1.
    EXPECT_EQ(example.AreasWithoutPixel(first = -1), 5);
    EXPECT_EQ(first, 1);

    // From a stream of unknown size a claimed table fails where the stream ends.
    TSequentialBuffer stream(FileBytes(Row({1, 2}), 1, 2, 8, 50000000, QByteArray(8 * 2, '\0')));
    stream.open(QIODevice::ReadOnly);
    EXPECT_EQ(ErrorOf([&] { bitmap.LoadFromStream(stream, name); }),
              name + ": " + ReadError +
                  ": a centre table of 400000000 bytes expected at offset 20, the file ends at offset 38");

    // A version 2 file keeps its areas; those no pixel holds are counted.
    TBitMapFileData gaps;
    // With 5 areas, 0 is not an area and 70 lies beyond the count; of 1 to 5 only 2 and 5 have
    // pixels.
    LoadPlain(gaps, Row({0, 2, 2, 5, 70}), 1, 5);
    EXPECT_EQ(gaps.AreasWithoutPixel(first), 3); // 1, 3 and 4
    EXPECT_EQ(first, 1);
    TBitMapFileData whole;
    LoadPlain(whole, Row({1, 2, 2, 3}), 2, 3);
    EXPECT_EQ(whole.AreasWithoutPixel(first), 0);
    // With no area missing, first is set to 0.
    EXPECT_EQ(first, 0);
}

TEST(BitMapFileData, CentreTablesOfVersion1And2Files)
{
    TTestMap map(12, 12);
    map.Fill(1, 1, 4, 4, 1);
    map.Fill(6, 6, 10, 11, 2);

    TBitMapFileData v1;
    ASSERT_EQ(LoadError(v1, FileBytes(map, 1, 1)), QString());
    EXPECT_EQ(v1.AreasCount(), 2);
    // Version 1 centres are computed on load; this 12 × 12 map gets 2-byte entries.
    EXPECT_EQ(v1.ProcessedBytesPerArea(), 2);
    EXPECT_EQ(v1.GetAreaCenter(1), QPoint(3, 3));
    EXPECT_EQ(v1.GetAreaCenter(2), QPoint(8, 9));

    // Version 0 is read like version 1, centres included.
    QByteArray v0File = FileBytes(map, 1, 1);
    // Byte 13 holds the version.
    v0File[13] = 0;
    TBitMapFileData v0;
    ASSERT_EQ(LoadError(v0, v0File), QString());
    EXPECT_EQ(v0.GetAreaCenter(2), QPoint(8, 9));

    // A version 2 table is kept as stored, even when it is wrong.
    TBitMapFileData v2;
    // 2-byte entries hold x then y: bytes 0 0 are area 1 at (0, 0) and 7 1 are area 2 at (7, 1),
    // even though neither lies in its area.
    ASSERT_EQ(LoadError(v2, FileBytes(map, 1, 2, 2, 2, Bytes({0, 0, 7, 1}))), QString());
    EXPECT_EQ(v2.GetAreaCenter(1), QPoint(0, 0));
    EXPECT_EQ(v2.GetAreaCenter(2), QPoint(7, 1));
}

TEST(BitMapFileData, SavingCutsOffOlderLongerContent)
{
    TTestMap map = Row({1, 2, 2, 2});
    TBitMapFileData bitmap;
    LoadPlain(bitmap, map, 1, 2);
    const QByteArray expected = Save(bitmap, true);

    // The buffer starts longer than the output, so saving must leave exactly the new file behind.
    QByteArray bytes(500, 'x');
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    bitmap.SaveToStream(buffer, true);
    buffer.close();
    EXPECT_EQ(bytes, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath("map.bt");
    WriteFile(path, QByteArray(1000, 'y'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    bitmap.SaveToStream(file, true);
    file.close();
    EXPECT_EQ(ReadFile(path), expected);
}

TEST(BitMapFileData, PixelAndCentreAccessGuards)
{
    TBitMapFileData empty;
    EXPECT_EQ(empty.GetAreaAt(QPoint(0, 0)), 0);
    EXPECT_EQ(empty.GetAreaCenter(1), QPoint(0, 0));
    // With no centre table there is nothing to write into.
    empty.SetAreaCenter(1, 5, 5); // no table: nothing happens

    TTestMap map(300, 2);
    map(0, 0) = 1;
    map(299, 1) = 70000;
    map(1, 0) = -3;
    TBitMapFileData bitmap;
    LoadPlain(bitmap, map, 4, 3);
    EXPECT_EQ(bitmap.GetAreaAt(QPoint(0, 0)), 1);
    EXPECT_EQ(bitmap.GetAreaAt(QPoint(299, 1)), 70000);
    EXPECT_EQ(bitmap.GetAreaAt(QPoint(1, 0)), -3); // 4-byte values are signed
    EXPECT_EQ(bitmap.GetAreaAt(QPoint(-1, 0)), 0);
    EXPECT_EQ(bitmap.GetAreaAt(QPoint(300, 0)), 0);
    EXPECT_EQ(bitmap.GetAreaAt(QPoint(0, 2)), 0);
    EXPECT_EQ(qFromLittleEndian<qint32>(bitmap.GetScanLine(1) + 299 * 4), 70000);

    // Entries of 2 bytes hold one byte per coordinate.
    bitmap.SetAreaCenter(2, 300, 7);
    // One byte per coordinate keeps 300 as 300 − 256 = 44.
    EXPECT_EQ(bitmap.GetAreaCenter(2), QPoint(44, 7));
    EXPECT_EQ(bitmap.GetAreaCenter(0), QPoint(0, 0));
    EXPECT_EQ(bitmap.GetAreaCenter(4), QPoint(0, 0));

    for (int entry : {4, 8}) {
        TBitMapFileData wide;
        QByteArray file = FileBytes(map, 4, 2, entry, 3);
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        wide.LoadFromStream(buffer);
        wide.SetAreaCenter(3, 70000, 299);
        // 4-byte entries hold two bytes per coordinate, so 70000 becomes 70000 − 65536 = 4464;
        // 8-byte entries keep it whole.
        EXPECT_EQ(wide.GetAreaCenter(3), entry == 4 ? QPoint(70000 - 65536, 299) : QPoint(70000, 299));
    }
}

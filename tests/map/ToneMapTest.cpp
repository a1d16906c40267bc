/*
 * Tests the tone map generator and the zone links generator on small bitmaps that the test helpers
 * build from text rows or from random runs of grey. BuildNeighbours gives zero-based lists of
 * touching areas, and ColourAreas turns those lists into colour numbers. PaletteColor maps each
 * number to RGB, and GenerateBitMap paints every pixel with its area's colour. The later tests
 * save that picture as a 24-bit BMP and read it back. They also compare zone links with neighbour
 * lists when pixel values exceed the area count.
 */
#include "map/BitMapFileDataHelper.h"
#include "map/ToneMapGenerator.h"
#include "map/ZoneLinksGenerator.h"

#include "MapTestUtils.h"
#include "TestUtils.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QSet>
#include <QtEndian>

namespace {

using TLists = QList<QList<qint32>>;

// 1 and 2 side by side, 3 below 1 only, 4 apart from all.
const std::vector<const char *> FourAreas = {
    "1111222...",
    "1111222.44",
    "1111222.44",
    "3333......",
    "3333......",
};

} // namespace

TEST(ToneMap, PaletteColours)
{
    // One palette lookup: a colour number and the RGB value it must give.
    struct TCase
    {
        qint32 Colour;
        QRgb Expected;
    };
    const TCase cases[] = {
        {1, qRgb(255, 0, 0)},     {2, qRgb(255, 255, 0)},   {7, qRgb(255, 128, 0)},   {13, qRgb(255, 51, 51)},
        {61, qRgb(204, 0, 0)},    {241, qRgb(255, 255, 255)}, {242, qRgb(204, 204, 204)}, {246, qRgb(252, 0, 252)},
        {3, qRgb(0, 255, 0)},     {245, qRgb(51, 51, 51)},
    };
    // The streamed colour number names the failing case in the output.
    for (const TCase &c : cases)
        EXPECT_EQ(TToneMapGenerator::PaletteColor(c.Colour), c.Expected) << "colour " << c.Colour;

    // Each block of 245 holds 245 different colours.
    QSet<QRgb> seen;
    for (qint32 c = 1; c <= 245; ++c)
        seen.insert(TToneMapGenerator::PaletteColor(c));
    // A smaller set would mean two colour numbers in the block share one RGB value, so touching
    // areas could look alike.
    EXPECT_EQ(seen.size(), 245);
}

TEST(ToneMap, NeighbourGraphAndColouring)
{
    TBitMapFileData bitmap;
    LoadVersion1(bitmap, MapFromRows(FourAreas), 1);
    // Lists hold zero-based indexes. Area 3 meets area 2 only diagonally, at (3,3) against (4,2),
    // and that makes no neighbour.
    const TLists neighbours = TToneMapGenerator::BuildNeighbours(bitmap);
    EXPECT_EQ(AsVector(neighbours), AsVector(TLists{{1, 2}, {0}, {0}, {}}));
    // Index 0 takes colour 1. Indexes 1 and 2 do not touch each other, so both take 2, and the
    // isolated index 3 takes the lowest colour, 1.
    EXPECT_EQ(TToneMapGenerator::ColourAreas(neighbours), (QList<qint32>{1, 2, 2, 1}));

    // Greedy order: area 0, then its neighbours in list order, then area 1...
    const TLists triangleAndTail = {{1, 2}, {0, 2, 3}, {0, 1}, {1}};
    // Trace: index 0 gets 1; index 1 sees 1 and gets 2; index 2 sees 1 and 2 and gets 3; index 3
    // sees only index 1's colour 2 and gets 1.
    EXPECT_EQ(TToneMapGenerator::ColourAreas(triangleAndTail), (QList<qint32>{1, 2, 3, 1}));
}

TEST(ToneMap, PictureOfTwoTouchingAreasIsRedAndYellow)
{
    TBitMapFileData bitmap;
    LoadVersion1(bitmap, MapFromRows({"112.", "112."}), 1);
    const QImage picture = TToneMapGenerator::GenerateBitMap(bitmap);
    ASSERT_EQ(picture.size(), QSize(4, 2));
    EXPECT_EQ(picture.format(), QImage::Format_BGR888);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(2, 0), qRgb(255, 255, 0));
    // Column 3 holds no area and is painted black.
    EXPECT_EQ(picture.pixel(3, 1), qRgb(0, 0, 0));
    // Stored blue, green, red.
    EXPECT_EQ(quint8(picture.constScanLine(0)[6]), 0);
    // Pixel 2 starts at byte 6 because each pixel takes three bytes. Yellow therefore puts blue 0
    // at byte 6 and red 255 at byte 8. In RGB order, byte 8 would be 0.
    EXPECT_EQ(quint8(picture.constScanLine(0)[8]), 255);
}

TEST(ToneMap, PictureRebuildsTheSamePartition)
{
    // Runs of every length and two-byte area numbers through the fast fill.
    std::mt19937 random(5);
    TTestMap colours(301, 40);
    for (qint32 y = 0; y < colours.Height; ++y)
        for (qint32 x = 0; x < colours.Width;) {
            const qint32 n = 1 + qint32(random() % 40);
            // Grey runs make many separate areas, enough that the check below expects two bytes
            // per area number. About one run in seven is left as no zone.
            const qint64 c = random() % 7 == 0 ? 0 : 0x010101 * (1 + qint64(random() % 200));
            for (qint32 k = 0; k < n && x < colours.Width; ++k, ++x)
                colours(x, y) = c;
        }
    TBitMapFileData bitmap;
    TBitMapFileDataHelper::SetMap(bitmap, ToneMap(colours));
    ASSERT_EQ(bitmap.BytesPerPixel(), 2);
    const QImage picture = TToneMapGenerator::GenerateBitMap(bitmap);
    const QList<qint32> colour = TToneMapGenerator::ColourAreas(TToneMapGenerator::BuildNeighbours(bitmap));
    for (qint32 y = 0; y < bitmap.Height(); ++y)
        for (qint32 x = 0; x < bitmap.Width(); ++x) {
            // Area 0 is no zone and stays black. Other areas index the zero-based colour list with
            // area - 1.
            const qint32 area = bitmap.GetAreaAt(QPoint(x, y));
            const QRgb expected = area ? TToneMapGenerator::PaletteColor(colour[area - 1]) : qRgb(0, 0, 0);
            ASSERT_EQ(picture.pixel(x, y), expected) << x << "," << y;
        }

    // Read back as a tone map, it gives the same areas.
    TBitMapFileData rebuilt;
    // The rebuilt bitmap comes from colours alone, so equal pixels hold only if touching areas
    // never share a palette colour.
    TBitMapFileDataHelper::SetMap(rebuilt, picture.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(PixelsOf(rebuilt).Pixels, PixelsOf(bitmap).Pixels);
}

TEST(ToneMap, SavedAsA24BitBmpFile)
{
    TBitMapFileData bitmap;
    LoadVersion1(bitmap, MapFromRows(FourAreas), 1);
    const QImage picture = TToneMapGenerator::GenerateBitMap(bitmap);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TToneMapGenerator::SaveToBmp(picture, buffer);
    buffer.close();

    // 10 * 3 = 30 bytes, and BMP rows are padded to a multiple of four, giving 32.
    const int rowBytes = 32; // 10 pixels of 3 bytes, padded to 4
    // The 54-byte BMP header comes first, then five padded rows.
    EXPECT_EQ(bytes.size(), 54 + rowBytes * 5);
    EXPECT_EQ(bytes.left(2), "BM");
    // In the BMP header, bytes 2 to 5 hold the file size and bytes 28 to 29 the bits per pixel.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 2), quint32(bytes.size()));
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24);
    // Bottom row first: area 3 (colour 2, yellow) at the start.
    EXPECT_EQ(bytes.mid(54, 3), QByteArray("\x00\xFF\xFF", 3));
    // Reading back through Qt's BMP reader checks row order and padding together.
    QImage loaded;
    ASSERT_TRUE(loaded.loadFromData(bytes, "BMP"));
    EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
}

TEST(ToneMap, LinksAreTheAreasAroundEachOutline)
{
    TBitMapFileData bitmap;
    LoadVersion1(bitmap, MapFromRows(FourAreas), 1);
    // Links are one-based area numbers: the same graph as BuildNeighbours' {{1,2},{0},{0},{}},
    // shifted by one.
    const TLists links = TZoneLinksGenerator::GenerateLinks(bitmap);
    EXPECT_EQ(AsVector(links), AsVector(TLists{{2, 3}, {1}, {1}, {}}));
    // A second call gives the same lists, so GenerateLinks leaves nothing behind that changes a
    // later call.
    EXPECT_EQ(AsVector(TZoneLinksGenerator::GenerateLinks(bitmap)), AsVector(links));

    // Pixel values above the area count name no zone and make no link.
    TTestMap map = MapFromRows({"1125"});
    TBitMapFileData partial;
    // The map holds pixel value 5, but only areas 1 and 2 get centres below.
    LoadPlain(partial, map, 1, 2);
    partial.SetAreaCenter(1, 0, 0);
    partial.SetAreaCenter(2, 2, 0);
    // Pixel 5 lies beside area 2 yet adds no link to either list.
    EXPECT_EQ(TZoneLinksGenerator::GenerateLinks(partial), (TLists{{2}, {1}}));
    EXPECT_EQ(TToneMapGenerator::BuildNeighbours(partial), (TLists{{1}, {0}}));
    const QImage picture = TToneMapGenerator::GenerateBitMap(partial);
    // Like area 0, the out-of-count value is painted black.
    EXPECT_EQ(picture.pixel(3, 0), qRgb(0, 0, 0));
}

#include "map/BitMapFileDataHelper.h"

#include "MapTestUtils.h"
#include "TestUtils.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TTestMap Build(TBitMapFileData &ABitMap, const QImage &AMap)
{
    TBitMapFileDataHelper::SetMap(ABitMap, AMap);
    return PixelsOf(ABitMap);
}

// Checkerboard of two colours: every pixel is a patch of its own.
QImage Checkerboard(qint32 AWidth, qint32 AHeight)
{
    TTestMap colours(AWidth, AHeight);
    for (qint32 y = 0; y < AHeight; ++y)
        for (qint32 x = 0; x < AWidth; ++x)
            colours(x, y) = (x + y) % 2 ? 0x102030 : 0x405060;
    return ToneMap(colours);
}

} // namespace

TEST(SetMap, PatchesNumberedInRasterOrderOfTheirTopLeftPixels)
{
    TTestMap colours(12, 8);
    colours.Fill(6, 0, 11, 7, 0x00FF00); // starts at row 0: area 1
    colours.Fill(0, 2, 5, 7, 0xFF0000);  // starts at row 2: area 2
    TBitMapFileData bitmap;
    const TTestMap areas = Build(bitmap, ToneMap(colours));
    EXPECT_EQ(bitmap.AreasCount(), 2);
    EXPECT_EQ(bitmap.BytesPerPixel(), 1);
    EXPECT_EQ(areas.At(8, 3), 1);
    EXPECT_EQ(areas.At(0, 7), 2);
    EXPECT_EQ(areas.At(0, 0), 0); // black is no zone
    // Middles of the framed rectangles (-1 and 12 lie beyond the edges).
    EXPECT_EQ(bitmap.GetAreaCenter(1), QPoint(9, 4));
    EXPECT_EQ(bitmap.GetAreaCenter(2), QPoint(3, 5));
}

TEST(SetMap, SameColourApartHolesIslandsAndCorners)
{
    // a: two squares of one colour apart, b: square with a hole (c) holding
    // an island of the square's colour, d: one pixel in the top-left corner,
    // e: two pixels of one colour touching only diagonally.
    const TTestMap colours = MapFromRows({
        "d.........",
        ".aa..aa...",
        ".aa..aa...",
        "..........",
        ".bbbbbb..e",
        ".bccccb.e.",
        ".bcbbcb...",
        ".bccccb...",
        ".bbbbbb...",
    });
    TBitMapFileData bitmap;
    const TTestMap areas = Build(bitmap, ToneMap(colours));
    EXPECT_EQ(bitmap.AreasCount(), 7);
    EXPECT_EQ(areas.At(0, 0), 1);
    EXPECT_EQ(bitmap.GetAreaCenter(1), QPoint(0, 0));
    EXPECT_EQ(areas.At(1, 1), 2);
    EXPECT_EQ(areas.At(5, 1), 3);
    EXPECT_EQ(areas.At(1, 4), 4);
    EXPECT_EQ(areas.At(9, 4), 5);
    EXPECT_EQ(areas.At(2, 5), 6);
    EXPECT_EQ(areas.At(8, 5), 7);
    EXPECT_EQ(areas.At(3, 6), 4); // the island joins the square around it
    EXPECT_EQ(areas.At(4, 6), 4);
    for (qint32 area = 2; area <= 7; ++area)
        EXPECT_EQ(bitmap.GetAreaAt(bitmap.GetAreaCenter(area)), area) << area;
}

TEST(SetMap, PixelWidthFollowsThePatchCount)
{
    struct TCase
    {
        qint32 Width, Height;
        int Bytes;
    };
    for (const TCase &c : {TCase{15, 17, 1}, TCase{20, 15, 2}, TCase{280, 250, 4}}) {
        TBitMapFileData bitmap;
        TBitMapFileDataHelper::SetMap(bitmap, Checkerboard(c.Width, c.Height));
        EXPECT_EQ(bitmap.AreasCount(), c.Width * c.Height);
        EXPECT_EQ(bitmap.BytesPerPixel(), c.Bytes) << c.Width * c.Height << " patches";
        EXPECT_EQ(bitmap.GetAreaAt(QPoint(c.Width - 1, c.Height - 1)), c.Width * c.Height);
        EXPECT_EQ(bitmap.GetAreaCenter(c.Width), QPoint(c.Width - 1, 0));
    }
    TBitMapFileData black;
    TBitMapFileDataHelper::SetMap(black, ToneMap(TTestMap(5, 5)));
    EXPECT_EQ(black.AreasCount(), 0);
    EXPECT_EQ(black.BytesPerPixel(), 1);
}

TEST(SetMap, FourthByteOfThePicture)
{
    QImage argb(4, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, 0x00112233); // fourth byte 0
    argb.setPixel(1, 0, 0x7F112233); // 127: a different colour
    argb.setPixel(2, 0, 0x80112233); // 128 and more: no zone
    argb.setPixel(3, 0, 0xFF112233);
    TBitMapFileData bitmap;
    EXPECT_EQ(Build(bitmap, argb).Pixels, (std::vector<qint64>{1, 2, 0, 0}));

    // RGB32 keeps 0xFF there, which says nothing about the colour.
    QImage rgb(3, 1, QImage::Format_RGB32);
    rgb.setPixel(0, 0, 0xFF112233);
    rgb.setPixel(1, 0, 0xFF112233);
    rgb.setPixel(2, 0, 0xFF000000);
    EXPECT_EQ(Build(bitmap, rgb).Pixels, (std::vector<qint64>{1, 1, 0}));

    // Other formats are read by their colours.
    EXPECT_EQ(Build(bitmap, rgb.convertToFormat(QImage::Format_RGB888)).Pixels, (std::vector<qint64>{1, 1, 0}));
}

TEST(SetMap, RebuildsInPlaceReplacingTheOldBitmap)
{
    TBitMapFileData bitmap;
    TBitMapFileDataHelper::SetMap(bitmap, Checkerboard(20, 15));
    TTestMap colours(3, 2);
    colours.Fill(0, 0, 2, 1, 0x0000FF);
    TBitMapFileDataHelper::SetMap(bitmap, ToneMap(colours));
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.AreasCount(), 1);
    EXPECT_EQ(bitmap.BytesPerPixel(), 1);
    EXPECT_EQ(bitmap.GetAreaCenter(2), QPoint(0, 0));
}

TEST(SetMap, LabelsAndCentresMatchTheStepByStepComputationOnRandomPictures)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 1501; ++round) {
        // The last round: noise of over 65535 patches, 4-byte labels.
        const bool large = round == 1500;
        TTestMap colours(large ? 420 : 1 + qint32(random() % 45), large ? 400 : 1 + qint32(random() % 45));
        const int values = large ? 6 : 1 + int(random() % 4);
        const int blank = large ? 1 : int(random() % 3);
        for (qint64 &v : colours.Pixels)
            v = int(random() % (values + blank)) < blank ? 0 : 1 + qint64(random() % values);
        if (round % 2 == 0) // frames, bars and blocks: holes and islands
            for (int k = 0, n = 1 + int(random() % 8); k < n; ++k) {
                const qint32 l = qint32(random() % colours.Width), t = qint32(random() % colours.Height);
                const qint32 r = std::min(colours.Width - 1, l + qint32(random() % 20));
                const qint32 b = std::min(colours.Height - 1, t + qint32(random() % 20));
                const qint64 v = 1 + qint64(random() % values);
                colours.Fill(l, t, r, b, v);
                if (r - l >= 2 && b - t >= 2)
                    colours.Fill(l + 1, t + 1, r - 1, b - 1, random() % 2 ? 0 : 1 + qint64(random() % values));
            }
        const Reference::TSetMapResult expected = Reference::SetMap(colours);
        TBitMapFileData bitmap;
        const TTestMap areas = Build(bitmap, ToneMap(colours));
        ASSERT_EQ(areas.Pixels, expected.Labels.Pixels) << "round " << round;
        ASSERT_EQ(bitmap.BytesPerPixel(), expected.BytesPerPixel);
        if (large) {
            ASSERT_EQ(bitmap.BytesPerPixel(), 4);
        }
        const Reference::TCenters centers = Reference::RecreateProcessedData(expected.Labels);
        ASSERT_EQ(bitmap.AreasCount(), centers.AreasCount);
        // The step-by-step computation fails only for a centre at (0, 0).
        for (qint32 area = 1; area <= centers.AreasCount; ++area)
            if (!centers.NotAllAreas || centers.Centers[size_t(area - 1)] != QPoint(0, 0)) {
                ASSERT_EQ(bitmap.GetAreaCenter(area), centers.Centers[size_t(area - 1)]) << round << " area " << area;
            }
    }
}

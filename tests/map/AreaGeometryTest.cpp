#include "map/AreaSizeCalculator.h"
#include "map/BitMapFileData.h"

#include "MapTestUtils.h"
#include "TestUtils.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

const QString NotAllAreas = QString::fromUtf8("Необработаны все зоны");

struct TStep
{
    qint32 X;
    qint32 Y;
    TDirection Direction;
    bool operator==(const TStep &) const = default;
};

void PrintTo(const TStep &AStep, std::ostream *AOut)
{
    *AOut << "(" << AStep.X << ", " << AStep.Y << ", " << int(AStep.Direction) << ")";
}

std::vector<TStep> Trace(const TBitMapFileData &ABitMap, qint32 X, qint32 Y, bool AUseAround)
{
    std::vector<TStep> steps;
    ABitMap.PathArea(X, Y, AUseAround, [&](qint32 AX, qint32 AY, TDirection ADirection) {
        steps.push_back(TStep{AX, AY, ADirection});
        return true;
    });
    return steps;
}

TPathAreaProc TracerOf(const TBitMapFileData &ABitMap)
{
    return [&ABitMap](qint32 X, qint32 Y, bool AUseAround, const TPathAreaCallback &ACallback) {
        ABitMap.PathArea(X, Y, AUseAround, ACallback);
    };
}

TRect AreaSize(const TBitMapFileData &ABitMap, qint32 X, qint32 Y, TAreaSizeType AType)
{
    TRect rect = TAreaSizeCalculator::EmptyRect(ABitMap.Width(), ABitMap.Height());
    TAreaSizeCalculator::CalculateAreaSize(rect, X, Y, AType, TracerOf(ABitMap));
    return rect;
}

} // namespace

TEST(AreaGeometry, TracerReportsTheOutsideOfOneAndTwoPixelAreas)
{
    TTestMap map(12, 12);
    map(5, 5) = 1;
    TBitMapFileData bitmap;
    LoadPlain(bitmap, map, 1);
    EXPECT_EQ(Trace(bitmap, 5, 5, false),
              (std::vector<TStep>{{5, 4, dRight}, {6, 5, dBottom}, {5, 6, dLeft}, {4, 5, dUp}}));

    map(6, 5) = 1;
    LoadPlain(bitmap, map, 1);
    // Started anywhere in the area, the walk begins at its top-left pixel.
    for (qint32 x : {5, 6}) {
        std::vector<QPoint> positions;
        for (const TStep &s : Trace(bitmap, x, 5, false))
            positions.push_back(QPoint(s.X, s.Y));
        EXPECT_EQ(positions, (std::vector<QPoint>{{5, 4}, {6, 4}, {7, 5}, {6, 6}, {5, 6}, {4, 5}}));
    }

    // A false result stops the walk.
    int calls = 0;
    bitmap.PathArea(5, 5, false, [&](qint32, qint32, TDirection) { return ++calls < 2; });
    EXPECT_EQ(calls, 2);
}

TEST(AreaGeometry, TracerReportsPositionsBeyondTheEdgeOnlyWhenAsked)
{
    const TTestMap map = MapFromRows({
        "11..",
        "11..",
        "1...",
    });
    TBitMapFileData bitmap;
    LoadPlain(bitmap, map, 2);
    const auto hasOutside = [](const std::vector<TStep> &ASteps) {
        return std::any_of(ASteps.begin(), ASteps.end(), [](const TStep &s) { return s.X < 0 || s.Y < 0; });
    };
    EXPECT_FALSE(hasOutside(Trace(bitmap, 0, 2, false)));
    const std::vector<TStep> around = Trace(bitmap, 0, 2, true);
    EXPECT_TRUE(hasOutside(around));
    EXPECT_EQ(around.front(), (TStep{0, -1, dRight}));
    EXPECT_EQ(around.back(), (TStep{-1, 0, dUp}));

    // Holes are not visited; the outline is the outer edge only.
    const TTestMap ring = MapFromRows({
        ".....",
        ".111.",
        ".1.1.",
        ".111.",
        ".....",
    });
    LoadPlain(bitmap, ring, 1);
    for (const TStep &s : Trace(bitmap, 2, 1, false))
        EXPECT_FALSE(s.X == 2 && s.Y == 2);
}

TEST(AreaGeometry, TraceFromFarOutsideThePicture)
{
    // A damaged centre far beyond the edge starts a walk over the empty
    // surroundings; it takes the same few steps as one from just outside.
    TBitMapFileData bitmap;
    LoadPlain(bitmap, MapFromRows({"11..", "....", "..2."}), 1);
    EXPECT_EQ(Trace(bitmap, 2000000000, 1, true), Trace(bitmap, 4, 1, true));
    EXPECT_EQ(Trace(bitmap, 2, 2000000000, true), Trace(bitmap, 2, 3, true));
    // Above or left of the picture there is nothing to climb.
    EXPECT_EQ(Trace(bitmap, -2000000000, -7, true).size(), 4u);
}

TEST(AreaGeometry, AreaRectangles)
{
    TTestMap map(20, 20);
    map.Fill(5, 6, 9, 8, 1);   // away from the edges
    map.Fill(0, 15, 3, 19, 2); // in the bottom-left corner
    TBitMapFileData bitmap;
    LoadPlain(bitmap, map, 1);
    EXPECT_EQ(AreaSize(bitmap, 7, 7, astInner), (TRect{5, 6, 9, 8}));
    EXPECT_EQ(AreaSize(bitmap, 7, 7, astOuter), (TRect{4, 5, 10, 9}));
    EXPECT_EQ(AreaSize(bitmap, 7, 7, astOuterWithUnbound), (TRect{4, 5, 10, 9}));
    EXPECT_EQ(AreaSize(bitmap, 1, 17, astInner), (TRect{0, 15, 3, 19}));
    EXPECT_EQ(AreaSize(bitmap, 1, 17, astOuter), (TRect{0, 14, 4, 19}));
    EXPECT_EQ(AreaSize(bitmap, 1, 17, astOuterWithUnbound), (TRect{-1, 14, 4, 20}));

    // The rectangle given is only ever widened.
    TRect rect{0, 0, 1, 1};
    TAreaSizeCalculator::CalculateAreaSize(rect, 7, 7, astInner, TracerOf(bitmap));
    EXPECT_EQ(rect, (TRect{0, 0, 9, 8}));
}

TEST(AreaGeometry, CentresOfRectangleRingAndUShapedAreas)
{
    TTestMap map(30, 30);
    map.Fill(10, 10, 19, 19, 1);
    TBitMapFileData bitmap;
    LoadVersion1(bitmap, map, 1);
    EXPECT_EQ(bitmap.GetAreaCenter(1), QPoint(15, 15));

    const TTestMap shapes = MapFromRows({
        "..........................",
        ".1111111......2......2....",
        ".1111111......2......2....",
        ".11....1......2......2....",
        ".11....1......2......2....",
        ".11....1......2......2....",
        ".1111111......22222222....",
        ".1111111..................",
        "..........................",
        "...3333333333333333333....",
        "...3..................4...",
        "...3..................4...",
        "..........................",
    });
    LoadVersion1(bitmap, shapes, 1);
    ASSERT_EQ(bitmap.AreasCount(), 4);
    for (qint32 area = 1; area <= 4; ++area) {
        const QPoint center = bitmap.GetAreaCenter(area);
        EXPECT_EQ(bitmap.GetAreaAt(center), area) << area;
    }
    // Worked by hand: the ring's left column scores 2 x 3 > (3 x 3) div 2 at
    // once; the U's left arm scores 6, above 5 and not beaten by the right arm.
    EXPECT_EQ(bitmap.GetAreaCenter(1), QPoint(1, 5));
    EXPECT_EQ(bitmap.GetAreaCenter(2), QPoint(14, 4));
    // Matches the step-by-step computation.
    const Reference::TCenters expected = Reference::RecreateProcessedData(shapes);
    for (qint32 area = 1; area <= 4; ++area)
        EXPECT_EQ(bitmap.GetAreaCenter(area), expected.Centers[size_t(area - 1)]) << area;
}

TEST(AreaGeometry, AreaCountEntryWidthAndMissingAreas)
{
    TBitMapFileData bitmap;
    EXPECT_EQ(ErrorOf([&] { LoadVersion1(bitmap, MapFromRows({"1.3"}), 1); }), NotAllAreas);
    EXPECT_EQ(bitmap.Width(), 3); // the pixels stay

    EXPECT_EQ(ErrorOf([&] { LoadVersion1(bitmap, TTestMap(4, 4), 1); }), QString());
    EXPECT_EQ(bitmap.AreasCount(), 0);
    EXPECT_EQ(bitmap.GetAreaCenter(1), QPoint(0, 0));

    // One damaged 4-byte pixel must not ask for a table of 2^31 entries.
    TTestMap damaged(3, 1);
    damaged(1, 0) = 2147483647;
    EXPECT_EQ(ErrorOf([&] { LoadVersion1(bitmap, damaged, 4); }), NotAllAreas);
    EXPECT_EQ(bitmap.AreasCount(), 0);

    struct TCase
    {
        qint32 Width, Height;
        int EntryWidth;
    };
    for (const TCase &c : {TCase{255, 1, 2}, TCase{256, 1, 4}, TCase{1, 65535, 4}, TCase{65536, 1, 8}}) {
        TTestMap map(c.Width, c.Height);
        map(c.Width - 1, c.Height - 1) = 1;
        LoadVersion1(bitmap, map, 1);
        EXPECT_EQ(bitmap.ProcessedBytesPerArea(), c.EntryWidth) << c.Width << "x" << c.Height;
        EXPECT_EQ(bitmap.GetAreaCenter(1), QPoint(c.Width - 1, c.Height - 1));
    }

    // A one-pixel area in the top-left corner has its true centre (0, 0).
    EXPECT_EQ(ErrorOf([&] { LoadVersion1(bitmap, MapFromRows({"1.", ".2"}), 1); }), QString());
    EXPECT_EQ(bitmap.GetAreaCenter(1), QPoint(0, 0));
    EXPECT_EQ(bitmap.GetAreaCenter(2), QPoint(1, 1));
}

TEST(AreaGeometry, CentresMatchTheStepByStepComputationOnRandomMaps)
{
    // Noise with few values gives holes, islands, diagonal contacts and areas
    // in several pieces, the cases where the middle of the rectangle fails.
    std::mt19937 random(42);
    for (int round = 0; round < 1500; ++round) {
        TTestMap map(1 + qint32(random() % 40), 1 + qint32(random() % 40));
        const int values = 1 + int(random() % 5);
        const int blank = int(random() % 4);
        for (qint64 &v : map.Pixels)
            v = int(random() % (values + blank)) < blank ? 0 : 1 + qint64(random() % values);
        if (round % 3 == 0) // large blocks with holes
            for (int k = 0; k < 6; ++k) {
                const qint32 l = qint32(random() % map.Width), t = qint32(random() % map.Height);
                map.Fill(l, t, std::min(map.Width - 1, l + qint32(random() % 15)),
                         std::min(map.Height - 1, t + qint32(random() % 15)), 1 + qint64(random() % values));
            }
        // (0, 0) is kept free: a centre there is the one case where the
        // step-by-step computation reports a failure on purpose.
        map(0, 0) = 0;
        const Reference::TCenters expected = Reference::RecreateProcessedData(map);
        TBitMapFileData bitmap;
        const QString error = ErrorOf([&] { LoadVersion1(bitmap, map, 1 + int(random() % 2)); });
        ASSERT_EQ(error, expected.NotAllAreas ? NotAllAreas : QString()) << round;
        if (expected.AreasCount > map.Width * map.Height) {
            // Certain to have gaps: refused before any table is made.
            EXPECT_EQ(bitmap.AreasCount(), 0);
            continue;
        }
        ASSERT_EQ(bitmap.AreasCount(), expected.AreasCount) << round;
        ASSERT_EQ(bitmap.ProcessedBytesPerArea(), expected.EntryWidth);
        for (qint32 area = 1; area <= expected.AreasCount; ++area)
            ASSERT_EQ(bitmap.GetAreaCenter(area), expected.Centers[size_t(area - 1)]) << round << " area " << area;
    }
}

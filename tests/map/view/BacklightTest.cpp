// Zone highlights: outlines, extended outlines with fill, alpha rules.
#include "ViewTestUtils.h"

#include "map/view/EditGB.h"
#include "support/Exceptions.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

const QColor Lime(0, 255, 0);
const QColor Aqua(0, 255, 255);
const QColor Red(255, 0, 0);

// The map pixel of a highlight pixel at level 0.
QRgb At(const TBacklightPngBase &ABacklight, int AMapX, int AMapY)
{
    // Highlight pictures start at (X, Y) in map coordinates, so subtracting gives the picture
    // index. This holds only at zoom level 0.
    return ABacklight.Backlight().pixel(AMapX - ABacklight.X(), AMapY - ABacklight.Y());
}

} // namespace

TEST(Backlight, AlphaSetters)
{
    // The rule these cases encode: border alpha stays within 1..254 and differs from fill. Fill
    // stays at or below 254, may be 0, and differs from border. A clash moves the value one step
    // down, or up when down would break the range. Example: border 1 against fill 1 cannot drop to
    // 0, so it becomes 2.
    const struct {
        bool Border;
        int Other; // the other alpha, set first
        int Value;
        int Expected;
    } cases[] = {
        {true, 34, 0, 1},      {true, 34, 255, 254},  {true, 34, 34, 33},   {true, 1, 1, 2},
        {true, 254, 255, 253}, {false, 136, 255, 254}, {false, 136, 136, 135}, {false, 136, 0, 0},
        {false, 1, 1, 0},      {false, 254, 255, 253},
    };
    for (const auto &c : cases) {
        TExtendedBacklight backlight;
        TBacklightPngWriter writer;
        if (c.Border) {
            // With border at 200, none of the fill values below clash with it, so each Other value
            // is stored as given.
            backlight.SetBorderAlpha(200); // away from every value below
            backlight.SetFillAlpha(quint8(c.Other));
            backlight.SetBorderAlpha(quint8(c.Value));
            writer.SetFillAlpha(quint8(c.Other));
            writer.SetBorderAlpha(quint8(c.Value));
            EXPECT_EQ(backlight.BorderAlpha(), c.Expected) << c.Value << " vs " << c.Other;
            // The writer applies the same adjustment to its public fields.
            EXPECT_EQ(writer.FBorderAlpha, c.Expected) << c.Value << " vs " << c.Other;
        } else {
            // Fill 0 can never clash, since border alpha is never 0. The border Other value is
            // therefore stored unchanged before the tested fill is set.
            backlight.SetFillAlpha(0);
            backlight.SetBorderAlpha(quint8(c.Other));
            backlight.SetFillAlpha(quint8(c.Value));
            writer.SetBorderAlpha(quint8(c.Other));
            writer.SetFillAlpha(quint8(c.Value));
            EXPECT_EQ(backlight.FillAlpha(), c.Expected) << c.Value << " vs " << c.Other;
            EXPECT_EQ(writer.FFillAlpha, c.Expected) << c.Value << " vs " << c.Other;
        }
    }
    TExtendedBacklight defaults;
    EXPECT_EQ(defaults.BorderAlpha(), 136);
    EXPECT_EQ(defaults.FillAlpha(), 34);
}

TEST(Backlight, ExtendedSquareHasEdgeBorderAndFill)
{
    TBitMapFileData bitmap;
    // A 10 x 10 square becomes area 1 on a 30 x 30 map.
    MakeBitMap(bitmap, 30, 30, {{QRect(10, 10, 10, 10), 0xff0000}});
    TEditGB view;
    view.Image().SetBitMap(&bitmap);
    for (int fill : {34, 0}) {
        TExtendedBacklight backlight;
        backlight.SetFillAlpha(quint8(fill));
        backlight.BuildArea(view, 1, Lime);
        EXPECT_EQ(backlight.Area(), 1);
        const QVector<int> alphas = AlphaHistogram(backlight.Backlight());
        // The square's own perimeter is 4 * 10 - 4 = 36 opaque pixels.
        EXPECT_EQ(alphas[255], 36);
        // The ring outside is 4 sides of 10 without its four corners, giving 40.
        EXPECT_EQ(alphas[136], 40);
        // The interior is 8 * 8 = 64 pixels, and it is left transparent when fill alpha is 0.
        EXPECT_EQ(alphas[34], fill ? 64 : 0);
        // Every pixel of the picture is one of these three alphas or fully transparent.
        EXPECT_EQ(alphas[0] + alphas[255] + alphas[136] + alphas[34],
                  backlight.Width() * backlight.Height());
        // QColor built from a QRgb drops alpha, so only the colour is compared.
        EXPECT_EQ(QColor(At(backlight, 10, 10)), Lime);
        EXPECT_EQ(qAlpha(At(backlight, 9, 12)), 136); // just outside the left edge
        EXPECT_EQ(qAlpha(At(backlight, 15, 15)), fill ? 34 : 0);
        EXPECT_EQ(qAlpha(At(backlight, 9, 9)), 0); // corners are not reported
    }
}

TEST(Backlight, ExtraAreasHaveTheirColoursAndFillFollowsTheMainArea)
{
    // Three squares in a row, touching: areas 1, 2 and 3.
    TBitMapFileData bitmap;
    MakeBitMap(bitmap, 40, 14,
               {{QRect(2, 2, 10, 10), 0xff0000}, {QRect(12, 2, 10, 10), 0x00ff00}, {QRect(22, 2, 10, 10), 0x0000ff}});
    ASSERT_EQ(bitmap.AreasCount(), 3);
    TEditGB view;
    view.Image().SetBitMap(&bitmap);
    for (bool onlyMain : {false, true}) {
        TExtendedBacklight backlight;
        backlight.FillOnlyMainArea = onlyMain;
        // The callback is asked for the extra areas of the main area and returns each area with
        // its own colour.
        backlight.SetGetExtendedAreaList([](qint32 AParent) {
            EXPECT_EQ(AParent, 2);
            return QVector<TAreaInfo> {{1, Aqua}, {3, Red}};
        });
        backlight.BuildArea(view, 2, Lime);
        EXPECT_EQ(QColor(At(backlight, 12, 5)), Lime); // main area's own edge
        // Column 11 is both area 1's right edge and the main area's outside ring. Area 1's colour
        // wins there.
        EXPECT_EQ(QColor(At(backlight, 11, 5)), Aqua); // area 1's edge replaces the ring there
        EXPECT_EQ(QColor(At(backlight, 22, 5)), Red);
        // This corner of area 1 lies far from the main area, so an extra area gets its whole
        // outline.
        EXPECT_EQ(QColor(At(backlight, 2, 2)), Aqua);
        EXPECT_EQ(qAlpha(At(backlight, 16, 6)), 34); // inside the main area: always filled
        // Inside area 1: filled only when every area is.
        EXPECT_EQ(qAlpha(At(backlight, 6, 6)), onlyMain ? 0 : 34) << onlyMain;
        if (!onlyMain) {
            // Fill inside an extra area takes that area's colour, compared here without alpha.
            EXPECT_EQ(backlight.Backlight().pixelColor(6 - backlight.X(), 6 - backlight.Y()).rgb(), Aqua.rgb());
        }
    }
}

TEST(Backlight, SimpleOutlineSkipsTheMapBorder)
{
    // Area 1 touches the left border; area 2 fills the rest.
    TBitMapFileData bitmap;
    // The second rectangle, x 0..9 and y 5..14, lies on the map's left border.
    MakeBitMap(bitmap, 30, 20, {{QRect(0, 0, 30, 20), 0x00ff00}, {QRect(0, 5, 10, 10), 0xff0000}});
    TEditGB view;
    view.Image().SetBitMap(&bitmap);
    // The area number is read from the view rather than assumed from rectangle order.
    const int area = view.GetAreaAt(QPoint(0, 5));
    TBacklight backlight;
    backlight.BuildArea(view, area, Red);
    int opaque = 0;
    for (int y = 0; y < backlight.Height(); ++y)
        for (int x = 0; x < backlight.Width(); ++x)
            if (qAlpha(backlight.Backlight().pixel(x, y)) == 255) {
                ++opaque;
                EXPECT_GE(x + backlight.X(), 0);
                EXPECT_EQ(QColor(backlight.Backlight().pixel(x, y)), Red);
            }
    // The outline is drawn on the neighbours' side: 10 pixels above, 10 at x 10 and 10 below. The
    // left side would fall at x -1, outside the map.
    EXPECT_EQ(opaque, 30); // top, right and bottom sides; none along the border
    EXPECT_EQ(qAlpha(At(backlight, 10, 7)), 255);
    // Inside the area nothing is drawn: a simple highlight has neither fill nor inner edge.
    EXPECT_EQ(qAlpha(At(backlight, 9, 7)), 0);
}

TEST(Backlight, WriterRefusesPositionsOutsideItsPicture)
{
    // A 4 x 4 picture placed at map position (10, 10) by X and Y below.
    QImage picture(4, 4, QImage::Format_ARGB32_Premultiplied);
    picture.fill(0);
    TBacklightPngWriter writer;
    writer.Backlight = &picture;
    writer.X = 10;
    writer.Y = 10;
    writer.SetBorderAlpha(136);
    writer.SetColor(Lime);
    writer.DoBorder(11, 10, dRight); // edge pixel below it, at (11, 11)
    EXPECT_EQ(qAlpha(picture.pixel(1, 0)), 136);
    EXPECT_EQ(qAlpha(picture.pixel(1, 1)), 255);
    try {
        // x 9 lies left of the picture's X of 10, so the writer throws instead of writing.
        writer.DoBorder(9, 10, dRight);
        FAIL();
    } catch (const EBaseException &e) {
        // The message text is checked exactly as the writer sets it.
        EXPECT_EQ(e.Message(), "Error Message");
    }
    // The position fits, the edge pixel beside it (one step right) does not.
    EXPECT_THROW(writer.DoBorder(13, 13, dUp), EBaseException);
}

TEST(Backlight, HighlightsFollowTheZoomLevel)
{
    TBitMapFileData bitmap;
    MakeBitMap(bitmap, 400, 300, {{QRect(100, 100, 100, 80), 0xff0000}});
    TEditGB view;
    view.Image().SetBitMap(&bitmap);
    view.SetScale(4);
    TExtendedBacklight backlight;
    backlight.BuildArea(view, 1, Lime);
    // The outside ring in display pixels: 99 -> 58, 200 -> 117, 99 -> 58, 180 -> 106.
    EXPECT_EQ(backlight.X(), view.ConvertToCurrentScale(99) - 1);
    EXPECT_EQ(backlight.Y(), view.ConvertToCurrentScale(99) - 1);
    EXPECT_EQ(backlight.X() + backlight.Width() - 1, view.ConvertToCurrentScale(200) + 1);
    EXPECT_EQ(backlight.Y() + backlight.Height() - 1, view.ConvertToCurrentScale(180) + 1);
    // The square's centre, converted to display pixels, still carries fill alpha 34.
    EXPECT_EQ(qAlpha(At(backlight, view.ConvertToCurrentScale(150), view.ConvertToCurrentScale(140))), 34);
}

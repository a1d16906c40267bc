// Coordinates, clamping, dragging and zoom of the map view.
#include "map/view/EditGB.h"

#include <gtest/gtest.h>

// Exact halves go to the even neighbour in both signs; other fractions go to the nearest integer.
// Values beyond the qint32 range saturate: 1e12 gives 2147483647 and -1e12 gives -2147483648.
TEST(ScrollGraphic, RoundsHalfToEven)
{
    const struct {
        long double Value;
        qint32 Expected;
    } cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {3.5L, 4}, {-0.5L, 0}, {-1.5L, -2}, {-2.5L, -2},
                 {2.4999L, 2}, {2.5001L, 3}, {-2.5001L, -3}, {7.0L, 7}, {1e12L, 2147483647}, {-1e12L, -2147483647 - 1}};
    for (const auto &c : cases)
        EXPECT_EQ(TScrollGraphic::RoundHalfEven(c.Value), c.Expected) << double(c.Value);
}

// Each level multiplies the factor by 0.875, so level n is 0.875^n; level 4 is 0.586181640625.
TEST(ScrollGraphic, FactorsAndConversionsPerLevel)
{
    TEditGB view;
    view.Image().SetSize(100000, 100000);
    const long double factors[] = {1.0L, 0.875L, 0.765625L, 0.669921875L, 0.586181640625L};
    for (int level = 0; level <= 4; ++level) {
        view.SetScale(level);
        EXPECT_EQ(view.ScaleCoefficient(), factors[level]) << level;
    }
    view.SetScale(1);
    // At level 1, 4 x 0.875 = 3.5 rounds up to the even 4, while 12 x 0.875 = 10.5 rounds down to
    // the even 10.
    EXPECT_EQ(view.ConvertToCurrentScale(4), 4);   // 3.5 -> 4
    EXPECT_EQ(view.ConvertToCurrentScale(12), 10); // 10.5 -> 10
    EXPECT_EQ(view.ConvertToCurrentScale(-4), -4);
    // Going back divides by the factor: 7 / 0.875 = 8 exactly, and 10 / 0.875 = 11.43, which
    // rounds to 11.
    EXPECT_EQ(view.ConvertToDefaultScale(7), 8);
    EXPECT_EQ(view.ConvertToDefaultScale(10), 11); // 11.43
    view.SetScale(4);
    // 4096 x 0.586181640625 is exactly 2401.
    EXPECT_EQ(view.ConvertToCurrentScale(4096), 2401); // 7^4 / 8^4 of it
    EXPECT_EQ(view.ConvertToCurrentScale(100), 59);   // 58.6
    // A window point is divided by the factor and added to the scroll position: 400 / 0.586 =
    // 682.4 gives 682, and 300 / 0.586 = 511.8 gives 512.
    EXPECT_EQ(view.ConvertToReal(400, 300), QPoint(682 + view.CurrX(), 512 + view.CurrY()));
}

// Levels 0 to 12 are checked against values up to the qint32 limits. The qint32 is promoted to
// long double before the multiply, so the reference itself cannot overflow.
TEST(ScrollGraphic, IntegerConversionsMatchTheFactor)
{
    // The conversions run in integers; they must round exactly as the
    // extended-precision factor does, halves included.
    TEditGB view;
    view.Image().SetSize(1000, 1000);
    const qint32 values[] = {0, 1, -1, 4, 7, 8, 12, 63, 64, 100, 2401, 4096, -4096, 65535, 123456789,
                             2147483647, -2147483647 - 1};
    for (int level = 0; level <= 12; ++level) {
        view.SetScale(level);
        for (qint32 v : values) {
            EXPECT_EQ(view.ConvertToCurrentScale(v), TScrollGraphic::RoundHalfEven(v * view.ScaleCoefficient()))
                << level << " " << v;
            EXPECT_EQ(view.ConvertToDefaultScale(v), TScrollGraphic::RoundHalfEven(v / view.ScaleCoefficient()))
                << level << " " << v;
        }
        // Every value from -3000 to 3000 is checked so that all halves near zero are covered.
        // ASSERT stops at the first mismatch instead of reporting thousands.
        for (qint32 v = -3000; v <= 3000; ++v)
            ASSERT_EQ(view.ConvertToCurrentScale(v), TScrollGraphic::RoundHalfEven(v * view.ScaleCoefficient()))
                << level << " " << v;
    }
}

TEST(ScrollGraphic, ClampingAndDragging)
{
    TEditGB view;
    // A window wider than the map keeps the scroll position at 0.
    view.Image().SetSize(100, 1000);
    // The window is 200 wide over a 100-wide image, so there is no horizontal room. Vertically
    // there are 900 pixels of room, so y = 50 is kept.
    view.SetOutWidth(200);
    view.SetOutHeight(100);
    view.DragTo(30, 50);
    EXPECT_EQ(view.CurrX(), 0);
    EXPECT_EQ(view.CurrY(), 50);
    view.StartDrag(100, 100);
    // The mouse moved 60 to the left but the view could not follow. IsDrag still reports movement,
    // because it tracks the mouse, not the view.
    view.AutoDrag(40, 100, false);
    EXPECT_EQ(view.CurrX(), 0);
    EXPECT_TRUE(view.IsDrag());
    view.StopDrag();

    view.Image().SetSize(1000, 1000);
    view.SetOutWidth(100);
    view.DragTo(50, 0);
    EXPECT_EQ(view.CurrX(), 50);
    // The mouse 10 pixels to the right: the map follows it.
    view.StartDrag(0, 0);
    view.AutoDrag(10, 0, false);
    // Scrolling goes against the mouse delta: 50 - 10 = 40.
    EXPECT_EQ(view.CurrX(), 40);
    view.AutoDrag(10, 0, false);
    // A second call at the same mouse position reports no drag.
    EXPECT_FALSE(view.IsDrag()); // did not move
    view.AutoDrag(200, 0, false);
    // The mouse moves another 190 pixels to the right; 40 - 190 would be negative, so the position
    // clamps to 0.
    EXPECT_EQ(view.CurrX(), 0);
    view.AutoDrag(-5000, 0, false);
    EXPECT_EQ(view.CurrX(), 900); // the far edge: width - window
    view.StopDrag();
    view.AutoDrag(0, 0, false); // no drag in progress: nothing
    EXPECT_EQ(view.CurrX(), 900);
    // Extreme targets are clamped without integer overflow.
    view.DragTo(2147483647, -2147483647); // no wrap-round
    EXPECT_EQ(view.CurrX(), 900);
    EXPECT_EQ(view.CurrY(), 0);
}

TEST(ScrollGraphic, ZoomKeepsTheWindowCentre)
{
    TEditGB view;
    view.Image().SetSize(10000, 10000);
    view.SetOutWidth(800);
    view.SetOutHeight(600);
    view.DragTo(3000, 3000);
    view.SetScale(4);
    // The centre stays fixed: at level 0 it is at 3000 + 400. At level 4 the half window spans 682
    // map pixels, so the position becomes 3400 - 682 = 2718.
    EXPECT_EQ(view.CurrX(), 3000 - 282); // 400 - 682
    EXPECT_EQ(view.CurrY(), 3000 - 212); // 300 - 512
    view.SetScale(0);
    // The same rounding in both directions restores 2718 + 682 - 400 = 3000 exactly.
    EXPECT_EQ(view.CurrX(), 3000);
    EXPECT_EQ(view.CurrY(), 3000);

    // Near the origin the clamp wins.
    view.DragTo(-2900, -2900);
    // The centre-keeping shift of 282 would take the position below zero, so both axes clamp to 0.
    view.SetScale(4);
    EXPECT_EQ(view.CurrX(), 0);
    EXPECT_EQ(view.CurrY(), 0);
}

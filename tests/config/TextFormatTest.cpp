/*
 * Checks FormatText, which fills %-placeholders from its arguments and, on a mismatch, leaves the
 * placeholder or the argument as written instead of failing.
 */
#include "config/TextFormat.h"

#include "TestUtils.h"

#include <gtest/gtest.h>

TEST(TextFormat, FillsPlaceholders)
{
    EXPECT_EQ(FormatText(QStringLiteral("Зона %d: нет \"%s\""), 12, "Goods"), QStringLiteral("Зона 12: нет \"Goods\""));
    // An indexed placeholder sets the position: %1:s gives b, %0:s gives a, and the plain %s then
    // takes the next argument, b.
    EXPECT_EQ(FormatText("%1:s-%0:s-%s", "a", "b"), "b-a-b");
    EXPECT_EQ(FormatText("[%5d|%-4s|%.3d|%x|%.2s]", -42, "ab", 7, 31, "xyz"), "[  -42|ab  |007|1F|xy]");
    // %f defaults to two decimals, 2.25 rounds to 2.3, and %n adds thousands separators.
    EXPECT_EQ(FormatText("%f %.1f %n", 2.5, 2.25, 1234567.0), "2.50 2.3 1,234,567.00");
    EXPECT_EQ(FormatText("100%% of %s", "it"), "100% of it");
}

TEST(TextFormat, MismatchesGiveAReadableLine)
{
    struct Case
    {
        QString Format;
        QVariantList Args;
        QString Expected;
    };
    const Case cases[] = {
        {"%s and %s", {"one"}, "one and %s"},
        {"<[Other].Exception_5>", {"file", "Info"}, "<[Other].Exception_5>"},
        {"count %d", {"many"}, "count many"},
        {"count %d", {"12"}, "count 12"},
        {"%f", {"x"}, "x"},
        {"odd %q here", {"a"}, "odd %q here"},
        {"ends with %", {"a"}, "ends with %"},
        {"ends with %5", {"a"}, "ends with %5"},
        {"%9:s", {"a"}, "%9:s"},
        {"%d", {}, "%d"},
        {"%s", {QVariant()}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatText(c.Format, c.Args), c.Expected) << c.Format.toStdString();
}

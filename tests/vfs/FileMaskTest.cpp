/*
 * Checks TFileMask against fixed mask and name pairs (';'-separated alternatives, '*' and '?'
 * wildcards, letter case ignored), then custom wildcard and escape symbols set through CustomMask,
 * the errors for a wrong symbol count, and which masks count as simple strings.
 */
#include "vfs/FileMask.h"

#include "support/Exceptions.h"

#include "TestUtils.h"

#include <gtest/gtest.h>

TEST(FileMask, Matching)
{
    struct Case {
        const char *mask;
        const char *value;
        bool expected;
    } cases[] = {
        {"*.wav;*.ogg;*.mp3;", "a.ogg", true},
        {"*.wav;*.ogg;*.mp3;", "x.mp3", true},
        {"*.wav;*.ogg;*.mp3;", "x.mp4", false},
        {"*.wav;*.ogg;*.mp3;", "x.WAV", true},
        {"*.ini", "a.ini", true},
        {"*.ini", "A.INI", true},
        {"*.ini", "a.ini.bak", false},
        {"*.jpg", "a.jpg.jpg", false}, // the first occurrence must end the name
        {"x?", "xy", true},
        {"x?", "x", false},
        {"x?", "xyz", false},
        {"*", "anything", true},
        {"a*", "abc", true},
        {"a*", "b", false},
        {"?*.txt", "a.txt", true},
        {"*?", "", false},
        {"", "", true},
        {"*", "", false},
        {"", "a", false},
        {"map.bt", "MAP.BT", true},
        {"*.ini;x", "x", true},
        {"x;*.ini", "a.ini", false}, // a failed leading literal ends the comparison: "*.ini" is never tried
    };
    // Each case builds a fresh mask; the mask and name streamed after the check label a failing
    // case.
    for (const Case &c : cases) {
        TFileMask mask(QString::fromUtf8(c.mask));
        EXPECT_EQ(mask.Compare(QString::fromUtf8(c.value)), c.expected) << c.mask << " vs " << c.value;
    }
}

TEST(FileMask, CustomSymbolsAndSimpleStrings)
{
    TFileMask mask;
    mask.CustomMask("a#b%c", "%#"); // '%' one character, '#' any run, '*' literal
    EXPECT_TRUE(mask.Compare("axyzbqc"));
    // Worked: 'a' matches, '#' takes no characters, 'b' matches, '%' takes 'X', and 'c' matches
    // 'C' because case is ignored.
    EXPECT_TRUE(mask.Compare("AbXC"));
    EXPECT_FALSE(mask.Compare("axybqd"));
    // With "%#" as the symbols, '*' is an ordinary letter, so "abzz" fails where 'b' meets '*'.
    mask.CustomMask("a*#", "%#");
    EXPECT_TRUE(mask.Compare("a*zz"));
    EXPECT_FALSE(mask.Compare("abzz"));

    mask.CustomMask("a\\*b", "?*;\\"); // escaped wildcard is a literal
    EXPECT_TRUE(mask.Compare("a*b"));
    EXPECT_FALSE(mask.Compare("axb"));
    EXPECT_TRUE(mask.IsSimpleString());

    try {
        // A single symbol is refused here, and five are refused below, while two and four are
        // accepted above.
        mask.CustomMask("x", "?");
        FAIL() << "expected ENotSupportedException";
    } catch (const ENotSupportedException &e) {
        EXPECT_EQ(e.Message(), "Wrong escape symbols count");
    }
    EXPECT_THROW(mask.CustomMask("x", "?*;\\!"), ENotSupportedException);
    EXPECT_EQ(mask.Mask(), "a\\*b"); // left unchanged by the failed calls

    // An empty mask counts as a simple string, as does a name without wildcards.
    EXPECT_TRUE(TFileMask("").IsSimpleString());
    EXPECT_TRUE(TFileMask("settings.ini").IsSimpleString());
    EXPECT_FALSE(TFileMask("*.ini").IsSimpleString());
}

/*
 * Checks the game constants: story event types looked up from text, the name tables for enum
 * values, the four-level TRecruits counter, and the TArtifactTypes bit mask.
 */
#include "gamedata/GameConst.h"

#include "TestUtils.h"

#include <gtest/gtest.h>

TEST(GameConst, EventTypeLookUp)
{
    struct Case {
        const char *text;
        TStoryEventType expected;
    } cases[] = {
        {"mcmove", setMCMove},
        {"MCMove", setMCMove},
        {"CheckEResources", setUnknown},
        {"CheckEqualResources", setCheckEResources},
        {"", setUnknown},
        {"ChangeIdeology", setChangeIdeology},
        {"changeideologypercent", setChangeIdeologyPercent},
        {"Info ", setUnknown},
    };
    // The lookup ignores case but not trailing spaces. CheckEResources maps only from the text
    // CheckEqualResources, so the enum's own name reads as unknown.
    for (const Case &c : cases)
        EXPECT_EQ(GetStoryEventType(QString::fromLatin1(c.text)), c.expected) << c.text;
    // A null QString reads as unknown, like the empty one.
    EXPECT_EQ(GetStoryEventType(QString()), setUnknown);
    EXPECT_EQ(StoryEventTypeName(setBuild), "Build");
    EXPECT_STREQ(TypeRecruitNames[trMaster], "Master");
    EXPECT_STREQ(GameEndReasonNames[gerEventFlag], "EventFlag");
}

TEST(GameConst, RecruitsByLevelAndOrdinal)
{
    TRecruits r;
    EXPECT_EQ(r, TRecruits());
    EXPECT_EQ(r.V1() + r.V2() + r.V3() + r.V4(), 0);
    r.SetV3(9);
    EXPECT_EQ(r.GetItems(trVeteran), 9);
    r.SetItems(trVeteran, 4);
    EXPECT_EQ(r.V3(), 4);
    EXPECT_EQ(r.GetValues(2), 4);
    // Ordinals run from 0 to 3, so 4 throws out_of_range.
    EXPECT_THROW(r.GetValues(4), std::out_of_range);

    // Mask 5 has bits 0 and 2, giving atLow and atHigh; including atMedium makes 7.
    TArtifactTypes arts = TArtifactTypes::FromMask(5);
    EXPECT_TRUE(arts.Contains(atLow));
    EXPECT_FALSE(arts.Contains(atMedium));
    EXPECT_TRUE(arts.Contains(atHigh));
    arts.Include(atMedium);
    EXPECT_EQ(arts.Mask(), 7);
}

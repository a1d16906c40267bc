#include "../scenario/ProjectFixture.h"

#include "HistoryCheck.h"
#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "TestUtils.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QVector<int> Links(const TMainData &AData, int AZone)
{
    return AData.Scenario()->GetZonesList()[AZone - 1]->FOutgoingZones;
}

} // namespace

// Each kind of edit: do, undo, redo, undo. After each undo the files a save
// writes are those saved before the edit, after each redo those saved after it.
TEST(EditHistory, UndoAndRedoPutBackExactlyWhatEachEditChanged)
{
    struct TCase {
        const char *Name;
        std::function<void(TMainData &)> Edit;
    };
    const TCase cases[] = {
        {"icon moved",
         [](TMainData &AData) {
             TZoneInfo *zone = AData.Scenario()->GetZonesList()[1];
             const QPoint from = zone->FPosition;
             zone->FPosition += QPoint(3, -2); // as a drag leaves it
             AData.History().IconMoved(2, from);
         }},
        {"link added",
         [](TMainData &AData) {
             AData.SelectZone(0);
             ASSERT_TRUE(AData.History().ToggleLink(4));
         }},
        {"link removed",
         [](TMainData &AData) {
             AData.SelectZone(1);
             ASSERT_FALSE(Links(AData, 2).isEmpty());
             ASSERT_TRUE(AData.History().ToggleLink(Links(AData, 2).first()));
         }},
        {"links generated",
         [](TMainData &AData) {
             for (TZoneInfo *zone : AData.Scenario()->GetZonesList())
                 zone->FOutgoingZones = {zone->ID()}; // saved like this first
             AData.SaveProject();
             AData.History().GenerateLinks();
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TProjectFixture f;
        TMainData data;
        OpenProject(data, "camp", "s");
        c.Edit(data);
        ExpectUndoAndRedoExact(data, f);
    }
}

TEST(EditHistory, TheChangedMarkFollowsTheStack)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    QUndoStack &stack = data.History().Stack();
    int told = 0;
    TSubscription changed = data.OnProjectChanged.Subscribe([&] { ++told; });

    // Two drags are two steps; undoing both is the state loaded.
    TZoneInfo *zone = data.Scenario()->GetZonesList()[0];
    const QPoint start = zone->FPosition;
    for (int step = 1; step <= 2; ++step) {
        const QPoint from = zone->FPosition;
        zone->FPosition += QPoint(step, 0);
        data.History().IconMoved(1, from);
    }
    EXPECT_EQ(stack.count(), 2);
    EXPECT_TRUE(data.IsProjectChanged());
    EXPECT_GT(told, 0);
    stack.undo();
    EXPECT_EQ(zone->FPosition, start + QPoint(1, 0));
    stack.undo();
    EXPECT_EQ(zone->FPosition, start);
    EXPECT_FALSE(data.IsProjectChanged());

    // A click on an icon without movement is an edit too.
    data.History().IconMoved(1, zone->FPosition);
    EXPECT_TRUE(data.IsProjectChanged());
    EXPECT_EQ(stack.count(), 1); // the redo branch went with the new edit

    // Saved: that state is the clean one; undoing leaves it.
    data.SaveProject();
    EXPECT_FALSE(data.IsProjectChanged());
    stack.undo();
    EXPECT_TRUE(data.IsProjectChanged());
    stack.redo();
    EXPECT_FALSE(data.IsProjectChanged());

    // An edit the history does not hold keeps the project changed whatever
    // the stack does, until the next save.
    data.SetProjectChanged();
    stack.undo();
    stack.redo();
    EXPECT_TRUE(data.IsProjectChanged());

    // Undo makes the zone touched current.
    data.SelectZone(3);
    stack.undo();
    ASSERT_NE(data.ZoneInfo(), nullptr);
    EXPECT_EQ(data.ZoneInfo()->ID(), 1);

    // A new load starts a new history.
    OpenProject(data, "camp", "s");
    EXPECT_EQ(stack.count(), 0);
    EXPECT_FALSE(data.IsProjectChanged());
}

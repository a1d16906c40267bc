#include "../scenario/ProjectFixture.h"

#include "HistoryCheck.h"
#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "editor/ZoneEdits.h"
#include "TestUtils.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <vector>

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
             AData.Save();
             AData.History().GenerateLinks();
         }},
        {"owner",
         [](TMainData &AData) {
             AData.SelectZone(0);
             ASSERT_EQ(AData.History().SetOwner("Bandits"), "");
         }},
    };
    // Panel edits of zone 2, one per source the panel writes through.
    struct TFieldCase {
        TBindSourceAdapter &(*Source)(TMainData &);
        const char *Field;
        QVariant Value;
    };
    const TFieldCase fields[] = {
        {[](TMainData &d) -> TBindSourceAdapter & { return d.pbsZoneInfo; }, "Title", "Ford"},
        {[](TMainData &d) -> TBindSourceAdapter & { return d.pbsZoneInfo; }, "TerrainType", "hills"},
        {[](TMainData &d) -> TBindSourceAdapter & { return d.pbsZoneInfo; }, "Image", "gfx\\\\ford.png"},
        {[](TMainData &d) -> TBindSourceAdapter & { return d.pbsZoneInfo; }, "Artifacts", 5},
        {[](TMainData &d) -> TBindSourceAdapter & { return d.pbsZoneInfoRecruits; }, "V2", 7},
        {[](TMainData &d) -> TBindSourceAdapter & { return d.pbsZoneData; }, "ActiveMutantsPercent", 35},
        {[](TMainData &d) -> TBindSourceAdapter & { return d.pbsZoneDataMutants; }, "V1", 9},
        {[](TMainData &d) -> TBindSourceAdapter & { return d.pbsZoneDataTroops; }, "V4", 11},
    };
    std::vector<TCase> all(std::begin(cases), std::end(cases));
    for (const TFieldCase &field : fields)
        all.push_back({field.Field, [field](TMainData &AData) {
                           AData.SelectZone(1);
                           ASSERT_EQ(AData.History().SetZoneField(field.Source(AData), field.Field, field.Value), "");
                       }});
    for (const TCase &c : all) {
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

    // A release where the icon did not move (a click) is no step.
    data.History().IconMoved(1, zone->FPosition);
    EXPECT_FALSE(data.IsProjectChanged());
    EXPECT_EQ(stack.count(), 2);
    const QPoint from = zone->FPosition;
    zone->FPosition += QPoint(0, 3);
    data.History().IconMoved(1, from);
    EXPECT_TRUE(data.IsProjectChanged());
    EXPECT_EQ(stack.count(), 1); // the redo branch went with the new edit

    // Saved: that state is the clean one; undoing leaves it.
    data.Save();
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

TEST(EditHistory, FieldEditsMergeWhileTheyStayOnOneFieldOfOneZone)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    QUndoStack &stack = data.History().Stack();
    data.SelectZone(0);
    const QString title = data.ZoneInfo()->Title();
    TZoneData *zone1 = data.ZoneData();
    TFractionData *owner = zone1->Owner();
    const QVector<TZoneData *> ownersZones = owner->Zones();

    // Typing a title, a key at a time, is one step; a value that changes
    // nothing is none.
    const QString typed = "Riverside";
    for (qsizetype i = 1; i <= typed.size(); ++i)
        ASSERT_EQ(data.History().SetZoneField(data.pbsZoneInfo, "Title", typed.left(i)), "");
    data.History().SetZoneField(data.pbsZoneInfo, "Title", typed);
    EXPECT_EQ(stack.count(), 1);
    // Another field, another zone, then the first field again: three more.
    data.History().SetZoneField(data.pbsZoneData, "ActiveMutantsPercent", 10);
    data.SelectZone(2);
    data.History().SetZoneField(data.pbsZoneInfo, "Title", "Ford");
    data.SelectZone(0);
    data.History().SetZoneField(data.pbsZoneInfo, "Title", "Riverside 2");
    EXPECT_EQ(stack.count(), 4);
    // A refused value is no step.
    EXPECT_NE(data.History().SetZoneField(data.pbsZoneData, "ActiveMutantsPercent", 101), "");
    EXPECT_EQ(stack.count(), 4);

    // The owner: undo gives the zone back at its place in the old list.
    data.SelectZone(0);
    ASSERT_EQ(data.History().SetOwner("Bandits"), "");
    data.SelectZone(3);
    stack.undo();
    EXPECT_EQ(data.ZoneInfo()->ID(), 1); // the zone touched is current again
    EXPECT_EQ(zone1->Owner(), owner);
    EXPECT_EQ(owner->Zones(), ownersZones);

    while (stack.canUndo())
        stack.undo();
    EXPECT_EQ(data.Scenario()->GetZonesList()[0]->Title(), title);
    EXPECT_FALSE(data.IsProjectChanged());
}

// A shared map of two zones in place of the scenario's four: undo brings the
// scenario's map and every dropped zone back as it was, and the choice is
// written to the scenario's settings, so it survives the next load.
TEST(EditHistory, ASharedMapChoiceUndoesAndIsSaved)
{
    TProjectFixture f;
    QImage tone(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            tone.setPixel(x, y, x < 20 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    const QString shared = f.Docs("Velmora/maps/Two/");
    WriteFile(shared + "map.bt", BitmapFile(tone));
    WriteFile(shared + "Settings.ini", "[main]\r\nMapFormat=png\r\n");

    TMainData data;
    OpenProject(data, "camp", "s");
    data.SelectZone(3);
    ASSERT_EQ(data.History().SetZoneField(data.pbsZoneData, "ActiveMutantsPercent", 40), "");
    ASSERT_EQ(data.History().SetOwner("Bandits"), "");
    data.Save();
    data.History().Stack().clear();
    const QString settings = QString::fromUtf8(ReadFile(f.Data("campanings/camp/s/settings.ini")));

    ASSERT_TRUE(data.History().ChooseSharedMap("Two"));
    EXPECT_EQ(data.Scenario()->GetZonesList().size(), 2);
    ExpectUndoAndRedoExact(data, f);
    EXPECT_EQ(TZoneEdits::CurrentSharedMap(data), "");
    ASSERT_EQ(data.Scenario()->GetZonesList().size(), 4);
    EXPECT_EQ(data.GameData()->GetZoneData(4)->FActiveMutantsPercent, 40);
    EXPECT_EQ(data.GameData()->GetZoneData(4)->Owner()->Identificator(), "Bandits");
    EXPECT_EQ(QString::fromUtf8(ReadFile(f.Data("campanings/camp/s/settings.ini"))).trimmed(), settings.trimmed());

    data.History().Stack().redo();
    data.Save();
    const QString written = QString::fromUtf8(ReadFile(f.Data("campanings/camp/s/settings.ini")));
    EXPECT_TRUE(written.contains("Map=Two")) << written.toStdString();
    EXPECT_TRUE(written.contains("ScenarioLogo-Active=b")) << "the rest of the file stays";
    TMainData reopened;
    OpenProject(reopened, "camp", "s");
    EXPECT_EQ(TZoneEdits::CurrentSharedMap(reopened), "Two");
    EXPECT_EQ(reopened.Scenario()->GetZonesList().size(), 2);
}

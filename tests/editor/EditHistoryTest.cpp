#include "../scenario/ProjectFixture.h"

#include "HistoryCheck.h"
#include "editor/EditHistory.h"
#include "editor/ItemCommands.h"
#include "editor/MainData.h"
#include "editor/MapCommands.h"
#include "editor/MapPictures.h"
#include "editor/ProjectOpen.h"
#include "editor/ZoneCommands.h"
#include "editor/ZoneEdits.h"
#include "TestUtils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <functional>
#include <vector>

namespace {

QVector<int> Links(const TMainData &AData, int AZone)
{
    return AData.Scenario()->GetZonesList()[AZone - 1]->FOutgoingZones;
}

TZoneInfo *ZoneOf(const TMainData &AData, int AZone)
{
    return AData.Scenario()->GetZonesList()[AZone - 1];
}

// The project open with its map pictures, as the map window holds them,
// and two pictures for background objects.
struct TOpenProject {
    TProjectFixture Fixture {false};
    TMainData Data;
    TMapPictures Pictures {Data};

    TOpenProject()
    {
        for (const auto &[name, colour] : {std::pair {"tree", Qt::blue}, std::pair {"rock", Qt::white}}) {
            QImage picture(3, 2, QImage::Format_RGB32);
            picture.fill(colour);
            const QString path = Fixture.Data(QStringLiteral("default/gfx/%1.png").arg(name));
            QDir().mkpath(QFileInfo(path).path());
            picture.save(path);
        }
        Fixture.Start();
        OpenProject(Data, "camp", "s");
        Pictures.MapLoaded();
    }
    TEditHistory &History() { return Data.History(); }
};

using TEdit = std::function<void(TOpenProject &)>;

template <class T>
TEdit ZoneField(T TMainData::*ASource, const char *AField, const QVariant &AValue)
{
    return [=](TOpenProject &AProject) {
        TMainData &data = AProject.Data;
        data.SelectZone(1);
        ASSERT_EQ(AProject.History().Push(new TSetZoneFieldCommand(data, data.*ASource, AField, AValue)), "");
    };
}

TEdit ItemField(const QString &AItem, const QString &AField, const QVariant &AValue)
{
    return [=](TOpenProject &AProject) {
        SelectItem(AProject.Data, AItem);
        ASSERT_EQ(AProject.History().Push(new TSetItemFieldCommand(AProject.Data, AField, AValue)), "");
    };
}

// Three background objects, saved: the state an object edit starts from.
void ThreeObjects(TOpenProject &AProject)
{
    for (const QPoint &at : {QPoint(0, 0), QPoint(20, 0), QPoint(30, 10)})
        AProject.History().Push(new TAddBackgroundObjectCommand(AProject.Pictures, at, "gfx\\tree.png"));
    AProject.Data.Save();
    AProject.History().Stack().clear();
}

} // namespace

// Every kind of edit: do, undo, redo, undo. After each undo the files a save
// writes are those saved before the edit, after each redo those saved after
// it. (The tone map and the terrain picture are in the map pictures' tests:
// their files are written by the window's save.)
TEST(EditHistory, UndoAndRedoPutBackExactlyWhatEachEditChanged)
{
    struct TCase {
        const char *Name;
        TEdit Edit;
    };
    const TCase cases[] = {
        {"icon dragged",
         [](TOpenProject &AProject) {
             TZoneInfo *zone = ZoneOf(AProject.Data, 2);
             const QPoint from = zone->FPosition;
             zone->FPosition += QPoint(3, -2); // as a drag leaves it
             AProject.History().Push(new TMoveIconCommand(AProject.Data, 2, zone->FPosition, from));
         }},
        {"icon put", [](TOpenProject &AProject) {
             AProject.History().Push(new TMoveIconCommand(AProject.Data, 3, QPoint(5, 6)));
         }},
        {"link added",
         [](TOpenProject &AProject) {
             AProject.Data.SelectZone(0);
             AProject.History().Push(new TToggleLinkCommand(AProject.Data, 4));
         }},
        {"link removed",
         [](TOpenProject &AProject) {
             AProject.Data.SelectZone(1);
             ASSERT_FALSE(Links(AProject.Data, 2).isEmpty());
             AProject.History().Push(new TToggleLinkCommand(AProject.Data, Links(AProject.Data, 2).first()));
         }},
        {"two-way link", [](TOpenProject &AProject) {
             AProject.History().Push(new TToggleLinkCommand(AProject.Data, 3, true, 1));
         }},
        {"links generated",
         [](TOpenProject &AProject) {
             for (TZoneInfo *zone : AProject.Data.Scenario()->GetZonesList())
                 zone->FOutgoingZones = {zone->ID()}; // saved like this first
             AProject.Data.Save();
             AProject.History().Push(new TGenerateLinksCommand(AProject.Data));
         }},
        {"owner",
         [](TOpenProject &AProject) {
             AProject.Data.SelectZone(0);
             ASSERT_EQ(AProject.History().Push(new TSetOwnerCommand(AProject.Data, "Bandits")), "");
         }},
        // Panel edits of zone 2, one per source the panel writes through.
        {"Title", ZoneField(&TMainData::pbsZoneInfo, "Title", "Ford")},
        {"TerrainType", ZoneField(&TMainData::pbsZoneInfo, "TerrainType", "hills")},
        {"Image", ZoneField(&TMainData::pbsZoneInfo, "Image", "gfx\\\\ford.png")},
        {"Artifacts", ZoneField(&TMainData::pbsZoneInfo, "Artifacts", 5)},
        {"recruits", ZoneField(&TMainData::pbsZoneInfoRecruits, "V2", 7)},
        {"ActiveMutantsPercent", ZoneField(&TMainData::pbsZoneData, "ActiveMutantsPercent", 35)},
        {"mutants", ZoneField(&TMainData::pbsZoneDataMutants, "V1", 9)},
        {"troops", ZoneField(&TMainData::pbsZoneDataTroops, "V4", 11)},
        // Items: files, trade table, texts, deleted files.
        {"item added", [](TOpenProject &AProject) {
             AProject.History().Push(new TAddItemCommand(AProject.Data, "medkit"));
         }},
        {"item duplicated",
         [](TOpenProject &AProject) {
             SelectItem(AProject.Data, "ak");
             AProject.History().Push(new TDuplicateItemCommand(AProject.Data, "ak_"));
         }},
        {"item with trade and a name of its own deleted",
         [](TOpenProject &AProject) {
             SelectItem(AProject.Data, "ak");
             AProject.History().Push(new TDeleteItemCommand(AProject.Data));
         }},
        // Its description it only reads from nowhere: none comes back either.
        {"item without a description deleted",
         [](TOpenProject &AProject) {
             SelectItem(AProject.Data, "bread");
             AProject.History().Push(new TDeleteItemCommand(AProject.Data));
         }},
        {"name with a text of its own", ItemField("ak", "Title", "Kalash")},
        {"description without one", ItemField("ak", "Description", "Rifle")},
        {"price", ItemField("ak", "Cost", 250)},
        {"group", ItemField("bread", "Group", 4)},
        {"category", ItemField("ak", "Category", "Armor")},
        {"picture", ItemField("bread", "ImageSource", "gfx\\bread.png")},
        {"level", ItemField("ak", "Level", 3)},
        {"faction under every ideology",
         [](TOpenProject &AProject) {
             SelectItem(AProject.Data, "bread");
             AProject.History().Push(new TSetFractionTradeCommand(AProject.Data, 1, -1, true));
         }},
        {"faction under one ideology unset",
         [](TOpenProject &AProject) {
             SelectItem(AProject.Data, "ak");
             AProject.History().Push(new TSetFractionTradeCommand(AProject.Data, 0, 0, false));
         }},
        {"trader",
         [](TOpenProject &AProject) {
             SelectItem(AProject.Data, "bread");
             AProject.History().Push(new TSetTraderTradeCommand(AProject.Data, 1, true));
         }},
        // Background objects (the map's elements).
        {"object added",
         [](TOpenProject &AProject) {
             ThreeObjects(AProject);
             AProject.History().Push(new TAddBackgroundObjectCommand(AProject.Pictures, {5, 5}, "gfx\\rock.png"));
         }},
        {"object deleted",
         [](TOpenProject &AProject) {
             ThreeObjects(AProject);
             AProject.History().Push(new TDeleteBackgroundObjectCommand(AProject.Pictures, 1));
         }},
        {"object given another picture",
         [](TOpenProject &AProject) {
             ThreeObjects(AProject);
             AProject.History().Push(new TSetBackgroundObjectPictureCommand(AProject.Pictures, 0, "gfx\\rock.png"));
         }},
        {"object dragged",
         [](TOpenProject &AProject) {
             ThreeObjects(AProject);
             TBackgroundObjectEdits::BeginDrag(AProject.Pictures, 2);
             TBackgroundObjectEdits::DragTo(AProject.Pictures, {12, 4});
             AProject.History().Push(TMoveBackgroundObjectCommand::EndDrag(AProject.Pictures, {30, 10}));
             EXPECT_EQ(AProject.Data.Scenario()->Map().GetBackgroundObject(2).Position, QPoint(12, 4));
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TOpenProject project;
        c.Edit(project);
        ExpectUndoAndRedoExact(project.Data, project.Fixture);
    }
}

// What each step changed is told as the bind sources' record changes: by
// the edit, its undo and its redo alike.
TEST(EditHistory, EachStepAnnouncesWhatItChanged)
{
    struct TCase {
        const char *Name;
        TEdit Edit;
        QStringList Told;
    };
    const TCase cases[] = {
        {"zone field", ZoneField(&TMainData::pbsZoneInfo, "Title", "Ford"), {"zone 2 Title"}},
        {"recruits", ZoneField(&TMainData::pbsZoneInfoRecruits, "V2", 7), {"recruits V2"}},
        {"owner",
         [](TOpenProject &AProject) {
             AProject.Data.SelectZone(0);
             AProject.History().Push(new TSetOwnerCommand(AProject.Data, "Bandits"));
         },
         {"state 1 Owner"}},
        {"icon",
         [](TOpenProject &AProject) { AProject.History().Push(new TMoveIconCommand(AProject.Data, 2, {5, 6})); },
         {"zone 2 Position"}},
        {"two-way link",
         [](TOpenProject &AProject) {
             AProject.History().Push(new TToggleLinkCommand(AProject.Data, 3, true, 1));
         },
         {"zone 1 OutgoingZones", "zone 3 OutgoingZones"}},
        {"links generated",
         [](TOpenProject &AProject) {
             for (TZoneInfo *zone : AProject.Data.Scenario()->GetZonesList())
                 zone->FOutgoingZones = zone->ID() == 4 ? QVector<int> {3} : QVector<int> {zone->ID()};
             AProject.History().Push(new TGenerateLinksCommand(AProject.Data));
         },
         {"zone 1 OutgoingZones", "zone 2 OutgoingZones", "zone 3 OutgoingZones"}},
        {"item field", ItemField("ak", "Cost", 250), {"item ak Cost"}},
        {"trade",
         [](TOpenProject &AProject) {
             SelectItem(AProject.Data, "bread");
             AProject.History().Push(new TSetTraderTradeCommand(AProject.Data, 1, true));
         },
         {"item bread TraderProducts"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TOpenProject project;
        TMainData &data = project.Data;
        QStringList told;
        TSubscriptions subscriptions;
        const auto listen = [&](TBindSourceAdapter &ASource, const QString &AName) {
            subscriptions += ASource.RecordChanged.Subscribe([&told, &ASource, AName](int ARow, const QString &AField) {
                QString record = AName;
                if (AName == "item")
                    record += ' ' + static_cast<TGoodsInfo *>(ASource.ItemAt(ARow))->FIdentificator;
                else if (AName != "recruits")
                    record += ' ' + QString::number(ARow + 1);
                told.append(record + ' ' + AField);
            });
        };
        listen(data.pbsZoneInfo, "zone");
        listen(data.pbsZoneData, "state");
        listen(data.pbsZoneInfoRecruits, "recruits");
        listen(data.pbsProductInfo, "item");
        const auto step = [&](const std::function<void()> &AStep) {
            told.clear();
            AStep();
            told.removeDuplicates();
            told.sort();
            return told;
        };
        EXPECT_EQ(step([&] { c.Edit(project); }), c.Told);
        ASSERT_EQ(data.History().Stack().count(), 1);
        EXPECT_EQ(step([&] { data.History().Stack().undo(); }), c.Told);
        EXPECT_EQ(step([&] { data.History().Stack().redo(); }), c.Told);
    }
}

TEST(EditHistory, TheChangedMarkFollowsTheStack)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    TEditHistory &history = data.History();
    QUndoStack &stack = history.Stack();
    int told = 0;
    TSubscription changed = data.OnProjectChanged.Subscribe([&] { ++told; });

    // Two drags are two steps; undoing both is the state loaded.
    TZoneInfo *zone = ZoneOf(data, 1);
    const QPoint start = zone->FPosition;
    for (int step = 1; step <= 2; ++step)
        history.Push(new TMoveIconCommand(data, 1, zone->FPosition + QPoint(step, 0)));
    EXPECT_EQ(stack.count(), 2);
    EXPECT_TRUE(data.IsProjectChanged());
    EXPECT_GT(told, 0);
    stack.undo();
    EXPECT_EQ(zone->FPosition, start + QPoint(1, 0));
    stack.undo();
    EXPECT_EQ(zone->FPosition, start);
    EXPECT_FALSE(data.IsProjectChanged());

    // A release where the icon did not move (a click) is no step, and the
    // steps undone stay to redo.
    history.Push(new TMoveIconCommand(data, 1, zone->FPosition, zone->FPosition));
    EXPECT_FALSE(data.IsProjectChanged());
    EXPECT_EQ(stack.count(), 2);
    EXPECT_TRUE(stack.canRedo());
    const QPoint from = zone->FPosition;
    zone->FPosition += QPoint(0, 3);
    history.Push(new TMoveIconCommand(data, 1, zone->FPosition, from));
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
    TEditHistory &history = data.History();
    QUndoStack &stack = history.Stack();
    const auto set = [&](TBindSourceAdapter &ASource, const QString &AField, const QVariant &AValue) {
        return history.Push(new TSetZoneFieldCommand(data, ASource, AField, AValue));
    };
    data.SelectZone(0);
    const QString title = data.ZoneInfo()->Title();
    TZoneData *zone1 = data.ZoneData();
    TFractionData *owner = zone1->Owner();
    const QVector<TZoneData *> ownersZones = owner->Zones();

    // Typing a title, a key at a time, is one step; a value that changes
    // nothing is none.
    const QString typed = "Riverside";
    for (qsizetype i = 1; i <= typed.size(); ++i)
        ASSERT_EQ(set(data.pbsZoneInfo, "Title", typed.left(i)), "");
    set(data.pbsZoneInfo, "Title", typed);
    EXPECT_EQ(stack.count(), 1);
    // Another field, another zone, then the first field again: three more.
    set(data.pbsZoneData, "ActiveMutantsPercent", 10);
    data.SelectZone(2);
    set(data.pbsZoneInfo, "Title", "Ford");
    data.SelectZone(0);
    set(data.pbsZoneInfo, "Title", "Riverside 2");
    EXPECT_EQ(stack.count(), 4);
    // A refused value is no step and changes nothing.
    EXPECT_NE(set(data.pbsZoneData, "ActiveMutantsPercent", 101), "");
    EXPECT_NE(set(data.pbsZoneInfo, "Location", "Nowhere"), "");
    EXPECT_EQ(stack.count(), 4);
    EXPECT_EQ(zone1->FActiveMutantsPercent, 10);

    // The owner: undo gives the zone back at its place in the old list.
    data.SelectZone(0);
    ASSERT_EQ(history.Push(new TSetOwnerCommand(data, "Bandits")), "");
    data.SelectZone(3);
    stack.undo();
    EXPECT_EQ(data.ZoneInfo()->ID(), 1); // the zone touched is current again
    EXPECT_EQ(zone1->Owner(), owner);
    EXPECT_EQ(owner->Zones(), ownersZones);

    while (stack.canUndo())
        stack.undo();
    EXPECT_EQ(ZoneOf(data, 1)->Title(), title);
    EXPECT_FALSE(data.IsProjectChanged());
}

// A macro is one step however many edits it holds: a script's or a bulk
// edit's undo takes them all back, its redo makes them all again.
TEST(EditHistory, AMacroIsOneStep)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    TEditHistory &history = data.History();
    QUndoStack &stack = history.Stack();
    const auto state = [&] {
        return QStringList {ZoneOf(data, 1)->Title(), ZoneOf(data, 3)->Title(),
                            data.GameData()->GetZoneData(3)->Owner()->Identificator(),
                            QString::number(data.Scenario()->FindGoods("ak")->FCost)};
    };
    const QStringList before = state();
    {
        TEditHistory::TMacro macro(history, "Bulk edit");
        for (int zone : {0, 2}) {
            data.SelectZone(zone);
            history.Push(new TSetZoneFieldCommand(data, data.pbsZoneInfo, "Title", "Bulk"));
        }
        history.Push(new TSetOwnerCommand(data, "Bandits"));
        {
            TEditHistory::TMacro inner(history, "Items"); // part of the outer one
            SelectItem(data, "ak");
            history.Push(new TSetItemFieldCommand(data, "Cost", 99));
        }
    }
    const QStringList after = state();
    EXPECT_EQ(after, QStringList({"Bulk", "Bulk", "Bandits", "99"}));
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.text(0), "Bulk edit");
    stack.undo();
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(data.IsProjectChanged());
    stack.redo();
    EXPECT_EQ(state(), after);

    // One that changed nothing is no step.
    {
        TEditHistory::TMacro macro(history, "Nothing");
        data.SelectZone(0);
        history.Push(new TSetZoneFieldCommand(data, data.pbsZoneInfo, "Title", "Bulk"));
    }
    EXPECT_EQ(stack.count(), 1);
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
    TEditHistory &history = data.History();
    data.SelectZone(3);
    ASSERT_EQ(history.Push(new TSetZoneFieldCommand(data, data.pbsZoneData, "ActiveMutantsPercent", 40)), "");
    ASSERT_EQ(history.Push(new TSetOwnerCommand(data, "Bandits")), "");
    data.Save();
    history.Stack().clear();
    const QString settings = QString::fromUtf8(ReadFile(f.Data("campanings/camp/s/settings.ini")));

    // The map in use again is no step.
    history.Push(new TChooseSharedMapCommand(data, TZoneEdits::LocalMap));
    EXPECT_EQ(history.Stack().count(), 0);
    history.Push(new TChooseSharedMapCommand(data, "Two"));
    EXPECT_EQ(data.Scenario()->GetZonesList().size(), 2);
    ExpectUndoAndRedoExact(data, f);
    EXPECT_EQ(TZoneEdits::CurrentSharedMap(data), "");
    ASSERT_EQ(data.Scenario()->GetZonesList().size(), 4);
    EXPECT_EQ(data.GameData()->GetZoneData(4)->FActiveMutantsPercent, 40);
    EXPECT_EQ(data.GameData()->GetZoneData(4)->Owner()->Identificator(), "Bandits");
    EXPECT_EQ(QString::fromUtf8(ReadFile(f.Data("campanings/camp/s/settings.ini"))).trimmed(), settings.trimmed());

    history.Stack().redo();
    data.Save();
    const QString written = QString::fromUtf8(ReadFile(f.Data("campanings/camp/s/settings.ini")));
    EXPECT_TRUE(written.contains("Map=Two")) << written.toStdString();
    EXPECT_TRUE(written.contains("ScenarioLogo-Active=b")) << "the rest of the file stays";
    TMainData reopened;
    OpenProject(reopened, "camp", "s");
    EXPECT_EQ(TZoneEdits::CurrentSharedMap(reopened), "Two");
    EXPECT_EQ(reopened.Scenario()->GetZonesList().size(), 2);
}

// A zone shows the map's or the default title until it has one of its own:
// undoing its first title leaves it without one again, rather than with a
// copy of what it showed.
TEST(EditHistory, UndoingAZonesFirstTitleLeavesItWithoutATextOfItsOwn)
{
    TOpenProject project;
    TMainData &data = project.Data;
    const QString key = QStringLiteral("[Territories.Name].Zona2");
    ASSERT_EQ(OwnItemText(key), std::nullopt);
    const QString shown = ZoneOf(data, 2)->Title();
    ZoneField(&TMainData::pbsZoneInfo, "Title", "Ford")(project);
    EXPECT_EQ(OwnItemText(key), "Ford");
    project.History().Stack().undo();
    EXPECT_EQ(OwnItemText(key), std::nullopt);
    EXPECT_EQ(ZoneOf(data, 2)->Title(), shown);
    project.History().Stack().redo();
    EXPECT_EQ(ZoneOf(data, 2)->Title(), "Ford");
}

// An edit of several items is one step and saves exactly what the same
// edits made one item at a time save; the item current before stays current.
TEST(EditHistory, AnEditOfSeveralItemsSavesWhatTheSameEditsOneByOneSave)
{
    using TMake = std::function<TEditCommand *(TMainData &)>;
    const auto field = [](const char *AField, const QVariant &AValue) {
        return TMake([=](TMainData &AData) { return new TSetItemFieldCommand(AData, AField, AValue); });
    };
    struct TCase {
        const char *Name;
        TMake Make;
    };
    const TCase cases[] = {
        {"price", field("Cost", 250)},
        {"group", field("Group", 4)},
        {"category", field("Category", "Armor")},
        {"level", field("Level", 3)},
        {"faction under every ideology",
         [](TMainData &AData) { return new TSetFractionTradeCommand(AData, 1, -1, true); }},
        // Set for one item only: the other has it unset already.
        {"ideology unset", [](TMainData &AData) { return new TSetFractionTradeCommand(AData, 0, 0, false); }},
        {"trader", [](TMainData &AData) { return new TSetTraderTradeCommand(AData, 0, true); }},
        {"delete", [](TMainData &AData) { return new TDeleteItemCommand(AData); }},
    };
    const QStringList items {"ak", "bread"};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QMap<QString, QByteArray> expected;
        { // one project at a time: the file manager is the process's
            TOpenProject single;
            for (const QString &item : items) {
                SelectItem(single.Data, item);
                ASSERT_EQ(single.History().Push(c.Make(single.Data)), "");
            }
            expected = SavedFiles(single.Data, single.Fixture);
        }

        TOpenProject several;
        SelectItem(several.Data, "bread");
        ASSERT_EQ(PushForItems(several.Data, items, "Bulk", [&] { return c.Make(several.Data); }), "");
        if (QLatin1String(c.Name) != QLatin1String("delete")) {
            EXPECT_EQ(several.Data.ProductInfo()->FIdentificator, "bread");
        }
        EXPECT_EQ(Differences(SavedFiles(several.Data, several.Fixture), expected), "");
        ExpectUndoAndRedoExact(several.Data, several.Fixture);
        EXPECT_EQ(several.History().Stack().text(0), "Bulk");
    }
}

// Every item's edit is checked before the first is made: a value refused,
// or an item gone, changes none of them.
TEST(EditHistory, AnEditRefusedForOneOfSeveralItemsChangesNone)
{
    const struct {
        const char *Name;
        QStringList Items;
        const char *Field;
        QVariant Value;
    } cases[] = {
        {"group out of range", {"ak", "bread"}, "Group", 9},
        {"price below zero", {"ak", "bread"}, "Cost", -1},
        {"an item gone", {"ak", "gone", "bread"}, "Cost", 250},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TOpenProject project;
        TMainData &data = project.Data;
        SelectItem(data, "bread");
        const auto state = [&] {
            QStringList values;
            for (const char *item : {"ak", "bread"})
                values << data.pbsProductInfo.Fields().Find(c.Field)->Get(data.Scenario()->FindGoods(item)).toString();
            return values;
        };
        const QStringList before = state();
        EXPECT_NE(PushForItems(data, c.Items, "Bulk",
                               [&] { return new TSetItemFieldCommand(data, c.Field, c.Value); }),
                  "");
        EXPECT_EQ(state(), before);
        EXPECT_EQ(project.History().Stack().count(), 0);
        EXPECT_FALSE(data.IsProjectChanged());
        EXPECT_EQ(data.ProductInfo()->FIdentificator, "bread");
    }
}

namespace {

const QVector<int> SeveralZones {2, 3, 4};
using TZoneValue = std::function<QVariant(TMainData &, int AZone)>;
struct TSeveralZonesCase {
    const char *Name;
    std::function<TEditCommand *(TMainData &, int AZone)> Single; // AZone is current
    std::function<QString(TMainData &)> Several;
};

// The same field of each zone through its source, one zone at a time or all at once.
template <class T>
TSeveralZonesCase SeveralZonesField(T TMainData::*ASource, const char *AField, TZoneValue AValue)
{
    return {AField,
            [=](TMainData &AData, int AZone) {
                return new TSetZoneFieldCommand(AData, AData.*ASource, AField, AValue(AData, AZone));
            },
            [=](TMainData &AData) {
                return TZonesEdits::SetField(
                    AData, AData.*ASource, SeveralZones, AField, [&](int AZone) { return AValue(AData, AZone); },
                    "bulk");
            }};
}

} // namespace

// An edit of several zones is one step that saves exactly what the same
// single edits, one zone after another, save; its undo puts back what they
// changed, and the current zone stays the current one throughout.
TEST(EditHistory, AnEditOfSeveralZonesSavesWhatTheSingleEditsSave)
{
    const QVector<int> zones = SeveralZones;
    using TCase = TSeveralZonesCase;
    const auto same = [](const QVariant &AValue) { return [AValue](TMainData &, int) { return AValue; }; };
    const auto field = [](auto ASource, const char *AField, TZoneValue AValue) {
        return SeveralZonesField(ASource, AField, std::move(AValue));
    };
    const TCase cases[] = {
        {"owner", [](TMainData &AData, int) { return new TSetOwnerCommand(AData, "Stalkers"); },
         [&zones](TMainData &AData) { return TZonesEdits::SetOwner(AData, zones, "Stalkers", "bulk"); }},
        {"icons", [](TMainData &AData, int AZone) {
             return new TMoveIconCommand(AData, AZone, ZoneOf(AData, AZone)->FPosition + QPoint(2, 3));
         },
         [&zones](TMainData &AData) { return TZonesEdits::MoveIcons(AData, zones, QPoint(2, 3), "bulk"); }},
        field(&TMainData::pbsZoneInfo, "TerrainType", same(QStringLiteral("hills"))),
        field(&TMainData::pbsZoneInfo, "Title", same(QStringLiteral("Ford"))),
        // A box's bit set in masks that differ.
        field(&TMainData::pbsZoneInfo, "Artifacts",
              [](TMainData &AData, int AZone) { return ZoneOf(AData, AZone)->FArtifacts.Mask() | 2; }),
        field(&TMainData::pbsZoneInfoRecruits, "V2", same(7)),
        field(&TMainData::pbsZoneData, "ActiveMutantsPercent", same(35)),
        field(&TMainData::pbsZoneDataMutants, "V1", same(9)),
        field(&TMainData::pbsZoneDataTroops, "V4", same(11)),
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TOpenProject project;
        TMainData &data = project.Data;
        QUndoStack &stack = project.History().Stack();
        // Masks that differ before the artifact edit.
        ZoneOf(data, 3)->FArtifacts = TArtifactTypes::FromMask(1);
        const auto singles = [&] {
            for (const int zone : zones) {
                data.SelectZone(zone - 1);
                ASSERT_EQ(project.History().Push(c.Single(data, zone)), "");
            }
        };
        singles();
        data.Save(); // the scenario's own copies of the files it changes
        while (stack.canUndo())
            stack.undo();
        data.SelectZone(0);
        const QMap<QString, QByteArray> before = SavedFiles(data, project.Fixture);
        singles();
        const QMap<QString, QByteArray> after = SavedFiles(data, project.Fixture);
        while (stack.canUndo())
            stack.undo();
        stack.clear();
        data.SelectZone(0);

        ASSERT_EQ(c.Several(data), "");
        EXPECT_EQ(stack.count(), 1);
        EXPECT_EQ(stack.text(0), "bulk");
        EXPECT_EQ(data.ZoneInfo()->ID(), 1);
        EXPECT_EQ(Differences(SavedFiles(data, project.Fixture), after), "");
        stack.undo();
        EXPECT_EQ(data.ZoneInfo()->ID(), 1);
        EXPECT_EQ(Differences(SavedFiles(data, project.Fixture), before), "");
        stack.redo();
        EXPECT_EQ(Differences(SavedFiles(data, project.Fixture), after), "");
    }
}

// A value one zone refuses is refused for all: nothing changes, no step.
TEST(EditHistory, AnEditOfSeveralZonesRefusedForOneChangesNone)
{
    TOpenProject project;
    TMainData &data = project.Data;
    const auto title = [&](int AZone) { return ZoneOf(data, AZone)->Title(); };
    const QString before = title(2);
    // Zone 9 does not exist: checked before zone 2 is changed.
    EXPECT_NE(TZonesEdits::SetField(data, data.pbsZoneInfo, {2, 9}, "Title", [](int) { return QVariant(QStringLiteral("Ford")); }, "bulk"),
              "");
    EXPECT_NE(TZonesEdits::SetField(data, data.pbsZoneInfo, {2, 3}, "Location", [](int) { return QVariant(QStringLiteral("Nowhere")); },
                                    "bulk"),
              "");
    EXPECT_EQ(title(2), before);
    EXPECT_EQ(project.History().Stack().count(), 0);
    EXPECT_FALSE(data.IsProjectChanged());
}

#include "../scenario/ProjectFixture.h"

#include "HistoryCheck.h"
#include "editor/ItemHistory.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

void Select(TMainData &AData, const QString &AIdentificator)
{
    TBindSourceAdapter &items = AData.pbsProductInfo;
    items.SetItemIndex(items.RowOf(AData.Scenario()->FindGoods(AIdentificator)));
    ASSERT_EQ(AData.ProductInfo()->FIdentificator, AIdentificator);
}

// An edit of one field of one item, as the item editor makes it.
std::function<void(TMainData &)> FieldEdit(const QString &AItem, const QString &AField, const QVariant &AValue)
{
    return [=](TMainData &AData) {
        Select(AData, AItem);
        ASSERT_EQ(TItemHistory::SetField(AData, AField, AValue), "");
    };
}

} // namespace

// Each kind of item edit: do, undo, redo, undo. After each undo the files a
// save writes are those saved before the edit, after each redo those saved
// after it (item files, trade table, texts, deleted files).
TEST(ItemHistory, UndoAndRedoPutBackExactlyWhatEachItemEditChanged)
{
    struct TCase {
        const char *Name;
        std::function<void(TMainData &)> Edit;
    };
    const TCase cases[] = {
        {"item added", [](TMainData &AData) { TItemHistory::AddItem(AData, "medkit"); }},
        {"item duplicated",
         [](TMainData &AData) {
             Select(AData, "ak");
             ASSERT_NE(TItemHistory::DuplicateItem(AData, "ak_"), nullptr);
         }},
        {"item with trade and a name of its own deleted",
         [](TMainData &AData) {
             Select(AData, "ak");
             ASSERT_TRUE(TItemHistory::DeleteItem(AData));
         }},
        // Its description it only reads from nowhere: none comes back either.
        {"item without a description deleted",
         [](TMainData &AData) {
             Select(AData, "bread");
             ASSERT_TRUE(TItemHistory::DeleteItem(AData));
         }},
        {"name with a text of its own", FieldEdit("ak", "Title", "Kalash")},
        {"description without one", FieldEdit("ak", "Description", "Rifle")},
        {"price", FieldEdit("ak", "Cost", 250)},
        {"group", FieldEdit("bread", "Group", 4)},
        {"category", FieldEdit("ak", "Category", "Armor")},
        {"picture", FieldEdit("bread", "ImageSource", "gfx\\bread.png")},
        {"level", FieldEdit("ak", "Level", 3)},
        {"faction under every ideology",
         [](TMainData &AData) {
             Select(AData, "bread");
             TItemHistory::SetFractionTrade(AData, 1, -1, true);
         }},
        {"faction under one ideology unset",
         [](TMainData &AData) {
             Select(AData, "ak");
             TItemHistory::SetFractionTrade(AData, 0, 0, false);
         }},
        {"trader", [](TMainData &AData) {
             Select(AData, "bread");
             TItemHistory::SetTraderTrade(AData, 1, true);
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

TEST(ItemHistory, ANameTypedIsOneStepAndUndoShowsTheItemTouched)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    QUndoStack &stack = data.History().Stack();
    const TGoodsInfo *ak = data.Scenario()->FindGoods("ak");

    // Ten keystrokes in the name: one step.
    Select(data, "ak");
    const QString typed = "Kalashnik2";
    for (int n = 1; n <= 10; ++n)
        ASSERT_EQ(TItemHistory::SetField(data, "Title", typed.left(n)), "");
    EXPECT_EQ(stack.count(), 1);
    EXPECT_TRUE(data.IsProjectChanged());
    // Another item is current when the step is undone: the one touched comes back.
    Select(data, "bread");
    stack.undo();
    EXPECT_EQ(ak->Title(), "Автомат");
    EXPECT_EQ(data.ProductInfo(), ak);
    EXPECT_FALSE(data.IsProjectChanged());
    stack.redo();
    EXPECT_EQ(ak->Title(), typed);

    // Two fields, or one field of two items: two steps each.
    stack.clear();
    TItemHistory::SetField(data, "Cost", 1);
    TItemHistory::SetField(data, "Cost", 12);
    TItemHistory::SetField(data, "PVP", 7);
    EXPECT_EQ(stack.count(), 2);
    Select(data, "bread");
    TItemHistory::SetField(data, "Cost", 12);
    EXPECT_EQ(stack.count(), 3);
    // A value refused or equal to the field's is no step.
    EXPECT_NE(TItemHistory::SetField(data, "Cost", -1), "");
    TItemHistory::SetField(data, "Cost", 12);
    EXPECT_EQ(stack.count(), 3);

    // Typing on after a save does not reach back past it.
    stack.clear();
    Select(data, "ak");
    TItemHistory::SetField(data, "Title", "A");
    data.Save();
    TItemHistory::SetField(data, "Title", "AB");
    stack.undo();
    EXPECT_EQ(ak->Title(), "A");
    EXPECT_FALSE(data.IsProjectChanged());

    // Adding and deleting are changes to save, and their undo is not.
    TItemHistory::AddItem(data, "medkit");
    EXPECT_TRUE(data.IsProjectChanged());
    stack.undo();
    EXPECT_EQ(data.Scenario()->FindGoods("medkit"), nullptr);
    EXPECT_FALSE(data.IsProjectChanged());
    Select(data, "bread");
    TItemHistory::DeleteItem(data);
    EXPECT_TRUE(data.IsProjectChanged());
    stack.undo();
    ASSERT_NE(data.ProductInfo(), nullptr);
    EXPECT_EQ(data.ProductInfo()->FIdentificator, "bread");
    EXPECT_TRUE(data.TraderProducts()[0][data.ProductInfo()->FIndex]); // Barman
    // Its name reads as before; the description it never had is not made up.
    EXPECT_EQ(data.ProductInfo()->Title(), "Хлеб");
    EXPECT_EQ(OwnItemText(ItemDescriptionKey("bread")), std::nullopt);
    EXPECT_FALSE(data.IsProjectChanged());
}

// Undo and redo show the item they touched even where the filter hides it:
// the filter is cleared; a filter that shows it stays.
TEST(ItemHistory, UndoAndRedoClearAFilterThatHidesTheItemTouched)
{
    const struct {
        const char *Name;
        std::function<void(TMainData &)> Edit;
    } cases[] = {
        {"price", FieldEdit("ak", "Cost", 250)},
        {"trade flag",
         [](TMainData &AData) {
             Select(AData, "ak");
             TItemHistory::SetTraderTrade(AData, 0, true);
         }},
        {"item deleted",
         [](TMainData &AData) {
             Select(AData, "ak");
             ASSERT_TRUE(TItemHistory::DeleteItem(AData));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TProjectFixture f;
        TMainData data;
        OpenProject(data, "camp", "s");
        QUndoStack &stack = data.History().Stack();
        c.Edit(data);
        int told = 0;
        const TSubscription filterChanges = data.OnItemsFilterChanged.Subscribe([&] { ++told; });

        data.SetItemsFilter("bread");
        ASSERT_EQ(told, 1);
        stack.undo();
        EXPECT_EQ(data.ItemsFilter(), "");
        EXPECT_EQ(told, 2);
        ASSERT_NE(data.ProductInfo(), nullptr);
        EXPECT_EQ(data.ProductInfo()->FIdentificator, "ak");

        // Redo of a delete leaves nothing to show; the others show ak again.
        data.SetItemsFilter("bread");
        stack.redo();
        const bool deleted = data.Scenario()->FindGoods("ak") == nullptr;
        EXPECT_EQ(data.ItemsFilter(), deleted ? "BREAD" : "");
        ASSERT_NE(data.ProductInfo(), nullptr);
        EXPECT_EQ(data.ProductInfo()->FIdentificator, deleted ? "bread" : "ak");

        // A filter that lists the item stays.
        data.SetItemsFilter("a");
        stack.undo();
        EXPECT_EQ(data.ItemsFilter(), "A");
        EXPECT_EQ(data.ProductInfo()->FIdentificator, "ak");
    }
}

// The trade table keeps no empty block of an item whose last flag went, nor
// of a deleted item; other blocks and keys stay as they were.
TEST(ItemHistory, SaveLeavesNoEmptyTradeBlocks)
{
    TProjectFixture f(false);
    f.Put("campanings/camp/s/TraderGoods.ini",
          "[ak]\r\nStalkers-Freedom=True\r\nSidor=1\r\n[bread]\r\nBarman=true\r\n[old]\r\nSidor=1\r\n[kept]\r\n");
    f.Put("default/goods/kept.ini", "[main]\r\nCategory=Food\r\nType=Resource\r\n");
    f.Put("default/goods/old.ini", "[main]\r\nCategory=Food\r\nType=Resource\r\n");
    f.Start();
    TMainData data;
    OpenProject(data, "camp", "s");
    Select(data, "ak");
    TItemHistory::DeleteItem(data);
    Select(data, "bread");
    TItemHistory::SetTraderTrade(data, 0, false);
    Select(data, "old");
    TItemHistory::SetTraderTrade(data, 1, false);
    TItemHistory::SetFractionTrade(data, 2, 0, true);
    data.Save();
    EXPECT_EQ(QString::fromUtf8(ReadFile(f.Data("campanings/camp/s/TraderGoods.ini"))),
              QString::fromUtf8("\xEF\xBB\xBF[old]\r\nMutants-freedom=True\r\n\r\n[kept]\r\n\r\n"));
}

#include "../scenario/ProjectFixture.h"

#include "HistoryCheck.h"
#include "editor/EditHistory.h"
#include "editor/ItemCommands.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "support/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QString SetField(TMainData &AData, const QString &AField, const QVariant &AValue)
{
    return AData.History().Push(new TSetItemFieldCommand(AData, AField, AValue));
}

} // namespace

TEST(ItemCommands, ANameTypedIsOneStepAndUndoShowsTheItemTouched)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    QUndoStack &stack = data.History().Stack();
    const TGoodsInfo *ak = data.Scenario()->FindGoods("ak");

    // Ten keystrokes in the name: one step.
    SelectItem(data, "ak");
    const QString typed = "Kalashnik2";
    for (int n = 1; n <= 10; ++n)
        ASSERT_EQ(SetField(data, "Title", typed.left(n)), "");
    EXPECT_EQ(stack.count(), 1);
    EXPECT_TRUE(data.IsProjectChanged());
    // Another item is current when the step is undone: the one touched comes back.
    SelectItem(data, "bread");
    stack.undo();
    EXPECT_EQ(ak->Title(), "Автомат");
    EXPECT_EQ(data.ProductInfo(), ak);
    EXPECT_FALSE(data.IsProjectChanged());
    stack.redo();
    EXPECT_EQ(ak->Title(), typed);

    // Two fields, or one field of two items: two steps each.
    stack.clear();
    SetField(data, "Cost", 1);
    SetField(data, "Cost", 12);
    SetField(data, "PVP", 7);
    EXPECT_EQ(stack.count(), 2);
    SelectItem(data, "bread");
    SetField(data, "Cost", 12);
    EXPECT_EQ(stack.count(), 3);
    // A value refused or equal to the field's is no step.
    EXPECT_NE(SetField(data, "Cost", -1), "");
    SetField(data, "Cost", 12);
    EXPECT_EQ(stack.count(), 3);

    // Typing on after a save does not reach back past it.
    stack.clear();
    SelectItem(data, "ak");
    SetField(data, "Title", "A");
    data.Save();
    SetField(data, "Title", "AB");
    stack.undo();
    EXPECT_EQ(ak->Title(), "A");
    EXPECT_FALSE(data.IsProjectChanged());

    // A name refused raises and keeps nothing.
    EXPECT_THROW(data.History().Push(new TAddItemCommand(data, "ak")), EBaseException);
    EXPECT_TRUE(stack.canRedo());
    EXPECT_FALSE(data.IsProjectChanged());

    // Adding and deleting are changes to save, and their undo is not.
    data.History().Push(new TAddItemCommand(data, "medkit"));
    EXPECT_TRUE(data.IsProjectChanged());
    stack.undo();
    EXPECT_EQ(data.Scenario()->FindGoods("medkit"), nullptr);
    EXPECT_FALSE(data.IsProjectChanged());
    SelectItem(data, "bread");
    data.History().Push(new TDeleteItemCommand(data));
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
TEST(ItemCommands, UndoAndRedoClearAFilterThatHidesTheItemTouched)
{
    const struct {
        const char *Name;
        std::function<void(TMainData &)> Edit;
    } cases[] = {
        {"price", [](TMainData &AData) {
             SelectItem(AData, "ak");
             ASSERT_EQ(SetField(AData, "Cost", 250), "");
         }},
        {"trade flag",
         [](TMainData &AData) {
             SelectItem(AData, "ak");
             AData.History().Push(new TSetTraderTradeCommand(AData, 0, true));
         }},
        {"item deleted",
         [](TMainData &AData) {
             SelectItem(AData, "ak");
             AData.History().Push(new TDeleteItemCommand(AData));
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
TEST(ItemCommands, SaveLeavesNoEmptyTradeBlocks)
{
    TProjectFixture f(false);
    f.Put("campanings/camp/s/TraderGoods.ini",
          "[ak]\r\nStalkers-Freedom=True\r\nSidor=1\r\n[bread]\r\nBarman=true\r\n[old]\r\nSidor=1\r\n[kept]\r\n");
    f.Put("default/goods/kept.ini", "[main]\r\nCategory=Food\r\nType=Resource\r\n");
    f.Put("default/goods/old.ini", "[main]\r\nCategory=Food\r\nType=Resource\r\n");
    f.Start();
    TMainData data;
    OpenProject(data, "camp", "s");
    SelectItem(data, "ak");
    data.History().Push(new TDeleteItemCommand(data));
    SelectItem(data, "bread");
    data.History().Push(new TSetTraderTradeCommand(data, 0, false));
    SelectItem(data, "old");
    data.History().Push(new TSetTraderTradeCommand(data, 1, false));
    data.History().Push(new TSetFractionTradeCommand(data, 2, 0, true));
    data.Save();
    EXPECT_EQ(QString::fromUtf8(ReadFile(f.Data("campanings/camp/s/TraderGoods.ini"))),
              QString::fromUtf8("\xEF\xBB\xBF[old]\r\nMutants-freedom=True\r\n\r\n[kept]\r\n\r\n"));
}

/*
 * Carries out each item edit directly on the data module: adding, duplicating and deleting items,
 * setting trade flags, and bringing an item into view. Add and duplicate leave everything as it
 * was when the data module refuses the name. Trade changes are marked as project changes by the
 * data module's update calls, and only when a flag actually flips.
 */
#include "editor/ItemEdits.h"

#include "editor/MainData.h"
#include "support/Exceptions.h"

TGoodsInfo *TItemEdits::AddItem(TMainData &AData, const QString &AIdentificator)
{
    const QString problem = AData.CheckNewProductName(AIdentificator);
    if (!problem.isEmpty())
        throw EBaseException(problem);
    auto *item = new TGoodsInfo();
    item->FIdentificator = AIdentificator;
    // The add flag makes the new item current and keeps it listed under any filter. AddNewProduct
    // clears the flag only when it returns, so it is cleared here when the add throws.
    AData.SetAddProduct(true);
    try {
        AData.AddNewProduct(item);
    } catch (...) {
        AData.SetAddProduct(false);
        delete item;
        throw;
    }
    AData.SetProjectChanged();
    return item;
}

TGoodsInfo *TItemEdits::DuplicateItem(TMainData &AData, const QString &AIdentificator)
{
    if (AData.ProductInfo() == nullptr)
        return nullptr;
    AData.DuplicateProduct(AIdentificator);
    AData.SetProjectChanged();
    return AData.ProductInfo();
}

TDeletedProduct TItemEdits::DeleteItem(TMainData &AData)
{
    TDeletedProduct deleted = AData.DeleteProduct();
    if (deleted)
        AData.SetProjectChanged();
    return deleted;
}

void TItemEdits::SetFractionTrade(TMainData &AData, int AFraction, int AIdeology, bool AValue)
{
    if (AIdeology >= 0) {
        AData.UpdateFractionTrader(AFraction, AIdeology, AValue);
        return;
    }
    // Only the case of every ideology indexes the table here, so the faction is checked first. For
    // example, a faction with 3 ideologies gets 3 updates.
    if (AFraction < 0 || AFraction >= AData.FractionProducts().size())
        throw EArgumentOutOfRangeException();
    for (int ideology = 0; ideology < AData.FractionProducts()[AFraction].size(); ++ideology)
        AData.UpdateFractionTrader(AFraction, ideology, AValue);
}

void TItemEdits::SetTraderTrade(TMainData &AData, int ATrader, bool AValue)
{
    AData.UpdateGlobalTrader(ATrader, AValue);
}

bool TItemEdits::FocusItem(TMainData &AData, const QString &AIdentificator)
{
    TGoodsInfo *item = AData.Scenario() ? AData.Scenario()->FindGoods(AIdentificator) : nullptr;
    if (item == nullptr)
        return false;
    // A row below 0 means the filter hides the item. The filter is cleared only then, and the row
    // is looked up again.
    if (AData.pbsProductInfo.RowOf(item) < 0 && !AData.ItemsFilter().isEmpty())
        AData.SetItemsFilter(QString());
    const int row = AData.pbsProductInfo.RowOf(item);
    if (row >= 0 && row != AData.pbsProductInfo.ItemIndex())
        AData.pbsProductInfo.SetItemIndex(row);
    return true;
}

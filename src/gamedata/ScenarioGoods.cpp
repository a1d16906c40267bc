// The scenario's goods catalogue as the editor changes it: the indexes by
// group and category, adding, taking out and putting back an item, and the
// records that name items.
#include "gamedata/ScenarioInfo.h"

#include "gamedata/Texts.h"
#include "support/Exceptions.h"

#include <algorithm>

namespace {

// Keeps an index list in goods-array order (by FIndex).
void InsertInOrder(QVector<TGoodsInfo *> &AList, TGoodsInfo *AGoods)
{
    // Inserts before the first item with a greater FIndex, so the list must already be ordered by
    // FIndex. An item with the same index as an existing one goes after it.
    auto at = std::find_if(AList.begin(), AList.end(), [&](TGoodsInfo *g) { return g->FIndex > AGoods->FIndex; });
    AList.insert(at, AGoods);
}

} // namespace

void TScenarioInfo::RegisterGoods(TGoodsInfo *AGoods)
{
    InsertInOrder(FGoodsByGroup[AGoods->FGroup], AGoods);
    // Category keys are lowercased, so category lookups ignore letter case, as GetGoodsByCategory
    // does.
    InsertInOrder(FGoodsByCategory[AGoods->FCategory.toLower()], AGoods);
}

void TScenarioInfo::UnregisterGoods(TGoodsInfo *AGoods)
{
    // Unlike a category entry, a group entry is kept even when it becomes empty.
    FGoodsByGroup[AGoods->FGroup].removeOne(AGoods);
    const QString category = AGoods->FCategory.toLower();
    auto it = FGoodsByCategory.find(category);
    if (it != FGoodsByCategory.end()) {
        it->removeOne(AGoods);
        if (it->isEmpty())
            FGoodsByCategory.erase(it);
    }
}

void TScenarioInfo::SetGoodsGroup(TGoodsInfo *AGoods, TGoodsGroup AGroup)
{
    // An item sits in the group and category indexes only if the name dictionary maps its name to
    // that item. A taken-out or not-yet-added item is only changed. The item is unregistered
    // before the field changes because the old group locates the list to remove it from.
    const bool registered = FGoodsByName.Find(AGoods->FIdentificator) == AGoods;
    if (registered)
        UnregisterGoods(AGoods);
    AGoods->FGroup = AGroup;
    if (registered)
        RegisterGoods(AGoods);
}

void TScenarioInfo::SetGoodsCategory(TGoodsInfo *AGoods, const QString &ACategory)
{
    // Same steps as SetGoodsGroup; the old category key is needed to find the list that holds the
    // item.
    const bool registered = FGoodsByName.Find(AGoods->FIdentificator) == AGoods;
    if (registered)
        UnregisterGoods(AGoods);
    AGoods->FCategory = ACategory;
    if (registered)
        RegisterGoods(AGoods);
}

TGoodsInfo *TScenarioInfo::GetGoodsByName(const QString &AName) const
{
    if (TGoodsInfo *goods = FGoodsByName.Find(AName))
        return goods;
    // An unknown name gives the shared empty goods, not null.
    return EmptyGoods();
}

QVector<TGoodsInfo *> TScenarioInfo::GetGoodsByCategory(const QString &AName) const
{
    return FGoodsByCategory.value(AName.toLower());
}

void TScenarioInfo::AddGoods(TGoodsInfo *AGoods)
{
    // Checked before the array grows, so a refused goods leaves no trace.
    if (FGoodsByName.Contains(AGoods->FIdentificator))
        throw EBaseException(GameDataTexts::DuplicatesNotAllowed());
    FGoods.append(AGoods);
    // The item is appended last, so its index is the array size minus one. InsertInOrder then
    // places it after every item already in its group and category lists.
    AGoods->FIndex = int(FGoods.size()) - 1;
    FGoodsByName.Add(AGoods->FIdentificator, AGoods);
    RegisterGoods(AGoods);
    // Records that named it while no item had the name mean this one now,
    // as the next load would read them.
    const QString name = AGoods->FIdentificator.toLower();
    int found = 0;
    // A slot is redirected only if it still holds its kind's unknown marker and its stored name
    // matches ignoring case. For example, a receipt whose result named this item before it existed
    // now points at it.
    ForEachGoodsReference([&](TGoodsInfo *&ASlot, const QString &AName, TGoodsInfo *AUnknown) {
        if (ASlot == AUnknown && !AName.isEmpty() && AName.toLower() == name) {
            ASlot = AGoods;
            ++found;
        }
    });
    // Receipts are indexed by their result goods, so a changed result slot means the index must be
    // rebuilt.
    if (found > 0)
        IndexReceipts();
}

template <typename TVisit>
void TScenarioInfo::ForEachGoodsReference(TVisit &&AVisit)
{
    // The loaders give an unknown name the empty goods (receipts, AI
    // profiles) or nothing (events).
    for (TReceipt *receipt : std::as_const(FReceipts)) {
        for (TResourceQuantity &resource : receipt->FUpgradeResources)
            AVisit(resource.FResource, resource.FResourceName, EmptyGoods());
        AVisit(receipt->FResultResource.FResource, receipt->FResultResource.FResourceName, EmptyGoods());
    }
    for (TStoryEventInfo *event : std::as_const(FStoryEvents))
        AVisit(event->FMainEventData.Resource, event->FMainEventData.ResourceName, nullptr);
    for (TRandomEventInfo *event : std::as_const(FRandomEvents))
        AVisit(event->FMainEventData.Resource, event->FMainEventData.ResourceName, nullptr);
    for (TFractionAIInfo *profile : FFractionAIInfo.Values()) {
        TAIEconomic &economic = profile->FEconomic;
        // value(i) gives an empty string past the end of the name list, and AddGoods never matches
        // an empty name.
        for (int i = 0; i < economic.TargetSellResources.size(); ++i)
            AVisit(economic.TargetSellResources[i], economic.TargetSellResourceNames.value(i), EmptyGoods());
        for (TBuyInfo &bought : economic.TargetBuyResource)
            AVisit(bought.Resource, bought.ResourceName, EmptyGoods());
    }
}

std::unique_ptr<TGoodsInfo> TScenarioInfo::TakeGoods(int AIndex, TGoodsReferences *AReferences)
{
    if (AIndex < 0 || AIndex >= FGoods.size())
        throw EArgumentOutOfRangeException();
    std::unique_ptr<TGoodsInfo> goods(FGoods.takeAt(AIndex));
    // Each item after the removed one moves down by one, so FIndex stays equal to the array
    // position.
    for (int i = AIndex; i < FGoods.size(); ++i)
        FGoods[i]->FIndex -= 1;
    // The entry is removed only if it points at this item, so a different item registered under
    // the same name stays.
    if (FGoodsByName.Find(goods->FIdentificator) == goods.get())
        FGoodsByName.Remove(goods->FIdentificator);
    UnregisterGoods(goods.get());

    // A deleted goods is unknown from now on, as an unknown name is at load.
    int redirected = 0;
    ForEachGoodsReference([&](TGoodsInfo *&ASlot, const QString &, TGoodsInfo *AUnknown) {
        // Only slots that point at the removed item are touched. Their addresses are recorded so
        // that InsertGoods can write the item back, which means the owning records must still
        // exist when it does.
        if (ASlot != goods.get())
            return;
        ASlot = AUnknown;
        ++redirected;
        if (AReferences)
            AReferences->Slots.append(&ASlot);
    });
    if (redirected > 0)
        IndexReceipts();
    return goods;
}

void TScenarioInfo::InsertGoods(int AIndex, std::unique_ptr<TGoodsInfo> AGoods, const TGoodsReferences &AReferences)
{
    if (AIndex < 0 || AIndex > FGoods.size())
        throw EArgumentOutOfRangeException();
    // Checked before anything changes. A refused item is freed with the unique_ptr passed in, and
    // the catalogue is left as it was.
    if (FGoodsByName.Contains(AGoods->FIdentificator))
        throw EBaseException(GameDataTexts::DuplicatesNotAllowed());
    TGoodsInfo *goods = AGoods.release();
    FGoods.insert(AIndex, goods);
    // Every item from AIndex onward is renumbered to its new position.
    for (int i = AIndex; i < FGoods.size(); ++i)
        FGoods[i]->FIndex = i;
    FGoodsByName.Add(goods->FIdentificator, goods);
    RegisterGoods(goods);
    // Puts the item back into exactly the slots TakeGoods emptied.
    for (TGoodsInfo **slot : AReferences.Slots)
        *slot = goods;
    if (!AReferences.Slots.isEmpty())
        IndexReceipts();
}

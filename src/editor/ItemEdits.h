#pragma once

#include <QString>

class TGoodsInfo;
class TMainData;
struct TDeletedProduct;

// Edits of the scenario's item catalogue and trade tables, one function per
// kind of edit, shared by the item editor, the command line and a later undo
// stack. Field edits of an item go through the goods bind source
// (pbsProductInfo.SetField), which posts each one at once. Every edit here
// marks the project changed when it changed something: an added or deleted
// item is as much a change to save as an edited one.
class TItemEdits
{
public:
    // A new empty item named AIdentificator, made current and listed even
    // when the filter does not match it. Raises EBaseException with the data
    // module's reason (forbidden characters, identificator in use) and
    // changes nothing when the name is refused.
    static TGoodsInfo *AddItem(TMainData &AData, const QString &AIdentificator);
    // A copy of the current item under AIdentificator (trade tables all
    // false), made current; null without a current item. Refuses as AddItem.
    static TGoodsInfo *DuplicateItem(TMainData &AData, const QString &AIdentificator);
    // Deletes the current item; the row at its place becomes current. The
    // result can put it back (empty when there was no current item).
    static TDeletedProduct DeleteItem(TMainData &AData);
    // Whether faction AFraction under ideology AIdeology (-1: under each of
    // its ideologies) may trade the current item. Indexes are the scenario's.
    static void SetFractionTrade(TMainData &AData, int AFraction, int AIdeology, bool AValue);
    // Whether trader ATrader (position in the data module's Traders) sells the current item.
    static void SetTraderTrade(TMainData &AData, int ATrader, bool AValue);
    // Makes the item current, clearing first a filter that hides it, so the
    // user sees it; false when no item has that identificator.
    static bool FocusItem(TMainData &AData, const QString &AIdentificator);
};

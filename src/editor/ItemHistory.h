#pragma once

#include <QString>
#include <QVariant>

class TGoodsInfo;
class TMainData;

// The item editor's edits kept on the project's edit history: each runs
// through the operation the command line uses (TItemEdits, the goods bind
// source) and pushes one step that undo puts back exactly and redo does
// again; after either the item touched is the current one. Every step
// marks the project changed through the history, adding and deleting an
// item included.
class TItemHistory
{
public:
    // As TItemEdits::AddItem and DuplicateItem (they raise the same way and
    // then keep nothing).
    static TGoodsInfo *AddItem(TMainData &AData, const QString &AIdentificator);
    static TGoodsInfo *DuplicateItem(TMainData &AData, const QString &AIdentificator);
    // Deletes the current item; false when there was none. Undo puts it
    // back with its trade columns and texts.
    static bool DeleteItem(TMainData &AData);
    // Sets field AField of the current item through the goods bind source;
    // returns why the value was refused ("" when taken). Edits of one field
    // of one item that follow each other are one step (a name typed).
    static QString SetField(TMainData &AData, const QString &AField, const QVariant &AValue);
    // As TItemEdits::SetFractionTrade and SetTraderTrade.
    static void SetFractionTrade(TMainData &AData, int AFraction, int AIdeology, bool AValue);
    static void SetTraderTrade(TMainData &AData, int ATrader, bool AValue);
    // Makes the item current, clearing first a filter that hides it, so the
    // user sees it; false when no item has that identificator.
    static bool FocusItem(TMainData &AData, const QString &AIdentificator);
};

/*
 * Wraps each item edit of TItemEdits as an undoable step on the project's edit history. Each
 * operation makes its edit inside a recording scope of the history and then pushes one
 * TEditCommand with undo and redo lambdas. The lambdas look their item up again by identificator
 * rather than keeping a pointer, since a delete takes the record out of the scenario. Field and
 * trade edits compare the state before and after and push nothing when it is unchanged. The focus
 * callback of every step makes the touched item current after undo or redo.
 */
#include "editor/ItemHistory.h"

#include "editor/EditHistory.h"
#include "editor/EditorTexts.h"
#include "editor/ItemEdits.h"
#include "editor/MainData.h"

#include <memory>
#include <optional>

namespace {

// Steps name their item by identificator: the record itself may be freed
// by a delete and come back as another object.
TGoodsInfo *Item(TMainData &AData, const QString &AIdentificator)
{
    return AData.Scenario() ? AData.Scenario()->FindGoods(AIdentificator) : nullptr;
}

// The item touched becomes current, so the user sees what was undone or
// done again.
void Focus(TMainData &AData, const QString &AIdentificator)
{
    TItemHistory::FocusItem(AData, AIdentificator);
}

void Push(TMainData &AData, const QString &AIdentificator, const QString &AText, TEditCommand::TApply AUndo,
          TEditCommand::TApply ARedo, int AMergeId = -1, quint64 AMergeTarget = 0)
{
    // Only SetField passes a merge id and target; every other step keeps the defaults.
    auto *command = new TEditCommand(AData, AText, std::move(AUndo), std::move(ARedo), 0, AMergeId, AMergeTarget);
    // The identificator is captured by value, so it outlives the caller's string. AData is
    // captured by reference; it owns the history, so it lives as long as the step.
    command->SetFocus([&AData, AIdentificator] { Focus(AData, AIdentificator); });
    AData.History().Push(command);
}

// An item added (or duplicated): undo deletes it, redo puts it back at the
// end of the catalogue, listed whatever the filter, as the add did.
void PushAdded(TMainData &AData, const TGoodsInfo &AItem, const QString &AText)
{
    // The identificator is copied because the first undo takes the item out of the scenario.
    const QString id = AItem.FIdentificator;
    // Shared by undo and redo. Undo fills it with the taken record, redo moves that record back
    // into the scenario, and the next undo fills it again.
    auto deleted = std::make_shared<TDeletedProduct>();
    Push(
        AData, id, AText, [&AData, id, deleted] { *deleted = AData.DeleteProduct(Item(AData, id)); },
        [&AData, deleted] {
            // While the flag is set, GoodsFilter lets the last item through, so the restored item
            // is listed whatever the filter. RestoreProduct does not clear the flag; TReset clears
            // it whether the restore returns or throws.
            AData.SetAddProduct(true);
            struct TReset {
                TMainData &Data;
                ~TReset() { Data.SetAddProduct(false); }
            } reset {AData};
            AData.RestoreProduct(std::move(*deleted));
        });
}

// What a field edit changes: the field's value, or for the texts the
// locale's own entry (a text read from the default texts stays theirs).
struct TFieldState {
    QVariant Value;
    std::optional<QString> Text;
};

// Title and Description, in any letter case, live as locale texts under the item's keys rather
// than as field values. Any other field gives nullopt.
std::optional<QString> TextKey(const QString &AField, const QString &AIdentificator)
{
    if (AField.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0)
        return ItemTitleKey(AIdentificator);
    if (AField.compare(QLatin1String("Description"), Qt::CaseInsensitive) == 0)
        return ItemDescriptionKey(AIdentificator);
    return std::nullopt;
}

// For a text field only the locale's own entry is recorded, and Value stays empty. For example, a
// title with no entry of its own records nullopt, and undo removes the entry the edit added.
TFieldState FieldState(const TBindFieldTable::TField &AField, const TGoodsInfo &AItem)
{
    if (const std::optional<QString> key = TextKey(AField.Name, AItem.FIdentificator))
        return {QVariant(), OwnItemText(*key)};
    return {AField.Get(&AItem), std::nullopt};
}

void SetFieldState(TMainData &AData, const TBindFieldTable::TField &AField, TGoodsInfo &AItem,
                   const TFieldState &AState)
{
    if (const std::optional<QString> key = TextKey(AField.Name, AItem.FIdentificator))
        SetOwnItemText(*key, AState.Text);
    else
        TBindFieldTable::SetValue(AField, &AItem, AState.Value);
    // Undo and redo write straight to the record, not through the source's SetField, so the source
    // is told here that the field changed, for the views that show it.
    AData.pbsProductInfo.NotifyRecordChanged(&AItem, AField.Name);
}

// An item's column of both trade tables.
struct TTradeColumn {
    QVector<QVector<bool>> Fractions; // [faction][ideology]
    QVector<bool> Traders;

    bool operator==(const TTradeColumn &) const = default;
};

TTradeColumn TradeColumn(const TMainData &AData, const TGoodsInfo &AItem)
{
    TTradeColumn column;
    for (const auto &byIdeology : AData.FractionProducts()) {
        // One vector per faction, with one entry per ideology. value() gives false when the item's
        // index is past the end of a row.
        QVector<bool> &values = column.Fractions.emplace_back();
        for (const auto &items : byIdeology)
            values.append(items.value(AItem.FIndex));
    }
    for (const auto &items : AData.TraderProducts())
        column.Traders.append(items.value(AItem.FIndex));
    return column;
}

void SetTradeColumn(TMainData &AData, TGoodsInfo *AItem, const TTradeColumn &AColumn)
{
    // The lookup by identificator can fail; the step then does nothing.
    if (AItem == nullptr)
        return;
    // Going through the update calls writes only the flags that differ, and each of those notifies
    // and marks the change. An index beyond the current tables throws out of range.
    for (int f = 0; f < AColumn.Fractions.size(); ++f)
        for (int j = 0; j < AColumn.Fractions[f].size(); ++j)
            AData.UpdateFractionTrader(AItem, f, j, AColumn.Fractions[f][j]);
    for (int t = 0; t < AColumn.Traders.size(); ++t)
        AData.UpdateGlobalTrader(AItem, t, AColumn.Traders[t]);
}

// A change of the current item's trade flags made by AEdit, kept as one step.
template <typename F>
void RecordTrade(TMainData &AData, F AEdit)
{
    // With no current item nothing is edited or recorded.
    TGoodsInfo *item = AData.ProductInfo();
    if (item == nullptr)
        return;
    const TTradeColumn before = TradeColumn(AData, *item);
    {
        TEditHistory::TRecording recording(AData.History());
        AEdit();
    }
    const TTradeColumn after = TradeColumn(AData, *item);
    // Setting a flag to the value it already holds, for example a trader flag true set to true,
    // gives equal columns and no step.
    if (after == before)
        return;
    const QString id = item->FIdentificator;
    Push(
        AData, id, EditorTexts::UndoItemTrade(id),
        [&AData, id, before] { SetTradeColumn(AData, Item(AData, id), before); },
        [&AData, id, after] { SetTradeColumn(AData, Item(AData, id), after); });
}

} // namespace

TGoodsInfo *TItemHistory::AddItem(TMainData &AData, const QString &AIdentificator)
{
    TGoodsInfo *item = nullptr;
    {
        // The edit runs inside the recording scope, which closes before the push. When AddItem
        // throws, the scope unwinds and no step is pushed.
        TEditHistory::TRecording recording(AData.History());
        item = TItemEdits::AddItem(AData, AIdentificator);
    }
    PushAdded(AData, *item, EditorTexts::UndoAddItem(item->FIdentificator));
    return item;
}

TGoodsInfo *TItemHistory::DuplicateItem(TMainData &AData, const QString &AIdentificator)
{
    TGoodsInfo *item = nullptr;
    {
        TEditHistory::TRecording recording(AData.History());
        item = TItemEdits::DuplicateItem(AData, AIdentificator);
    }
    // Without a current item DuplicateItem gives null, and no step is pushed.
    if (item != nullptr)
        PushAdded(AData, *item, EditorTexts::UndoDuplicateItem(item->FIdentificator));
    return item;
}

bool TItemHistory::DeleteItem(TMainData &AData)
{
    // The identificator is read before the delete takes the item out of the scenario.
    const TGoodsInfo *current = AData.ProductInfo();
    if (current == nullptr)
        return false;
    const QString id = current->FIdentificator;
    // Undo moves the record back into the scenario. Redo deletes the item again by identificator
    // and stores the new record here for the next undo.
    auto deleted = std::make_shared<TDeletedProduct>();
    {
        TEditHistory::TRecording recording(AData.History());
        *deleted = TItemEdits::DeleteItem(AData);
    }
    // An empty record means nothing was deleted, so no step is pushed.
    if (!*deleted)
        return false;
    Push(
        AData, id, EditorTexts::UndoDeleteItem(id), [&AData, deleted] { AData.RestoreProduct(std::move(*deleted)); },
        [&AData, id, deleted] { *deleted = AData.DeleteProduct(Item(AData, id)); });
    return true;
}

QString TItemHistory::SetField(TMainData &AData, const QString &AField, const QVariant &AValue)
{
    TBindSourceAdapter &items = AData.pbsProductInfo;
    TGoodsInfo *item = AData.ProductInfo();
    const TBindFieldTable::TField *field = items.Fields().Find(AField);
    // Without a current item or a known field, the source is still called so that it can give its
    // own refusal, and no step is kept.
    if (item == nullptr || field == nullptr)
        return items.SetField(AField, AValue); // its reason
    // Read before the edit so that undo restores exactly this value, or this text entry or its
    // absence.
    const TFieldState before = FieldState(*field, *item);
    {
        TEditHistory::TRecording recording(AData.History());
        const QString refusal = items.SetField(AField, AValue);
        if (!refusal.isEmpty())
            return refusal;
        items.Post(); // the step holds the edit made
    }
    const TFieldState after = FieldState(*field, *item);
    if (after.Value == before.Value && after.Text == before.Text)
        return QString(); // nothing a save writes changed
    const QString id = item->FIdentificator;
    const QString name = field->Name;
    // Each call finds the item and the field again by identificator and name. When either is gone,
    // the step does nothing.
    auto set = [&AData, id, name](const TFieldState &AState) {
        TGoodsInfo *target = Item(AData, id);
        const TBindFieldTable::TField *targetField = AData.pbsProductInfo.Fields().Find(name);
        if (target && targetField)
            SetFieldState(AData, *targetField, *target, AState);
    };
    // The same item and field give the same target whatever the letter case of the identificator,
    // and this target goes to the history as the merge key of miItemField steps.
    const quint64 target = qHash(id.toLower() + QLatin1Char('\n') + name);
    Push(
        AData, id, EditorTexts::UndoItemField(id, field->Caption()), [set, before] { set(before); },
        [set, after] { set(after); }, TEditCommand::miItemField, target);
    return QString();
}

void TItemHistory::SetFractionTrade(TMainData &AData, int AFraction, int AIdeology, bool AValue)
{
    // RecordTrade compares the item's whole trade column around this call, so one call that sets
    // every ideology is one step.
    RecordTrade(AData, [&] { TItemEdits::SetFractionTrade(AData, AFraction, AIdeology, AValue); });
}

void TItemHistory::SetTraderTrade(TMainData &AData, int ATrader, bool AValue)
{
    RecordTrade(AData, [&] { TItemEdits::SetTraderTrade(AData, ATrader, AValue); });
}

bool TItemHistory::FocusItem(TMainData &AData, const QString &AIdentificator)
{
    // A row below 0 means the filter hides the item. The filter is cleared only then, and the row
    // is looked up again.
    TGoodsInfo *item = Item(AData, AIdentificator);
    if (item == nullptr)
        return false;
    if (AData.pbsProductInfo.RowOf(item) < 0 && !AData.ItemsFilter().isEmpty())
        AData.SetItemsFilter(QString());
    const int row = AData.pbsProductInfo.RowOf(item);
    if (row >= 0 && row != AData.pbsProductInfo.ItemIndex())
        AData.pbsProductInfo.SetItemIndex(row);
    return true;
}

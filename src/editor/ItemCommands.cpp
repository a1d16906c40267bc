/*
 * Undoable edits of the item editor: adding, duplicating and deleting an item, setting one of its
 * fields, and setting its trade flags, plus PushForItems, which applies one edit to several items
 * as a single history step. Every command keeps only the item's identificator and finds the item
 * again through the scenario on each use, so it still works after the item has been deleted and
 * restored. When Done() is false, Redo makes the edit through TItemEdits, the same path the
 * editor's controls take, and records the state before and after. Later calls replay the recorded
 * state directly. Deleted items are owned by the command in FDeleted until they are restored.
 */
#include "editor/ItemCommands.h"

#include "editor/EditorTexts.h"
#include "editor/ItemEdits.h"

#include <memory>
#include <vector>

namespace {

// Commands that take their target from this bind to whichever item is current when they are
// constructed. An empty result means no item is current.
QString CurrentItem(const TMainData &AData)
{
    return AData.ProductInfo() ? AData.ProductInfo()->FIdentificator : QString();
}

} // namespace

TItemCommand::TItemCommand(TMainData &AData, const QString &AIdentificator)
    : TEditCommand(AData), FIdentificator(AIdentificator)
{
}

void TItemCommand::Focus()
{
    TItemEdits::FocusItem(Data(), FIdentificator);
}

// Gathers the identificators of a step and, recursively, of its children, so a macro reports every
// item it touched. Non-item steps contribute only their children, and a null step gives an empty
// list. removeDuplicates is case-sensitive.
QStringList TItemCommand::ItemsOf(const QUndoCommand *AStep)
{
    QStringList items;
    if (const auto *command = dynamic_cast<const TItemCommand *>(AStep))
        items.append(command->FIdentificator);
    for (int i = 0; AStep && i < AStep->childCount(); ++i)
        items += ItemsOf(AStep->child(i));
    items.removeDuplicates();
    return items;
}

// Resolved on each call. It is null when no scenario is open, the identificator is empty, or the
// item is currently deleted, for example between this command's Undo and Redo.
TGoodsInfo *TItemCommand::Item() const
{
    const TScenarioInfo *scenario = Data().Scenario();
    return scenario && !FIdentificator.isEmpty() ? scenario->FindGoods(FIdentificator) : nullptr;
}

// ---------------------------------------------------------------- add, delete

TAddItemCommand::TAddItemCommand(TMainData &AData, const QString &AIdentificator)
    : TItemCommand(AData, AIdentificator)
{
    setText(EditorTexts::UndoAddItem(AIdentificator));
}

TGoodsInfo *TAddItemCommand::Make()
{
    return TItemEdits::AddItem(Data(), Identificator());
}

void TAddItemCommand::Redo()
{
    // The identificator is taken back from the created item, so later lookups use the name the
    // item actually got.
    if (!Done()) {
        if (const TGoodsInfo *item = Make())
            SetIdentificator(item->FIdentificator);
        return;
    }
    // FDeleted is empty if Undo found nothing to delete; there is then nothing to put back.
    if (!FDeleted)
        return;
    TMainData &data = Data();
    data.SetAddProduct(true);
    struct TReset {
        TMainData &Data;
        // The guard resets the add flag on every exit, including when RestoreProduct throws.
        ~TReset() { Data.SetAddProduct(false); }
    } reset {data};
    data.RestoreProduct(std::move(FDeleted));
}

void TAddItemCommand::Undo()
{
    // Ownership of the removed item moves into FDeleted for the next Redo. If the item is not
    // found, FDeleted keeps its previous contents.
    if (TGoodsInfo *item = Item())
        FDeleted = Data().DeleteProduct(item);
}

TDuplicateItemCommand::TDuplicateItemCommand(TMainData &AData, const QString &AIdentificator)
    : TAddItemCommand(AData, AIdentificator), FSource(CurrentItem(AData))
{
    setText(EditorTexts::UndoDuplicateItem(AIdentificator));
}

bool TDuplicateItemCommand::Changes() const
{
    const TScenarioInfo *scenario = Data().Scenario();
    // Without a source that still exists there is nothing to copy.
    return scenario && !FSource.isEmpty() && scenario->FindGoods(FSource) != nullptr;
}

TGoodsInfo *TDuplicateItemCommand::Make()
{
    // DuplicateItem takes no source argument, so the source is made current first.
    TItemEdits::FocusItem(Data(), FSource);
    return TItemEdits::DuplicateItem(Data(), Identificator());
}

TDeleteItemCommand::TDeleteItemCommand(TMainData &AData) : TItemCommand(AData, CurrentItem(AData))
{
    setText(EditorTexts::UndoDeleteItem(Identificator()));
}

bool TDeleteItemCommand::Changes() const
{
    return Item() != nullptr;
}

void TDeleteItemCommand::Redo()
{
    // Replays delete by identificator directly, keeping the removed item for Undo.
    if (Done()) {
        if (TGoodsInfo *item = Item())
            FDeleted = Data().DeleteProduct(item);
        return;
    }
    // The row at its place becomes current, as the item editor shows.
    TItemEdits::FocusItem(Data(), Identificator());
    FDeleted = TItemEdits::DeleteItem(Data());
}

void TDeleteItemCommand::Undo()
{
    // RestoreProduct takes the item, so a second Undo without a Redo in between does nothing.
    if (FDeleted)
        Data().RestoreProduct(std::move(FDeleted));
}

// ---------------------------------------------------------------- fields

namespace {

std::optional<QString> TextKey(const QString &AField, const QString &AIdentificator)
{
    // Title and Description are matched case-insensitively. They are kept as the item's own texts
    // under a key, not through the field's value.
    if (AField.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0)
        return ItemTitleKey(AIdentificator);
    if (AField.compare(QLatin1String("Description"), Qt::CaseInsensitive) == 0)
        return ItemDescriptionKey(AIdentificator);
    return std::nullopt;
}

TSetItemFieldCommand::TState State(const TBindFieldTable::TField &AField, const TGoodsInfo &AItem)
{
    // A state carries only the half that applies: the own text for text fields, the bound value
    // otherwise. Comparisons therefore ignore the other half.
    if (const std::optional<QString> key = TextKey(AField.Name, AItem.FIdentificator))
        return {QVariant(), OwnItemText(*key)};
    return {AField.Get(&AItem), std::nullopt};
}

} // namespace

TSetItemFieldCommand::TSetItemFieldCommand(TMainData &AData, const QString &AField, const QVariant &AValue)
    : TItemCommand(AData, CurrentItem(AData)), FField(AField), FValue(AValue)
{
    const TBindFieldTable::TField *field = AData.pbsProductInfo.Fields().Find(AField);
    // An unknown field still gets an undo text, using the name as given.
    setText(EditorTexts::UndoItemField(Identificator(), field ? field->Caption() : AField));
}

// The checks run in order: known field, item made current and matching, source modifiable, then
// the field's own refusal. FField is replaced by the name the table holds. Refusal may adjust the
// value; the adjusted value is kept only when accepted.
QString TSetItemFieldCommand::Check()
{
    TBindSourceAdapter &items = Data().pbsProductInfo;
    const TBindFieldTable::TField *field = items.Fields().Find(FField);
    if (field == nullptr)
        return EditorTexts::UnknownField(FField);
    // The goods source edits the current item.
    if (!TItemEdits::FocusItem(Data(), Identificator()) || Data().ProductInfo() != Item())
        return EditorTexts::NoCurrentRecord();
    if (!items.CanModify())
        return EditorTexts::FieldIsReadOnly(field->Name);
    FField = field->Name;
    QVariant value = FValue;
    const QString refusal = TBindFieldTable::Refusal(*field, Item(), value);
    if (refusal.isEmpty())
        FValue = value;
    return refusal;
}

bool TSetItemFieldCommand::Changes() const
{
    const TBindFieldTable::TField *field = Data().pbsProductInfo.Fields().Find(FField);
    const TGoodsInfo *item = Item();
    if (field == nullptr || item == nullptr)
        return false;
    // For example, setting Cost to 100 on an item whose cost is already 100 reports no change.
    const TState after = TextKey(FField, Identificator()) ? TState {QVariant(), FValue.toString()}
                                                          : TState {FValue, std::nullopt};
    return after != State(*field, *item);
}

bool TSetItemFieldCommand::mergeWith(const QUndoCommand *AOther)
{
    // QUndoStack calls mergeWith only between commands with equal id(), which the static_cast
    // relies on. For example, Cost 10 then 20 then 30 on one item merge into one step: undo gives
    // 10, redo gives 30.
    const auto *other = static_cast<const TSetItemFieldCommand *>(AOther);
    if (other->Identificator().compare(Identificator(), Qt::CaseInsensitive) != 0 ||
        other->FField.compare(FField, Qt::CaseInsensitive) != 0)
        return false;
    FAfter = other->FAfter; // the undo still goes back to before the first
    return true;
}

void TSetItemFieldCommand::Redo()
{
    if (Done()) {
        Set(FAfter);
        return;
    }
    TMainData &data = Data();
    const TBindFieldTable::TField *field = data.pbsProductInfo.Fields().Find(FField);
    TGoodsInfo *item = Item();
    // The source edits only its current record, so nothing is done unless that record is this
    // item.
    if (field == nullptr || item == nullptr || data.ProductInfo() != item)
        return;
    FBefore = State(*field, *item);
    // Through the source, as a typed value: it posts and tells the change.
    data.pbsProductInfo.SetField(FField, FValue);
    data.pbsProductInfo.Post();
    FAfter = State(*field, *item);
}

void TSetItemFieldCommand::Undo()
{
    Set(FBefore);
}

// Used for replays. It writes straight to the item or its own text, bypassing the source's edit
// path, then announces the change itself so views refresh.
void TSetItemFieldCommand::Set(const TState &AState)
{
    TMainData &data = Data();
    TGoodsInfo *item = Item();
    const TBindFieldTable::TField *field = data.pbsProductInfo.Fields().Find(FField);
    if (item == nullptr || field == nullptr)
        return;
    if (const std::optional<QString> key = TextKey(field->Name, item->FIdentificator))
        SetOwnItemText(*key, AState.Text);
    else
        TBindFieldTable::SetValue(*field, item, AState.Value);
    data.pbsProductInfo.NotifyRecordChanged(item, field->Name);
}

// ---------------------------------------------------------------- trade

namespace {

// A snapshot of the item's flags: one list per fraction, holding one flag per ideology, and one
// flag per trader. value() returns false for an index past a list's end.
TTradeCommand::TColumn Column(const TMainData &AData, const TGoodsInfo &AItem)
{
    TTradeCommand::TColumn column;
    for (const auto &byIdeology : AData.FractionProducts()) {
        QVector<bool> &values = column.Fractions.emplace_back();
        for (const auto &items : byIdeology)
            values.append(items.value(AItem.FIndex));
    }
    for (const auto &items : AData.TraderProducts())
        column.Traders.append(items.value(AItem.FIndex));
    return column;
}

} // namespace

TTradeCommand::TTradeCommand(TMainData &AData) : TItemCommand(AData, CurrentItem(AData))
{
    setText(EditorTexts::UndoItemTrade(Identificator()));
}

void TTradeCommand::Redo()
{
    if (Done()) {
        Set(FAfter);
        return;
    }
    const TGoodsInfo *item = Item();
    if (item == nullptr)
        return;
    TItemEdits::FocusItem(Data(), Identificator());
    // The whole column is recorded before and after, so undo restores every flag Make touched,
    // even when one edit sets several.
    FBefore = Column(Data(), *item);
    Make();
    FAfter = Column(Data(), *item);
}

void TTradeCommand::Undo()
{
    Set(FBefore);
}

void TTradeCommand::Set(const TColumn &AColumn)
{
    TMainData &data = Data();
    TGoodsInfo *item = Item();
    if (item == nullptr)
        return;
    // Each flag that changes tells the item's trade changed.
    for (int f = 0; f < AColumn.Fractions.size(); ++f)
        for (int j = 0; j < AColumn.Fractions[f].size(); ++j)
            data.UpdateFractionTrader(item, f, j, AColumn.Fractions[f][j]);
    for (int t = 0; t < AColumn.Traders.size(); ++t)
        data.UpdateGlobalTrader(item, t, AColumn.Traders[t]);
}

TSetFractionTradeCommand::TSetFractionTradeCommand(TMainData &AData, int AFraction, int AIdeology, bool AValue)
    : TTradeCommand(AData), FFraction(AFraction), FIdeology(AIdeology), FValue(AValue)
{
}

// A negative FIdeology stands for all of the fraction's ideologies. The step counts as a change if
// any of them differs from FValue.
bool TSetFractionTradeCommand::Changes() const
{
    const TGoodsInfo *item = Item();
    if (item == nullptr)
        return false;
    const auto &table = Data().FractionProducts();
    // Indexes out of range: the edit raises.
    if (FFraction < 0 || FFraction >= table.size() || FIdeology >= table[FFraction].size())
        return true;
    for (int j = 0; j < table[FFraction].size(); ++j)
        if ((FIdeology < 0 || j == FIdeology) && table[FFraction][j].value(item->FIndex) != FValue)
            return true;
    return false;
}

void TSetFractionTradeCommand::Make()
{
    TItemEdits::SetFractionTrade(Data(), FFraction, FIdeology, FValue);
}

TSetTraderTradeCommand::TSetTraderTradeCommand(TMainData &AData, int ATrader, bool AValue)
    : TTradeCommand(AData), FTrader(ATrader), FValue(AValue)
{
}

bool TSetTraderTradeCommand::Changes() const
{
    const TGoodsInfo *item = Item();
    if (item == nullptr)
        return false;
    const auto &table = Data().TraderProducts();
    // An out-of-range trader counts as a change so that the edit runs and raises, as with
    // fractions.
    return FTrader < 0 || FTrader >= table.size() || table[FTrader].value(item->FIndex) != FValue;
}

void TSetTraderTradeCommand::Make()
{
    TItemEdits::SetTraderTrade(Data(), FTrader, FValue);
}

// ---------------------------------------------------------------- several items

QString PushForItems(TMainData &AData, const QStringList &AItems, const QString &AText,
                     const std::function<TEditCommand *()> &AMake)
{
    // The work runs in two phases. First, each command is built and checked while its item is
    // current, because commands take their target from the current item. Only if every check
    // passes is anything pushed. The guard makes the previously current item current again on
    // every return, including refusals and exceptions.
    const QString current = CurrentItem(AData);
    struct TRefocus {
        TMainData &Data;
        const QString &Item;
        ~TRefocus()
        {
            if (!Item.isEmpty())
                TItemEdits::FocusItem(Data, Item);
        }
    } refocus {AData, current};
    std::vector<std::unique_ptr<TEditCommand>> commands;
    for (const QString &item : AItems) {
        if (!TItemEdits::FocusItem(AData, item))
            return EditorTexts::NoCurrentRecord();
        // A refusal returns here, before anything is pushed; unique_ptr frees the commands already
        // built.
        std::unique_ptr<TEditCommand> command(AMake());
        const QString refusal = command->Check();
        if (!refusal.isEmpty())
            return refusal;
        commands.push_back(std::move(command));
    }
    TEditHistory &history = AData.History();
    // A macro keeps the edits made before one that fails: cancelled, as a
    // refusal changes nothing.
    TEditHistory::TMacro macro(history, AText);
    QString refusal;
    try {
        for (std::unique_ptr<TEditCommand> &command : commands) {
            // release hands ownership to the history before Push runs. Push returns a refusal
            // text, empty when accepted.
            refusal = history.Push(command.release());
            if (!refusal.isEmpty()) {
                macro.Cancel();
                break;
            }
        }
    } catch (...) {
        // Cancelled before rethrowing, so a failed batch leaves no partial step.
        macro.Cancel();
        throw;
    }
    return refusal;
}

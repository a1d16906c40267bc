/*
 * Two Qt models give the check boxes that say which faction ideologies and which traders trade the
 * current item, or each of several given items. Each model caches one check state per row, which
 * Refresh fills from the data module's FractionProducts or TraderProducts table over the shown
 * items, emitting dataChanged only for rows whose state moved. Rebuild remakes the rows when a
 * project loads, and FollowCurrentItem ties both models to the data module's events on the model's
 * own thread. setData pushes an edit command onto the history, one step over all items when there
 * are several, reports a refusal through editFailed, then refreshes.
 */
#include "editor/TradeModels.h"

#include "editor/EditHistory.h"
#include "editor/EditorTexts.h"
#include "editor/ItemCommands.h"
#include "editor/MainData.h"
#include "support/Exceptions.h"

#include <QMetaObject>
#include <QThread>

namespace {

// The edits the check boxes make, as steps of the history: one place for
// both models. With several items, one step of one edit per item. A
// refused edit raises its reason.
void Push(TMainData &AData, const QStringList &AItems, const std::function<TEditCommand *()> &AMake)
{
    // With more than one item the edit goes through PushForItems under one history step named for
    // the count; otherwise the single command is pushed directly. A non-empty result is the
    // refusal.
    const QString refusal = AItems.size() > 1
                                ? PushForItems(AData, AItems, EditorTexts::UndoItemsTrade(int(AItems.size())), AMake)
                                : AData.History().Push(AMake());
    if (!refusal.isEmpty())
        throw EBaseException(refusal);
}

// The items a model shows: those given when they are several (the ones
// still there), else the current item.
QVector<const TGoodsInfo *> ShownItems(const TMainData &AData, const QStringList &AItems)
{
    QVector<const TGoodsInfo *> items;
    if (!AData.IsProjectLoaded())
        return items;
    // Zero or one given item both mean the current item; with two or more, identificators the
    // scenario no longer has are skipped, so the list can be shorter than given.
    if (AItems.size() < 2) {
        if (const TGoodsInfo *item = AData.ProductInfo())
            items.append(item);
        return items;
    }
    if (const TScenarioInfo *scenario = AData.Scenario())
        for (const QString &identificator : AItems)
            if (const TGoodsInfo *item = scenario->FindGoods(identificator))
                items.append(item);
    return items;
}

// A change the data module told: one item's is shown at once, as the views
// expect; for several, the changes of a step over all of them are one refresh.
void FollowChange(QObject *AModel, const QStringList &AItems, bool &AQueued, const std::function<void()> &ARefresh)
{
    if (AItems.size() < 2) {
        ARefresh();
        return;
    }
    // The flag is cleared inside the queued call before refreshing, so a change made during that
    // refresh queues a new one.
    if (AQueued)
        return;
    AQueued = true;
    QMetaObject::invokeMethod(
        AModel,
        [&AQueued, ARefresh] {
            AQueued = false;
            ARefresh();
        },
        Qt::QueuedConnection);
}

// Checked where every item's flag is set, unchecked where none is.
template <class TFlag>
Qt::CheckState StateOf(const QVector<const TGoodsInfo *> &AItems, const TFlag &AFlag)
{
    int set = 0;
    for (const TGoodsInfo *item : AItems)
        set += AFlag(item->FIndex) ? 1 : 0;
    // Three items with the flag set on two give PartiallyChecked; an empty list gives Unchecked.
    return set == 0 ? Qt::Unchecked : set == AItems.size() ? Qt::Checked : Qt::PartiallyChecked;
}

// Calls ARefresh when the current item or its trade flags change and
// ARebuild when a project was loaded, on AModel's thread: the data module
// tells a load on the loading thread, and the model answers once it is done.
void FollowCurrentItem(TMainData &AData, QObject *AModel, TSubscriptions &ASubscriptions,
                       const std::function<void()> &ARefresh, const std::function<void()> &ARebuild)
{
    // Events raised on another thread are posted to the model's thread; on its own thread they run
    // at once.
    const auto onOwnThread = [AModel](const std::function<void()> &AProc) {
        if (QThread::currentThread() == AModel->thread())
            AProc();
        else
            QMetaObject::invokeMethod(AModel, AProc, Qt::QueuedConnection);
    };
    const auto refresh = [onOwnThread, ARefresh] { onOwnThread(ARefresh); };
    TBindSourceAdapter &items = AData.pbsProductInfo;
    ASubscriptions += items.AfterScroll.Subscribe(refresh);
    ASubscriptions += items.AfterOpen.Subscribe(refresh);
    ASubscriptions += items.AfterClose.Subscribe(refresh);
    // Only the two trade fields, or a change of any field, refresh the boxes; edits of other
    // fields leave them alone.
    ASubscriptions += items.RecordChanged.Subscribe([refresh](int, const QString &AField) {
        // "" stands for any field.
        if (AField.isEmpty() || AField.compare(QLatin1String("FractionProducts"), Qt::CaseInsensitive) == 0 ||
            AField.compare(QLatin1String("TraderProducts"), Qt::CaseInsensitive) == 0)
            refresh();
    });
    ASubscriptions += AData.OnIsProjectLoadedChanged.Subscribe([refresh](bool) { refresh(); });
    // A load rebuilds the rows, since the factions, ideologies or traders may differ from the last
    // project's.
    ASubscriptions += AData.OnProjectLoaded.Subscribe([onOwnThread, ARebuild] { onOwnThread(ARebuild); });
}

} // namespace

// ---------------------------------------------------------------- factions

TFractionTradeModel::TFractionTradeModel(TMainData &AData, QObject *AParent)
    : QAbstractItemModel(AParent)
    , FData(AData)
{
    FollowCurrentItem(
        FData, this, FSubscriptions, [this] { Changed(); }, [this] { Rebuild(); });
    // Built once here so the model has rows before any event arrives.
    Rebuild();
}

TFractionTradeModel::~TFractionTradeModel() = default;

void TFractionTradeModel::Rebuild()
{
    beginResetModel();
    FFactions.clear();
    FIdeologies.clear();
    FIdeologyTips.clear();
    // Without a project every list stays empty and the model has no rows.
    if (const TScenarioInfo *scenario = FData.IsProjectLoaded() ? FData.Scenario() : nullptr) {
        for (const TIdeologyInfo *ideology : scenario->Ideologies()) {
            FIdeologies.append(ideology->Identificator());
            FIdeologyTips.append(ideology->Title());
        }
        // Each faction gets one trade slot per ideology, all Unchecked until the Refresh below
        // fills them.
        for (const TFractionInfo *fraction : scenario->GetFractionsList())
            FFactions.append(
                {fraction->Identificator(), fraction->Name(),
                 QVector<Qt::CheckState>(FIdeologies.size(), Qt::Unchecked)});
    }
    endResetModel();
    Refresh();
}

void TFractionTradeModel::Refresh()
{
    const QVector<const TGoodsInfo *> items = ShownItems(FData, FItems);
    const auto &table = FData.FractionProducts();
    for (int f = 0; f < FFactions.size(); ++f) {
        TFaction &faction = FFactions[f];
        // The faction's own state is derived from its trades, so it is taken before the loop and
        // compared after; the faction row is signalled only when that state changed.
        const Qt::CheckState before = FactionState(f);
        for (int i = 0; i < faction.Trades.size(); ++i) {
            const Qt::CheckState value = StateOf(items, [&](int AItem) {
                // Indexes outside the table count as unset, so a table shorter than the rows
                // leaves those boxes unchecked.
                return f < table.size() && i < table[f].size() && AItem < table[f][i].size() && table[f][i][AItem];
            });
            if (faction.Trades[i] == value)
                continue;
            faction.Trades[i] = value;
            // The internal id holds the parent: 0 for a faction row, the faction's row + 1 for an
            // ideology row below it.
            const QModelIndex node = createIndex(i, 0, quintptr(f + 1));
            Q_EMIT dataChanged(node, node, {Qt::CheckStateRole});
        }
        if (FactionState(f) != before) {
            const QModelIndex node = createIndex(f, 0, quintptr(0));
            Q_EMIT dataChanged(node, node, {Qt::CheckStateRole});
        }
    }
}

void TFractionTradeModel::Changed()
{
    FollowChange(this, FItems, FRefreshQueued, [this] { Refresh(); });
}

void TFractionTradeModel::SetItems(const QStringList &AItems)
{
    // An unchanged list skips the refresh.
    if (AItems == FItems)
        return;
    FItems = AItems;
    Refresh();
}

Qt::CheckState TFractionTradeModel::FactionState(int AFaction) const
{
    const QVector<Qt::CheckState> &trades = FFactions[AFaction].Trades;
    // Checked when every trade is Checked, Unchecked when every one is Unchecked or there are
    // none, partly checked otherwise; a single partly checked trade among unchecked ones makes the
    // faction partly checked.
    const qsizetype checked = trades.count(Qt::Checked);
    if (checked == trades.size())
        return trades.isEmpty() ? Qt::Unchecked : Qt::Checked;
    return checked == 0 && trades.count(Qt::Unchecked) == trades.size() ? Qt::Unchecked : Qt::PartiallyChecked;
}

QModelIndex TFractionTradeModel::index(int ARow, int AColumn, const QModelIndex &AParent) const
{
    if (AColumn != 0 || ARow < 0)
        return QModelIndex();
    if (!AParent.isValid())
        return ARow < FFactions.size() ? createIndex(ARow, 0, quintptr(0)) : QModelIndex();
    // Only faction rows have children; an ideology index as parent yields no index.
    if (AParent.internalId() != 0 || ARow >= FIdeologies.size())
        return QModelIndex();
    return createIndex(ARow, 0, quintptr(AParent.row() + 1));
}

QModelIndex TFractionTradeModel::parent(const QModelIndex &AIndex) const
{
    if (!AIndex.isValid() || AIndex.internalId() == 0)
        return QModelIndex();
    // An ideology row's parent is the faction at row internal id - 1.
    return createIndex(int(AIndex.internalId() - 1), 0, quintptr(0));
}

int TFractionTradeModel::rowCount(const QModelIndex &AParent) const
{
    if (!AParent.isValid())
        return int(FFactions.size());
    return AParent.internalId() == 0 && AParent.column() == 0 ? int(FIdeologies.size()) : 0;
}

int TFractionTradeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TFractionTradeModel::data(const QModelIndex &AIndex, int ARole) const
{
    if (!checkIndex(AIndex, CheckIndexOption::IndexIsValid))
        return QVariant();
    const bool isFaction = AIndex.internalId() == 0;
    // For an ideology row the row number is the ideology, and the faction comes from the internal
    // id.
    const int faction = isFaction ? AIndex.row() : int(AIndex.internalId() - 1);
    switch (ARole) {
    case Qt::DisplayRole:
        return isFaction ? FFactions[faction].Name : FIdeologies[AIndex.row()];
    case Qt::ToolTipRole:
        return isFaction ? FFactions[faction].Tip : FIdeologyTips[AIndex.row()];
    case Qt::CheckStateRole:
        return int(isFaction ? FactionState(faction) : FFactions[faction].Trades[AIndex.row()]);
    default:
        return QVariant();
    }
}

bool TFractionTradeModel::setData(const QModelIndex &AIndex, const QVariant &AValue, int ARole)
{
    // Edits are refused when there is no current item, even when several items are set.
    if (ARole != Qt::CheckStateRole || !checkIndex(AIndex, CheckIndexOption::IndexIsValid) ||
        FData.ProductInfo() == nullptr)
        return false;
    const bool isFaction = AIndex.internalId() == 0;
    const int faction = isFaction ? AIndex.row() : int(AIndex.internalId() - 1);
    // A partly checked node is cleared (a view's click would check it).
    const int ideology = isFaction ? -1 : AIndex.row();
    const Qt::CheckState state = isFaction ? FactionState(faction) : FFactions[faction].Trades[ideology];
    // Clicking a partly checked node asks for Checked, but the value becomes false, so its flags
    // are cleared.
    const bool value = AValue.toInt() == Qt::Checked && state != Qt::PartiallyChecked;
    try {
        Push(FData, FItems, [&] { return new TSetFractionTradeCommand(FData, faction, ideology, value); });
    } catch (...) {
        Q_EMIT editFailed(std::current_exception());
        return false;
    }
    // Refreshed at once, so the boxes show the new state even while several items' change notices
    // are still queued.
    Refresh();
    return true;
}

Qt::ItemFlags TFractionTradeModel::flags(const QModelIndex &AIndex) const
{
    if (!AIndex.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    // Ideology rows are leaves; faction rows may have children.
    return AIndex.internalId() == 0 ? flags : flags | Qt::ItemNeverHasChildren;
}

// ---------------------------------------------------------------- traders

TTraderTradeModel::TTraderTradeModel(TMainData &AData, QObject *AParent)
    : QAbstractListModel(AParent)
    , FData(AData)
{
    FollowCurrentItem(
        FData, this, FSubscriptions, [this] { Changed(); }, [this] { Rebuild(); });
    Rebuild();
}

TTraderTradeModel::~TTraderTradeModel() = default;

void TTraderTradeModel::Rebuild()
{
    beginResetModel();
    // The rows are the data module's trader names, none without a project.
    FTraders = FData.IsProjectLoaded() ? FData.Traders() : QStringList();
    FTrades = QVector<Qt::CheckState>(FTraders.size(), Qt::Unchecked);
    endResetModel();
    Refresh();
}

void TTraderTradeModel::Refresh()
{
    const QVector<const TGoodsInfo *> items = ShownItems(FData, FItems);
    const auto &table = FData.TraderProducts();
    for (int t = 0; t < FTrades.size(); ++t) {
        const Qt::CheckState value =
            StateOf(items, [&](int AItem) { return t < table.size() && AItem < table[t].size() && table[t][AItem]; });
        if (FTrades[t] == value)
            continue;
        FTrades[t] = value;
        const QModelIndex row = index(t);
        Q_EMIT dataChanged(row, row, {Qt::CheckStateRole});
    }
}

void TTraderTradeModel::Changed()
{
    FollowChange(this, FItems, FRefreshQueued, [this] { Refresh(); });
}

void TTraderTradeModel::SetItems(const QStringList &AItems)
{
    if (AItems == FItems)
        return;
    FItems = AItems;
    Refresh();
}

int TTraderTradeModel::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : int(FTraders.size());
}

QVariant TTraderTradeModel::data(const QModelIndex &AIndex, int ARole) const
{
    if (!checkIndex(AIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    if (ARole == Qt::DisplayRole)
        return FTraders[AIndex.row()];
    if (ARole == Qt::CheckStateRole)
        return int(FTrades[AIndex.row()]);
    return QVariant();
}

bool TTraderTradeModel::setData(const QModelIndex &AIndex, const QVariant &AValue, int ARole)
{
    if (ARole != Qt::CheckStateRole ||
        !checkIndex(AIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        FData.ProductInfo() == nullptr)
        return false;
    const int trader = AIndex.row();
    // A partly checked trader is cleared, as a faction is.
    const bool value = AValue.toInt() == Qt::Checked && FTrades[trader] != Qt::PartiallyChecked;
    try {
        Push(FData, FItems, [&] { return new TSetTraderTradeCommand(FData, trader, value); });
    } catch (...) {
        Q_EMIT editFailed(std::current_exception());
        return false;
    }
    Refresh();
    return true;
}

Qt::ItemFlags TTraderTradeModel::flags(const QModelIndex &AIndex) const
{
    if (!AIndex.isValid())
        return Qt::NoItemFlags;
    // Every trader row is a checkable leaf.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

/*
 * Stores on each tree node the check state it had when last reported, and emits OnNodeStateChahged
 * only when itemChanged brings a different state. AddNode and Remember record the starting state
 * of new nodes, so adding a node never counts as a change.
 */
#include "windows/FixedControls.h"

namespace {

// The state a node had when last reported, kept on the node itself so it
// goes away with it.
constexpr int LastStateRole = Qt::UserRole + 0x7A51;

} // namespace

TTreeView::TTreeView(QWidget *AParent)
    : QTreeWidget(AParent)
{
    setHeaderHidden(true);
    // rowsInserted also covers nodes added by code other than AddNode.
    connect(model(), &QAbstractItemModel::rowsInserted, this, &TTreeView::Remember);
    connect(this, &QTreeWidget::itemChanged, this, &TTreeView::ItemChanged);
}

QTreeWidgetItem *TTreeView::AddNode(QTreeWidgetItem *AParent, const QString &AText, Qt::CheckState AState)
{
    auto *node = new QTreeWidgetItem(QStringList(AText));
    node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
    node->setCheckState(0, AState);
    node->setData(0, LastStateRole, int(AState));
    if (AParent)
        AParent->addChild(node);
    else
        addTopLevelItem(node);
    return node;
}

void TTreeView::Remember(const QModelIndex &AParent, int AFirst, int ALast)
{
    // Nodes added with a state: that state is the starting point, not a change.
    const QSignalBlocker block(this);
    QList<QTreeWidgetItem *> pending;
    for (int row = AFirst; row <= ALast; ++row)
        if (QTreeWidgetItem *node = itemFromIndex(model()->index(row, 0, AParent)))
            pending.append(node);
    // Children arrive with their parent in a single row insertion, so the whole subtree is walked.
    while (!pending.isEmpty()) {
        QTreeWidgetItem *node = pending.takeLast();
        if (!node->data(0, LastStateRole).isValid())
            node->setData(0, LastStateRole, int(node->checkState(0)));
        for (int i = 0; i < node->childCount(); ++i)
            pending.append(node->child(i));
    }
}

void TTreeView::ItemChanged(QTreeWidgetItem *AItem, int AColumn)
{
    if (AColumn != 0)
        return;
    const QVariant state = AItem->data(0, Qt::CheckStateRole);
    if (!state.isValid())
        return;
    // itemChanged also fires for changes to text and icon; an unchanged check state stops here.
    if (AItem->data(0, LastStateRole) == state.toInt())
        return;
    {
        // setData raises itemChanged again; with signals blocked, the state is stored without
        // recursion.
        const QSignalBlocker block(this);
        AItem->setData(0, LastStateRole, state.toInt());
    }
    Q_EMIT OnNodeStateChahged(AItem);
}

#pragma once

#include <QTreeWidget>

// A tree whose nodes carry check boxes with three states (unchecked, checked,
// partly checked) and that reports every change of a node's check state,
// whether the user clicked it or code set it; the node already holds its
// new state when OnNodeStateChahged is emitted. Other changes of a node (its
// text, its icon) are not reported.
class TTreeView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TTreeView(QWidget *AParent = nullptr);

    // A node with a check box in the first column, unchecked; under AParent,
    // or at the top when AParent is null.
    QTreeWidgetItem *AddNode(QTreeWidgetItem *AParent, const QString &AText,
                             Qt::CheckState AState = Qt::Unchecked);
    static Qt::CheckState NodeState(const QTreeWidgetItem *ANode) { return ANode->checkState(0); }
    static void SetNodeState(QTreeWidgetItem *ANode, Qt::CheckState AState) { ANode->setCheckState(0, AState); }

Q_SIGNALS:
    void OnNodeStateChahged(QTreeWidgetItem *ANode);

private:
    void Remember(const QModelIndex &AParent, int AFirst, int ALast);
    void ItemChanged(QTreeWidgetItem *AItem, int AColumn);
};

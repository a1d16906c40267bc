#pragma once

#include "support/ObserversList.h"

#include <QAbstractItemModel>
#include <QAbstractListModel>
#include <QStringList>
#include <QVector>

#include <exception>

class TMainData;

// Which faction under which ideology may trade the current item: one node
// per faction of the open scenario with a check box, its ideologies as
// checkable children; a faction whose ideologies differ is partly checked.
// Given several items (SetItems), it shows and edits them all: a node is
// partly checked where they differ, and a check set is one step for all.
// The names are taken when a project is loaded, the checks follow the
// current item and the announced changes of its trade flags, each change
// told for exactly the nodes whose check changed. A check set by a view
// edits the flags through the edit history. Reads nothing of the project
// while a view paints, so a load on another thread cannot pull it away.
class TFractionTradeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit TFractionTradeModel(TMainData &AData, QObject *AParent = nullptr);
    ~TFractionTradeModel() override;

    QModelIndex index(int ARow, int AColumn, const QModelIndex &AParent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &AIndex) const override;
    int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &AIndex, const QVariant &AValue, int ARole = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &AIndex) const override;
    // The items shown and edited, by identificator: with fewer than two,
    // the current item.
    void SetItems(const QStringList &AItems);

Q_SIGNALS:
    // An edit through setData was refused; the flags are as they were.
    void editFailed(std::exception_ptr AError);

private:
    void Rebuild();
    void Refresh();
    void Changed();
    Qt::CheckState FactionState(int AFaction) const;

    struct TFaction {
        QString Name;
        QString Tip;
        QVector<Qt::CheckState> Trades; // per ideology, for the items shown
    };
    TMainData &FData;
    QStringList FItems;
    bool FRefreshQueued = false;
    QVector<TFaction> FFactions;
    QStringList FIdeologies;
    QStringList FIdeologyTips;
    TSubscriptions FSubscriptions;
};

// Which trader may trade the current item: one checkable row per trader of
// the data module, following the current item (or the items given) as the
// faction tree does.
class TTraderTradeModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TTraderTradeModel(TMainData &AData, QObject *AParent = nullptr);
    ~TTraderTradeModel() override;

    int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &AIndex, const QVariant &AValue, int ARole = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &AIndex) const override;
    void SetItems(const QStringList &AItems);

Q_SIGNALS:
    void editFailed(std::exception_ptr AError);

private:
    void Rebuild();
    void Refresh();
    void Changed();

    TMainData &FData;
    QStringList FItems;
    bool FRefreshQueued = false;
    QStringList FTraders;
    QVector<Qt::CheckState> FTrades;
    TSubscriptions FSubscriptions;
};

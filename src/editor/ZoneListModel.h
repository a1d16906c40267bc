#pragma once

#include "support/ObserversList.h"

#include <QAbstractListModel>

#include <atomic>

class TMainData;
class TMapPictures;
class TZoneInfo;

// The zones of the open project as the map window lists them: row k - 1 is
// zone k, as many rows as the map shows zones. A line is made when a view
// asks for it. It follows the data module's zone announcements: a changed
// icon position repaints that row alone; a new zone count, map or project
// starts the rows afresh. Announcements from another thread (a load) first
// empty the list on the main thread and fill it again once the pictures
// are replaced, so a view never reads zones a load is replacing.
class TZoneListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    TZoneListModel(TMainData &AData, TMapPictures &APictures, QObject *AParent = nullptr);
    ~TZoneListModel() override;

    int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &AIndex) const override;

    // The row of the current zone, -1 when none is shown.
    int CurrentRow() const;
    // The line of AZone: its number and icon position.
    static QString ZoneLine(const TZoneInfo &AZone);

private:
    void Reset();
    void Changed(int ARow, const QString &AField);
    // Empties the list on the main thread before the zones change.
    void Suspend();

    TMainData &FData;
    TMapPictures &FPictures;
    // The rows the views were told of.
    int FRows = 0;
    std::atomic<bool> FSuspended {false};
    TSubscriptions FSubscriptions;
};

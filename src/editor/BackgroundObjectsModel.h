#pragma once

#include "support/ObserversList.h"

#include <QAbstractListModel>

#include <atomic>

class TMapPictures;

// The background objects of the shown map, one row per entry of the
// pictures ("X: %d; Y: %d; %s"), following the pictures' announcements:
// entries added, deleted, moved or given another picture change their rows
// alone; replaced pictures start the rows afresh. A replacement on another
// thread empties the list on the main thread first.
class TBackgroundObjectsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TBackgroundObjectsModel(TMapPictures &APictures, QObject *AParent = nullptr);
    ~TBackgroundObjectsModel() override;

    int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &AIndex) const override;

private:
    bool OnOwnThread() const;
    void Reset();
    int Entries() const;

    TMapPictures &FPictures;
    int FRows = 0;
    bool FChanging = false; // a run of rows begun
    std::atomic<bool> FSuspended {false};
    TSubscriptions FSubscriptions;
};

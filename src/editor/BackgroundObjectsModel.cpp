/*
 * Presents each background object of a TMapPictures as one list row and keeps the rows in step
 * through the pictures' Events. FRows is the row count the views know. It follows the insert and
 * remove runs announced on the model's thread, and a reset rebuilds it when a run does not fit.
 * While a replacement runs, the model is suspended with zero rows; the Replaced event then resets
 * it on its own thread.
 */
#include "editor/BackgroundObjectsModel.h"

#include "editor/MapPictures.h"
#include "support/MainThread.h"

#include <QMetaObject>
#include <QThread>

TBackgroundObjectsModel::TBackgroundObjectsModel(TMapPictures &APictures, QObject *AParent)
    : QAbstractListModel(AParent)
    , FPictures(APictures)
    , FRows(Entries())
{
    TMapPicturesEvents &events = FPictures.Events;
    FSubscriptions += events.Replacing.Subscribe([this] {
        if (FSuspended)
            return;
        // Runs synchronously, so the views hold no rows before the entries are replaced on the
        // other thread.
        RunOnMainThreadSync([this] {
            FSuspended = true;
            beginResetModel();
            FRows = 0;
            endResetModel();
        });
    });
    FSubscriptions += events.Replaced.Subscribe([this] {
        if (OnOwnThread())
            Reset();
        else
            QMetaObject::invokeMethod(this, [this] { Reset(); }, Qt::QueuedConnection);
    });
    // The edits come on the main thread; a run that does not fit the rows
    // the views have (a reset still queued) starts them afresh instead.
    const auto begin = [this](bool AInsert, int AFirst, int ACount) {
        if (!OnOwnThread() || FSuspended)
            return;
        // A run must lie within the known rows. With FRows at 3, inserting at 3 fits, but removing
        // 2 rows from row 2 does not.
        FChanging = ACount > 0 && AFirst >= 0 && (AInsert ? AFirst <= FRows : AFirst + ACount <= FRows);
        if (!FChanging)
            return;
        if (AInsert)
            beginInsertRows(QModelIndex(), AFirst, AFirst + ACount - 1);
        else
            beginRemoveRows(QModelIndex(), AFirst, AFirst + ACount - 1);
    };
    const auto end = [this](bool AInsert, int ACount) {
        if (!OnOwnThread() || FSuspended)
            return;
        // A run that did not fit is settled by rebuilding every row from the entries.
        if (!FChanging) {
            Reset();
            return;
        }
        FChanging = false;
        // FRows changes before the end call, so views that ask for the count during it see the new
        // total.
        FRows += AInsert ? ACount : -ACount;
        if (AInsert)
            endInsertRows();
        else
            endRemoveRows();
    };
    FSubscriptions += events.ObjectsInserting.Subscribe([begin](int AFirst, int ACount) { begin(true, AFirst, ACount); });
    FSubscriptions += events.ObjectsInserted.Subscribe([end](int, int ACount) { end(true, ACount); });
    FSubscriptions += events.ObjectsRemoving.Subscribe([begin](int AFirst, int ACount) { begin(false, AFirst, ACount); });
    FSubscriptions += events.ObjectsRemoved.Subscribe([end](int, int ACount) { end(false, ACount); });
    FSubscriptions += events.ObjectChanged.Subscribe([this](int ARow) {
        if (OnOwnThread() && !FSuspended && ARow >= 0 && ARow < FRows) {
            const QModelIndex changed = index(ARow);
            Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole});
        }
    });
}

TBackgroundObjectsModel::~TBackgroundObjectsModel() = default;

bool TBackgroundObjectsModel::OnOwnThread() const
{
    return QThread::currentThread() == thread();
}

int TBackgroundObjectsModel::Entries() const
{
    return int(FPictures.BackgroundObjects().size());
}

void TBackgroundObjectsModel::Reset()
{
    beginResetModel();
    FRows = Entries();
    // Clears the suspension, so events are passed on again from here on.
    FSuspended = false;
    endResetModel();
}

int TBackgroundObjectsModel::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : FRows;
}

QVariant TBackgroundObjectsModel::data(const QModelIndex &AIndex, int ARole) const
{
    if (ARole != Qt::DisplayRole ||
        !checkIndex(AIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const auto &entries = FPictures.BackgroundObjects();
    // Also checked against the entries, since FRows may briefly differ from them.
    return size_t(AIndex.row()) < entries.size() ? entries[size_t(AIndex.row())]->GetTitle() : QVariant();
}

Qt::ItemFlags TBackgroundObjectsModel::flags(const QModelIndex &AIndex) const
{
    if (!AIndex.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

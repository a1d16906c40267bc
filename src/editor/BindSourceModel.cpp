/*
 * Shows a bind source's records in Qt item views as a flat, read-only table whose columns are the
 * named fields the source knows. The constructor subscribes to the source's notifications. Each
 * handler first checks the thread, then either resets the model or brackets a run of inserted or
 * removed rows. FRows holds the row count the views were last told, and FChange holds the run that
 * has begun but not yet ended. The two must stay in step with the begin/end calls made to
 * QAbstractTableModel.
 */
#include "editor/BindSourceModel.h"

#include <QMetaObject>
#include <QThread>

TBindSourceModel::TBindSourceModel(TBindSourceAdapter &ASource, const QStringList &AFields, QObject *AParent)
    : QAbstractTableModel(AParent)
    , FSource(ASource)
{
    // Names the source does not know are skipped, so there can be fewer columns than AFields. A
    // name given twice makes two columns, and ColumnOf finds only the first of them.
    for (const QString &name : AFields)
        if (const TBindFieldTable::TField *field = ASource.Fields().Field(name))
            FColumns.append(field);
    FRows = SourceRows();
    auto reset = [this] {
        if (OnOwnThread())
            Reset();
    };
    // Opening or closing replaces the whole row set, so both go through a full reset.
    FSubscriptions += ASource.AfterOpen.Subscribe(reset);
    FSubscriptions += ASource.AfterClose.Subscribe(reset);
    FSubscriptions += ASource.RowsInserting.Subscribe([this](int AFirst, int ACount) {
        if (OnOwnThread())
            Begin(true, AFirst, ACount);
    });
    FSubscriptions += ASource.RowsInserted.Subscribe([this](int, int) {
        if (OnOwnThread())
            End(true);
    });
    FSubscriptions += ASource.RowsRemoving.Subscribe([this](int AFirst, int ACount) {
        if (OnOwnThread())
            Begin(false, AFirst, ACount);
    });
    FSubscriptions += ASource.RowsRemoved.Subscribe([this](int, int) {
        if (OnOwnThread())
            End(false);
    });
    FSubscriptions += ASource.RowRunsBegin.Subscribe([this](int ARuns) {
        // This only applies when a step has more runs than FMaxRowRuns, which never happens with
        // the default of the int maximum. For example, with SetMaxRowRuns(10), a step of 12 runs
        // becomes one reset. An open run or a reset already under way keeps the single run path.
        if (OnOwnThread() && ARuns > FMaxRowRuns && FChange == 0 && !FReplacing) {
            beginResetModel();
            FReplacing = true;
        }
    });
    FSubscriptions += ASource.RowRunsEnd.Subscribe([this] {
        if (OnOwnThread() && FReplacing) {
            // FRows is read again before endResetModel, so the views ask for the new count.
            FReplacing = false;
            FChange = 0;
            FRows = SourceRows();
            endResetModel();
        }
    });
    FSubscriptions += ASource.RecordChanged.Subscribe([this](int ARow, const QString &AField) {
        if (OnOwnThread())
            Changed(ARow, AField);
    });
}

TBindSourceModel::~TBindSourceModel() = default;

bool TBindSourceModel::OnOwnThread()
{
    if (QThread::currentThread() == thread())
        return true;
    // The notification is dropped, and a queued full reset rereads the source on the model's
    // thread. Because this is the context object, the call is not delivered once the model is
    // destroyed.
    QMetaObject::invokeMethod(this, [this] { Reset(); }, Qt::QueuedConnection);
    return false;
}

int TBindSourceModel::SourceRows() const
{
    return FSource.Active() ? FSource.ItemCount() : 0;
}

void TBindSourceModel::Reset()
{
    if (FReplacing) // the reset under way reads the source when it ends
        return;
    beginResetModel();
    FChange = 0;
    FRows = SourceRows();
    endResetModel();
}

void TBindSourceModel::Begin(bool AInsert, int AFirst, int ACount)
{
    if (FReplacing)
        return;
    // Rows the views do not have, or a change begun and not ended: start afresh.
    const bool fits = ACount > 0 && AFirst >= 0 && (AInsert ? AFirst <= FRows : AFirst + ACount <= FRows);
    if (!fits || FChange != 0) {
        Reset();
        return;
    }
    // The sign records the direction, so End can check that it matches.
    FChange = AInsert ? ACount : -ACount;
    if (AInsert)
        beginInsertRows(QModelIndex(), AFirst, AFirst + ACount - 1);
    else
        beginRemoveRows(QModelIndex(), AFirst, AFirst + ACount - 1);
}

void TBindSourceModel::End(bool AInsert)
{
    if (FReplacing)
        return;
    // An end with no begun run, or one in the other direction, cannot be passed on, so the views
    // start afresh.
    if (FChange == 0 || (FChange > 0) != AInsert) {
        Reset();
        return;
    }
    FRows += FChange;
    FChange = 0;
    if (AInsert)
        endInsertRows();
    else
        endRemoveRows();
    if (FRows != SourceRows()) // something else happened too
        Reset();
}

void TBindSourceModel::Changed(int ARow, const QString &AField)
{
    // Rows the source has but the views were not told of are ignored; a later reset covers them.
    if (FReplacing || ARow < 0 || ARow >= FRows)
        return;
    const int column = ColumnOf(AField);
    if (column >= 0)
        Q_EMIT dataChanged(index(ARow, column), index(ARow, column));
}

int TBindSourceModel::ColumnOf(const QString &AField) const
{
    for (int i = 0; i < FColumns.size(); ++i)
        if (FColumns[i]->Name.compare(AField, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TBindSourceModel::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : FRows;
}

int TBindSourceModel::columnCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : int(FColumns.size());
}

QVariant TBindSourceModel::data(const QModelIndex &AIndex, int ARole) const
{
    // Rejects indexes from another model, indexes out of range, and child indexes.
    if (!checkIndex(AIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const TBindFieldTable::TField *field = FColumns[AIndex.column()];
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        // A queued reset may not have come yet: rows the source no longer has read as empty.
        const void *record = FSource.Active() ? FSource.ItemAt(AIndex.row()) : nullptr;
        return record ? field->Get(record) : QVariant();
    }
    case Qt::TextAlignmentRole:
        // Int fields are right-aligned; every other type keeps the view's default alignment.
        return field->Type == QMetaType::Int ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return QVariant();
    }
}

QVariant TBindSourceModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    // Vertical headers and sections past the last column use the base class's texts.
    if (AOrientation != Qt::Horizontal || ASection < 0 || ASection >= FColumns.size())
        return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
    if (ARole == Qt::DisplayRole)
        return FColumns[ASection]->Caption();
    return QVariant();
}

Qt::ItemFlags TBindSourceModel::flags(const QModelIndex &AIndex) const
{
    if (!AIndex.isValid())
        return Qt::NoItemFlags;
    // ItemIsEditable is never set, so views cannot start editing a cell.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

#include "editor/BindSourceModel.h"

#include <QMetaObject>
#include <QThread>

TBindSourceModel::TBindSourceModel(TBindSourceAdapter &ASource, const QStringList &AFields, QObject *AParent)
    : QAbstractTableModel(AParent)
    , FSource(ASource)
{
    for (const QString &name : AFields)
        if (const TBindFieldTable::TField *field = ASource.Fields().Field(name))
            FColumns.append(field);
    FRows = SourceRows();
    auto reset = [this] {
        if (OnOwnThread())
            Reset();
    };
    FSubscriptions += ASource.AfterOpen.Subscribe(reset);
    FSubscriptions += ASource.AfterClose.Subscribe(reset);
    FSubscriptions += ASource.RowInserted.Subscribe([this](int ARow) {
        if (OnOwnThread())
            Inserted(ARow);
    });
    FSubscriptions += ASource.RowRemoved.Subscribe([this](int ARow) {
        if (OnOwnThread())
            Removed(ARow);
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
    QMetaObject::invokeMethod(this, [this] { Reset(); }, Qt::QueuedConnection);
    return false;
}

int TBindSourceModel::SourceRows() const
{
    return FSource.Active() ? FSource.ItemCount() : 0;
}

void TBindSourceModel::Reset()
{
    beginResetModel();
    FRows = SourceRows();
    endResetModel();
}

void TBindSourceModel::Inserted(int ARow)
{
    // One row more than the views know of, or something else happened too.
    if (ARow < 0 || ARow > FRows || SourceRows() != FRows + 1) {
        Reset();
        return;
    }
    beginInsertRows(QModelIndex(), ARow, ARow);
    FRows = SourceRows();
    endInsertRows();
}

void TBindSourceModel::Removed(int ARow)
{
    if (ARow < 0 || ARow >= FRows || SourceRows() != FRows - 1) {
        Reset();
        return;
    }
    beginRemoveRows(QModelIndex(), ARow, ARow);
    FRows = SourceRows();
    endRemoveRows();
}

void TBindSourceModel::Changed(int ARow, const QString &AField)
{
    if (ARow < 0 || ARow >= FRows)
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
        return field->Type == QMetaType::Int ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return QVariant();
    }
}

QVariant TBindSourceModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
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
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

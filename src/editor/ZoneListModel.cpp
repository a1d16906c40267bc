#include "editor/ZoneListModel.h"

#include "editor/MainData.h"
#include "editor/MapPainter.h"
#include "editor/MapPictures.h"
#include "support/MainThread.h"

#include <QMetaObject>
#include <QThread>

TZoneListModel::TZoneListModel(TMainData &AData, TMapPictures &APictures, QObject *AParent)
    : QAbstractListModel(AParent)
    , FData(AData)
    , FPictures(APictures)
{
    FRows = TMapPainter::ZonesShown(FPictures);
    const auto structural = [this] {
        if (QThread::currentThread() != thread())
            Suspend();
        else if (!FSuspended)
            Reset();
        // Suspended: the map is being replaced and the view still points
        // into the old one; the pictures' announcement fills the list.
    };
    // Before the zones go (closing, a load, another map): nothing may read them.
    FSubscriptions += FData.OnBeforeProjectLoaded.Subscribe([this] { Suspend(); });
    FSubscriptions += FData.OnBeforeMapReplaced.Subscribe([this] { Suspend(); });
    FSubscriptions += FData.pbsZoneInfo.AfterClose.Subscribe(structural);
    FSubscriptions += FData.pbsZoneInfo.AfterOpen.Subscribe(structural);
    FSubscriptions += FPictures.Events.Replaced.Subscribe([this] {
        if (QThread::currentThread() == thread())
            Reset();
        else // the zones stay as they are now until the next announcement
            QMetaObject::invokeMethod(this, [this] { Reset(); }, Qt::QueuedConnection);
    });
    FSubscriptions += FData.pbsZoneInfo.RecordChanged.Subscribe([this](int ARow, const QString &AField) {
        if (QThread::currentThread() == thread())
            Changed(ARow, AField);
    });
}

TZoneListModel::~TZoneListModel() = default;

void TZoneListModel::Reset()
{
    beginResetModel();
    FRows = TMapPainter::ZonesShown(FPictures);
    FSuspended = false;
    endResetModel();
}

void TZoneListModel::Suspend()
{
    // Once empty, the list stays so until it is filled on its own thread.
    if (FSuspended)
        return;
    RunOnMainThreadSync([this] {
        FSuspended = true;
        if (FRows == 0)
            return;
        beginResetModel();
        FRows = 0;
        endResetModel();
    });
}

void TZoneListModel::Changed(int ARow, const QString &AField)
{
    // "" stands for any field of the record.
    if (ARow < 0 || ARow >= FRows ||
        !(AField.isEmpty() || AField.compare(QLatin1String("Position"), Qt::CaseInsensitive) == 0))
        return;
    const QModelIndex changed = index(ARow);
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole});
}

int TZoneListModel::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : FRows;
}

QVariant TZoneListModel::data(const QModelIndex &AIndex, int ARole) const
{
    if (ARole != Qt::DisplayRole ||
        !checkIndex(AIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const TScenarioInfo *scenario = FData.Scenario();
    if (scenario == nullptr || AIndex.row() >= scenario->GetZonesList().size())
        return QVariant();
    return ZoneLine(*scenario->GetZonesList()[AIndex.row()]);
}

Qt::ItemFlags TZoneListModel::flags(const QModelIndex &AIndex) const
{
    if (!AIndex.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

int TZoneListModel::CurrentRow() const
{
    const TZoneInfo *zone = FData.ZoneInfo();
    return zone && zone->ID() <= FRows ? zone->ID() - 1 : -1;
}

QString TZoneListModel::ZoneLine(const TZoneInfo &AZone)
{
    return QString::asprintf("%2d: %d - %d", AZone.ID(), AZone.FPosition.x(), AZone.FPosition.y());
}

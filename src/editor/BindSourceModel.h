#pragma once

#include "editor/BindSource.h"
#include "support/ObserversList.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

#include <limits>

// The records of a bind source as a read-only table for item views: one row
// per shown record, one column per field named, captions from the fields'
// titles. It follows the source's opening, closing, inserted and removed
// rows and changed fields; it never changes the source (the view's choice
// of a current row is the window's to pass on). Number fields are numbers
// (a sorting proxy orders them as such). The source must outlive the model.
class TBindSourceModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    TBindSourceModel(TBindSourceAdapter &ASource, const QStringList &AFields, QObject *AParent = nullptr);
    ~TBindSourceModel() override;

    int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &AIndex) const override;

    TBindSourceAdapter &Source() const { return FSource; }
    // Column of field AField, or -1 (letter case ignored).
    int ColumnOf(const QString &AField) const;
    // A step of more than ARuns runs of rows reaches the views as one reset
    // (by default every run is passed on). For views over thousands of rows
    // a reset is cheaper than many runs, each of which makes them walk their
    // rows; a sorting proxy, though, sorts everything again after a reset.
    void SetMaxRowRuns(int ARuns) { FMaxRowRuns = ARuns; }

private:
    // Notifications may come from a loading thread; the model changes only
    // on its own thread, so those become a queued reset.
    bool OnOwnThread();
    void Reset();
    // A run of rows begins to come (AInsert) or go, and has come or gone.
    void Begin(bool AInsert, int AFirst, int ACount);
    void End(bool AInsert);
    void Changed(int ARow, const QString &AField);
    int SourceRows() const;

    TBindSourceAdapter &FSource;
    QVector<const TBindFieldTable::TField *> FColumns;
    // The rows the views were told of (the source may run ahead of them).
    int FRows = 0;
    int FChange = 0; // rows of the change begun: more when coming, less when going
    int FMaxRowRuns = std::numeric_limits<int>::max();
    bool FReplacing = false; // a reset begun for a step of many runs
    TSubscriptions FSubscriptions;
};

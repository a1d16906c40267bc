#pragma once

#include "support/ObserversList.h"
#include "support/Problems.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QVector>

class TScenarioInfo;

// The problems of the open scenario as a table: those of the load-error
// list, followed as it grows and is cleared, then the findings of the last
// run of the scenario checks. Columns: severity, code, message, file, line.
class TProblemsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum TColumn { pcSeverity, pcCode, pcMessage, pcFile, pcLine, pcColumnCount };
    enum TRole {
        SeverityRole = Qt::UserRole + 1, // TProblemSeverity
        SortRole,                        // what the columns sort by (numbers for the severity and line)
    };

    explicit TProblemsModel(QObject *AParent = nullptr);

    int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;

    const TProblem &Problem(int ARow) const;
    QVector<TProblem> Problems() const;
    // Runs the scenario checks on AScenario (as it is now, not read again)
    // and shows their findings in place of the last run's; nullptr drops them.
    void CheckAgain(const TScenarioInfo *AScenario);
    void SetCheckProblems(const QVector<TProblem> &AProblems);

private:
    void Added(const TProblem &AProblem);
    void Cleared();

    QVector<TProblem> FLoaded;
    QVector<TProblem> FChecked;
    TSubscriptions FSubscriptions;
};

// The problems shown: those whose code, message or file holds the text (any
// letter case) and, when one is chosen, of one severity; sorted by the
// model's SortRole.
class TProblemsFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TProblemsFilter(QObject *AParent = nullptr);

    void SetText(const QString &AText);
    // -1 for every severity, else a TProblemSeverity.
    void SetSeverity(int ASeverity);

protected:
    bool filterAcceptsRow(int ASourceRow, const QModelIndex &ASourceParent) const override;

private:
    QString FText;
    int FSeverity = -1;
};

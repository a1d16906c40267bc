/*
 * Presents problems as a table model, plus a filter proxy for the problems view. Rows are two
 * lists back to back. First come the load's problems, copied from the load-error list at
 * construction and kept in step through its added and cleared notifications. After them come the
 * findings of the last scenario check. Each change is wrapped in the model's begin and end calls
 * for its exact row range so that views keep their selection and order. The proxy reads the
 * model's roles: SeverityRole for the severity choice, the display text of three columns for the
 * search, and SortRole for ordering.
 */
#include "editor/ProblemsModel.h"

#include "editor/EditorTexts.h"
#include "editor/ProblemFormats.h"
#include "editor/ScenarioChecks.h"
#include "support/Global.h"

namespace {

// The file as a modder names it: below ":active:\" when it lies there.
QString ShownFile(const TProblemPlace &APlace)
{
    const QString active = QStringLiteral(":active:\\");
    // Only the backslash form of the prefix is removed, in any letter case. For example,
    // ":active:\map\map.ini" shows as "map\map.ini".
    return APlace.File.startsWith(active, Qt::CaseInsensitive) ? APlace.File.mid(active.size()) : APlace.File;
}

} // namespace

TProblemsModel::TProblemsModel(QObject *AParent)
    : QAbstractTableModel(AParent)
{
    TLoadErrorList &list = TLoadErrorList::Instance();
    // Problems already listed are copied. Later ones arrive through Added, and a clear arrives
    // through Cleared.
    FLoaded = list.Problems();
    FSubscriptions += list.OnAdded.Subscribe([this](const TProblem &AProblem) { Added(AProblem); });
    FSubscriptions += list.OnCleared.Subscribe([this] { Cleared(); });
}

int TProblemsModel::rowCount(const QModelIndex &AParent) const
{
    // As a flat table, only the invisible root has children.
    return AParent.isValid() ? 0 : int(FLoaded.size() + FChecked.size());
}

int TProblemsModel::columnCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : pcColumnCount;
}

const TProblem &TProblemsModel::Problem(int ARow) const
{
    // With 3 loaded problems, row 4 is FChecked[1]. There is no bounds check, so ARow must be
    // below rowCount.
    return ARow < FLoaded.size() ? FLoaded[ARow] : FChecked[ARow - FLoaded.size()];
}

QVector<TProblem> TProblemsModel::Problems() const
{
    return FLoaded + FChecked;
}

QVariant TProblemsModel::data(const QModelIndex &AIndex, int ARole) const
{
    // Indexes of another model, or outside the table, are rejected before Problem is reached.
    if (!checkIndex(AIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const TProblem &problem = Problem(AIndex.row());
    if (ARole == SeverityRole)
        return int(problem.Severity);
    if (ARole == Qt::ToolTipRole) {
        if (AIndex.column() == pcFile)
            return problem.Place.Path.isEmpty() ? problem.Place.File : problem.Place.Path;
        if (AIndex.column() == pcMessage)
            return problem.Message;
        return QVariant();
    }
    if (ARole == SortRole) {
        if (AIndex.column() == pcSeverity)
            return int(problem.Severity);
        if (AIndex.column() == pcLine)
            return problem.Place.Line;
        // Other columns sort by their lower-cased display text, so codes and files sort in any
        // letter case. Lines sort as numbers, with unknown lines (0) first.
        return data(AIndex, Qt::DisplayRole).toString().toLower();
    }
    if (ARole != Qt::DisplayRole)
        return QVariant();
    switch (AIndex.column()) {
    case pcSeverity:
        // Only whether the severity is a warning is passed, so every other severity shows the same
        // text.
        return EditorTexts::ProblemSeverityText(problem.Severity == psWarning);
    case pcCode:
        return problem.Code;
    case pcMessage:
        return SingleLine(problem.Message);
    case pcFile:
        return ShownFile(problem.Place);
    case pcLine:
        // An unknown line shows an empty cell rather than 0.
        return problem.Place.Line > 0 ? QVariant(problem.Place.Line) : QVariant();
    default:
        return QVariant();
    }
}

QVariant TProblemsModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    // Vertical headers and other roles get the base class's defaults.
    if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole)
        return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
    switch (ASection) {
    case pcSeverity:
        return EditorTexts::ProblemSeverityColumn();
    case pcCode:
        return EditorTexts::ProblemCodeColumn();
    case pcMessage:
        return EditorTexts::ProblemMessageColumn();
    case pcFile:
        return EditorTexts::ProblemFileColumn();
    case pcLine:
        return EditorTexts::ProblemLineColumn();
    default:
        return QVariant();
    }
}

void TProblemsModel::CheckAgain(const TScenarioInfo *AScenario)
{
    // Without a scenario the findings are emptied rather than kept.
    SetCheckProblems(AScenario ? RunScenarioChecks(*AScenario) : QVector<TProblem>());
}

void TProblemsModel::SetCheckProblems(const QVector<TProblem> &AProblems)
{
    const int first = int(FLoaded.size());
    // Removal and insertion are done as two steps, each only when its range is non-empty; an empty
    // list would give a last row below the first. Checked rows always start right after the loaded
    // ones.
    if (!FChecked.isEmpty()) {
        beginRemoveRows(QModelIndex(), first, first + int(FChecked.size()) - 1);
        FChecked.clear();
        endRemoveRows();
    }
    if (!AProblems.isEmpty()) {
        beginInsertRows(QModelIndex(), first, first + int(AProblems.size()) - 1);
        FChecked = AProblems;
        endInsertRows();
    }
}

void TProblemsModel::Added(const TProblem &AProblem)
{
    // The load's problems come before the checks' findings.
    const int row = int(FLoaded.size());
    // The row goes at the end of the loaded rows, before any checked rows, which move down by one.
    beginInsertRows(QModelIndex(), row, row);
    FLoaded.append(AProblem);
    endInsertRows();
}

void TProblemsModel::Cleared()
{
    // A new load: the last checks were of the scenario before.
    beginResetModel();
    FLoaded.clear();
    FChecked.clear();
    endResetModel();
}

TProblemsFilter::TProblemsFilter(QObject *AParent)
    : QSortFilterProxyModel(AParent)
{
    // Sorting by SortRole gives numeric order for severity and line, instead of the order of their
    // display text.
    setSortRole(TProblemsModel::SortRole);
}

void TProblemsFilter::SetText(const QString &AText)
{
    // An unchanged value skips invalidateFilter, which runs filterAcceptsRow again on every row.
    if (AText == FText)
        return;
    FText = AText;
    invalidateFilter();
}

void TProblemsFilter::SetSeverity(int ASeverity)
{
    // The same check as SetText: an unchanged severity does not filter the rows again.
    if (ASeverity == FSeverity)
        return;
    FSeverity = ASeverity;
    invalidateFilter();
}

bool TProblemsFilter::filterAcceptsRow(int ASourceRow, const QModelIndex &ASourceParent) const
{
    const QAbstractItemModel *model = sourceModel();
    const QModelIndex severity = model->index(ASourceRow, TProblemsModel::pcSeverity, ASourceParent);
    // The severity test runs first and reads the number through SeverityRole, not the translated
    // text.
    if (FSeverity >= 0 && severity.data(TProblemsModel::SeverityRole).toInt() != FSeverity)
        return false;
    const QString text = FText.trimmed();
    // Blank text, or text of spaces only, shows every row of the chosen severity.
    if (text.isEmpty())
        return true;
    // The search runs on display text, so the message is matched as flattened to one line and the
    // file without its ":active:\" prefix.
    for (int column : {int(TProblemsModel::pcCode), int(TProblemsModel::pcMessage), int(TProblemsModel::pcFile)})
        if (model->index(ASourceRow, column, ASourceParent).data().toString().contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

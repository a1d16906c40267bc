/*
 * Shows the load and check problems in a table that sorts by any column and filters by text and
 * severity. Problems live in TProblemsModel. TProblemsFilter narrows them and TSeverityIcons adds
 * the severity icon on top, and the table shows that top proxy, so view rows are mapped back
 * through the filter by ProblemAt. SetData supplies the scenario that CheckAgain checks and
 * GoToCause resolves targets against; with no data or no loaded project, checking is skipped and
 * its button is disabled. Moving the current row shows that problem's file below the table, and
 * the folder button opens its folder.
 */
#include "windows/TfErrorsList.h"

#include "editor/MainData.h"
#include "editor/MainDataNotifier.h"
#include "editor/ProblemFormats.h"
#include "editor/ProblemTargets.h"
#include "editor/ProblemsModel.h"
#include "windows/Accessibility.h"
#include "windows/UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The severity column's icon, which only a widget's style can give.
class TSeverityIcons : public QIdentityProxyModel
{
public:
    // The style is only borrowed, not owned; the constructor passes the window's own style.
    TSeverityIcons(QStyle *AStyle, QObject *AParent) : QIdentityProxyModel(AParent), FStyle(AStyle) {}

    QVariant data(const QModelIndex &AIndex, int ARole) const override
    {
        // Only the icon of the severity column is replaced: psWarning gets the warning icon and
        // any other severity gets the critical one. Every other role and column passes through
        // unchanged.
        if (ARole == Qt::DecorationRole && AIndex.column() == TProblemsModel::pcSeverity)
            return FStyle->standardIcon(AIndex.data(TProblemsModel::SeverityRole).toInt() == psWarning
                                            ? QStyle::SP_MessageBoxWarning
                                            : QStyle::SP_MessageBoxCritical);
        return QIdentityProxyModel::data(AIndex, ARole);
    }

private:
    QStyle *FStyle;
};

} // namespace

TfErrorsList::TfErrorsList(QWidget *AParent)
    : QWidget(AParent, Qt::Window)
{
    setObjectName(QStringLiteral("fErrorsList"));
    setWindowTitle(tr("Список ошибок загрузки"));
    setAccessibleName(windowTitle());
    resize(635, 299);

    FModel = new TProblemsModel(this);
    FFilter = new TProblemsFilter(this);
    FFilter->setSourceModel(FModel);
    // Icons sit above the filter as an identity proxy, so a table row number equals the filter's
    // row number; ProblemAt relies on this.
    auto *icons = new TSeverityIcons(style(), this);
    icons->setSourceModel(FFilter);

    eFilter = new QLineEdit(this);
    eFilter->setObjectName(QStringLiteral("eFilter"));
    eFilter->setAccessibleName(tr("Filter"));
    eFilter->setPlaceholderText(tr("Filter by code, message or file"));
    eFilter->setClearButtonEnabled(true);
    // The clear button that setClearButtonEnabled adds is a QToolButton child of the line edit,
    // found here only to give it a name.
    for (QToolButton *button : eFilter->findChildren<QToolButton *>())
        button->setAccessibleName(tr("Clear"));
    cbSeverity = new QComboBox(this);
    cbSeverity->setObjectName(QStringLiteral("cbSeverity"));
    cbSeverity->setAccessibleName(tr("Severity"));
    // Item data -1 stands for both severities and the others carry the TProblemSeverity value; the
    // handler passes the data straight to SetSeverity.
    cbSeverity->addItem(tr("Errors and warnings"), -1);
    cbSeverity->addItem(tr("Errors"), int(psError));
    cbSeverity->addItem(tr("Warnings"), int(psWarning));
    btnCheckAgain = new QPushButton(tr("Check again"), this);
    btnCheckAgain->setObjectName(QStringLiteral("btnCheckAgain"));
    btnCheckAgain->setToolTip(tr("Run the scenario checks on the open scenario again (F5)"));

    lstProblems = new QTableView(this);
    lstProblems->setObjectName(QStringLiteral("lstProblems"));
    lstProblems->setAccessibleName(tr("Problems"));
    lstProblems->setModel(icons);
    lstProblems->setSortingEnabled(true);
    // Report order until the user sorts by a column.
    lstProblems->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    lstProblems->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstProblems->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstProblems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstProblems->setWordWrap(false);
    lstProblems->verticalHeader()->hide();
    lstProblems->setCornerButtonEnabled(false);
    for (QAbstractButton *corner : lstProblems->findChildren<QAbstractButton *>())
        corner->setAccessibleName(tr("Select all"));
    lstProblems->verticalHeader()->setAccessibleName(tr("Rows"));
    lstProblems->horizontalHeader()->setAccessibleName(tr("Columns"));
    lstProblems->horizontalHeader()->setStretchLastSection(false);
    // The message column takes all spare width while the others keep the fixed widths below.
    lstProblems->horizontalHeader()->setSectionResizeMode(TProblemsModel::pcMessage, QHeaderView::Stretch);
    lstProblems->setColumnWidth(TProblemsModel::pcSeverity, 90);
    lstProblems->setColumnWidth(TProblemsModel::pcCode, 150);
    lstProblems->setColumnWidth(TProblemsModel::pcFile, 160);
    lstProblems->setColumnWidth(TProblemsModel::pcLine, 50);

    lblPath = new QLabel(this);
    lblPath->setObjectName(QStringLiteral("lblPath"));
    lblPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblPath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    btnOpenFolder = new QPushButton(tr("Open containing folder"), this);
    btnOpenFolder->setObjectName(QStringLiteral("btnOpenFolder"));
    // Disabled until the current problem has a disk path; ShowPlace keeps this in step.
    btnOpenFolder->setEnabled(false);

    auto *filters = new QHBoxLayout;
    filters->addWidget(eFilter, 1);
    filters->addWidget(cbSeverity);
    filters->addWidget(btnCheckAgain);
    auto *place = new QHBoxLayout;
    place->addWidget(lblPath, 1);
    place->addWidget(btnOpenFolder);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(filters);
    layout->addWidget(lstProblems, 1);
    layout->addLayout(place);

    // The selected rows as lines that editors and forums read.
    auto *copy = new QAction(tr("Copy"), lstProblems);
    copy->setShortcut(QKeySequence::Copy);
    // WidgetShortcut makes Ctrl+C copy rows only while the table has focus, leaving copy in the
    // filter box to the line edit.
    copy->setShortcutContext(Qt::WidgetShortcut);
    lstProblems->addAction(copy);
    lstProblems->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copy, &QAction::triggered, this, &TfErrorsList::CopySelected);

    connect(eFilter, &QLineEdit::textChanged, FFilter, &TProblemsFilter::SetText);
    connect(cbSeverity, &QComboBox::currentIndexChanged, this,
            [this] { FFilter->SetSeverity(cbSeverity->currentData().toInt()); });
    connect(btnCheckAgain, &QPushButton::clicked, this, &TfErrorsList::CheckAgain);
    // A window-wide shortcut, so F5 works from the filter box too; CheckAgain itself does nothing
    // without a loaded project.
    auto *checkAgain = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(checkAgain, &QShortcut::activated, this, &TfErrorsList::CheckAgain);
    // Enter and a double click (as the style activates items).
    connect(lstProblems, &QAbstractItemView::activated, this, &TfErrorsList::GoToCause);
    // Moving the current row, by mouse or keys, updates the path line under the table.
    connect(lstProblems->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &ACurrent) { ShowPlace(ACurrent); });
    connect(btnOpenFolder, &QPushButton::clicked, this, &TfErrorsList::OpenContainingFolder);

    // A window beside the editor: Escape puts it away as in a dialog.
    auto *close = new QShortcut(QKeySequence::Cancel, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    // FData is still null here, so this starts the button disabled.
    UpdateCheckAgain();
    NameControls(this);
    // Tests and automation find the controls by these names.
    SetObjectNames({
        {lstProblems, "lstProblems"},
        {eFilter, "eFilter"},
        {cbSeverity, "cbSeverity"},
        {btnCheckAgain, "btnCheckAgain"},
        {lblPath, "lblPath"},
        {btnOpenFolder, "btnOpenFolder"},
    });
}

// The old notifier is deleted before a new one is made, so signals from the previous data stop
// updating the button. A null AData leaves no notifier, and the button is disabled.
void TfErrorsList::SetData(TMainData *AData)
{
    FData = AData;
    delete FNotifier;
    FNotifier = nullptr;
    if (AData) {
        FNotifier = new TMainDataNotifier(*AData, this);
        connect(FNotifier, &TMainDataNotifier::isProjectLoadedChanged, this, &TfErrorsList::UpdateCheckAgain);
    }
    UpdateCheckAgain();
}

int TfErrorsList::LineCount() const
{
    // Counts the model's rows, not the filtered view's, so a filter that hides everything still
    // leaves the count above zero.
    return FModel->rowCount();
}

QStringList TfErrorsList::Lines() const
{
    QStringList lines;
    for (int row = 0; row < FModel->rowCount(); ++row)
        lines.append(FModel->index(row, TProblemsModel::pcMessage).data().toString());
    return lines;
}

void TfErrorsList::ShowIfLines()
{
    // A fresh check runs only when a project is loaded. The window then opens only if any problem
    // is held, so an empty list after an open stays hidden.
    if (FData && FData->IsProjectLoaded())
        CheckAgain();
    UpdateCheckAgain();
    if (LineCount() > 0)
        ShowList();
}

void TfErrorsList::ShowList()
{
    UpdateCheckAgain();
    show();
    raise();
}

void TfErrorsList::CheckAgain()
{
    if (!FData || !FData->IsProjectLoaded())
        return;
    FModel->CheckAgain(FData->Scenario());
}

void TfErrorsList::GoToCause(const QModelIndex &AIndex)
{
    if (!AIndex.isValid())
        return;
    // The scenario is passed only when a project is loaded and is null otherwise. A zone or item
    // target becomes a signal for whoever shows them; any other kind just shows the file path.
    const TProblemTarget target =
        ProblemTarget(ProblemAt(AIndex), FData && FData->IsProjectLoaded() ? FData->Scenario() : nullptr);
    switch (target.Kind) {
    case TProblemTarget::tkZone:
        Q_EMIT zoneRequested(target.Zone);
        break;
    case TProblemTarget::tkItem:
        Q_EMIT itemRequested(target.Item);
        break;
    default:
        ShowPlace(AIndex);
        // Focus moves to the folder button only when ShowPlace enabled it, so a problem without a
        // path leaves focus in the table.
        if (btnOpenFolder->isEnabled())
            btnOpenFolder->setFocus(Qt::OtherFocusReason);
        break;
    }
}

QString TfErrorsList::SelectedText() const
{
    // selectedRows comes in selection order. Sorting by view row makes the text follow the screen:
    // rows picked as 5 then 2 are copied as 2 then 5.
    QModelIndexList rows = lstProblems->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QVector<TProblem> problems;
    for (const QModelIndex &row : rows)
        problems.append(ProblemAt(row));
    return ProblemsText(problems);
}

const TProblem &TfErrorsList::ProblemAt(const QModelIndex &AIndex) const
{
    // The row is taken in the filter's coordinates, allowed because the icon proxy keeps rows one
    // to one, and mapped to the source. For example, view row 0 under a severity filter can be
    // model row 7.
    return FModel->Problem(FFilter->mapToSource(FFilter->index(AIndex.row(), 0)).row());
}

void TfErrorsList::CopySelected()
{
    const QString text = SelectedText();
    // Nothing selected gives empty text, and the clipboard is left as it was.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void TfErrorsList::ShowPlace(const QModelIndex &AIndex)
{
    // The path is cleared first, so an invalid index leaves an empty line and a disabled button.
    FShownPath.clear();
    QString shown;
    if (AIndex.isValid()) {
        const TProblemTarget target = ProblemTarget(ProblemAt(AIndex), nullptr);
        FShownPath = target.Path;
        // With no disk path the problem's file name is shown, but the button stays disabled
        // because it works from FShownPath alone.
        shown = FShownPath.isEmpty() ? target.File : QDir::toNativeSeparators(FShownPath);
    }
    lblPath->setText(shown);
    lblPath->setToolTip(shown);
    btnOpenFolder->setEnabled(!FShownPath.isEmpty());
}

void TfErrorsList::OpenContainingFolder()
{
    if (FShownPath.isEmpty())
        return;
    // absolutePath is the folder holding the file; a failed open is reported instead of being
    // silently dropped.
    const QString folder = QFileInfo(FShownPath).absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        UserDialogs().Warn(this, windowTitle(), tr("Cannot open the folder %1").arg(folder));
}

void TfErrorsList::UpdateCheckAgain()
{
    btnCheckAgain->setEnabled(FData && FData->IsProjectLoaded());
}

/*
 * Keeps a TZoneSelection in step with the zone list view's own selection, with the data module's
 * current zone, with a Select menu and with a count in the status bar. Row r of the list is zone r
 * + 1 throughout. Changes made in the list reach the selection through ListChanged and
 * ListCurrentChanged. Changes of the selection come back through Changed, which rewrites the list
 * with ToList. FSyncing is set for the length of each hand-over, so the signal the receiving side
 * emits is not sent back to where it started. The map painter holds the selection pointer from
 * construction until the destructor takes it back.
 */
#include "windows/ZoneSelectionActions.h"

#include "editor/MainData.h"
#include "editor/ZoneSelection.h"
#include "windows/TMapEditorForm.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QStatusBar>

TZoneSelectionActions::TZoneSelectionActions(TMapEditorForm &AForm, QListView &AList, QMenuBar &AMenus,
                                             QStatusBar &AStatus)
    : QObject(&AForm)
    , FForm(AForm)
    , FList(AList)
    , FSelection(new TZoneSelection(this))
{
    // Extended selection lets Ctrl and Shift clicks build up several rows, and ListChanged passes
    // each change on as zone numbers.
    FList.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QItemSelectionModel *model = FList.selectionModel();
    connect(model, &QItemSelectionModel::selectionChanged, this, &TZoneSelectionActions::ListChanged);
    // An invalid index becomes -1, which ListCurrentChanged ignores.
    connect(model, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &ACurrent) { ListCurrentChanged(ACurrent.isValid() ? ACurrent.row() : -1); });
    // A reset makes the rows anew, so the zone count and the list's selection must be set again.
    connect(FList.model(), &QAbstractItemModel::modelReset, this, &TZoneSelectionActions::ListReset);
    connect(FSelection, &TZoneSelection::changed, this, &TZoneSelectionActions::Changed);
    // The destructor takes the pointer back, so the painter never holds it longer than this object
    // lives.
    FForm.Painter().SetSelection(FSelection);

    lblSelection = new QLabel;
    lblSelection->setObjectName(QStringLiteral("lblSelection"));
    AStatus.addPermanentWidget(lblSelection);

    QMenu *menu = new QMenu(tr("Select"), &AMenus);
    menu->setObjectName(QStringLiteral("mmSelect"));
    menu->setAccessibleName(menu->title());
    // After Edit.
    const QList<QAction *> menus = AMenus.actions();
    // Looks for the index of the Edit menu. With File, Edit, View, edit is 1 and the menu goes
    // before View. When Edit is last or missing, value() returns a null action and the menu is
    // appended at the end.
    qsizetype edit = 0;
    while (edit < menus.size() && menus[edit]->menu() != FForm.MenuTitled(QStringLiteral("Edit")))
        ++edit;
    AMenus.insertMenu(menus.value(edit + 1), menu);
    const auto make = [this, menu](QAction *&AAction, const char *AName, const QString &AText) {
        AAction = menu->addAction(AText);
        AAction->setObjectName(QLatin1String(AName));
        FForm.addAction(AAction); // its shortcut anywhere in the window
    };
    make(aSelectAll, "aSelectAll", tr("Все зоны"));
    aSelectAll->setShortcut(QKeySequence::SelectAll);
    menu->addSeparator();
    make(aSelectSameOwner, "aSelectSameOwner", tr("Зоны того же владельца"));
    make(aSelectSameLocation, "aSelectSameLocation", tr("Зоны той же локации"));
    make(aSelectSameTerrain, "aSelectSameTerrain", tr("Зоны того же типа местности"));
    menu->addSeparator();
    make(aSelectNone, "aSelectNone", tr("Снять выделение"));
    aSelectNone->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(aSelectAll, &QAction::triggered, FSelection, &TZoneSelection::SelectAll);
    connect(aSelectSameOwner, &QAction::triggered, this, [this] { SelectLike(TZoneSelection::zlOwner); });
    connect(aSelectSameLocation, &QAction::triggered, this, [this] { SelectLike(TZoneSelection::zlLocation); });
    connect(aSelectSameTerrain, &QAction::triggered, this, [this] { SelectLike(TZoneSelection::zlTerrainType); });
    // The current zone stays, alone.
    connect(aSelectNone, &QAction::triggered, this, [this] { SelectOnly(FSelection->Current()); });
    // Run once here, so the selection starts from the model's current row count and the data
    // module's current zone.
    ListReset();
}

TZoneSelectionActions::~TZoneSelectionActions()
{
    // This runs before QObject's destructor deletes FSelection, which is a child of this object,
    // so the painter drops the pointer first.
    FForm.Painter().SetSelection(nullptr);
}

// The int is the likeness enum value that the menu lambdas pass in. An empty result leaves the
// selection as it was rather than clearing it.
void TZoneSelectionActions::SelectLike(int ALikeness)
{
    const QVector<int> zones = TZoneSelection::ZonesLike(FForm.Data(), FSelection->Current(),
                                                         TZoneSelection::TLikeness(ALikeness));
    if (!zones.isEmpty())
        FSelection->SetZones(zones);
}

void TZoneSelectionActions::SelectOnly(int AZone)
{
    FSelection->SelectOnly(AZone);
}

// While FSyncing is set, the change came from the list, so the selected zones stay and only the
// current zone moves. The same happens when AZone is already current or already selected.
void TZoneSelectionActions::FollowCurrent(int AZone)
{
    // The same zone still current (after a step over the selected zones) keeps them.
    if (FSyncing || AZone == FSelection->Current() || FSelection->Contains(AZone))
        FSelection->SetCurrent(AZone);
    else
        FSelection->SelectOnly(AZone);
    // NoUpdate moves the list's current row without touching its selection. Zone 0 and numbers
    // beyond the rows are left out.
    if (AZone >= 1 && AZone <= FList.model()->rowCount() && !FSyncing)
        FList.selectionModel()->setCurrentIndex(FList.model()->index(AZone - 1, 0), QItemSelectionModel::NoUpdate);
}

// Each Qt range becomes 1-based zone numbers. For example, rows 2 to 4 become zones 3, 4 and 5.
// Deselected zones are removed before the selected ones are added.
void TZoneSelectionActions::ListChanged(const QItemSelection &ASelected, const QItemSelection &ADeselected)
{
    if (FSyncing)
        return;
    const auto zones = [](const QItemSelection &ARanges) {
        QVector<int> zones;
        for (const QItemSelectionRange &range : ARanges)
            for (int row = range.top(); row <= range.bottom(); ++row)
                zones.append(row + 1);
        return zones;
    };
    // With FSyncing held true, the Changed that the selection emits does not rewrite the list the
    // user is working in. The old value comes back at the end of the scope.
    const QScopedValueRollback syncing(FSyncing, true);
    FSelection->Remove(zones(ADeselected));
    FSelection->Add(zones(ASelected));
}

void TZoneSelectionActions::ListCurrentChanged(int ARow)
{
    TMainData &data = FForm.Data();
    // Returns on no row, on no project, or when the data module's zone already is this row's zone
    // (ID equals row + 1), so a current change that the data module started is not sent back to
    // it.
    if (ARow < 0 || !data.IsProjectLoaded() || (data.ZoneInfo() && data.ZoneInfo()->ID() == ARow + 1))
        return;
    // The list chose the line and its selection already: the zone need not be selected.
    {
        // A FollowCurrent call made while the data module selects the zone sees FSyncing and keeps
        // the selected zones.
        const QScopedValueRollback syncing(FSyncing, true);
        data.SelectZone(ARow);
    }
    // Runs after FSyncing is restored, so it behaves like any other change of the current zone.
    FSelection->SetCurrent(ARow + 1);
}

void TZoneSelectionActions::ListReset()
{
    FSelection->SetZoneCount(FList.model()->rowCount());
    const TZoneInfo *zone = FForm.Data().IsProjectLoaded() ? FForm.Data().ZoneInfo() : nullptr;
    // The current zone is kept only if it still fits the row count. For example, with current zone
    // 5 and a reset to 3 rows, nothing stays selected.
    const int current = zone && zone->ID() <= FSelection->ZoneCount() ? zone->ID() : 0;
    FSelection->SelectOnly(current);
    // Rows made afresh lost their selection: it is put back even when it did not change.
    ToList();
}

void TZoneSelectionActions::ToList()
{
    QItemSelectionModel *model = FList.selectionModel();
    QAbstractItemModel *rows = FList.model();
    QItemSelection wanted;
    const QVector<int> &zones = FSelection->Zones();
    // Builds one range for each run of consecutive zone numbers. Zones 2, 3, 4, 7 give rows 1 to 3
    // and row 6. A run whose last zone lies beyond the rows is skipped whole.
    for (qsizetype i = 0; i < zones.size();) {
        qsizetype j = i + 1;
        while (j < zones.size() && zones[j] == zones[j - 1] + 1)
            ++j;
        if (zones[j - 1] <= rows->rowCount())
            wanted.append(QItemSelectionRange(rows->index(zones[i] - 1, 0), rows->index(zones[j - 1] - 1, 0)));
        i = j;
    }
    const QScopedValueRollback syncing(FSyncing, true);
    // Cleared first: Qt compares an old selection with a new one range by
    // range, but hands over either at once when the other is empty.
    model->clearSelection();
    // With nothing wanted, the list is left cleared.
    if (!wanted.isEmpty())
        model->select(wanted, QItemSelectionModel::Select);
    const int current = FSelection->Current();
    if (current >= 1 && current <= rows->rowCount())
        model->setCurrentIndex(rows->index(current - 1, 0), QItemSelectionModel::NoUpdate);
}

void TZoneSelectionActions::Changed()
{
    // When FSyncing is set, the list itself started the change and already shows it.
    if (!FSyncing)
        ToList();
    const int count = FSelection->Count();
    // %n picks the plural form for the count. A single zone or none shows no text.
    lblSelection->setText(FSelection->Several() ? tr("Выбрано зон: %n", nullptr, count) : QString());
    FForm.RepaintMap();
}

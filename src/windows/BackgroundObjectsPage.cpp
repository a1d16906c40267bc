/*
 * Runs the background-objects page from the form's object list. Selection changes, model resets,
 * row removals and deletions all lead to listObjsClick, which reports whether a line can be
 * deleted and repaints the map. Adding, deleting and re-imaging are each pushed as a command onto
 * the data's edit history. When building or pushing an add or re-image command fails, the error is
 * shown in a dialog. A pick on the map comes in through ObjectPicked, which makes that line
 * current.
 */
#include "windows/BackgroundObjectsPage.h"

#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/MapCommands.h"
#include "gamedata/MapInfo.h"
#include "gamedata/ScenarioInfo.h"
#include "windows/TMapEditorForm.h"
#include "windows/UserDialogs.h"

#include <QListView>

TBackgroundObjectsPage::TBackgroundObjectsPage(TMapEditorForm &AForm)
    : QObject(&AForm)
    , FForm(AForm)
{
    QListView *list = FForm.ObjectList();
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TBackgroundObjectsPage::listObjsClick);
    // The list follows the entries; a selection it loses with them is told here.
    connect(list->model(), &QAbstractItemModel::modelReset, this, &TBackgroundObjectsPage::listObjsClick);
    connect(list->model(), &QAbstractItemModel::rowsRemoved, this, &TBackgroundObjectsPage::listObjsClick);
    connect(list, &QAbstractItemView::doubleClicked, this, &TBackgroundObjectsPage::listObjsDblClick);
}

int TBackgroundObjectsPage::SelectedRow() const
{
    const QListView *list = FForm.ObjectList();
    const QModelIndex current = list->currentIndex();
    // A current line that is not also selected counts as none. So does an invalid current index.
    // Either way the result is -1.
    return current.isValid() && list->selectionModel()->isSelected(current) ? current.row() : -1;
}

int TBackgroundObjectsPage::SelectedObject() const
{
    return FForm.ObjectsShown() ? SelectedRow() : -1;
}

void TBackgroundObjectsPage::AddObject()
{
    // Without a loaded project and scenario there is nothing to add to, so the picture dialog is
    // not even opened.
    if (!FForm.Data().IsProjectLoaded() || FForm.Data().Scenario() == nullptr)
        return;
    const std::optional<QString> chosen = UserDialogs().ChoosePicture(&FForm, QString());
    // A cancelled dialog (nullopt) and an empty choice both drop the add.
    if (!chosen || chosen->isEmpty())
        return;
    const TMapView &view = FForm.MapView();
    const QPoint corner = FForm.ScrollPosition();
    // The scrolled top-left corner is converted through the map view, and the command stores that
    // converted position.
    const QPoint position = view.ConvertToReal(corner.x(), corner.y());
    try {
        // If the command's constructor or Push throws, the error is shown and the map is not
        // repainted.
        FForm.Data().History().Push(new TAddBackgroundObjectCommand(FForm.Pictures(), position, *chosen));
    } catch (...) {
        ShowException(&FForm, FForm.windowTitle(), std::current_exception());
        return;
    }
    FForm.RepaintMap();
}

void TBackgroundObjectsPage::DeleteObject()
{
    const int row = SelectedRow();
    // Refused while the map's tool is dragging an object, as well as when no line is selected.
    if (row < 0 || FForm.DraggingObject())
        return;
    FForm.Data().History().Push(new TDeleteBackgroundObjectCommand(FForm.Pictures(), row));
    // No line is current afterwards, as none is selected.
    FForm.ObjectList()->setCurrentIndex(QModelIndex());
    listObjsClick();
}

void TBackgroundObjectsPage::listObjsClick()
{
    Q_EMIT deletableChanged(SelectedRow() >= 0);
    FForm.RepaintMap();
}

void TBackgroundObjectsPage::listObjsDblClick()
{
    const int row = SelectedRow();
    const TScenarioInfo *scenario = FForm.Data().Scenario();
    // The row is bounded by the map's object count before GetBackgroundObject reads it.
    if (row >= 0 && scenario != nullptr && row < scenario->Map().BackgroundObjectsCount()) {
        const QString current = scenario->Map().GetBackgroundObject(row).FileName;
        const std::optional<QString> chosen = UserDialogs().ChoosePicture(&FForm, current);
        if (chosen && !chosen->isEmpty()) {
            try {
                FForm.Data().History().Push(new TSetBackgroundObjectPictureCommand(FForm.Pictures(), row, *chosen));
            } catch (...) {
                ShowException(&FForm, FForm.windowTitle(), std::current_exception());
            }
        }
    }
    // Repaints on every path, including a cancelled dialog or an invalid row.
    FForm.RepaintMap();
}

void TBackgroundObjectsPage::ObjectPicked(int AIndex)
{
    QListView *list = FForm.ObjectList();
    // An index beyond the model's rows comes back invalid, so the current line is cleared instead.
    list->setCurrentIndex(list->model()->index(AIndex, 0));
    listObjsClick();
}

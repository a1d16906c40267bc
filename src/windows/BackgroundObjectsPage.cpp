#include "windows/BackgroundObjectsPage.h"

#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/MapCommands.h"
#include "gamedata/MapInfo.h"
#include "gamedata/ScenarioInfo.h"
#include "windows/TMapEditorForm.h"
#include "windows/UserDialogs.h"

#include <QListWidget>

TBackgroundObjectsPage::TBackgroundObjectsPage(TMapEditorForm &AForm)
    : QObject(&AForm)
    , FForm(AForm)
{
    connect(FForm.listObjs, &QListWidget::itemSelectionChanged, this, &TBackgroundObjectsPage::listObjsClick);
    connect(FForm.listObjs, &QListWidget::itemDoubleClicked, this, &TBackgroundObjectsPage::listObjsDblClick);
}

void TBackgroundObjectsPage::RefillList()
{
    {
        const QSignalBlocker blocker(FForm.listObjs);
        FForm.listObjs->clear();
        for (const auto &object : FForm.Pictures().BackgroundObjects())
            FForm.listObjs->addItem(object->GetTitle());
    }
    listObjsClick();
}

int TBackgroundObjectsPage::SelectedRow() const
{
    const QListWidgetItem *item = FForm.listObjs->currentItem();
    return item && item->isSelected() ? FForm.listObjs->row(item) : -1;
}

int TBackgroundObjectsPage::SelectedObject() const
{
    return FForm.ObjectsShown() ? SelectedRow() : -1;
}

void TBackgroundObjectsPage::SetLine(int ARow)
{
    const auto &objects = FForm.Pictures().BackgroundObjects();
    if (QListWidgetItem *item = FForm.listObjs->item(ARow); item && size_t(ARow) < objects.size())
        item->setText(objects[size_t(ARow)]->GetTitle());
}

void TBackgroundObjectsPage::AddObject()
{
    if (!FForm.Data().IsProjectLoaded() || FForm.Data().Scenario() == nullptr)
        return;
    const std::optional<QString> chosen = UserDialogs().ChoosePicture(&FForm, QString());
    if (!chosen || chosen->isEmpty())
        return;
    const TEditGB &view = FForm.Pictures().View();
    const QPoint corner = FForm.ScrollPosition();
    const QPoint position = view.ConvertToReal(corner.x(), corner.y());
    try {
        FForm.Data().History().Push(new TAddBackgroundObjectCommand(FForm.Pictures(), position, *chosen));
    } catch (...) {
        ShowException(&FForm, FForm.windowTitle(), std::current_exception());
        return;
    }
    FForm.listObjs->addItem(FForm.Pictures().BackgroundObjects().back()->GetTitle());
    FForm.RepaintMap();
}

void TBackgroundObjectsPage::DeleteObject()
{
    const int row = SelectedRow();
    if (row < 0 || FForm.DraggingObject())
        return;
    FForm.Data().History().Push(new TDeleteBackgroundObjectCommand(FForm.Pictures(), row));
    {
        const QSignalBlocker blocker(FForm.listObjs);
        delete FForm.listObjs->takeItem(row);
        FForm.listObjs->setCurrentRow(-1);
    }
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
    if (row >= 0 && scenario != nullptr && row < scenario->Map().BackgroundObjectsCount()) {
        const QString current = scenario->Map().GetBackgroundObject(row).FileName;
        const std::optional<QString> chosen = UserDialogs().ChoosePicture(&FForm, current);
        if (chosen && !chosen->isEmpty()) {
            try {
                FForm.Data().History().Push(new TSetBackgroundObjectPictureCommand(FForm.Pictures(), row, *chosen));
                SetLine(row);
            } catch (...) {
                ShowException(&FForm, FForm.windowTitle(), std::current_exception());
            }
        }
    }
    FForm.RepaintMap();
}

void TBackgroundObjectsPage::ObjectPicked(int AIndex)
{
    {
        const QSignalBlocker blocker(FForm.listObjs);
        FForm.listObjs->setCurrentRow(AIndex);
    }
    listObjsClick();
}

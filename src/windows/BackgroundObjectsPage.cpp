#include "windows/BackgroundObjectsPage.h"

#include "editor/BackgroundObjectEdits.h"
#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/MapCommands.h"
#include "editor/MapPainter.h"
#include "gamedata/MapInfo.h"
#include "gamedata/ScenarioInfo.h"
#include "windows/TMapEditorForm.h"
#include "windows/UserDialogs.h"

#include <QAction>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>

TBackgroundObjectsPage::TBackgroundObjectsPage(TMapEditorForm &AForm)
    : QObject(&AForm)
    , FForm(AForm)
{
    connect(FForm.aAddObj, &QAction::triggered, this, &TBackgroundObjectsPage::AddObject);
    connect(FForm.aDelObj, &QAction::triggered, this, &TBackgroundObjectsPage::DeleteObject);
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
    return FForm.aBackground->isChecked() ? SelectedRow() : -1;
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
    const QPoint position = view.ConvertToReal(FForm.ScrollboxMap->horizontalScrollBar()->value(),
                                               FForm.ScrollboxMap->verticalScrollBar()->value());
    try {
        FForm.Data().History().Push(new TAddBackgroundObjectCommand(FForm.Pictures(), position, *chosen));
    } catch (...) {
        ShowException(&FForm, FForm.windowTitle(), std::current_exception());
        return;
    }
    FForm.listObjs->addItem(FForm.Pictures().BackgroundObjects().back()->GetTitle());
    FForm.MapBox->update();
}

void TBackgroundObjectsPage::DeleteObject()
{
    const int row = SelectedRow();
    if (row < 0 || FDragging)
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
    FForm.aDelObj->setEnabled(SelectedRow() >= 0);
    FForm.MapBox->update();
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
    FForm.MapBox->update();
}

void TBackgroundObjectsPage::MouseDown(const QPoint &APoint)
{
    if (FDragging || !FForm.MapShown())
        return;
    TMapPictures &pictures = FForm.Pictures();
    const int index = TBackgroundObjectEdits::ObjectAt(pictures, APoint);
    if (index < 0)
        return;
    FOldMouse = APoint;
    FOldPos = pictures.BackgroundObjects()[size_t(index)]->Rectangle.topLeft();
    TBackgroundObjectEdits::BeginDrag(pictures, index);
    {
        const QSignalBlocker blocker(FForm.listObjs);
        FForm.listObjs->setCurrentRow(index);
    }
    listObjsClick();
    FDragging = true;
}

void TBackgroundObjectsPage::MouseMove(const QPoint &APoint)
{
    if (!FDragging)
        return;
    const TEditGB &view = FForm.Pictures().View();
    const QPoint d(view.ConvertToDefaultScale(APoint.x() - FOldMouse.x()),
                   view.ConvertToDefaultScale(APoint.y() - FOldMouse.y()));
    // Only what the object covered and covers now: on a large map a paint
    // of the whole view draws thousands of icons and labels.
    const QRect before = TMapPainter::ActiveObjectBounds(FForm.Pictures());
    TBackgroundObjectEdits::DragTo(FForm.Pictures(), FOldPos + d);
    FForm.MapBox->update(before | TMapPainter::ActiveObjectBounds(FForm.Pictures()));
}

void TBackgroundObjectsPage::MouseUp()
{
    if (!FDragging)
        return;
    FDragging = false;
    // Also a press without a move counts as an edit.
    if (TMoveBackgroundObjectCommand *move = TMoveBackgroundObjectCommand::EndDrag(FForm.Pictures(), FOldPos)) {
        const int index = move->Index();
        FForm.Data().History().Push(move);
        SetLine(index);
    }
    FForm.MapBox->update();
}

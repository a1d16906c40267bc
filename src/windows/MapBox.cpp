#include "windows/MapBox.h"

#include "editor/MapPainter.h"
#include "windows/BackgroundObjectsPage.h"
#include "windows/MapTool.h"
#include "windows/TMapEditorForm.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TMapBox::TMapBox(TMapEditorForm &AForm)
    : QWidget(nullptr)
    , FForm(AForm)
{
    setAccessibleName(TMapEditorForm::tr("Map"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click on the map ends typing elsewhere (a picture name is written
    // when its edit is left) before it chooses another zone.
    setFocusPolicy(Qt::ClickFocus);
}

QSize TMapBox::sizeHint() const
{
    return size();
}

void TMapBox::SetTools(std::vector<TMapTool *> ATools)
{
    FTools = std::move(ATools);
    FollowCursor();
}

void TMapBox::paintEvent(QPaintEvent *AEvent)
{
    QPainter painter(this);
    if (!FForm.MapShown()) {
        painter.fillRect(AEvent->rect(), Qt::black);
        return;
    }
    // Black beside the map; under an opaque picture the fill would only be
    // painted over.
    const QRect exposed = AEvent->rect();
    const QRect opaque = TMapPainter::OpaqueRect(FForm.MapView());
    if (!opaque.contains(exposed))
        for (const QRect &rect : QRegion(exposed) - opaque)
            painter.fillRect(rect, Qt::black);
    FForm.Painter().Paint(painter, FForm.MapView(), FForm.Labels(), FForm.BackgroundPage().SelectedObject(),
                          exposed);
}

template <class TEvent>
bool TMapBox::Offer(bool (TMapTool::*AHandler)(const TEvent &), const TEvent &AEvent)
{
    bool taken = false;
    for (TMapTool *tool : FTools)
        if ((tool->*AHandler)(AEvent)) {
            taken = true;
            break;
        }
    FollowCursor();
    return taken;
}

void TMapBox::FollowCursor()
{
    // The first tool that asks for another pointer shows it.
    Qt::CursorShape shape = Qt::ArrowCursor;
    for (const TMapTool *tool : FTools)
        if (tool->Cursor() != Qt::ArrowCursor) {
            shape = tool->Cursor();
            break;
        }
    if (cursor().shape() != shape)
        setCursor(shape);
}

void TMapBox::mousePressEvent(QMouseEvent *AEvent)
{
    Offer(&TMapTool::MousePressed, *AEvent);
}

void TMapBox::mouseMoveEvent(QMouseEvent *AEvent)
{
    Offer(&TMapTool::MouseMoved, *AEvent);
}

void TMapBox::mouseReleaseEvent(QMouseEvent *AEvent)
{
    Offer(&TMapTool::MouseReleased, *AEvent);
}

void TMapBox::keyPressEvent(QKeyEvent *AEvent)
{
    if (!Offer(&TMapTool::KeyPressed, *AEvent))
        QWidget::keyPressEvent(AEvent);
}

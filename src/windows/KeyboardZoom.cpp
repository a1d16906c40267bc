/*
 * Adds Zoom in and Zoom out actions to the map window and its View menu. Each action changes the
 * map's scale level by one step about the middle of the view.
 */
#include "windows/KeyboardZoom.h"

#include "windows/TMapEditorForm.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

TKeyboardZoom::TKeyboardZoom(TMapEditorForm &AForm, QMenu &AView, QAction *ABefore)
    : QObject(&AForm)
    , FForm(AForm)
{
    auto *zoomIn = new QAction(TMapEditorForm::tr("Zoom in"), &FForm);
    zoomIn->setObjectName(QStringLiteral("aZoomIn"));
    // Ctrl+= too: on most keyboards "+" needs Shift, and Ctrl+0 is a label toggle.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::ZoomIn);
    // Appended only when the platform bindings lack it, so it is not listed twice.
    if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Equal)))
        keys.append(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    zoomIn->setShortcuts(keys);
    zoomIn->setStatusTip(TMapEditorForm::tr("One zoom level in, about the middle of the view"));
    auto *zoomOut = new QAction(TMapEditorForm::tr("Zoom out"), &FForm);
    zoomOut->setObjectName(QStringLiteral("aZoomOut"));
    zoomOut->setShortcuts(QKeySequence::ZoomOut);
    zoomOut->setStatusTip(TMapEditorForm::tr("One zoom level out, about the middle of the view"));
    // A lower level is closer in, so zooming in steps down by one.
    connect(zoomIn, &QAction::triggered, this, [this] { ZoomStep(-1); });
    connect(zoomOut, &QAction::triggered, this, [this] { ZoomStep(1); });
    // The actions are added to the form as well, so their shortcuts work while the menu is closed.
    FForm.addActions({zoomIn, zoomOut});
    AView.insertActions(ABefore, {zoomIn, zoomOut});
    AView.insertSeparator(ABefore);
}

void TKeyboardZoom::ZoomStep(int AStep)
{
    if (!FForm.MapShown())
        return;
    const int level = FForm.MapView().Scale();
    // At level 0, zooming in clamps to 0 again and nothing happens.
    const int next = std::clamp(level + AStep, 0, TMapEditorForm::ZoomedOutLevel);
    if (next == level)
        return;
    FForm.ZoomAtMiddle(next);
}

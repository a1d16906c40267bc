/*
 * Adds general commands to the map window: Quit, which goes through the window's close, zooming
 * one level in or out about the middle of the viewport, the link-line and label-decluttering
 * toggles, and a Help menu that opens the shortcuts table. Every action is owned by the form and
 * added to it, then placed in the File and View menus when the form has them. The toggles pass
 * their state to the form's painter at once and schedule a repaint of the map box on each change.
 * Their values come from QSettings and are written back when the form emits closing.
 */
#include "windows/MapEditorConveniences.h"

#include "windows/TfKeyboardShortcuts.h"
#include "windows/TMapEditorForm.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSettings>

#include <algorithm>

namespace {

namespace Keys {
// These keys match the ones TMapDrawingOptions reads and writes, so both classes use the same
// stored values.
const QString LinkLines = QStringLiteral("MapEditor/LinkLines");
const QString DeclutterLabels = QStringLiteral("MapEditor/DeclutterLabels");
} // namespace Keys

} // namespace

TMapEditorConveniences::TMapEditorConveniences(TMapEditorForm &AForm)
    : QObject(&AForm)
    , FForm(AForm)
{
    aQuit = new QAction(QStringLiteral("Выход"), &FForm);
    aQuit->setObjectName(QStringLiteral("aQuit"));
    // Platforms that leave Quit to the window system (no binding) get Ctrl+Q too.
    aQuit->setShortcuts(QKeySequence::keyBindings(QKeySequence::Quit).isEmpty()
                            ? QList<QKeySequence> {QKeySequence(Qt::CTRL | Qt::Key_Q)}
                            : QKeySequence::keyBindings(QKeySequence::Quit));
    // With QuitRole, Qt may move the action to the application menu on platforms that have one.
    aQuit->setMenuRole(QAction::QuitRole);
    aQuit->setStatusTip(QStringLiteral("Close the editor (unsaved changes are asked about first)"));
    // Through the window's close, so the same question comes first.
    connect(aQuit, &QAction::triggered, &FForm, &QWidget::close);

    aZoomIn = new QAction(QStringLiteral("Zoom in"), &FForm);
    aZoomIn->setObjectName(QStringLiteral("aZoomIn"));
    // Ctrl+= too: on most keyboards "+" needs Shift, and Ctrl+0 is a label toggle.
    QList<QKeySequence> zoomIn = QKeySequence::keyBindings(QKeySequence::ZoomIn);
    // Ctrl+= is appended only when the platform list lacks it, so the list never holds it twice.
    if (!zoomIn.contains(QKeySequence(Qt::CTRL | Qt::Key_Equal)))
        zoomIn.append(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    aZoomIn->setShortcuts(zoomIn);
    aZoomIn->setStatusTip(QStringLiteral("One zoom level in, about the middle of the view"));
    aZoomOut = new QAction(QStringLiteral("Zoom out"), &FForm);
    aZoomOut->setObjectName(QStringLiteral("aZoomOut"));
    aZoomOut->setShortcuts(QKeySequence::ZoomOut);
    aZoomOut->setStatusTip(QStringLiteral("One zoom level out, about the middle of the view"));
    // Zooming in lowers the level number: 0 is the closest view, and higher numbers go further
    // out, up to TMapEditorForm::ZoomedOutLevel.
    connect(aZoomIn, &QAction::triggered, this, [this] { ZoomStep(-1); });
    connect(aZoomOut, &QAction::triggered, this, [this] { ZoomStep(1); });

    const QSettings settings;
    aLinkLines = new QAction(QStringLiteral("Link lines"), &FForm);
    aLinkLines->setObjectName(QStringLiteral("aLinkLines"));
    aLinkLines->setCheckable(true);
    aLinkLines->setChecked(settings.value(Keys::LinkLines, true).toBool());
    aLinkLines->setStatusTip(
        QStringLiteral("Draw lines from the current zone to the zones it links to (an arrow: one-way)"));
    aDeclutterLabels = new QAction(QStringLiteral("Declutter labels"), &FForm);
    aDeclutterLabels->setObjectName(QStringLiteral("aDeclutterLabels"));
    aDeclutterLabels->setCheckable(true);
    aDeclutterLabels->setChecked(settings.value(Keys::DeclutterLabels, false).toBool());
    aDeclutterLabels->setStatusTip(QStringLiteral("Draw a zone's labels only where they overlap no other labels"));
    // The toggled signals are not connected yet, so the stored states are passed to the painter by
    // hand.
    FForm.Painter().SetLinkLines(aLinkLines->isChecked());
    FForm.Painter().SetDeclutter(aDeclutterLabels->isChecked());
    connect(aLinkLines, &QAction::toggled, this, [this](bool AChecked) {
        FForm.Painter().SetLinkLines(AChecked);
        // update() only schedules a repaint of the map box; several toggles in a row give one
        // paint.
        FForm.MapBox->update();
    });
    connect(aDeclutterLabels, &QAction::toggled, this, [this](bool AChecked) {
        FForm.Painter().SetDeclutter(AChecked);
        FForm.MapBox->update();
    });
    // Kept with the rest of the window's layout, when it closes.
    connect(&FForm, &TMapEditorForm::closing, this, [this] {
        QSettings settings;
        settings.setValue(Keys::LinkLines, aLinkLines->isChecked());
        settings.setValue(Keys::DeclutterLabels, aDeclutterLabels->isChecked());
    });

    aShortcuts = new QAction(QStringLiteral("Keyboard shortcuts"), &FForm);
    aShortcuts->setObjectName(QStringLiteral("aShortcuts"));
    aShortcuts->setStatusTip(QStringLiteral("Every shortcut of the editor and what the mouse does on the map"));
    connect(aShortcuts, &QAction::triggered, this, &TMapEditorConveniences::ShowShortcuts);

    // Adding the actions to the form makes their shortcuts work even when no menu shows them.
    for (QAction *action : {aQuit, aZoomIn, aZoomOut, aLinkLines, aDeclutterLabels, aShortcuts})
        FForm.addAction(action);

    // MenuTitled gives null when no menu has that title; the actions are then reachable only by
    // shortcut.
    if (QMenu *file = FForm.MenuTitled(QStringLiteral("File"))) {
        file->addSeparator();
        file->addAction(aQuit);
    }
    if (QMenu *view = FForm.MenuTitled(QStringLiteral("View"))) {
        // Every insert goes just before the same anchor, so the menu reads: declutter, link lines,
        // separator, zoom in, zoom out, separator, then Zone info.
        QAction *before = FForm.aZoneInfo;
        view->insertActions(before, {aDeclutterLabels, aLinkLines});
        view->insertSeparator(before);
        view->insertActions(before, {aZoomIn, aZoomOut});
        view->insertSeparator(before);
    }
    // The Help menu is appended, so it comes last on the menu bar.
    mmHelp = FForm.menuBar()->addMenu(QStringLiteral("Help"));
    mmHelp->setObjectName(QStringLiteral("mmHelp"));
    mmHelp->setAccessibleName(mmHelp->title());
    mmHelp->addAction(aShortcuts);
}

// For example, at level 1 a step of -1 gives 0 and zooms; at level 0 the clamp keeps 0, and the
// early return skips the zoom and its repaint.
void TMapEditorConveniences::ZoomStep(int AStep)
{
    // With no map shown there is nothing to zoom.
    if (!FForm.MapShown())
        return;
    const int level = FForm.Pictures().View().Scale();
    const int next = std::clamp(level + AStep, 0, TMapEditorForm::ZoomedOutLevel);
    if (next == level)
        return;
    // The centre is taken in viewport coordinates, which is what ZoomAt receives here and from the
    // wheel handler.
    const QSize visible = FForm.ScrollboxMap->viewport()->size();
    FForm.ZoomAt(next, QPoint(visible.width() / 2, visible.height() / 2));
}

// FShortcuts is a QPointer, so it turns null if the table is destroyed, and the next call builds a
// new one. Otherwise the same window is refreshed and brought to the front.
TfKeyboardShortcuts *TMapEditorConveniences::ShowShortcuts()
{
    if (!FShortcuts)
        FShortcuts = new TfKeyboardShortcuts(FForm);
    FShortcuts->Refresh();
    FShortcuts->show();
    FShortcuts->raise();
    FShortcuts->activateWindow();
    return FShortcuts;
}

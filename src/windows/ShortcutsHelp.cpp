/*
 * Adds Help > "Keyboard shortcuts" to the map window and shows a single TfKeyboardShortcuts
 * window, made on first use and reused afterwards.
 */
#include "windows/ShortcutsHelp.h"

#include "windows/TMapEditorForm.h"
#include "windows/TfKeyboardShortcuts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

TShortcutsHelp::TShortcutsHelp(TMapEditorForm &AForm, QMenuBar &AMenuBar)
    : QObject(&AForm)
    , FForm(AForm)
{
    auto *aShortcuts = new QAction(TMapEditorForm::tr("Keyboard shortcuts"), &FForm);
    aShortcuts->setObjectName(QStringLiteral("aShortcuts"));
    aShortcuts->setStatusTip(TMapEditorForm::tr("Every shortcut of the editor and what the mouse does on the map"));
    connect(aShortcuts, &QAction::triggered, this, &TShortcutsHelp::Show);
    FForm.addAction(aShortcuts);
    // Appended: Help stays last only while later menus go before it, as the Scripts menu does by
    // looking for "mmHelp".
    QMenu *mmHelp = AMenuBar.addMenu(TMapEditorForm::tr("Help"));
    mmHelp->setObjectName(QStringLiteral("mmHelp"));
    mmHelp->setAccessibleName(mmHelp->title());
    mmHelp->addAction(aShortcuts);
}

TfKeyboardShortcuts *TShortcutsHelp::Show()
{
    // FShortcuts is a QPointer, so a window deleted meanwhile is made anew.
    if (!FShortcuts)
        FShortcuts = new TfKeyboardShortcuts(FForm);
    FShortcuts->Refresh();
    FShortcuts->show();
    FShortcuts->raise();
    FShortcuts->activateWindow();
    return FShortcuts;
}

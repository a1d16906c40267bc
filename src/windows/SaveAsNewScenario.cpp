/*
 * Adds "Save as new scenario" to the File menu, enabled only while a project is loaded. SaveAs
 * asks for a name until TScenarioSaveAs::CheckName accepts one or the user gives none, asks before
 * saving maps whose sizes disagree, then hands the name to SaveAsNamed. That runs the save on the
 * pool, refreshes the caption either way, and then emits savedAs with a status message or shows
 * the error.
 */
#include "windows/SaveAsNewScenario.h"

#include "editor/MainData.h"
#include "editor/MainDataNotifier.h"
#include "editor/ScenarioSaveAs.h"
#include "support/Exceptions.h"
#include "windows/BackgroundTask.h"
#include "windows/TMapEditorForm.h"
#include "windows/UserDialogs.h"

#include <QAction>
#include <QMenu>

namespace {

QString EditorCaption()
{
    return TMapEditorForm::tr("Editor");
}

} // namespace

TSaveAsNewScenario::TSaveAsNewScenario(TMapEditorForm &AForm, QMenu &AFile, QAction *ABefore)
    : QObject(&AForm)
    , FForm(AForm)
    , FNotifier(new TMainDataNotifier(AForm.Data(), this))
{
    aSaveAs = new QAction(TMapEditorForm::tr("Save as new scenario..."), &FForm);
    aSaveAs->setObjectName(QStringLiteral("aSaveAs"));
    aSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    aSaveAs->setStatusTip(TMapEditorForm::tr("Save the scenario as a new scenario of the campaign \"mods\" and go on "
                                             "editing the copy"));
    FForm.addAction(aSaveAs);
    AFile.insertAction(ABefore, aSaveAs);
    connect(aSaveAs, &QAction::triggered, this, &TSaveAsNewScenario::SaveAs);
    // The notifier signals only changes, so the next line sets the state the action starts with.
    connect(FNotifier, &TMainDataNotifier::isProjectLoadedChanged, aSaveAs, &QAction::setEnabled);
    aSaveAs->setEnabled(FForm.Data().IsProjectLoaded());
}

void TSaveAsNewScenario::SaveAs()
{
    TMainData &data = FForm.Data();
    if (!data.IsProjectLoaded())
        return;
    QString name;
    // Each rejected name shows its problem and the question comes back; a cancelled or empty
    // answer ends without saving.
    for (;;) {
        const std::optional<QString> answer =
            UserDialogs().AskText(&FForm, EditorCaption(), TMapEditorForm::tr("Enter new scenario name:"), QString());
        if (!answer || answer->isEmpty())
            return;
        const QString problem = TScenarioSaveAs::CheckName(data, *answer);
        if (problem.isEmpty()) {
            name = *answer;
            break;
        }
        UserDialogs().Warn(&FForm, EditorCaption(), problem);
    }
    // The question about the sizes is put only when the pictures disagree, and anything but Yes
    // stops before saving.
    if (FForm.Pictures().SizesDisagree()
        && UserDialogs().Ask(&FForm, FForm.InitCaptionText(),
                             TMapEditorForm::tr("Размеры тоновой и реальной карты не совпадают!") + QChar(13)
                                 + TMapEditorForm::tr("Всёравно сохранить?"),
                             false)
               != TAnswer::Yes)
        return;
    SaveAsNamed(name);
}

bool TSaveAsNewScenario::SaveAsNamed(const QString &ANewName)
{
    TMainData &data = FForm.Data();
    // The "mods\" entry only names the target in the status and error texts; the save itself gets
    // the bare name.
    const QString entry = QStringLiteral("mods\\") + ANewName;
    bool ok = false;
    FForm.ShowStatus(TMapEditorForm::tr("Saving as %1...").arg(entry));
    RunInBackground(
        &FForm, TMapEditorForm::tr("Saving as %1...").arg(entry),
        [this, &data, ANewName](IProgress &) { TScenarioSaveAs::SaveAs(data, ANewName); },
        [&](std::exception_ptr AError) {
            // Also after a failed save the project may already be the copy's.
            FForm.UpdateCaption();
            ok = !AError;
            if (ok) {
                Q_EMIT savedAs();
                // The success message stays in the status bar for 5000 ms.
                FForm.ShowStatus(TMapEditorForm::tr("Saved as %1").arg(entry), 5000);
                return;
            }
            FForm.ClearStatus();
            QString message, details;
            // The error is split into a short message, put after the target's name, and details
            // shown apart.
            ExceptionText(AError, message, details);
            UserDialogs().ShowError(&FForm, FForm.InitCaptionText(),
                                    TMapEditorForm::tr("The scenario was not saved as %1: ").arg(entry) + message,
                                    details);
        });
    // ok is written only by the completion callback.
    return ok;
}

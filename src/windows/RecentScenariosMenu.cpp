#include "windows/RecentScenariosMenu.h"

#include "editor/MainDataNotifier.h"
#include "scenario/CampaignController.h"
#include "shell/Catalogue.h"
#include "shell/RecentScenarios.h"
#include "vfs/DiskPathResolver.h"
#include "windows/TMapEditorForm.h"
#include "windows/TfTools.h"

#include <QAction>
#include <QMenu>

TRecentScenariosMenu::TRecentScenariosMenu(TMapEditorForm &AForm, QMenu &AFile, QAction *ABefore)
    : QObject(&AForm)
    , FForm(AForm)
{
    mmRecent = new QMenu(TMapEditorForm::tr("Recent scenarios"), &FForm);
    mmRecent->setObjectName(QStringLiteral("mmRecent"));
    mmRecent->setAccessibleName(mmRecent->title());
    connect(mmRecent, &QMenu::aboutToShow, this, &TRecentScenariosMenu::Rebuild);
    // Entries are greyed as the menu opens, also for a reader that reads
    // the submenu's entries without opening it.
    connect(&AFile, &QMenu::aboutToShow, this, &TRecentScenariosMenu::Rebuild);
    AFile.insertMenu(ABefore, mmRecent);
    auto *notifier = new TMainDataNotifier(AForm.Data(), this);
    connect(notifier, &TMainDataNotifier::projectLoaded, this, &TRecentScenariosMenu::RememberCurrent);
    Rebuild();
}

void TRecentScenariosMenu::RememberCurrent()
{
    TRecentScenarios::Add(CampaignController().DisplayName());
    Rebuild();
}

void TRecentScenariosMenu::Rebuild()
{
    mmRecent->clear();
    // Scenarios deleted or made outside the editor since the last look.
    TDiskPathResolver::Instance().Clear();
    const QStringList entries = TRecentScenarios::List();
    int number = 0;
    for (const QString &entry : entries) {
        QString campaign, scenario;
        if (!TCatalogue::SplitEntry(entry, campaign, scenario))
            continue;
        ++number;
        QAction *action = mmRecent->addAction(
            QStringLiteral("%1%2  %3").arg(number < 10 ? QStringLiteral("&") : QString()).arg(number % 10).arg(entry));
        // A scenario deleted or renamed since stays listed, greyed.
        action->setEnabled(TCampaignController::ScenarioExists(campaign, scenario));
        connect(action, &QAction::triggered, this, [this, action, campaign, scenario] {
            // Gone since the menu was built (a shortcut, or automation
            // triggering a stale entry): never an attempt to open it.
            TDiskPathResolver::Instance().Clear();
            if (!TCampaignController::ScenarioExists(campaign, scenario)) {
                action->setEnabled(false);
                return;
            }
            if (TfTools *catalogue = FForm.Catalogue())
                catalogue->OpenScenario(campaign, scenario);
        });
    }
    mmRecent->setEnabled(!mmRecent->isEmpty());
}

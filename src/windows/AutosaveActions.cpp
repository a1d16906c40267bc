/*
 * Adds the autosave interval action to the map window's File menu, offers a kept recovery at start
 * and drops the recovery when the window closes. It creates the TAutosave that does the timed
 * saving and drives it through SetIntervalMinutes, Restore and Discard.
 */
#include "windows/AutosaveActions.h"

#include "editor/Recovery.h"
#include "support/Exceptions.h"
#include "windows/Autosave.h"
#include "windows/TMapEditorForm.h"
#include "windows/UserDialogs.h"

#include <QAction>
#include <QLocale>
#include <QMenu>

// TAutosave is a child of this object, which is a child of the form, so both go with the window.
TAutosaveActions::TAutosaveActions(TMapEditorForm &AForm, QMenu &AFile)
    : QObject(&AForm)
    , FForm(AForm)
    , FAutosave(new TAutosave(AForm.Data(), this))
{
    auto *interval = new QAction(TMapEditorForm::tr("Autosave interval..."), &FForm);
    interval->setObjectName(QStringLiteral("aAutosaveInterval"));
    interval->setStatusTip(
        TMapEditorForm::tr("How often the changes are kept for recovery after a crash (0 turns it off)"));
    connect(interval, &QAction::triggered, this, &TAutosaveActions::AskInterval);
    FForm.addAction(interval);
    AFile.addSeparator();
    AFile.addAction(interval);
    // Saved, or the changes given up: nothing is left to recover.
    connect(&FForm, &TMapEditorForm::closing, FAutosave, &TAutosave::Discard);
}

void TAutosaveActions::AskInterval()
{
    const QString caption = TMapEditorForm::tr("Editor");
    const std::optional<QString> answer =
        UserDialogs().AskText(&FForm, caption, TMapEditorForm::tr("Minutes between autosaves (0 turns it off):"),
                              QString::number(TAutosave::IntervalMinutes()));
    if (!answer)
        return;
    bool ok = false;
    const int minutes = answer->trimmed().toInt(&ok);
    // The input is trimmed, so " 10 " passes; 1440 is a day of minutes, the bound TAutosave clamps
    // to as well.
    if (!ok || minutes < 0 || minutes > 24 * 60) {
        UserDialogs().Warn(&FForm, caption, TMapEditorForm::tr("Give a whole number of minutes from 0 to 1440."));
        return;
    }
    FAutosave->SetIntervalMinutes(minutes);
}

bool TAutosaveActions::OfferRecovery()
{
    const std::optional<TRecoveryInfo> info = TRecovery::Find();
    if (!info)
        return false;
    // The "\\" in the source text is a literal backslash between campaign and scenario.
    QString text = TMapEditorForm::tr("The editor ended without saving %1\\%2. The changes made until %3 were kept.")
                       .arg(info->Campaign, info->Scenario, QLocale().toString(info->Written, QLocale::ShortFormat));
    if (TRecovery::ScenarioChangedSince(*info))
        text += TMapEditorForm::tr("\n\nThe scenario has been changed on disk since then: restoring puts the kept "
                                   "changes over those files when you save.");
    text += TMapEditorForm::tr("\n\nRestore the changes? No discards them.");
    // Any answer but Yes removes the recovery for good.
    if (UserDialogs().Ask(&FForm, FForm.InitCaptionText(), text, false) != TAnswer::Yes) {
        FAutosave->Discard();
        return false;
    }
    try {
        FAutosave->Restore(*info);
    } catch (...) {
        // Kept for the next start: the scenario may only be out of reach now.
        ShowException(&FForm, FForm.InitCaptionText(), std::current_exception());
        return false;
    }
    return true;
}
